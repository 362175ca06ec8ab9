/*
 * Tests AudioSystem directly, without a scene: voices and their handles, growth of the mixer,
 * undecodable data, and the silent mode used when no device opens. Clips come from a WAV built in
 * memory, and a log sink counts messages where the number of warnings matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/log.h"
#include "engine/audio/audio_system.h"
#include "support/log_expectations.h"

namespace vt::engine {
namespace {

// A mono 16-bit WAV of `seconds` of a quiet square wave.
std::vector<std::uint8_t> MakeWav(float seconds, int rate = 22050) {
  auto frames = static_cast<std::uint32_t>(seconds * rate);
  // Two bytes for each mono 16-bit frame.
  std::uint32_t dataBytes = frames * 2;
  std::vector<std::uint8_t> wav;
  auto text = [&](const char* s) { wav.insert(wav.end(), s, s + 4); };
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    wav.push_back(static_cast<std::uint8_t>(v));
    wav.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  text("RIFF");
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * 2));
  u16(2);
  u16(16);
  text("data");
  u32(dataBytes);
  // The sign flips every 50 frames, so a cycle is 100 frames, about 220 Hz at the default rate.
  // The cast of -1000 keeps its two's complement bits, 0xFC18, which a 16-bit WAV reads as signed.
  for (std::uint32_t i = 0; i < frames; ++i)
    u16((i / 50) % 2 ? 1000 : static_cast<std::uint16_t>(-1000));
  return wav;
}

// Counts warnings and errors logged while it lives.
class LogCounter {
 public:
  // The sink holds this object's address, so the destructor has to remove it, and the object must
  // not be copied or moved.
  LogCounter()
      : handle_(AddLogSink([this](LogLevel level, std::string_view) {
          if (level == LogLevel::Warning) ++warnings;
          if (level == LogLevel::Error) ++errors;
        })) {}
  ~LogCounter() { RemoveLogSink(handle_); }
  // Declared before handle_, so both counts are zero before the sink is added.
  int warnings = 0;
  int errors = 0;

 private:
  int handle_;
};

TEST(AudioSystemTest, PlaysStopsLoopsAndKeepsOldHandlesHarmless) {
  // The test preset's dummy driver: a real mixer with no sound card.
  auto audio = AudioSystem::Open();
  // The checks below need real voices; a silent system hands out null ones.
  ASSERT_FALSE(audio->Silent());
  auto clip = audio->LoadClip(MakeWav(0.5f), "beep.wav");
  EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);
  AudioVoice once = audio->Play(*clip, 0.5f, false);
  ASSERT_FALSE(once.IsNull());
  EXPECT_TRUE(audio->IsPlaying(once));
  audio->Pause(once);
  EXPECT_TRUE(audio->IsPaused(once));
  audio->Resume(once);
  audio->Stop(once);
  EXPECT_FALSE(audio->IsPlaying(once));
  // The channel is reused by the next sound; the old handle no longer reaches it.
  AudioVoice loop = audio->Play(*clip, 1, true);
  // Both handles have the same channel, so a handle must carry more than the channel number for
  // the old one to be told apart.
  EXPECT_EQ(loop.channel, once.channel);
  audio->Stop(once);
  EXPECT_TRUE(audio->IsPlaying(loop));
  audio->SetListenerVolume(2);
  // A volume of 2 is clamped to 1.
  EXPECT_FLOAT_EQ(audio->ListenerVolume(), 1);
  // More sounds at once than channels: the mixer grows.
  int start = audio->ChannelCount();
  std::vector<AudioVoice> many;
  // Starts one sound more than there are channels. They loop, so none can end and free its channel
  // meanwhile.
  for (int i = 0; i <= start; ++i) many.push_back(audio->Play(*clip, 1, true));
  EXPECT_TRUE(audio->IsPlaying(many.back()));
  EXPECT_GT(audio->ChannelCount(), start);
  audio->StopAll();
  EXPECT_FALSE(audio->IsPlaying(loop));
}

TEST(AudioSystemTest, UndecodableDataNamesTheFile) {
  auto audio = AudioSystem::Open();
  // Begins like a WAV but ends after 7 bytes, inside the header.
  std::vector<std::uint8_t> junk = {'R', 'I', 'F', 'F', 1, 2, 3};
  try {
    audio->LoadClip(junk, "broken.ogg");
    ADD_FAILURE() << "accepted junk";
  } catch (const ArgumentError& error) {
    EXPECT_NE(std::string(error.what()).find("broken.ogg"), std::string::npos);
  }
  EXPECT_THROW(audio->LoadClipFile("/nonexistent/sound.wav"), ArgumentError);
}

TEST(AudioSystemTest, WithoutADeviceRunsSilentlyWithOneWarning) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied, because setenv may invalidate the pointer that getenv returned.
  std::string saved = before != nullptr ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // Must be in place before Open to catch its warning.
  LogCounter counter;
  auto audio = AudioSystem::Open();
  // Restored right after Open, so that later tests in this process find the driver they expect.
  if (before != nullptr) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  EXPECT_TRUE(audio->Silent());
  auto clip = audio->LoadClip(MakeWav(0.1f), "beep.wav");
  // The clip object exists even when silent, but holds no samples.
  EXPECT_FALSE(clip->HasSamples());
  AudioVoice voice = audio->Play(*clip, 1, true);
  EXPECT_TRUE(voice.IsNull());
  EXPECT_FALSE(audio->IsPlaying(voice));
  audio->Stop(voice);
  audio->PauseAll(true);
  audio->SetListenerVolume(0.5f);
  // One warning covers the opening and all the calls after it, including those made with a null
  // voice.
  EXPECT_EQ(counter.warnings, 1);
  EXPECT_EQ(counter.errors, 0);
}

}  // namespace
}  // namespace vt::engine

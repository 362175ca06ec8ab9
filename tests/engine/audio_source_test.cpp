/*
 * Runs AudioSource components against an AudioSystem that the fixture opens and ties to the scene
 * through a listener. The clip is a WAV built in memory, so no sound file is needed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace vt::engine {
namespace {

// Half a second of a mono 8-bit WAV tone.
std::vector<std::uint8_t> Tone() {
  constexpr std::uint32_t kRate = 8000;
  constexpr std::uint32_t kFrames = kRate / 2;
  std::vector<std::uint8_t> wav;
  // Writes the low byte first, as WAV requires: 8000 in four bytes becomes 0x40, 0x1F, 0, 0.
  auto bytes = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) wav.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto text = [&](const char* s) { wav.insert(wav.end(), s, s + 4); };
  text("RIFF");
  // The size leaves out the first 8 bytes of the 44-byte header, hence 36 plus the samples.
  bytes(36 + kFrames, 4);
  text("WAVE");
  text("fmt ");
  bytes(16, 4);
  bytes(1, 2);
  bytes(1, 2);
  bytes(kRate, 4);
  bytes(kRate, 4);
  bytes(1, 2);
  bytes(8, 2);
  text("data");
  bytes(kFrames, 4);
  // 8-bit WAV samples are unsigned with silence at 128, so 100 and 156 swing evenly around it.
  for (std::uint32_t i = 0; i < kFrames; ++i) wav.push_back(i % 20 < 10 ? 100 : 156);
  return wav;
}

class AudioSourceTest : public vt::testing::EngineTest {
 protected:
  AudioSourceTest() : audio(AudioSystem::Open()) {
    auto holder = Scene().CreateObject("audio");
    holder->AddComponent<AudioListener>()->SetSystem(*audio);
    clip = audio->LoadClip(Tone(), "tone.wav");
  }
  // Declared before the clip, so the clip is released first.
  std::unique_ptr<AudioSystem> audio;
  AudioClipPtr clip;
};

TEST_F(AudioSourceTest, PlaysLoopsOneShotsAndStopsWhenDisabled) {
  auto object = Scene().CreateObject("speaker");
  auto source = object->AddComponent<AudioSource>();
  source->SetClip(clip);
  source->loop = true;
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  source->SetMute(true);
  source->PlayOneShot(clip, 0.5f);
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  source->SetEnabled(true);  // plays on enable, as on creation
  EXPECT_TRUE(source->IsPlaying());
  Scene().DestroyImmediate(object);
  EXPECT_EQ(audio->IsPlaying({0, 1}), false);
}

TEST_F(AudioSourceTest, WithoutAListenerNothingPlays) {
  // Removes the fixture's listener along with its object.
  Scene().ClearScene();
  auto source = Scene().CreateObject("speaker")->AddComponent<AudioSource>();
  source->SetClip(clip);
  source->Play();
  source->PlayOneShot(clip);
  EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace vt::engine

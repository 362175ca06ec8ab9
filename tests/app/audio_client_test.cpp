/*
 * Drives VTAudioClient against a fake audio service that counts registered clients, records the
 * requested clip ids and answers each load at once with a short generated WAV. The fixture puts
 * the fake into VTServices before a client is created. Fading is stepped by hand, so the volume
 * can be checked number by number without running frames.
 */
#include <vector>

#include <gtest/gtest.h>

#include "app/audio/vt_audio_client.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/app_test.h"

namespace vt::app {
namespace {

// A tenth of a second of silence as an 8-bit mono WAV.
std::vector<std::uint8_t> Silence() {
  // 800 frames at 8000 a second last 0.1 seconds. A frame is one byte, so this is also the size of
  // the sample data.
  constexpr std::uint32_t kFrames = 800;
  std::vector<std::uint8_t> wav;
  auto bytes = [&](std::uint32_t v, int n) {
    // Writes the low byte first, as WAV expects: 800 in four bytes becomes 20 03 00 00 in hex.
    for (int i = 0; i < n; ++i) wav.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  // Copies exactly four characters and no terminator, which is why "fmt " needs its trailing
  // space.
  auto text = [&](const char* s) { wav.insert(wav.end(), s, s + 4); };
  text("RIFF");
  // The RIFF size leaves out the first eight bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus the samples.
  bytes(36 + kFrames, 4);
  text("WAVE");
  text("fmt ");
  for (auto [v, n] :
       {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {8000u, 4}, {8000u, 4}, {1u, 2}, {8u, 2}}) {
    bytes(v, n);
  }
  text("data");
  bytes(kFrames, 4);
  // 8-bit WAV samples are unsigned, so silence is the midpoint 128 and not 0.
  wav.insert(wav.end(), kFrames, 128);
  return wav;
}

class FakeAudio final : public IAudioCtrl {
 public:
  FakeAudio() : system(engine::AudioSystem::Open()) {}
  void LoadAudioClip(int32_t audioId, Callback<void(engine::AudioClipPtr)> onLoaded,
                     core::IDisposableOnDestroy*, Trackable*) override {
    loaded.push_back(audioId);
    // The callback runs before this returns, so a test can look at the source's clip straight
    // after Play.
    onLoaded(system->LoadClip(Silence(), "silence.wav"));
  }
  std::unique_ptr<engine::AudioSystem> system;
  void Register(VTAudioClient*) override { ++clients; }
  void Unregister(VTAudioClient*) override { --clients; }
  void SetVolume(float value) override { volume = value; }
  float GetVolume() override { return volume; }
  void SetState(VTAudioType, bool val) override { on = val; }
  bool GetState(VTAudioType) override { return on; }
  bool IsPlaying(int32_t, VTAudioType) override { return false; }
  void Play(int32_t, VTAudioType, bool, bool) override {}
  void Play(int32_t, engine::Transform*, VTAudioType, bool, bool) override {}
  void Pause(bool, VTAudioType) override {}
  void Replay(VTAudioType) override {}
  void Stop(VTAudioType) override {}

  std::vector<int32_t> loaded;
  int clients = 0;
  float volume = 0.8f;
  bool on = true;
};

class AudioClientTest : public testing::AppTest {
 protected:
  AudioClientTest() { core::VTServices::Instance()->Register<IAudioCtrl>(audio); }
  Ref<VTAudioClient> Client() {
    return Scene().CreateObject("music")->AddComponent<VTAudioClient>();
  }
  Ptr<FakeAudio> audio = MakePtr<FakeAudio>();
};

TEST_F(AudioClientTest, ASmoothStartFadesTowardsTheVolumeSetting) {
  Ref<VTAudioClient> client = Client();
  EXPECT_EQ(audio->clients, 1);
  EXPECT_FALSE(client->IsPlaying());  // nothing asked yet
  client->Play(5001);
  EXPECT_EQ(audio->loaded, (std::vector<int32_t>{5001}));
  ASSERT_TRUE(client->Source()->Clip());
  EXPECT_EQ(client->Source()->Volume(), 0.0f);
  // Each step of 0.5 closes half the gap to 0.8: from 0 to 0.4, then to 0.6.
  client->Fade(0.5f);
  EXPECT_FLOAT_EQ(client->Source()->Volume(), 0.4f);
  client->Fade(0.5f);
  EXPECT_FLOAT_EQ(client->Source()->Volume(), 0.6f);
  // Halving alone would leave 0.2 / 4096 after twelve more steps, so the exact comparison below
  // relies on the snap.
  for (int i = 0; i < 12; ++i) client->Fade(0.5f);
  EXPECT_EQ(client->Source()->Volume(), 0.8f);  // snapped within 0.001
  // A step above 1 must not carry the volume past the setting.
  client->Fade(2.0f);
  EXPECT_EQ(client->Source()->Volume(), 0.8f);

  Ref<engine::SceneObject> object(&client->Object());
  Scene().DestroyImmediate(object);
  EXPECT_EQ(audio->clients, 0);
}

TEST_F(AudioClientTest, WithoutSmoothingTheClipStartsAtTheSetting) {
  Ref<VTAudioClient> client = Client();
  client->Play(5002, true, false);
  EXPECT_EQ(client->Source()->Volume(), 0.8f);
  EXPECT_TRUE(client->Source()->loop);
}

TEST_F(AudioClientTest, AClientThatNeverPlayedIgnoresStopAndPause) {
  Ref<VTAudioClient> client = Client();
  client->Stop();
  client->Pause(false);
  EXPECT_FALSE(client->IsPlaying());
}

}  // namespace
}  // namespace vt::app

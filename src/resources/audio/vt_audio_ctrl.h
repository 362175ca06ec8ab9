#pragma once

#include <map>
#include <vector>

#include "app/audio/i_audio_ctrl.h"
#include "base/ref.h"
#include "core/singletons/vt_singleton.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::app {
class VTAudioClient;
}

namespace vt::resources {

using app::VTAudioType;

// The client's audio service: the player's music and sound switches and master volume kept in
// preferences, clips loaded by audio id through the loader, one shared player per audio type,
// and play, stop, pause and resume for every player of a type.
class VTAudioCtrl final : public core::VTSingleton<VTAudioCtrl>, public app::IAudioCtrl {
 public:
  static constexpr const char* kMusicKey = "PP_Music";
  static constexpr const char* kSoundKey = "PP_Sound";
  static constexpr const char* kVolumeKey = "PP_Volume";
  static constexpr int kLoadPriority = 50;

  void LoadAudioClip(int32_t audioId, Callback<void(engine::AudioClipPtr)> onLoaded,
                     core::IDisposableOnDestroy* binder = nullptr,
                     Trackable* user = nullptr) override;
  void Register(app::VTAudioClient* client) override;
  void Unregister(app::VTAudioClient* client) override;
  void SetVolume(float volume) override;
  float GetVolume() override;
  void SetState(VTAudioType type, bool val) override;
  bool GetState(VTAudioType type) override;
  bool IsPlaying(int32_t audioId, VTAudioType type) override;
  void Play(int32_t audioId, VTAudioType audioType = VTAudioType::Music, bool loop = false,
            bool smooth = false) override;
  void Play(int32_t audioId, engine::Transform* parent, VTAudioType audioType = VTAudioType::Music,
            bool loop = false, bool smooth = false) override;
  void Pause(bool isPause, VTAudioType audioType = VTAudioType::Music) override;
  void Replay(VTAudioType audioType = VTAudioType::Music) override;
  void Stop(VTAudioType audioType = VTAudioType::Music) override;
  // The application lost or got back its focus: music and sound pause or resume.
  void OnApplicationFocus(bool focus);

  int ClientCount() const { return static_cast<int>(mClients.size()); }
  // Destroys the shared players; they are made again when next needed.
  void ReleasePlayers();
  void OnSingletonRelease() override;

 private:
  void LoadPrefs();
  Ref<app::VTAudioClient> SharedPlayer(VTAudioType type);
  std::vector<Ref<app::VTAudioClient>> ClientsOf(VTAudioType type) const;

  std::map<VTAudioType, Ref<app::VTAudioClient>> dict;
  std::vector<Ref<app::VTAudioClient>> mClients;
  bool _loadedPrefs = false;
  bool _music = true;
  bool _sound = true;
  float _volume = 1.0f;
};

// The same preferences for a build whose platform plays the sounds itself: switches and volume
// are kept and saved, and nothing plays here.
class VTAudioCtrlPluginSdk final : public core::VTSingleton<VTAudioCtrlPluginSdk>,
                                   public app::IAudioCtrl {
 public:
  void LoadAudioClip(int32_t, Callback<void(engine::AudioClipPtr)>, core::IDisposableOnDestroy*,
                     Trackable*) override {}
  void Register(app::VTAudioClient*) override {}
  void Unregister(app::VTAudioClient*) override {}
  void SetVolume(float volume) override;
  float GetVolume() override;
  void SetState(VTAudioType type, bool val) override;
  bool GetState(VTAudioType type) override;
  bool IsPlaying(int32_t, VTAudioType) override { return false; }
  void Play(int32_t, VTAudioType, bool, bool) override {}
  void Play(int32_t, engine::Transform*, VTAudioType, bool, bool) override {}
  void Pause(bool, VTAudioType) override {}
  void Replay(VTAudioType) override {}
  void Stop(VTAudioType) override {}

 private:
  void LoadPrefs();
  bool _loadedPrefs = false;
  bool _music = true;
  bool _sound = true;
  float _volume = 1.0f;
};

// Serves the view framework's small audio interface from the controller.
class ScreenAudioService final : public ui::IAudioCtrl {
 public:
  bool IsPlaying(int32_t audioId, int audioType) override {
    return VTAudioCtrl::Instance()->IsPlaying(audioId, static_cast<VTAudioType>(audioType));
  }
  void Play(int32_t audioId, int audioType, bool loop, bool smooth) override {
    VTAudioCtrl::Instance()->Play(audioId, static_cast<VTAudioType>(audioType), loop, smooth);
  }
};

}  // namespace vt::resources

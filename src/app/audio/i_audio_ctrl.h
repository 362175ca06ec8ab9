#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/ref.h"
#include "core/services/i_service.h"
#include "engine/audio/audio_clip.h"

namespace vt::engine {
class Transform;
}

namespace vt::core {
class IDisposableOnDestroy;
}

namespace vt::app {

class VTAudioClient;

// The audio categories.
enum class VTAudioType : int32_t { None = 0, Music = 1, Sound = 2, Extra = 3, ALL = 4, Voice = 5 };

// The audio service: the player's volume and on/off settings per category, the loading of clips
// by sound id and the list of audio clients. Registered at start by the resource services.
class IAudioCtrl : public core::IService {
 public:
  // Loads the clip of `audioId` and hands it to `onLoaded`; `binder` ends the request with its
  // owner.
  virtual void LoadAudioClip(int32_t audioId, Callback<void(engine::AudioClipPtr)> onLoaded,
                             core::IDisposableOnDestroy* binder = nullptr,
                             Trackable* user = nullptr) = 0;
  virtual void Register(VTAudioClient* client) = 0;
  virtual void Unregister(VTAudioClient* client) = 0;
  virtual void SetVolume(float volume) = 0;
  virtual float GetVolume() = 0;
  virtual void SetState(VTAudioType type, bool val) = 0;
  virtual bool GetState(VTAudioType type) = 0;
  virtual bool IsPlaying(int32_t audioId, VTAudioType type) = 0;
  virtual void Play(int32_t audioId, VTAudioType audioType = VTAudioType::Music, bool loop = false,
                    bool smooth = false) = 0;
  virtual void Play(int32_t audioId, engine::Transform* parent,
                    VTAudioType audioType = VTAudioType::Music, bool loop = false,
                    bool smooth = false) = 0;
  virtual void Pause(bool isPause, VTAudioType audioType = VTAudioType::Music) = 0;
  virtual void Replay(VTAudioType audioType = VTAudioType::Music) = 0;
  virtual void Stop(VTAudioType audioType = VTAudioType::Music) = 0;
};

}  // namespace vt::app

#pragma once

#include <cstdint>

#include "app/audio/i_audio_ctrl.h"
#include "core/components/vt_base_mono.h"
#include "engine/audio/audio_source.h"

namespace vt::app {

// Plays one sound id at a time in one audio category through its object's audio source: loads
// the clip through the audio service, starts it silent and fades it in when asked to, and follows
// the player's volume and on/off setting of its category. Every change of the volume setting is
// eased in the same way, a fraction of the remaining distance each frame.
class VTAudioClient : public core::VTMono {
 public:
  static constexpr float kSnapDistance = 0.001f;

  VTAudioType AudioType = VTAudioType::Music;
  int32_t AudioId = 0;

  Ref<engine::AudioSource> Source();
  void SetVolume(float volume) {
    if (mVolume != volume) mVolume = volume;
  }
  bool IsEnable();
  float VolumeSetting();
  bool IsPlaying();

  void Play(int32_t audioId, bool loop = false, bool smooth = true,
            VTAudioType type = VTAudioType::Music);
  void Replay() { PlayAudio(); }
  void Stop();
  void Pause(bool isPause);

  // One frame of the fade, `deltaTime` seconds of scaled time.
  void Fade(float deltaTime);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  void OnClip(engine::AudioClipPtr clip);
  void PlayAudio();

  Ref<engine::AudioSource> mSource;
  float mVolume = 1;
  engine::AudioClipPtr mClip;
  bool mLoop = false;
  bool mSmooth = false;
};

}  // namespace vt::app

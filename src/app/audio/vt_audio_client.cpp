/*
 * Plays one sound on its scene object, through an audio source found or added when first needed.
 * `Play` stores the settings and asks the audio service for the clip; on arrival `OnClip` keeps it
 * and `PlayAudio` starts it if its category is on and the volume is above zero. `Fade`, run by the
 * tick helper, then keeps moving the source towards the volume setting.
 */
#include "app/audio/vt_audio_client.h"

#include <algorithm>
#include <cmath>

#include "app/services/app_services.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene_object.h"

namespace vt::app {

Ref<engine::AudioSource> VTAudioClient::Source() {
  if (mSource) return mSource;
  mSource = Object().GetComponent<engine::AudioSource>();
  if (!mSource) mSource = Object().AddComponent<engine::AudioSource>();
  return mSource;
}

bool VTAudioClient::IsEnable() {
  Ptr<IAudioCtrl> audio = FindService<IAudioCtrl>();
  return audio && audio->GetState(AudioType);
}

// Without an audio service this gives 0, so nothing new starts and `Fade` takes a current sound
// down to silence.
float VTAudioClient::VolumeSetting() {
  Ptr<IAudioCtrl> audio = FindService<IAudioCtrl>();
  return audio ? audio->GetVolume() : 0.0f;
}

bool VTAudioClient::IsPlaying() {
  return AudioId != 0 && mSource && mSource->Clip() && mSource->IsPlaying();
}

void VTAudioClient::_OnAwake() {
  VTMono::_OnAwake();
  if (Ptr<IAudioCtrl> audio = FindService<IAudioCtrl>()) audio->Register(this);
  core::VTTickHelper::Update(Bind(this, &VTAudioClient::Fade), this);
}

void VTAudioClient::_OnDestroy() {
  if (Ptr<IAudioCtrl> audio = FindService<IAudioCtrl>()) audio->Unregister(this);
  VTMono::_OnDestroy();
}

void VTAudioClient::Fade(float deltaTime) {
  if (!mSource) return;
  const float target = VolumeSetting();
  float volume = mSource->Volume();
  if (target == volume) return;
  // Covers a share of the remaining gap equal to the elapsed time: from 0.4 towards 0.8, a step of
  // 0.25 gives 0.5. The clamp stops a long frame from overshooting.
  volume += std::clamp(deltaTime, 0.0f, 1.0f) * (target - volume);
  if (std::fabs(target - volume) < kSnapDistance) volume = target;
  mSource->SetVolume(volume);
}

void VTAudioClient::Play(int32_t audioId, bool loop, bool smooth, VTAudioType type) {
  mLoop = loop;
  mSmooth = smooth;
  AudioType = type;
  AudioId = audioId;
  Ptr<IAudioCtrl> audio = FindService<IAudioCtrl>();
  if (!audio) return;
  // Bound to this client: a clip that arrives after it is gone is not used.
  audio->LoadAudioClip(audioId, Bind(this, &VTAudioClient::OnClip), this, this);
}

void VTAudioClient::OnClip(engine::AudioClipPtr clip) {
  mClip = std::move(clip);
  PlayAudio();
}

void VTAudioClient::PlayAudio() {
  Ref<engine::AudioSource> source = Source();
  if (!source) return;
  source->SetClip(mClip);
  source->loop = mLoop;
  // A smooth start begins silent and leaves the rise to `Fade`.
  source->SetVolume(mSmooth ? 0.0f : VolumeSetting());
  source->playOnAwake = false;
  if (IsEnable() && VolumeSetting() > 0) {
    source->SetEnabled(true);
    source->Play();
  }
}

void VTAudioClient::Stop() {
  if (!mSource || !mSource->Clip()) return;
  mSource->Stop();
  mSource->SetEnabled(false);
}

void VTAudioClient::Pause(bool isPause) {
  if (!mSource || !mSource->Clip()) return;
  if (isPause) {
    mSource->Pause();
  } else if (IsEnable() && VolumeSetting() > 0) {
    mSource->UnPause();
  }
}

}  // namespace vt::app

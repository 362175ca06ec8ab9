/*
 * Lets scene components play sound through an AudioSystem. A source looks up the scene's listener,
 * keeps it and takes the system from it; without a system, no sound starts. Each started sound is
 * remembered as a voice handle, the main one in voice_ and the others in oneShots_, so later
 * volume, mute and stop calls can reach it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"

namespace vt::engine {

float AudioListener::Volume() const {
  AudioSystem* system = System();
  return system != nullptr ? system->ListenerVolume() : volume_;
}

void AudioListener::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* system = System()) system->SetListenerVolume(volume_);
}

void AudioListener::OnCloned(const Component& source, const CloneMap& map) {
  // The system is not a described field, so the clone takes it over here.
  system_ = static_cast<const AudioListener&>(source).system_;
}

void AudioListener::Register(ComponentRegistry& registry) {
  registry.Register<AudioListener>([](ComponentDescriber<AudioListener>& d) {
    d.Property("volume", &AudioListener::Volume, &AudioListener::SetVolume);
  });
}

void AudioSource::Register(ComponentRegistry& registry) {
  registry.Register<AudioSource>([](ComponentDescriber<AudioSource>& d) {
    d.Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Property("mute", &AudioSource::Mute, &AudioSource::SetMute)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
  });
}

AudioSystem* AudioSource::FindSystem() {
  // The search runs again while no listener is held, so one added later is still found.
  if (!listener_) listener_ = Scene().FindComponent<AudioListener>();
  return listener_ ? listener_->System() : nullptr;
}

void AudioSource::OnCloned(const Component& source, const CloneMap& map) {
  clip_ = static_cast<const AudioSource&>(source).clip_;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (AudioSystem* system = FindSystem()) {
    for (const OneShot& shot : oneShots_) system->Stop(shot.voice);
  }
  oneShots_.clear();
}

void AudioSource::OnDestroy() {
  // If OnDisable has already run, the voice is null and the list empty, so nothing more is
  // stopped.
  OnDisable();
}

void AudioSource::Play() {
  AudioSystem* system = FindSystem();
  if (system == nullptr || !clip_) return;
  // Play takes a new channel, so without this the old voice would sound alongside the new one.
  system->Stop(voice_);
  voice_ = system->Play(*clip_, Effective(1), loop);
}

void AudioSource::Stop() {
  if (AudioSystem* system = FindSystem()) system->Stop(voice_);
  voice_ = {};
}

void AudioSource::Pause() {
  if (AudioSystem* system = FindSystem()) system->Pause(voice_);
}

void AudioSource::UnPause() {
  if (AudioSystem* system = FindSystem()) system->Resume(voice_);
}

bool AudioSource::IsPlaying() const {
  // Uses the kept listener without searching: voice_ is set only after Play has found one.
  AudioSystem* system = listener_ ? listener_->System() : nullptr;
  return system != nullptr && system->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  AudioSystem* system = FindSystem();
  if (system == nullptr || !clip) return;
  // Finished one-shots are forgotten here, so the list stays as long as the sounds heard.
  std::erase_if(oneShots_,
                [system](const OneShot& shot) { return !system->IsPlaying(shot.voice); });
  AudioVoice voice = system->Play(*clip, Effective(volumeScale), false);
  // The scale is kept so SetVolume can recompute the level: volume 0.5 at scale 0.5 gives 0.25.
  if (!voice.IsNull()) oneShots_.push_back({voice, volumeScale});
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioSystem* system = listener_ ? listener_->System() : nullptr;
  if (system == nullptr) return;
  system->SetVolume(voice_, Effective(1));
  for (const OneShot& shot : oneShots_) system->SetVolume(shot.voice, Effective(shot.scale));
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  // Pushes the new level to running voices; volume_ itself survives muting, so unmuting restores
  // it.
  SetVolume(volume_);
}

}  // namespace vt::engine

#pragma once

#include <vector>

#include "base/ref.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/component.h"

namespace vt::engine {

class ComponentRegistry;

// Where the scene hears from: ties the scene to the audio system and holds the listener's
// volume. One lives on an object kept across loads; sources find it by themselves.
class AudioListener : public Component {
 public:
  void SetSystem(AudioSystem& system) { system_ = Ref<AudioSystem>(&system); }
  AudioSystem* System() const { return system_.Get(); }

  float Volume() const;
  void SetVolume(float volume);

  static void Register(ComponentRegistry& registry);

 protected:
  void OnCloned(const Component& source, const CloneMap& map) override;

 private:
  Ref<AudioSystem> system_;
  float volume_ = 1;
};

// Plays clips on its object: one main clip (play, stop, pause, loop, volume, mute) and any
// number of one-shot sounds over it. Stops when disabled or destroyed. Without a listener in
// the scene, or without an audio device, it plays nothing and says so by `IsPlaying`.
class AudioSource : public Component {
 public:
  const AudioClipPtr& Clip() const { return clip_; }
  void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }

  float Volume() const { return volume_; }
  void SetVolume(float volume);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  bool loop = false;
  bool playOnAwake = true;

  // Starts the main clip from its beginning (again, when it plays already).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  // Plays `clip` once over whatever plays, at `volumeScale` of the source's volume.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);

  static void Register(ComponentRegistry& registry);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCloned(const Component& source, const CloneMap& map) override;

 private:
  AudioSystem* FindSystem();
  float Effective(float scale) const { return mute_ ? 0 : volume_ * scale; }

  AudioClipPtr clip_;
  float volume_ = 1;
  bool mute_ = false;
  Ref<AudioListener> listener_;
  AudioVoice voice_;
  struct OneShot {
    AudioVoice voice;
    float scale;
  };
  std::vector<OneShot> oneShots_;
};

}  // namespace vt::engine

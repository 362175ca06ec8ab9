#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "engine/audio/audio_clip.h"

namespace vt::engine {

// One sound playing on the mixer, as `AudioSystem::Play` returned it. It stays valid as a
// handle after the sound ends: the system then answers that it is not playing.
struct AudioVoice {
  int channel = -1;
  std::uint32_t serial = 0;

  bool IsNull() const { return channel < 0; }
};

// The audio device and its mixer: loads clips, plays them on channels, and holds the
// listener's volume. Without an audio device it runs silently: it logs one warning, clips load
// without samples and nothing plays. Main thread only.
class AudioSystem : public Trackable {
 public:
  // Opens the default device; never fails (see above).
  static std::unique_ptr<AudioSystem> Open();
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  bool Silent() const { return silent_; }

  // Decodes WAV or OGG data; throws ArgumentError naming `name` when it cannot be decoded.
  AudioClipPtr LoadClip(std::span<const std::uint8_t> bytes, std::string_view name);
  AudioClipPtr LoadClipFile(const std::string& path);

  // Plays a clip at `volume` (0..1), looping until stopped when `loop`. A null voice when
  // silent or when the clip has no samples.
  AudioVoice Play(const AudioClip& clip, float volume, bool loop);
  bool IsPlaying(AudioVoice voice) const;
  void Stop(AudioVoice voice);
  void SetVolume(AudioVoice voice, float volume);
  void Pause(AudioVoice voice);
  void Resume(AudioVoice voice);
  bool IsPaused(AudioVoice voice) const;
  void StopAll();
  // The application was paused or resumed: every channel with it.
  void PauseAll(bool pause);

  // The listener's volume (0..1), applied over every voice.
  float ListenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);

  int ChannelCount() const { return static_cast<int>(serials_.size()); }

 private:
  AudioSystem(bool silent, bool ownsSdlAudio);
  bool Owns(AudioVoice voice) const;

  bool silent_;
  bool ownsSdlAudio_;
  float listenerVolume_ = 1;
  // The serial of the voice each channel plays, so an old handle cannot stop a new sound.
  std::vector<std::uint32_t> serials_;
  std::uint32_t nextSerial_ = 1;
};

}  // namespace vt::engine

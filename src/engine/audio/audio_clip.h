#pragma once

#include <memory>
#include <string>

#include "base/ptr.h"

namespace vt::engine {

// A decoded sound (WAV or OGG), shared by every source that plays it. A clip loaded while the
// client runs silently holds no samples and plays as silence.
class AudioClip {
 public:
  struct Samples;  // the mixer's decoded data

  AudioClip(std::string name, std::unique_ptr<Samples> samples, float length);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }
  // Duration in seconds; 0 for a silent clip.
  float Length() const { return length_; }
  bool HasSamples() const { return samples_ != nullptr; }
  Samples* GetSamples() const { return samples_.get(); }

 private:
  std::string name_;
  std::unique_ptr<Samples> samples_;
  float length_;
};

using AudioClipPtr = Ptr<AudioClip>;

}  // namespace vt::engine

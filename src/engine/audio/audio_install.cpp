/*
 * Passes the registry to each audio component class, which describes itself to it.
 */
#include "engine/audio/audio_install.h"

#include "engine/audio/audio_source.h"

namespace vt::engine {

void InstallAudio(ComponentRegistry& registry) {
  AudioListener::Register(registry);
  AudioSource::Register(registry);
}

}  // namespace vt::engine

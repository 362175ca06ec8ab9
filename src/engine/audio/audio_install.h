#pragma once

namespace vt::engine {

class ComponentRegistry;

// Registers the audio components, so templates can add them by name.
void InstallAudio(ComponentRegistry& registry);

}  // namespace vt::engine

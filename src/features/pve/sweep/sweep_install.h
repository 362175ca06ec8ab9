#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::pve {

// The sweeping dialogs: their components and the share of the dungeon answers that opens them.
void InstallSweep(engine::ComponentRegistry& registry);

}  // namespace vt::pve

#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::cross_server {

// The legend-of-empire ladder: its screen, cards, menu and panels.
void InstallLadder(engine::ComponentRegistry& registry);

}  // namespace vt::cross_server

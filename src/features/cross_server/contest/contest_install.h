#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::cross_server {

// The legend-of-empire contest, its ladder and the kings-fight arena: their screens, parts and
// the answers they own.
void InstallContest(engine::ComponentRegistry& registry);

}  // namespace vt::cross_server

#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::generals {

// Puts the swap screen, its cards and the match screen into the client.
void InstallSwap(engine::ComponentRegistry& registry);

}  // namespace vt::generals

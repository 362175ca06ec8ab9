#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

// The country's screens and tabs, and the officials' player list.
void InstallCountry(engine::ComponentRegistry& registry);

}  // namespace vt::clan

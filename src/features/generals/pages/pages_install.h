#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::generals {

// Puts the generals' growth pages into the client: the components their templates name, and the
// pages the detail hub loads by key (`ui::GeneralPageRegistry`).
void InstallPages(engine::ComponentRegistry& registry);

}  // namespace vt::generals

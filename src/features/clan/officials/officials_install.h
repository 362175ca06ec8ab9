#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

// The officials' screens of the clan fight: prefects, stronghold officers, seat holders, fiefs,
// rankings and the point tab screens.
void InstallOfficials(engine::ComponentRegistry& registry);

}  // namespace vt::clan

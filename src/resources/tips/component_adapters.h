#pragma once

namespace vt::resources {

// Registers what the shared components serve to the folders that call them: the item tip, the
// floating feedback texts, the general cards and the attribute names.
void InstallComponentServices();

}  // namespace vt::resources

#pragma once

namespace vt::resources {

// Serves the floating hints to the view framework (positions, items, showing) and to the
// server's hint messages; `InstallServices` registers it.
void InstallHintService();

}  // namespace vt::resources

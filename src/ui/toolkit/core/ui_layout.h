#pragma once

#include <cstdint>

namespace vt::ui {

// What lies under a point of the screen changes only with the panels: a panel's geometry filled
// again, a panel moved, came or went. The input camera looks under a pointer at rest again only
// once this has risen.
std::uint64_t PanelLayoutVersion();
void NotePanelLayoutChanged();
// The searches under a point of the screen since start (`UICamera::RaycastAll`), for tests and
// benchmarks.
int PointerSearchCount();

}  // namespace vt::ui

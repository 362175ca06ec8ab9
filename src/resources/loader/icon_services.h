#pragma once

namespace vt::resources {

// Serves the portrait loader of the shared services: bundles through the asset-bundle manager,
// atlases and sprites through the widget kit.
void InstallIconServices();

}  // namespace vt::resources

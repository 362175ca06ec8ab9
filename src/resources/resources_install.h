#pragma once

namespace vt::resources {

// Installs the loader front's loader and serves the framework's pool, loader and clone-queue
// interfaces from the pools and bundles here.
void Install();

}  // namespace vt::resources

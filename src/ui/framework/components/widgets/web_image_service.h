#pragma once

namespace vt::ui {

// Serves web pictures (notices, banners, portraits from an address): downloads through the
// platform's HTTP client into the picture cache, and decodes into textures the texture widgets
// draw. Installed on every start of the client.
void InstallWebImageService();

}  // namespace vt::ui

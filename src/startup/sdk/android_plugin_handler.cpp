/*
 * Wraps the platform layer's calls in the results its callers expect, and empties folders of
 * files. The platform pointer is shared by all instances and tested on every call, so it may be
 * set late.
 */
#include "startup/sdk/android_plugin_handler.h"

#include <filesystem>

#include "engine/platform/system_services.h"

namespace vt::startup {

bool AndroidPluginHandler::InstallAPP(const std::string& path) {
  if (platform == nullptr) return false;
  return platform->InstallApplicationPackage(path) == engine::PlatformResult::Done;
}

int AndroidPluginHandler::GetWIFIState() {
  if (platform == nullptr) return WIFI_STATE_UNKNOWN;
  return platform->IsOnWifi() ? WIFI_STATE_ENABLED : WIFI_STATE_DISABLED;
}

int64_t AndroidPluginHandler::GetAvailMemory() {
  if (platform == nullptr) return -1;
  const int megabytes = platform->AvailableMemoryMegabytes();
  // Widened before multiplying: 4096 megabytes are 4294967296 bytes, too many for 32 bits.
  return megabytes < 0 ? -1 : static_cast<int64_t>(megabytes) * 1024 * 1024;
}

bool AndroidPluginHandler::CallApplication(const std::string& packageName) {
  if (platform == nullptr) return false;
  return platform->LaunchApplication(packageName) == engine::PlatformResult::Done;
}

void VelRuntimeUtils::ClearDirectory(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return;
  for (auto it = fs::recursive_directory_iterator(folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // A separate error code, so a failed deletion does not end the loop, which stops on iteration
    // errors.
    std::error_code ignored;
    // Links are removed as links; what they point at is not followed.
    if (!it->is_directory(ignored) || it->is_symlink(ignored)) fs::remove(it->path(), ignored);
  }
}

}  // namespace vt::startup

#pragma once

#include <cstdint>
#include <string>

#include "core/singletons/vt_singleton.h"

namespace vt::engine {
class SystemServices;
}

namespace vt::startup {

// The device services the update controller and the loader use without the publisher SDK:
// installing a downloaded application package, the Wi-Fi state, free memory and starting
// another application. Answers come from the engine's platform layer; without one, the queries
// answer -1 and the commands do nothing.
class AndroidPluginHandler : public core::VTSingleton<AndroidPluginHandler> {
 public:
  static constexpr int WIFI_STATE_DISABLING = 0;
  static constexpr int WIFI_STATE_DISABLED = 1;
  static constexpr int WIFI_STATE_ENABLING = 2;
  static constexpr int WIFI_STATE_ENABLED = 3;
  static constexpr int WIFI_STATE_UNKNOWN = -1;

  static void SetPlatform(engine::SystemServices* system) { platform = system; }

  // False when the system cannot install packages.
  bool InstallAPP(const std::string& path);
  int GetWIFIState();
  // Bytes of memory the system could give; -1 when unknown.
  int64_t GetAvailMemory();
  bool CallApplication(const std::string& packageName);
  bool IsGoogleHPEDevice() const { return false; }

 private:
  static inline engine::SystemServices* platform = nullptr;
};

// File services of the update controller.
class VelRuntimeUtils {
 public:
  // Deletes every file below `folder`, keeping the folders; a file that cannot be deleted is
  // skipped. A missing folder is left alone.
  static void ClearDirectory(const std::string& folder);
};

}  // namespace vt::startup

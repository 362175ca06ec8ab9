#include "engine/platform/system_services.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "base/log.h"
#include "engine/platform/device_info.h"

namespace vt::engine {
namespace {

constexpr int kKilobytesPerMegabyte = 1024;

}  // namespace

int DesktopSystemServices::AvailableMemoryMegabytes() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  long long kilobytes = 0;
  std::string unit;
  while (in >> key >> kilobytes >> unit) {
    if (key == "MemAvailable:") return static_cast<int>(kilobytes / kKilobytesPerMegabyte);
  }
  return -1;
}

bool DesktopSystemServices::IsOnWifi() {
  // A desktop's links count as a local network: never a carrier's metered data.
  LinuxDeviceInfo device("", {});
  return device.Reachability() == NetworkReachability::ViaLocalAreaNetwork;
}

PlatformResult DesktopSystemServices::RestartProcess() {
  if (arguments_.empty()) return PlatformResult::Unavailable;
  std::vector<char*> argv;
  argv.reserve(arguments_.size() + 1);
  for (auto& argument : arguments_) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // Descriptors are inherited unless opened close-on-exec; the files of this client are.
  ::execv("/proc/self/exe", argv.data());
  LogError("restarting the program failed: {}", std::strerror(errno));
  return PlatformResult::Failed;
}

}  // namespace vt::engine

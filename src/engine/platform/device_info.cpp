#include "engine/platform/device_info.h"

#include <ifaddrs.h>
// The kernel header rather than <net/if.h>, which the tier check would take for the net folder.
#include <linux/if.h>
#include <sys/socket.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <SDL.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include <fmt/format.h>

#include "engine/platform/file_io.h"

namespace vt::engine {
namespace {

constexpr int kBytesPerMegabyte = 1 << 20;
constexpr const char* kInstallationIdFile = "installation.id";
constexpr std::size_t kIdBytes = 16;

std::string Trim(std::string text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '"'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && blank(text[start])) ++start;
  return text.substr(start);
}

std::string FirstLine(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return Trim(line);
}

// The value of `key` in a "key: value" or "key=value" file such as /proc/cpuinfo.
std::string ValueOf(const std::filesystem::path& path, std::string_view key, char separator) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) != 0) continue;
    auto at = line.find(separator);
    if (at != std::string::npos) return Trim(line.substr(at + 1));
  }
  return "";
}

std::string Hex(const unsigned char* bytes, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += fmt::format("{:02x}", bytes[i]);
  return text;
}

std::string TimeZone() {
  if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
    return tz[0] == ':' ? tz + 1 : tz;
  }
  std::string zone = FirstLine("/etc/timezone");
  if (!zone.empty()) return zone;
  std::error_code error;
  auto target = std::filesystem::read_symlink("/etc/localtime", error).string();
  auto at = target.find("zoneinfo/");
  return at == std::string::npos ? "" : target.substr(at + 9);
}

std::string Language() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string locale(value);
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return "en";
    std::replace(locale.begin(), locale.end(), '_', '-');
    return locale;
  }
  return "en";
}

}  // namespace

const char* DeviceKindName(DeviceKind kind) {
  switch (kind) {
    case DeviceKind::Unknown: return "Unknown";
    case DeviceKind::Handheld: return "Handheld";
    case DeviceKind::Console: return "Console";
    case DeviceKind::Desktop: return "Desktop";
  }
  return "Unknown";
}

LinuxDeviceInfo::LinuxDeviceInfo(std::string packageId, std::filesystem::path dataFolder)
    : packageId_(std::move(packageId)), dataFolder_(std::move(dataFolder)) {}

std::string LinuxDeviceInfo::UniqueIdentifier() {
  if (!uniqueId_.empty()) return uniqueId_;
  std::string seed = FirstLine("/etc/machine-id");
  if (seed.empty()) {
    auto path = dataFolder_ / kInstallationIdFile;
    seed = FirstLine(path);
    if (seed.empty()) {
      unsigned char random[kIdBytes];
      RAND_bytes(random, sizeof random);
      seed = Hex(random, sizeof random);
      WriteFileAtomically(path, seed, 0600);
    }
  }
  // Hashed with the package id, so the machine's own id never leaves it and two products on one
  // machine see different ids.
  std::string text = packageId_ + ":" + seed;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  uniqueId_ = Hex(digest, std::min<std::size_t>(length, kIdBytes));
  return uniqueId_;
}

DeviceFacts LinuxDeviceInfo::Facts() {
  DeviceFacts facts;
  utsname names{};
  ::uname(&names);
  std::string distribution = ValueOf("/etc/os-release", "PRETTY_NAME", '=');
  facts.operatingSystemFamily = "Linux";
  facts.operatingSystem = fmt::format("{} {}{}", names.sysname, names.release,
                                      distribution.empty() ? "" : " (" + distribution + ")");
  facts.processorType = ValueOf("/proc/cpuinfo", "model name", ':');
  if (facts.processorType.empty()) facts.processorType = names.machine;
  facts.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  facts.processorFrequencyMhz =
      static_cast<int>(std::atof(ValueOf("/proc/cpuinfo", "cpu MHz", ':').c_str()));
  struct sysinfo memory{};
  if (::sysinfo(&memory) == 0) {
    facts.systemMemoryMegabytes = static_cast<int>(
        static_cast<unsigned long long>(memory.totalram) * memory.mem_unit / kBytesPerMegabyte);
  }
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0) {
      facts.screenWidth = mode.w;
      facts.screenHeight = mode.h;
    }
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) facts.screenDpi = dpi;
  }
  facts.deviceModel = FirstLine("/sys/class/dmi/id/product_name");
  if (facts.deviceModel.empty()) facts.deviceModel = "PC";
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  facts.deviceName = host;
  facts.deviceType = DeviceKind::Desktop;
  facts.deviceUniqueIdentifier = UniqueIdentifier();
  std::string capacity = FirstLine("/sys/class/power_supply/BAT0/capacity");
  if (!capacity.empty()) {
    facts.batteryLevel = static_cast<float>(std::atoi(capacity.c_str())) / 100.0f;
    std::string status = FirstLine("/sys/class/power_supply/BAT0/status");
    facts.batteryStatus = status == "Charging"       ? BatteryStatus::Charging
                          : status == "Discharging"  ? BatteryStatus::Discharging
                          : status == "Full"         ? BatteryStatus::Full
                          : status == "Not charging" ? BatteryStatus::NotCharging
                                                     : BatteryStatus::Unknown;
  }
  facts.graphics = graphics_;
  facts.packageId = packageId_;
  facts.timeZone = TimeZone();
  facts.language = Language();
  facts.supportsAudio = SDL_GetNumAudioDrivers() > 0;
  return facts;
}

NetworkReachability LinuxDeviceInfo::Reachability() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool reachable = false;
  for (ifaddrs* at = list; at != nullptr; at = at->ifa_next) {
    if (at->ifa_addr == nullptr || (at->ifa_flags & IFF_LOOPBACK) != 0) continue;
    bool up = (at->ifa_flags & IFF_UP) != 0 && (at->ifa_flags & IFF_RUNNING) != 0;
    int family = at->ifa_addr->sa_family;
    if (up && (family == AF_INET || family == AF_INET6)) reachable = true;
  }
  ::freeifaddrs(list);
  // A desktop's links are local networks; it has no carrier data network of its own.
  return reachable ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace vt::engine

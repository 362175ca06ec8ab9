#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::startup {

// The one-time device report to the game server, sent when the login server's answer names no
// game server; at most once per process, relogins included.
class DeviceInfo {
 public:
  static inline bool sendDeviceInfo = true;
  static void GetDeviceInfo();
};

// The phone-platform test of the main screen and the button styling: a desktop is none.
class VTSystemInfo {
 public:
  static bool isMobilePlatform() { return false; }
};

// The public IPv4 address the client event log reports, looked up once from echo services in
// turn (a setting); none until the first lookup has answered, and a failed lookup asks again on
// the next read.
class WANIpv4Checker {
 public:
  static inline std::vector<std::string> Urls;
  static std::optional<std::string> WANIpv4();
  static void TryGetIp();
  static void ResetForTests();

 private:
  static inline std::optional<std::string> ip;
  static inline bool isChecking = false;
};

// The first dotted-quad address in a text (four numbers of 0 to 255 without leading zeros),
// empty when there is none: how the public-address lookup reads an echo service's page.
std::string GetIPFromHtml(std::string_view text);

}  // namespace vt::startup

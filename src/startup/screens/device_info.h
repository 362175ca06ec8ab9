#pragma once

#include <string>
#include <string_view>

namespace vt::startup {

// The one-time device report to the game server, sent when the login server's answer names no
// game server; at most once per process, relogins included.
class DeviceInfo {
 public:
  static inline bool sendDeviceInfo = true;
  static void GetDeviceInfo();
};

// The first dotted-quad address in a text (four numbers of 0 to 255 without leading zeros),
// empty when there is none: how the public-address lookup reads an echo service's page.
std::string GetIPFromHtml(std::string_view text);

}  // namespace vt::startup

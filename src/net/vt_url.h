#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vt::net {

// One address of a server: an IPv4 or IPv6 literal or a host name, and a port.
struct VTAddress {
  std::string Ip;
  int32_t Port = 0;
};

// One server: its addresses, tried in turn.
struct VTURL {
  std::string Url;
  std::vector<VTAddress> Address;
};

}  // namespace vt::net

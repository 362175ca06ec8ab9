#pragma once

#include <string>

namespace vt::startup {

// Servers the program was told to use instead of those of the built-in tables (a settings file
// of `./run`, a journey): the login server and the HTTP endpoints' base address. The start-up
// services' server selection reads them; empty fields leave the tables' choice.
struct VTStartSettings {
  std::string loginHost;
  int loginPort = 0;
  std::string httpBaseUrl;

  bool HasLoginServer() const { return !loginHost.empty() && loginPort > 0; }

  static const VTStartSettings& Current();
  static void Set(VTStartSettings settings);
};

}  // namespace vt::startup

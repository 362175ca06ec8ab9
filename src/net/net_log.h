#pragma once

#include <exception>
#include <string_view>

namespace vt::net {

// Where the transport's log lines go: errors and exceptions through the client's logger, the
// connection's progress lines to the engine's own log. `Exception` is called inside the handler
// of the error it logs.
struct NetLog {
  static void Exception(const std::exception& error);
  static void Error(std::string_view text);
  // A line for the engine's own log (the connection's progress lines).
  static void Engine(std::string_view text);
};

}  // namespace vt::net

#pragma once

#include <exception>
#include <string_view>

namespace vt::net {

// Where the transport's log lines go: the client's logger at error level. Kept in one place so
// that the lines and their level are the same from every thread.
struct NetLog {
  static void Exception(const std::exception& error);
  static void Error(std::string_view text);
  // A line for the engine's own log (the connection's progress lines).
  static void Engine(std::string_view text);
};

}  // namespace vt::net

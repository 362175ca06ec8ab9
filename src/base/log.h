#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace vt {

enum class LogLevel { Debug, Info, Warning, Error };

// Receives every line logged from any thread, after the sinks registered before it.
using LogSink = std::function<void(LogLevel level, std::string_view message)>;

// The lowest layer of logging, usable from every tier and thread. With no sink registered,
// warnings and errors go to standard error. The logger service builds on it.
void Log(LogLevel level, std::string_view message);
int AddLogSink(LogSink sink);  // returns a handle for RemoveLogSink
void RemoveLogSink(int handle);

template <class... Args>
void LogInfo(fmt::format_string<Args...> pattern, Args&&... args) {
  Log(LogLevel::Info, fmt::format(pattern, std::forward<Args>(args)...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> pattern, Args&&... args) {
  Log(LogLevel::Warning, fmt::format(pattern, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(fmt::format_string<Args...> pattern, Args&&... args) {
  Log(LogLevel::Error, fmt::format(pattern, std::forward<Args>(args)...));
}

// Runs `body`; an exception is logged as an error naming `where`, and swallowed. This is the
// guard around dispatch, timers, routines and frame hooks. Returns false when it caught one.
bool Guarded(std::string_view where, const std::function<void()>& body);

// Calls `body` with no std::function in between, for hot paths.
template <class Body>
bool GuardedCall(std::string_view where, Body&& body) {
  try {
    std::forward<Body>(body)();
    return true;
  } catch (const std::exception& error) {
    Log(LogLevel::Error, fmt::format("{}: {}", where, error.what()));
  } catch (...) {
    Log(LogLevel::Error, fmt::format("{}: unknown exception", where));
  }
  return false;
}

}  // namespace vt

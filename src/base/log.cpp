/*
 * Keeps one process-wide list of log sinks behind a mutex and hands each message to them in
 * registration order, on the calling thread.
 */
#include "base/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace vt {
namespace {

struct Sinks {
  std::mutex mutex;
  std::vector<std::pair<int, LogSink>> list;
  int next = 1;
};

// Made on first use and never destroyed, so threads may log during shutdown.
Sinks& TheSinks() {
  static Sinks* sinks = new Sinks();
  return *sinks;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
  auto& sinks = TheSinks();
  // The sinks are copied under the lock and called after its release, so a sink may itself log or
  // add and remove sinks without deadlocking. One removed meanwhile can still get this message.
  std::vector<LogSink> targets;
  {
    std::lock_guard lock(sinks.mutex);
    for (auto& [handle, sink] : sinks.list) targets.push_back(sink);
  }
  if (targets.empty()) {
    if (level >= LogLevel::Warning) {
      // The precision bounds the read, since a string_view need not end in a null.
      std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                   message.data());
    }
    return;
  }
  for (auto& sink : targets) sink(level, message);
}

int AddLogSink(LogSink sink) {
  auto& sinks = TheSinks();
  std::lock_guard lock(sinks.mutex);
  // Removal does not free a number for reuse, so a stale handle matches no later sink.
  int handle = sinks.next++;
  sinks.list.emplace_back(handle, std::move(sink));
  return handle;
}

void RemoveLogSink(int handle) {
  auto& sinks = TheSinks();
  std::lock_guard lock(sinks.mutex);
  std::erase_if(sinks.list, [handle](const auto& entry) { return entry.first == handle; });
}

bool Guarded(std::string_view where, const std::function<void()>& body) {
  return GuardedCall(where, body);
}

}  // namespace vt

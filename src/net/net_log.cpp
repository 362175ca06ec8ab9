#include "net/net_log.h"

#include <string>

#include "base/log.h"
#include "core/logging/x_logger.h"

namespace vt::net {

void NetLog::Exception(const std::exception& error) {
  // Called inside the handler of `error`, so the exception in flight is that one.
  std::exception_ptr current = std::current_exception();
  core::XLogger::LogException(current ? current : std::make_exception_ptr(error));
}

void NetLog::Error(std::string_view text) {
  core::XLogger::LogError(std::string(text));
}

void NetLog::Engine(std::string_view text) {
  Log(LogLevel::Info, text);
}

}  // namespace vt::net

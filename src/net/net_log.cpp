#include "net/net_log.h"

#include <string>

#include "base/log.h"

namespace vt::net {

void NetLog::Exception(const std::exception& error) {
  Log(LogLevel::Error, std::string("Exception: ") + error.what());
}

void NetLog::Error(std::string_view text) { Log(LogLevel::Error, text); }

void NetLog::Engine(std::string_view text) { Log(LogLevel::Info, text); }

}  // namespace vt::net

#include "net/response_parser.h"

#include <memory>

#include "net/net_log.h"
#include "net/net_mgr.h"
#include "net/response_case_registry.h"
#include "net/response_parse_helper.h"
#include "net/socket_client.h"

namespace vt::net {
namespace {

std::unique_ptr<ResponseParser>& Slot() {
  static std::unique_ptr<ResponseParser> slot;
  return slot;
}

}  // namespace

ResponseParser& ResponseParser::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<ResponseParser>();
  return *slot;
}

void ResponseParser::ReleaseInstance() { Slot().reset(); }

void ResponseParser::OnSingletonUpdate(float unscaledDeltaTime) {
  duration += unscaledDeltaTime;
  if (duration < timeInterval) return;
  duration = 0.0f;
  NetMgr& net = NetMgr::Instance();
  net.Socket().CheckState();
  while (ResponseWrapperPtr rw = net.Dequeue()) tryParse(rw);
}

void ResponseParser::tryParse(const ResponseWrapperPtr& rw) {
  try {
    parse(rw);
  } catch (const std::exception& error) {
    NetLog::Exception(error);
    // The wrapper's text masks passwords and tokens.
    NetLog::Error("Parse Error [" + rw->ToString() + "]");
  }
  NetPoolHelper::ReleaseResponse(rw);
}

void ResponseParser::parse(const ResponseWrapperPtr& rw) {
  ResponseParseHelper::Instance().OnParse(rw);
  if (signalStep_) signalStep_(rw);
  ResponseCaseRegistry::Instance().Run(rw);
}

}  // namespace vt::net

/*
 * Paces and guards message dispatch from the frame update. OnSingletonUpdate picks the frame time,
 * Tick runs the worker check and the queue drain on separate timers, and tryParse wraps parse so
 * that a failed message is logged and the drain goes on.
 */
#include "net/response_parser.h"

#include <algorithm>

#include "core/logging/x_logger.h"
#include "core/singletons/engine_host.h"
#include "core/singletons/vt_singleton_helper.h"
#include "engine/runtime/engine.h"
#include "net/net_log.h"
#include "net/net_mgr.h"
#include "net/response_case_registry.h"
#include "net/response_parse_helper.h"
#include "net/socket_client.h"

namespace vt::net {

void ResponseParser::ReleaseInstance() {
  if (HasInstance()) core::VTSingletonHelper::Release(Instance());
}

void ResponseParser::OnSingletonUpdate(float deltaTime) {
  engine::Engine* engine = core::EngineHost::Get();
  Tick(engine ? static_cast<float>(engine->GetTime().UnscaledDeltaTime()) : deltaTime);
}

void ResponseParser::Tick(float unscaledDeltaTime) {
  // Kept at the interval while nothing comes: ready for the next answer.
  duration = std::min(duration + unscaledDeltaTime, timeInterval);
  sinceCheck_ += unscaledDeltaTime;
  Ptr<NetMgr> net = NetMgr::Instance();
  if (sinceCheck_ >= timeInterval) {
    sinceCheck_ = 0.0f;
    net->Socket().CheckState();
  }
  // With frames of 0.04 s after a drain, duration goes 0.04, 0.08, 0.1, so a waiting message is
  // handled in the third frame.
  if (duration < timeInterval || net->ResponseCount() == 0) return;
  // Time beyond the interval is not carried over.
  duration = 0.0f;
  while (ResponseWrapperPtr rw = net->Dequeue()) tryParse(rw);
}

void ResponseParser::tryParse(const ResponseWrapperPtr& rw) {
  try {
    parse(rw);
  } catch (const std::exception& error) {
    NetLog::Exception(error);
    // The wrapper's text masks passwords and tokens.
    core::XLogger::LogErrorFormat("Parse Error [{0}]", {rw->ToString()});
  }
  // Comes after the error line, which still reads the wrapper.
  NetPoolHelper::ReleaseResponse(rw);
}

void ResponseParser::parse(const ResponseWrapperPtr& rw) {
  ResponseParseHelper::Instance()->OnParse(rw);
  // Calling an empty std::function throws, which would keep the built-in case from running.
  if (signalStep_) signalStep_(rw);
  ResponseCaseRegistry::Instance()->Run(rw);
}

}  // namespace vt::net

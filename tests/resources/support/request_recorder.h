/*
 * Hooks a recording monitor into the network manager and hands it to the test, which reads the
 * kept requests from it.
 */
#pragma once

#include <vector>

#include "net/i_monitor.h"
#include "net/net_mgr.h"
#include "net/request_wrapper.h"

namespace vt::testing {

// Notes every request the game logic sends.
class RequestRecorder final : public net::IMonitor {
 public:
  bool OnMonitorRequest(const net::RequestWrapperPtr& rw) override {
    requests.push_back(rw);
    return true;
  }
  bool OnMonitorResponse(const net::ResponseWrapperPtr&) override { return true; }
  std::vector<net::RequestWrapperPtr> requests;
};

// The recorder is registered on return, so requests sent before this call are not in its list.
inline Ptr<RequestRecorder> RecordRequests() {
  auto recorder = MakePtr<RequestRecorder>();
  net::NetMgr::Instance()->Register(recorder);
  return recorder;
}

}  // namespace vt::testing

#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/logging/x_logger.h"
#include "net/connect_monitor_manager.h"
#include "net/connection_state.h"
#include "net/net_mgr.h"
#include "net/net_pool_helper.h"
#include "net/net_services.h"
#include "net/net_setting.h"
#include "net/protocol_managers.h"
#include "net/response_cache_mgr.h"
#include "net/response_case_registry.h"
#include "net/response_parse_helper.h"
#include "net/response_parser.h"
#include "net/session_environment.h"

namespace vt::net::testing {

inline std::vector<uint8_t> ReadTableFile(const std::string& name) {
  std::ifstream file(std::string(VT_ID_TABLE_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Loads the generated id tables and, on the way out, releases every transport singleton and
// puts the settings and flags back, so that each test starts from a fresh client.
struct FreshTransport {
  FreshTransport() {
    // The logger's lines reach the engine's log, where the test main checks errors.
    core::XEngineLogger::Register();
    RequestProtocolManager::Instance()->LoadBytes(ReadTableFile("RequestItemList.bytes"));
    ResponseProtocolManager::Instance()->LoadBytes(ReadTableFile("ResponseItemList.bytes"));
  }
  ~FreshTransport() {
    ConnectMonitorManager::ReleaseInstance();
    ResponseCacheMgr::ReleaseInstance();
    NetMgr::ReleaseInstance();
    ResponseParser::ReleaseInstance();
    ResponseParseHelper::ReleaseInstance();
    ResponseCaseRegistry::ReleaseInstance();
    RequestProtocolManager::ReleaseInstance();
    ResponseProtocolManager::ReleaseInstance();
    NetServices::Clear();
    SessionEnvironment::Set(nullptr);
    NetSetting::RestoreDefaults();
    NetSetting::SetDigestSalt(std::nullopt);
    ConnectionState::Clear();
    core::XEngineLogger::Unregister();
  }
};

// All queued responses, taken from the queue.
inline std::vector<ResponseWrapperPtr> DrainResponses() {
  std::vector<ResponseWrapperPtr> out;
  while (auto rw = NetMgr::Instance()->Dequeue()) out.push_back(rw);
  return out;
}

}  // namespace vt::net::testing

#pragma once

#include <string>
#include <vector>

#include "core/components/vt_base_mono.h"
#include "startup/startup_services.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::startup {

// The receiver of the platform SDK's text messages, which the SDK's side calls by method name:
// SDK results go to the SDK callback service, memory reports become device-monitor events, the
// SDK's event reports go to the client event log and launch arguments are applied. A malformed
// message is dropped, with the failure in the exception log.
class VTGameSdkCallback final : public core::VTMono {
 public:
  VTDeviceMonitorInfo info;
  std::vector<std::string> strs;

  void OnGameSdkCallback(const std::string& message);
  void OnDevMemMonitor(const std::string& message);
  void OnReport(const std::string& message);
  void OnEnv(const std::string& message);

  static void Describe(engine::ComponentRegistry& registry);
};

// The browser build's stand-in for the SDK: the page's parameters fill the SDK information and
// the sign-in message is the one the native SDK sends. Nothing calls it on this platform; the
// message formats are shared. The access token is a secret, kept in memory only.
class WebGLCommonSdk {
 public:
  struct Facts {
    int32_t clientType = 0;
    int32_t publisher = 0;
    int32_t loginType = 0;
    int32_t payType = 0;
    int32_t loginReqType = 0;
    std::string packageName;
    std::string oaid;
  };
  static constexpr int32_t kDefaultLoginType = 2;
  static constexpr int32_t kDefaultPayType = 20;
  static constexpr int32_t kInitLogEvent = 50;

  static inline std::string accessToken;
  static inline std::string uid;
  static inline std::string skey;
  static inline std::string is_adult;
  // Whether a server answer is waiting for its pair (the minimum date-time when unset).
  static inline bool lastTimeServerResponse = false;

  // Reads the page's SDK data (JSON) into `facts`; false for text that is not an SDK data object.
  static bool Init(const std::string& info, Facts& facts);
  // The game server id the server key names: the number itself, or the number after its first
  // character, else 0.
  static int32_t ServerIdOf(const std::string& key);
  // The sign-in result the native SDK would send.
  static std::string LoginMessage();
  // Every second call chooses the server.
  static void ParserServerResponse(int32_t serverId);
};

}  // namespace vt::startup

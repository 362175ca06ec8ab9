#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/config/const_dict.h"
#include "app/platform/app_platform.h"
#include "app/support/app_test.h"
#include "core/services/vt_services.h"
#include "core/settings/deployment_settings.h"
#include "engine/platform/http_client.h"
#include "net/i_monitor.h"
#include "net/net_mgr.h"
#include "net/request_wrapper.h"
#include "protocol/config/const_dict.h"
#include "startup/sdk/i_sdk_entry.h"
#include "startup/sdk/sdk_info.h"
#include "startup/sdk/vt_game_sdk_callback_handler.h"
#include "startup/sdk/vt_game_sdk_monitor.h"
#include "startup/sdk/vt_game_sdk_plugin.h"
#include "startup/sdk/vt_permission_ctrl.h"
#include "startup/tables/play_setting.h"

namespace vt::startup::testing {

// An SDK that records every call and answers value calls from a script; a test hands envelopes
// to the game with `Answer`, as the real SDK would.
class ScriptedSdk final : public ISdkEntry {
 public:
  struct Call {
    std::string method;
    std::optional<std::string> argument;
    nlohmann::ordered_json Json() const {
      return nlohmann::ordered_json::parse(argument.value_or("{}"));
    }
  };

  std::optional<std::string> Call(std::string_view method,
                                  std::optional<std::string_view> argument) override {
    calls.push_back({std::string(method),
                     argument ? std::optional<std::string>(std::string(*argument)) : std::nullopt});
    auto found = values.find(std::string(method));
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
  std::optional<std::vector<uint8_t>> GetAssetBytes(std::string_view) override {
    return std::nullopt;
  }
  void SetReceiver(Receiver receiver) override { receiver_ = std::move(receiver); }

  void Answer(const std::string& type, int code, const std::string& data = {}) {
    nlohmann::json envelope = {{"callbackType", type}, {"code", std::to_string(code)}};
    if (!data.empty()) envelope["data"] = data;
    receiver_(envelope.dump());
  }
  // The calls of one method, in order.
  std::vector<struct Call> Of(const std::string& method) const {
    std::vector<struct Call> found;
    for (const auto& call : calls) {
      if (call.method == method) found.push_back(call);
    }
    return found;
  }

  std::vector<struct Call> calls;
  std::map<std::string, std::string> values;

 private:
  Receiver receiver_;
};

// The log server as the client's event log reaches it: the event of every post, in order. While
// it lives, it is the platform's HTTP client and the log address names it.
class EventLog final : public engine::HttpClient {
 public:
  EventLog() {
    app::AppPlatformParts parts = app::AppPlatform::Parts();
    saved_ = parts.http;
    parts.http = this;
    app::AppPlatform::Attach(parts);
    core::DeploymentSettings settings = core::Deployment();
    settings.logServerUrl = "http://127.0.0.1:9/log";
    core::SetDeployment(settings);
  }
  ~EventLog() override {
    core::SetDeployment(core::DefaultDeployment());
    app::AppPlatformParts parts = app::AppPlatform::Parts();
    parts.http = saved_;
    app::AppPlatform::Attach(parts);
  }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  Ptr<engine::HttpTransfer> Send(engine::HttpRequest request, engine::HttpCallbacks) override {
    for (const auto& [key, value] : request.form) {
      if (key == "optype") events.push_back(value);
    }
    return nullptr;
  }
  std::size_t Count(const std::string& event) const {
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
  }

  std::vector<std::string> events;

 private:
  engine::HttpClient* saved_ = nullptr;
};

class RequestRecorder final : public net::IMonitor {
 public:
  bool OnMonitorRequest(const net::RequestWrapperPtr& rw) override {
    sent.push_back(rw);
    return false;
  }
  bool OnMonitorResponse(const net::ResponseWrapperPtr&) override { return false; }
  std::vector<net::RequestWrapperPtr> Of(int16_t id) const {
    std::vector<net::RequestWrapperPtr> found;
    for (const auto& rw : sent) {
      if (rw->requestType == id) found.push_back(rw);
    }
    return found;
  }
  std::vector<net::RequestWrapperPtr> sent;
};

// The client's shared services with a scripted SDK behind the bridge, the SDK's answers handed
// to the callback handler, requests recorded, and the start-up's static state fresh.
class StartupTest : public vt::testing::AppTest {
 protected:
  StartupTest() {
    ResetStartup();
    VTGameSdkPlugin::SetEntry(sdk);
    core::VTServices::Instance()->Register<core::ISDKCallback>(
        VTGameSdkCallbackHandler::Instance());
    net::NetMgr::Instance()->Register(requests);
  }
  ~StartupTest() override { ResetStartup(); }

  static void ResetStartup() {
    VTGameSdkPlugin::Reset();
    PlaySetting::ResetForTests();
    VTPermissionCtrl::ResetForTests();
  }

  // Puts the constant dictionary in place; `fill` sets its tables.
  template <class Fill>
  void Constants(Fill fill) {
    data::ConstStringDict dict("1");
    fill(dict);
    tables->Put("ConstStringDict", dict);
    core::VTSingletonHelper::Release(app::ConstDict::Instance());
  }

  std::shared_ptr<ScriptedSdk> sdk = std::make_shared<ScriptedSdk>();
  Ptr<RequestRecorder> requests = MakePtr<RequestRecorder>();
};

}  // namespace vt::startup::testing

#include "net/net_install.h"

#include <unordered_map>
#include <vector>

#include "base/ref.h"
#include "core/components/response_parser.h"
#include "core/services/awaited_answers.h"
#include "core/services/vt_services.h"
#include "net/confirm_replay.h"
#include "net/connect_monitor_manager.h"
#include "net/i_response_parser.h"
#include "net/login_cases.h"
#include "net/net_mgr.h"
#include "net/response_parse_helper.h"

namespace vt::net {
namespace {

// Hands the messages of one id to a handler of the framework's kind. The handler is a scene
// component or another trackable object that may be destroyed without unregistering: once it
// is gone nothing is called.
class HandlerRelay final : public IResponseParser {
 public:
  explicit HandlerRelay(core::IResponseParser& handler)
      : handler_(&handler), alive_(dynamic_cast<Trackable*>(&handler)) {}

  bool Relays(const core::IResponseParser& handler) const { return handler_ == &handler; }
  bool Gone() const { return tracked_ && !alive_; }

  void OnParseResponse(const ResponseWrapperPtr& resp) override {
    if (Gone()) return;
    handler_->OnParseResponse(
        core::ResponseWrapper{resp->responseType, resp->response, resp->cache});
  }

 private:
  core::IResponseParser* handler_;
  Ref<Trackable> alive_;
  bool tracked_ = static_cast<bool>(alive_);
};

// The response registry of the framework, kept in `ResponseParseHelper`.
class ResponseHandlers final : public core::IResponseHandlers {
 public:
  void Register(int16_t responseType, core::IResponseParser& handler) override {
    auto& relays = relays_[responseType];
    std::erase_if(relays, [responseType](const Ptr<HandlerRelay>& relay) {
      if (!relay->Gone()) return false;
      ResponseParseHelper::Instance()->Unregister(responseType, relay);
      return true;
    });
    for (const Ptr<HandlerRelay>& relay : relays) {
      if (relay->Relays(handler)) return;
    }
    auto relay = MakePtr<HandlerRelay>(handler);
    relays.push_back(relay);
    ResponseParseHelper::Instance()->Register(responseType, relay);
  }

  void Unregister(int16_t responseType, core::IResponseParser& handler) override {
    auto found = relays_.find(responseType);
    if (found == relays_.end()) return;
    std::erase_if(found->second, [&](const Ptr<HandlerRelay>& relay) {
      if (!relay->Relays(handler) && !relay->Gone()) return false;
      if (ResponseParseHelper::HasInstance()) {
        ResponseParseHelper::Instance()->Unregister(responseType, relay);
      }
      return true;
    });
    if (found->second.empty()) relays_.erase(found);
  }

 private:
  std::unordered_map<int16_t, std::vector<Ptr<HandlerRelay>>> relays_;
};

// A request is awaited from its sending until its answer has been handed to the screens: while a
// wait is pending, or an answer that ended one still lies in the queue.
class AwaitedAnswers final : public core::IAwaitedAnswers {
 public:
  bool Awaiting() override {
    if (ConnectMonitorManager::HasInstance() &&
        !ConnectMonitorManager::Instance()->Pending().empty())
      return true;
    return NetMgr::HasInstance() && NetMgr::Instance()->ResponseCount() > 0;
  }
};

}  // namespace

void Install() {
  LoginCases::Install();
  ConfirmReplay::Install();
  core::VTServices::Instance()->Register<core::IResponseHandlers>(MakePtr<ResponseHandlers>());
  core::VTServices::Instance()->Register<core::IAwaitedAnswers>(MakePtr<AwaitedAnswers>());
}

}  // namespace vt::net

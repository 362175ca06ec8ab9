#include "startup/sdk/pay_manager.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "app/platform/app_platform.h"
#include "app/vt_url_encoder.h"
#include "core/lifecycle/vt_configure.h"
#include "core/logging/x_logger.h"
#include "engine/platform/http_client.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/loading/ui_load_level.h"
#include "resources/screens/scene_mgr.h"
#include "startup/sdk/client_log_helper.h"
#include "startup/sdk/sdk_info.h"
#include "startup/sdk/vt_game_sdk_plugin.h"
#include "state/player_mgr.h"

namespace vt::startup {
namespace {

using state::PlayerAttribute;

void Put(PayManager::Form& form, const std::string& key, std::string value) {
  for (auto& entry : form) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  form.emplace_back(key, std::move(value));
}

}  // namespace

int8_t PayManager::PayState() {
  if (const Ptr<data::VTPublisherInfo>& publisher = app::VTGameInfo::PublisherExtraInfo()) {
    if (publisher->__isset.payState) return publisher->PayState();
  }
  if (const Ptr<data::VTAPPInfo>& app = app::VTGameInfo::AppInfo()) {
    if (app->__isset.pay) return app->Pay();
  }
  return static_cast<int8_t>(SDKInfo::GetPayState());
}

void PayManager::Recharge(int32_t amount, int32_t goodsId, int32_t shopId) {
  if (!IsOpenPay()) {
    resources::DialogMgr::Instance()->OpenMessage(kPayClosedText, true,
                                                  resources::DialogMgr::kMessageDialog, 60);
    return;
  }
  if (app::VTGameInfo::EnableLockInPurchasing()) resources::UILoadLevel::LockByPurchase();
  VTGameSdkPlugin::payOrder(amount, goodsId, shopId);
}

PayManager::Form PayManager::BuildPayOrderForm(int32_t amount, int32_t goodsId, int32_t shopId) {
  auto player = state::PlayerMgr::Instance();
  Ptr<SDKInfo> info = SDKInfo::Instance();
  std::string game = core::VTConfigure::ProjectNickName();
  std::transform(game.begin(), game.end(), game.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  protocol::String token = player->GetAttributeString(PlayerAttribute::payToken);
  Form form = {
      {"gameId", game},
      {"publisher", std::to_string(info->mPublisher)},
      {"account", std::to_string(app::VTUserInfo::AccountId)},
      {"accountName", app::VTUserInfo::UserName()},
      {"serverId", std::to_string(app::VTUserInfo::GameServerId)},
      {"userId", std::to_string(app::VTUserInfo::GameUserId)},
      {"openId", info->OpenUserId()},
      {"amount", std::to_string(amount)},
      {"goodsId", std::to_string(goodsId)},
      {"shopId", std::to_string(shopId)},
      {"payExtra", ""},
      {"payVersion", kPayVersion},
      {"payToken", token.IsNull() ? std::string() : token.Str()},
      {"playerLevel", std::to_string(player->GetAttributeI32(PlayerAttribute::playerLevel))},
      {"vipLevel", std::to_string(player->GetAttributeI32(PlayerAttribute::vipLvl))},
      {"gold", std::to_string(player->GetAttributeI32(PlayerAttribute::gold))},
  };
  form.emplace_back("paySign", ClientLogHelper::GetMD5(ClientLogHelper::Format(form)));
  for (const auto& [key, value] : info->SdkExtraDict) Put(form, key, value);
  Put(form, "packageName", info->PackageName());
  return form;
}

void PayManager::PayOrder(int32_t amount, int32_t goodsId, int32_t shopId) {
  resources::UILoadLevel::LockByPurchase();
  Form form = BuildPayOrderForm(amount, goodsId, shopId);
  std::string address = SDKInfo::GetPayOrderURL();
  engine::HttpClient* http = app::AppPlatform::Http();
  if (address.empty() || http == nullptr) {
    // Nothing to post to: the attempt ends here, and so does its lock.
    core::XLogger::Log("no pay-order address");
    resources::UILoadLevel::UnLockByPurchase();
    return;
  }
  engine::HttpRequest request;
  request.method = engine::HttpMethod::Post;
  request.urls = {app::VTURLEncoder::ParseURL(address)};
  request.form = form;
  request.connectTimeout = std::chrono::milliseconds(kPostTimeoutMs);
  request.totalTimeout = std::chrono::milliseconds(kPostTimeoutMs);
  Ptr<PayManager> self = Instance();
  http->Send(std::move(request), {Bind(self, [form](const engine::HttpResponse& response) {
               // A failed or unreadable answer ends the attempt; the lock goes with it.
               if (!response.ok) {
                 core::XLogger::Log(response.error);
                 resources::UILoadLevel::UnLockByPurchase();
                 return;
               }
               Map<std::string, std::string> answer = Map<std::string, std::string>::Make();
               try {
                 nlohmann::json json = nlohmann::json::parse(response.body);
                 for (auto& [key, value] : json.items()) {
                   answer.Set(key, value.get<std::string>());
                 }
               } catch (...) {
                 core::XLogger::LogException(std::current_exception());
                 resources::UILoadLevel::UnLockByPurchase();
                 return;
               }
               for (const auto& [key, value] : form) {
                 if (!answer.ContainsKey(key)) answer.Set(key, value);
               }
               PayManager::Instance()->Recharge(answer);
             })});
}

void PayManager::Recharge(const Map<std::string, std::string>& answer) {
  if (answer && answer.ContainsKey("payCmd") && !answer.Get("payCmd").empty()) {
    resources::SceneMgr::Instance()->Goto(answer.Get("payCmd"), nullptr);
    return;
  }
  VTGameSdkPlugin::pay(answer);
}

}  // namespace vt::startup

/*
 * Receives the SDK's answers as JSON texts and turns them into login requests, relogins, dialogs,
 * scene changes and monitor events. OnGameSdkCallback reads the envelope of type, code and data,
 * then hands code and data to one handler by type. Login answers meet in sendLoginRequest, which
 * records the SDK user and sends the request to the server. Purchases use two answers: onPayOrder
 * for the order and onPay for the result, with the purchase lock held between them on success.
 * Envelope errors are thrown to the caller, while most handlers log errors in their own data.
 */
#include "startup/sdk/vt_game_sdk_callback_handler.h"

#include <ctime>
#include <iomanip>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "app/platform/app_platform.h"
#include "base/date_time.h"
#include "base/error.h"
#include "core/logging/x_logger.h"
#include "core/prefs/vt_prefs.h"
#include "core/timing/vt_tick_helper.h"
#include "core/utility/security.h"
#include "engine/platform/credential_store.h"
#include "net/net_mgr.h"
#include "net/request_factory.h"
#include "net/socket_client.h"
#include "protocol/session/confirmation.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/loading/ui_load_level.h"
#include "resources/screens/scene_mgr.h"
#include "startup/lifecycle/game_mgr.h"
#include "startup/screens/login_core_ui.h"
#include "startup/sdk/client_log_helper.h"
#include "startup/sdk/sdk_constant.h"
#include "startup/sdk/sdk_info.h"
#include "startup/sdk/vt_firebase_support.h"
#include "startup/sdk/vt_game_sdk_monitor.h"
#include "startup/sdk/vt_game_sdk_plugin.h"
#include "startup/startup_services.h"
#include "ui/framework/binding/vt_simple_signals.h"

namespace vt::startup {
namespace {

namespace Sdk = SdkConstant;
using Json = nlohmann::json;

constexpr int kSdkLoginRequestLog = 75;
constexpr int32_t kSdkDialogPriority = 60;
constexpr int8_t kLoginOperation = 0;

// The member as text; a number or flag as its text; nothing when absent.
std::optional<std::string> TextOf(const Json& json, const char* key) {
  auto found = json.find(key);
  if (found == json.end() || found->is_null()) return std::nullopt;
  if (found->is_string()) return found->get<std::string>();
  // Number 5 becomes "5" and true becomes "true", so callers need not care whether the SDK quoted
  // a value. An object becomes its JSON text.
  return found->dump();
}

// Throws for an absent or null member; an empty text is accepted.
std::string Required(const Json& json, const char* key) {
  std::optional<std::string> text = TextOf(json, key);
  if (!text) throw ArgumentError(std::string("the SDK's answer lacks \"") + key + "\"");
  return *text;
}

std::optional<int> IntOf(const std::string& text) {
  try {
    std::size_t used = 0;
    int value = std::stoi(text, &used);
    // The whole text must be the number: "12" gives 12, while "12a" gives nothing. Empty and
    // out-of-range texts make stoi throw and give nothing too.
    if (used != text.size()) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string LocalTimeText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills the caller's own structure, where localtime would use a shared static one.
  localtime_r(&now, &local);
  std::ostringstream text;
  text << std::put_time(&local, "%Y-%m-%d %H:%M:%S");
  return text.str();
}

void ShowText(const std::string& text, bool noCancel) {
  resources::DialogMgr::Instance()->OpenDialog(
      text, nullptr, noCancel, resources::DialogMgr::kConfirmDialog, kSdkDialogPriority, false);
}

Ref<GameMgr> Game() {
  return GameMgr::Live();
}

}  // namespace

void VTGameSdkCallbackHandler::OnGameSdkCallback(std::string_view message) {
  Json json = Json::parse(message);
  const std::string type = Required(json, "callbackType");
  // The code may arrive as a number or as text, since Required turns both into the same text.
  std::optional<int> code = IntOf(Required(json, "code"));
  if (!code) throw FormatError("the SDK's answer has a code that is not a number");
  // Data sent as a JSON object arrives here as its text, which the handlers parse again. Absent
  // data becomes an empty text.
  const std::string data = TextOf(json, "data").value_or(std::string());
  // An unknown type matches none of these tests and is ignored without an error.
  if (type == Sdk::CALLBACK_TYPE_INIT) return onInitSdk(*code, data);
  if (type == Sdk::CALLBACK_TYPE_LOGIN) return onLogin(*code, data);
  if (type == Sdk::CALLBACK_TYPE_LOGOUT) return onLogout(*code, data);
  if (type == Sdk::CALLBACK_TYPE_PAY) return onPay(*code, data);
  if (type == Sdk::CALLBACK_TYPE_PAYORDER) return onPayOrder(*code, data);
  if (type == Sdk::CALLBACK_TYPE_EXITSDK) return onExitSdk(*code, data);
  if (type == Sdk::CALLBACK_TYPE_CALLEXIT) return onCallExit(*code, data);
  if (type == Sdk::CALLBACK_TYPE_CALLGOTO) return onCallGoto(*code, data);
  if (type == Sdk::CALLBACK_TYPE_LOGMESSAGE) return onLogMessage(*code, data);
  if (type == Sdk::CALLBACK_TYPE_DEVICEMONITOR) return onDeviceMonitor(*code, data);
  if (type == Sdk::CALLBACK_TYPE_INPUTKEYCODE) return onInputKeyCode(*code, data);
  if (type == Sdk::CALLBACK_TYPE_DIALOG) return onDialog(*code, data);
  if (type == Sdk::CALLBACK_TYPE_ENTERUI) return onEnterUi(*code, data);
  if (type == Sdk::CALLBACK_TYPE_GETVALUE) return onGetValue(*code, data);
}

void VTGameSdkCallbackHandler::onInitSdk(int code, const std::string& data) {
  if (code == Sdk::CODE_SuccessExtraData) VTGameSdkPlugin::OnInited(data);
}

void VTGameSdkCallbackHandler::onLogin(int code, const std::string& data) {
  Ptr<SDKInfo> info = SDKInfo::Instance();
  // For these publishers any code but success ends here, so cancel, error, relogin and extra-data
  // answers have no effect.
  if (SDKInfo::IsRILKPublisher() && code != Sdk::CODE_Success) return;
  switch (code) {
    case Sdk::CODE_Success:
      // The method is recorded before the request goes out, because VTFirebaseSupport answers by
      // the stored method from then on.
      if (VTFirebaseSupport::IsEnableFirebaseLogin()) {
        VTFirebaseSupport::SetMethod(VTFirebaseSupport::ELoginMethod::Firebase);
      }
      // Three empty texts tell sendLoginRequest to fetch the credentials from the plugin itself.
      if (info->UseSdkLogin()) sendLoginRequest({}, {}, {});
      return;
    case Sdk::CODE_Cancel:
      ClientLogHelper::SendExceptionLog(info->mPublisher, info->OpenUserId(), "Login cancel");
      return;
    case Sdk::CODE_Error:
    case Sdk::CODE_Unknown: ShowText(data, true); return;
    case Sdk::CODE_ReLogin:
      if (info->UseSdkLogin()) {
        if (Ref<GameMgr> game = Game()) game->Relogin(true);
      }
      return;
    case Sdk::CODE_QuickLoginFail: VTGameSdkPlugin::quickLoginFailure(); return;
    case Sdk::CODE_LOGIN_SELF: {
      try {
        // Parsing an empty text would throw, so it is read as an empty object. Prefilling is
        // optional: a bad text is logged and the login form below is still switched over.
        Json json = Json::parse(data.empty() ? std::string("{}") : data);
        if (json.is_object() && !json.empty()) {
          // Name and password are taken independently; one that is absent leaves the stored value
          // as it was.
          if (auto name = TextOf(json, "userName")) app::VTUserInfo::SetUserName(*name);
          if (auto password = TextOf(json, "password")) app::VTUserInfo::SetPassword(*password);
        }
      } catch (...) {
        core::XLogger::LogException(std::current_exception());
      }
      Ref<ui::IVTSceneViewer> login = resources::SceneMgr::Instance()->Get(LoginCoreUI::kSceneId);
      if (Ref<ISelfLoginForm> form = RefCast<ISelfLoginForm>(login)) form->UseSelfLogin();
      return;
    }
    case Sdk::CODE_SuccessExtraData:
      try {
        Json json = Json::parse(data);
        // All three are required. A missing one throws before the zone or the extra dictionary is
        // touched, and no login request is sent.
        std::string userName = Required(json, "userName");
        std::string password = Required(json, "password");
        std::string extraData = Required(json, "extraData");
        // More than the three required members means extras, and a zone is itself an extra, so
        // this test cannot hide it. Entries from earlier answers stay in SdkExtraDict unless the
        // same key comes again.
        if (json.size() > 3) {
          for (auto& [key, value] : json.items()) {
            if (key == "userName" || key == "password" || key == "extraData") continue;
            info->SdkExtraDict.Set(key,
                                   value.is_string() ? value.get<std::string>() : value.dump());
          }
          if (auto zoneText = TextOf(json, "zone")) {
            // Zone 3 and "3" are both accepted. A zone that is not a number is passed over, and
            // login goes on without resetting the socket.
            if (std::optional<int> zone = IntOf(*zoneText)) {
              info->SetZone(*zone);
              // The order matters: the zone is set and the socket reset before the login server is
              // asked for again, and the login request below goes out last.
              net::NetMgr::Instance()->Socket().Reset();
              if (Ref<GameMgr> game = Game()) game->ConnectToLoginServer("", 0);
            }
          }
        }
        sendLoginRequest(std::move(userName), std::move(password), std::move(extraData));
      } catch (...) {
        core::XLogger::LogException(std::current_exception());
      }
      return;
    default: return;
  }
}

void VTGameSdkCallbackHandler::sendLoginRequest(std::string uid, std::string sessionId,
                                                std::string gameId) {
  // Only a wholly empty set is filled from the plugin. With a uid alone, the other two stay empty
  // and are sent so.
  if (uid.empty() && sessionId.empty() && gameId.empty()) {
    uid = VTGameSdkPlugin::getExtraValue(Sdk::ExtraValueType_UserName);
    sessionId = VTGameSdkPlugin::getExtraValue(Sdk::ExtraValueType_Password);
    gameId = VTGameSdkPlugin::getExtraValue(Sdk::ExtraValueType_LoginExtraData);
  }
  Ptr<SDKInfo> info = SDKInfo::Instance();
  // The event names the user and the extra data but leaves out the session token.
  ClientLogHelper::SendLog(kSdkLoginRequestLog, info->mPublisher, app::VTUserInfo::GameServerId,
                           info->OpenUserId(), "UN=[" + uid + "] Oid=[" + gameId + "]");
  // Readers only ask whether there is an SDK user. With nothing but the session token, a digest
  // of it stands in, so that the token itself never reaches the plain preferences.
  app::VTUserInfo::SetSdkUserName(!uid.empty()      ? uid
                                  : !gameId.empty() ? gameId
                                  : sessionId.empty()
                                      ? std::string()
                                      : core::VTUtility::Security::Hash::Get(sessionId));
  if (SDKInfo::IsRILKPublisher()) {
    namespace Prefs = core::VTUtility::Prefs;
    Prefs::SetString(kRilkOpenId, uid);
    // The token is a credential: it goes to the protected store, never to the preferences.
    if (engine::CredentialStore* store = app::AppPlatform::Credentials()) {
      store->Set(kRilkTokenCredential, sessionId);
    }
    // Read back by the start page, which refreshes a token at most four whole days old.
    Prefs::SetString(kRilkTokenTime, std::to_string(DateTime::Now().Ticks()));
    Prefs::Save();
  }
  net::RequestFactory::GetLoginRequest(kLoginOperation, uid, sessionId, gameId, 0);
}

// Empty both when the platform has no credential store and when no token is saved, so callers need
// only one test.
std::string VTGameSdkCallbackHandler::RilkToken() {
  engine::CredentialStore* store = app::AppPlatform::Credentials();
  if (store == nullptr) return {};
  return store->Get(kRilkTokenCredential).value_or(std::string());
}

// Relogin code: acts only with SDK login in use. Success code: the SDK has signed out and the game
// follows. Other codes are ignored.
void VTGameSdkCallbackHandler::onLogout(int code, const std::string&) {
  if (code == Sdk::CODE_ReLogin) {
    if (!SDKInfo::Instance()->UseSdkLogin()) return;
    Ref<GameMgr> game = Game();
    if (SDKInfo::IsRILKPublisher()) {
      namespace Prefs = core::VTUtility::Prefs;
      // The saved id and token are removed before the relogin, so that the new start does not find
      // the old account. They are removed even when no game is live.
      Prefs::SetString(kRilkOpenId, "");
      if (engine::CredentialStore* store = app::AppPlatform::Credentials()) {
        store->Remove(kRilkTokenCredential);
      }
      Prefs::Save();
      if (game) game->Relogin(false);
    } else if (game) {
      game->Relogin(true);
    }
  } else if (code == Sdk::CODE_Success) {
    if (VTFirebaseSupport::IsEnableFirebaseLogin()) {
      // Leaves the relogin to VTFirebaseSupport, which also clears the stored method and restarts
      // only when the player is in the game.
      VTFirebaseSupport::OnLogoutCallback();
    } else if (Ref<GameMgr> game = Game()) {
      game->Relogin(false);
    }
  }
}

void VTGameSdkCallbackHandler::RemovePurchaseLock() {
  if (app::VTGameInfo::EnableLockInPurchasing()) resources::UILoadLevel::UnLockByPurchase();
}

void VTGameSdkCallbackHandler::onPay(int code, const std::string& data) {
  // Comes before every early return, so the lock is released for each code and also when the
  // monitor is disabled.
  RemovePurchaseLock();
  VTGameSdkMonitor& monitor = *VTGameSdkMonitor::Instance();
  if (!monitor.IsEnable()) return;
  std::string orderId;
  int amount = 0;
  int goodsId = 0;
  std::optional<std::string> productId;
  std::optional<std::string> productName;
  std::optional<std::string> reason;
  // Bad data is logged but does not stop the report below, which then uses whatever was read.
  // Without a tradeNo, amount and goodsId stay 0 and the optional texts stay unset.
  try {
    Json json = Json::parse(data);
    orderId = Required(json, "tradeNo");
    // An amount that is present but not a whole number, such as "abc", becomes -1; an absent one
    // throws instead.
    amount = IntOf(Required(json, "amount")).value_or(-1);
    goodsId = IntOf(Required(json, "goodsId")).value_or(-1);
    productId = TextOf(json, "productId").value_or(std::string());
    productName = TextOf(json, "productName").value_or(std::string());
    reason = TextOf(json, "extraData").value_or(std::string());
  } catch (...) {
    core::XLogger::LogException(std::current_exception());
  }
  switch (code) {
    case Sdk::CODE_Success:
      // Success passes the product and no reason; the failure call below passes the reason and no
      // product.
      monitor.OnChargeResult(true, goodsId, amount, orderId, productId, productName, std::nullopt);
      return;
    case Sdk::CODE_Cancel:
      monitor.OnChargeCancel(amount, goodsId, orderId, reason.value_or(std::string()));
      return;
    case Sdk::CODE_Error:
    case Sdk::CODE_Unknown:
      monitor.OnChargeResult(false, goodsId, amount, orderId, std::nullopt, std::nullopt, reason);
      return;
    default: return;
  }
}

// Error and other unsuccessful codes release the purchase lock here, as no payment follows. Only
// an error shows its text to the player.
void VTGameSdkCallbackHandler::onPayOrder(int code, const std::string& data) {
  if (code == Sdk::CODE_Error) {
    RemovePurchaseLock();
    ShowText(data, false);
    return;
  }
  if (code != Sdk::CODE_Success) {
    RemovePurchaseLock();
    return;
  }
  // On success the lock is kept, because the payment is still to come and onPay releases it.
  VTGameSdkMonitor& monitor = *VTGameSdkMonitor::Instance();
  if (!monitor.IsEnable()) return;
  try {
    Json json = Json::parse(data);
    std::optional<int> amount = IntOf(Required(json, "amount"));
    // Unlike in onPay, an unreadable amount stops the report, and the error is logged.
    if (!amount) throw FormatError("the order's amount is not a number");
    // The fallbacks apply only to absent or null members; a text that is present but empty is
    // passed on as it is. An order without a number gets the local time in its place.
    monitor.OnChargeRequest(
        *amount, TextOf(json, "tradeNo").value_or(LocalTimeText()),
        TextOf(json, "productName").value_or("R"),
        TextOf(json, "currencyTyp").value_or(VTGameSdkMonitor::S_CurrencyType_CNY),
        TextOf(json, "paymentType").value_or(VTGameSdkMonitor::S_PaymentType));
  } catch (...) {
    core::XLogger::LogException(std::current_exception());
  }
}

void VTGameSdkCallbackHandler::onExitSdk(int code, const std::string&) {
  Ref<GameMgr> game = Game();
  if (!game) return;
  // The exit code opens the game's own exit view. Success quits at once, but only when the
  // mUseSdkExitUI switch is on.
  if (code == Sdk::CODE_Exit) {
    game->LoadExitView();
  } else if (code == Sdk::CODE_Success && SDKInfo::Instance()->mUseSdkExitUI) {
    game->ExitGame();
  }
}

void VTGameSdkCallbackHandler::onCallExit(int code, const std::string&) {
  if (code != Sdk::CODE_Success) return;
  if (Ref<GameMgr> game = Game()) game->ProcessBackKey();
}

// A back key reported by the SDK takes the same way as onCallExit, so both end in ProcessBackKey.
void VTGameSdkCallbackHandler::onInputKeyCode(int code, const std::string&) {
  if (code != Sdk::KEYCODE_Back) return;
  if (Ref<GameMgr> game = Game()) game->ProcessBackKey();
}

void VTGameSdkCallbackHandler::onCallGoto(int code, const std::string& data) {
  if (code == Sdk::CODE_Success) resources::SceneMgr::Instance()->Goto(data, nullptr);
}

void VTGameSdkCallbackHandler::onLogMessage(int code, const std::string& data) {
  if (code != Sdk::CODE_Success) return;
  // Nothing is caught here: malformed data or a missing member throws on to the caller of
  // OnGameSdkCallback.
  Json json = Json::parse(data);
  VTGameSdkMonitor::Instance()->OnLogMsg(Required(json, "eventName"), Required(json, "message"));
}

void VTGameSdkCallbackHandler::onDeviceMonitor(int code, const std::string& data) {
  if (code != Sdk::CODE_Success) return;
  try {
    Json json = Json::parse(data);
    VTDeviceMonitorInfo report;
    // An absent member counts as 0, and 2048 and "2048" read the same. A text that does not start
    // with a number throws.
    auto read = [&json](const char* key) -> int64_t {
      auto found = json.find(key);
      if (found == json.end()) return 0;
      return found->is_string() ? std::stoll(found->get<std::string>()) : found->get<int64_t>();
    };
    report.max = read("max");
    report.used = read("used");
    // Sent only after both values were read, so listeners do not receive a half-filled report.
    ui::VTSimpleEvent::Instance()->Send(kDeviceMonitorEvent, report);
  } catch (...) {
    core::XLogger::LogException(std::current_exception());
  }
}

void VTGameSdkCallbackHandler::onDialog(int code, const std::string& data) {
  if (code == Sdk::CODE_DIALOG_GOTO) {
    // The text is captured by value, because the parameter is a reference that the callback may
    // outlive.
    core::VTTickHelper::Shot(Unbound<void()>([data] {
      // The try belongs inside the callback: one placed around Shot would not catch an error
      // thrown when the callback runs later.
      try {
        Json json = Json::parse(data);
        const std::string content = Required(json, "content");
        const std::string command = Required(json, "cmd");
        auto question = MakePtr<messages::ConfirmmationResponse>();
        question->SetContent(content);
        question->SetIschecked(false);
        question->SetIsNoCancel(false);
        // The command is copied into the answer handler, since the dialog may be answered after
        // this callback has ended. It is followed only on confirmation; declining does nothing.
        resources::DialogMgr::Instance()->OpenConfirmmationDialog(
            question, Unbound<void(bool)>([command](bool confirmed) {
              if (confirmed) resources::SceneMgr::Instance()->Goto(command, nullptr);
            }));
      } catch (...) {
        core::XLogger::LogException(std::current_exception());
      }
    }));
  } else if (code == Sdk::CODE_Error) {
    core::VTTickHelper::Shot(Unbound<void()>([data] { ShowText(data, false); }));
  }
}

}  // namespace vt::startup

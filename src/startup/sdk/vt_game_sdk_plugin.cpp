#include "startup/sdk/vt_game_sdk_plugin.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include <nlohmann/json.hpp>

#include "app/config/const_dict.h"
#include "app/config/vt_device_info.h"
#include "app/config/vt_user_info.h"
#include "app/vt_url_encoder.h"
#include "core/logging/x_logger.h"
#include "core/services/vt_services.h"
#include "core/utility/security.h"
#include "startup/sdk/client_log_helper.h"
#include "startup/sdk/sdk_constant.h"
#include "startup/sdk/sdk_info.h"
#include "startup/tables/url_mgr.h"
#include "state/player_mgr.h"

namespace vt::startup {
namespace {

using state::PlayerAttribute;

constexpr int kSdkLoginLog = 71;
// The constant-dictionary texts of the SDK's start: verification query, user information
// address, uncaught-exception switch, crash report switch.
constexpr int kInitTexts = 310;
enum InitText {
  VerifiedInfoText = 0,
  UserInfoUrlText = 1,
  UncaughtExceptionText = 2,
  BuglyText = 3
};

std::string Flag(bool value) {
  return value ? "True" : "False";
}

// The text as a boolean the way a lenient parser reads it; nothing when it is neither.
std::optional<bool> ReadBoolean(std::string text) {
  text.erase(0, text.find_first_not_of(" \t\r\n"));
  text.erase(text.find_last_not_of(" \t\r\n") + 1);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

void Put(VTGameSdkPlugin::Params& params, const std::string& key,
         std::optional<std::string> value) {
  for (auto& entry : params) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  params.emplace_back(key, std::move(value));
}

std::optional<std::string> Text(const protocol::String& text) {
  if (text.IsNull()) return std::nullopt;
  return text.Str();
}

void LogUncaught() {
  if (std::exception_ptr current = std::current_exception()) {
    core::XLogger::LogException(current);
  } else {
    core::XLogger::LogError("terminated without an exception");
  }
  std::abort();
}

void Deliver(const std::string& envelope) {
  if (Ptr<core::ISDKCallback> handler = core::VTServices::Find<core::ISDKCallback>()) {
    handler->OnGameSdkCallback(envelope);
  }
}

}  // namespace

void VTGameSdkPlugin::SetEntry(std::shared_ptr<ISdkEntry> entry) {
  entry_ = std::move(entry);
  if (entry_) entry_->SetReceiver(ISdkEntry::Receiver(&Deliver));
}

void VTGameSdkPlugin::Reset() {
  entry_.reset();
  onInit = nullptr;
  onQuickLoginFailure = nullptr;
}

std::optional<std::string> VTGameSdkPlugin::Call(std::string_view method,
                                                 std::optional<std::string_view> argument) {
  if (!entry_) return std::nullopt;
  return entry_->Call(method, argument);
}

std::string VTGameSdkPlugin::ToJson(const Params& params) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) {
    json[key] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
  }
  return json.dump();
}

void VTGameSdkPlugin::Init(Callback<void(std::string)> onInited) {
  onInit = std::move(onInited);
  Call("init", getInitParam());
}

void VTGameSdkPlugin::OnInited(const std::string& info) {
  if (onInit) onInit(info);
}

void VTGameSdkPlugin::OnLoaded() {
  Call("onLoaded");
}
void VTGameSdkPlugin::OnReloadGame() {
  Call("reloadGame");
}

std::string VTGameSdkPlugin::getInitParam() {
  Params params;
  Put(params, "deviceId", app::VTDeviceInfo::DeviceUniqueIdentifier());
  Map<int32_t, protocol::String> texts = app::ConstDict::Instance()->GetStringDict(kInitTexts);
  if (texts && texts.Count() > 0) {
    // A table without its first entry is a configuration fault: the key is left out.
    if (texts.ContainsKey(VerifiedInfoText)) {
      Put(params, "queryVerifiedInfo", Text(texts.Get(VerifiedInfoText)));
    } else {
      core::XLogger::LogWarning("SDK start texts lack the verification query");
    }
    if (texts.ContainsKey(UserInfoUrlText)) {
      Put(params, "sendUserInfoUrl", Text(texts.Get(UserInfoUrlText)));
    }
    if (texts.ContainsKey(UncaughtExceptionText)) {
      std::optional<bool> enabled = ReadBoolean(texts.Get(UncaughtExceptionText).Str());
      if (enabled == true) std::set_terminate(&LogUncaught);
      if (!enabled) core::XLogger::LogWarning("SDK start text 2 is not a boolean");
      Put(params, "EnableUncaughtException", enabled == false ? "false" : "true");
    }
    if (texts.ContainsKey(BuglyText)) Put(params, "EnableBugly", Text(texts.Get(BuglyText)));
  }
  return ToJson(params);
}

void VTGameSdkPlugin::login(int32_t loginType) {
  Ptr<SDKInfo> info = SDKInfo::Instance();
  ClientLogHelper::SendLog(kSdkLoginLog, info->mPublisher, app::VTUserInfo::GameServerId,
                           info->OpenUserId(), "");
  if (info->mCallSdkLoginType != 0) loginType = info->mCallSdkLoginType;
  Call("login", ToJson({{"loginType", std::to_string(loginType)}}));
}

void VTGameSdkPlugin::qucikLogin(Callback<void()> onFailure) {
  onQuickLoginFailure = std::move(onFailure);
  Call("login", ToJson({{"loginType", std::to_string(SdkConstant::LoginType_QuickTokenLogin)}}));
}

void VTGameSdkPlugin::quickLoginFailure() {
  if (onQuickLoginFailure) onQuickLoginFailure();
}

std::string VTGameSdkPlugin::getExtraValue(int32_t valueType) {
  Ptr<SDKInfo> info = SDKInfo::Instance();
  if (valueType == SdkConstant::ExtraValueType_Publisher && info->mPublisher != 0) {
    return std::to_string(info->mPublisher);
  }
  if (valueType == SdkConstant::ExtraValueType_ClientVersion && !info->ClientVersion().empty()) {
    return info->ClientVersion();
  }
  return Call("getExtraValue", std::to_string(valueType)).value_or(std::string());
}

void VTGameSdkPlugin::logout() {
  Call("logout");
}

void VTGameSdkPlugin::SetLoginNamePassword(const std::string& userName,
                                           const std::string& password) {
  enterUI(SdkConstant::EnterUIType_LoginNamePassword, {"userName", "password", "urlId"},
          {userName, password, std::to_string(URLMgr::Instance()->ID())});
}

void VTGameSdkPlugin::AddRolePart(Params& params, bool withAccountName) {
  auto player = state::PlayerMgr::Instance();
  Put(params, "userId", std::to_string(app::VTUserInfo::GameUserId));
  Put(params, "account", std::to_string(app::VTUserInfo::AccountId));
  if (withAccountName) Put(params, "accountName", app::VTUserInfo::UserName());
  Put(params, "roleName", app::VTUserInfo::GameRoleName);
  Put(params, "playerLevel", std::to_string(player->GetAttributeI32(PlayerAttribute::playerLevel)));
  Put(params, "payToken", Text(player->GetAttributeString(PlayerAttribute::payToken)));
  Put(params, "publisher", std::to_string(SDKInfo::Instance()->mPublisher));
  Put(params, "serverId", std::to_string(app::VTUserInfo::GameServerId));
  Put(params, "serverName", app::VTUserInfo::GameServerName);
  Put(params, "vipLevel", std::to_string(player->GetAttributeI32(PlayerAttribute::vipLvl)));
  Put(params, "money", std::to_string(player->GetAttributeI64(PlayerAttribute::money)));
  Put(params, "gold", std::to_string(player->GetAttributeI32(PlayerAttribute::gold)));
  protocol::String clan = player->GetAttributeString(PlayerAttribute::legion_name);
  Put(params, "partyName", clan.IsNull() ? std::string() : clan.Str());
  Put(params, "roleCTime",
      std::to_string(player->GetAttributeI64(PlayerAttribute::roleCreateTime)));
}

std::string VTGameSdkPlugin::getPayOrderParam(int32_t amount, int32_t goodsId, int32_t shopId,
                                              const Params& args) {
  Params params;
  Put(params, "amount", std::to_string(amount));
  Put(params, "goodsId", std::to_string(goodsId));
  Put(params, "shopId", std::to_string(shopId));
  std::string address = SDKInfo::GetPayOrderURL();
  if (!address.empty()) Put(params, "payOrderUrl", address);
  for (const auto& [key, value] : args) Put(params, key, value);
  AddRolePart(params, true);
  return ToJson(params);
}

std::string VTGameSdkPlugin::getDictParam(const Params& args) {
  Params params;
  for (const auto& [key, value] : args) Put(params, key, value);
  AddRolePart(params, false);
  return ToJson(params);
}

void VTGameSdkPlugin::payOrder(int32_t amount, int32_t goodsId, int32_t shopId,
                               const Params& args) {
  Call("payOrder", getPayOrderParam(amount, goodsId, shopId, args));
}

void VTGameSdkPlugin::payQuery(const Params& args) {
  Call("payQuery", getDictParam(args));
}

void VTGameSdkPlugin::enterUI(int32_t uiType, const std::vector<std::string>& properties,
                              const std::vector<UiValue>& uiValues) {
  Params params;
  Put(params, "uiType", std::to_string(uiType));
  if (!properties.empty() && properties.size() == uiValues.size()) {
    for (std::size_t i = 0; i < properties.size(); ++i) {
      const UiValue& value = uiValues[i];
      std::string text;
      if (const auto* s = std::get_if<std::string>(&value)) text = *s;
      if (const auto* b = std::get_if<bool>(&value)) text = Flag(*b);
      if (const auto* n = std::get_if<int64_t>(&value)) text = std::to_string(*n);
      Put(params, properties[i], text);
    }
  }
  Call("enterUI", ToJson(params));
}

void VTGameSdkPlugin::enterUI(std::string_view info) {
  Call("enterUI", info);
}

void VTGameSdkPlugin::monitor(int32_t eventId, const Params& args) {
  Params params;
  Put(params, "eventId", std::to_string(eventId));
  for (const auto& [key, value] : args) Put(params, key, value);
  Call("monitor", ToJson(params));
}

void VTGameSdkPlugin::setJobConfig(const std::string& info) {
  Call("SetJobConfig", info);
}

void VTGameSdkPlugin::SetPushEnable(bool enable) {
  enterUI(SdkConstant::EnterUIType_EnableFunc, {"Push"}, {enable});
}

void VTGameSdkPlugin::SetDisableChannelSDK(bool disabled) {
  enterUI(SdkConstant::EnterUIType_EnableFunc, {"DisableSdk"}, {disabled});
}

void VTGameSdkPlugin::GoPlayStoreReview() {
  enterUI(SdkConstant::EnterUIType_StoreReview, {}, {});
}

void VTGameSdkPlugin::ShareSocialPlatform(const std::string& title, const std::string& text,
                                          const std::string& imagePath, const std::string& imageUrl,
                                          const std::string& url) {
  enterUI(SdkConstant::EnterUIType_ShareSocialPlatform,
          {"shareTitle", "shareText", "shareImagePath", "shareImageUrl", "shareUrl"},
          {title, text, imagePath, imageUrl, url});
}

void VTGameSdkPlugin::ShowToast(const std::string& msg) {
  Call("ShowToast", msg);
}
void VTGameSdkPlugin::SetLogUploadURL(const std::string& url) {
  Call("SetLogUploadURL", url);
}
void VTGameSdkPlugin::CallInstallApp(const std::string& apkPath) {
  Call("installApp", apkPath);
}
void VTGameSdkPlugin::RequestPermission(const std::string& permissions) {
  Call("requestPermissions", permissions);
}
void VTGameSdkPlugin::OpenPolicy() {
  Call("openPolicyFragment");
}
void VTGameSdkPlugin::exitSdk() {
  Call("exitSdk");
}
void VTGameSdkPlugin::exitGame() {
  Call("exitGame");
}
void VTGameSdkPlugin::callAndroidPluginL(const std::string& function) {
  Call(function);
}

std::optional<std::string> VTGameSdkPlugin::GetPluginValue(const std::string& function) {
  return Call(function);
}

std::string VTGameSdkPlugin::getAssetString(const std::string& path) {
  return Call("getAssetString", path).value_or(std::string());
}

bool VTGameSdkPlugin::isAssetExist(const std::string& path) {
  return Call("isAssetExist", path).value_or(std::string()) == "1";
}

std::optional<std::vector<uint8_t>> VTGameSdkPlugin::getAssetBytes(const std::string& path) {
  if (!entry_) return std::nullopt;
  return entry_->GetAssetBytes(path);
}

int32_t VTGameSdkPlugin::GetPlatformOsVersion() {
  std::string text = Call("GetPlatformOsVersion").value_or(std::string());
  try {
    return text.empty() ? 0 : std::stoi(text);
  } catch (const std::exception&) {
    return 0;
  }
}

std::optional<std::string> VTGameSdkPlugin::getInstallPath() {
  return Call("GetInstallPath");
}

void VTGameSdkPlugin::OpenWeb(const std::string& url) {
  Call("openWeb", app::VTURLEncoder::EncodeURL(url));
}

bool VTGameSdkPlugin::sdkCopyInfo(const std::string& text) {
  if (!entry_) return false;
  try {
    Call("sdkCopyInfo", text);
  } catch (...) {
    core::XLogger::LogException(std::current_exception());
  }
  return true;
}

void VTGameSdkPlugin::TryResetBootstrap() {
  try {
    Call("resetBootstrap");
  } catch (...) {
    core::XLogger::LogException(std::current_exception());
  }
}

std::string VTGameSdkPlugin::getBugLogParam(int32_t logType, const std::string& tag,
                                            const std::string& msg) {
  return ToJson({{"logType", std::to_string(logType)},
                 {"tag", tag},
                 {"smsg", core::VTUtility::Security::Hash::Get(msg)}});
}

}  // namespace vt::startup

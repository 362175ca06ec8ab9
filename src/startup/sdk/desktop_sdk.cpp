#include "startup/sdk/desktop_sdk.h"

#include <nlohmann/json.hpp>

#include "app/platform/app_platform.h"
#include "base/file_io.h"
#include "core/logging/x_logger.h"
#include "core/settings/deployment_settings.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/platform/application_lifecycle.h"
#include "engine/platform/browser.h"
#include "engine/platform/http_client.h"
#include "engine/platform/permissions.h"
#include "engine/platform/system_services.h"
#include "resources/dialogs/dialog_mgr.h"
#include "startup/sdk/sdk_constant.h"
#include "startup/update/download_paths.h"

namespace vt::startup {
namespace {

namespace Sdk = SdkConstant;

// The priority of the SDK's dialogs.
constexpr int32_t kNoticePriority = 60;

std::string Envelope(std::string_view type, int code, const std::string& data) {
  nlohmann::json json = {
      {"callbackType", std::string(type)}, {"code", std::to_string(code)}, {"data", data}};
  return json.dump();
}

int LoginTypeOf(std::string_view argument) {
  try {
    nlohmann::json json = nlohmann::json::parse(argument);
    return std::stoi(json.value("loginType", std::string("0")));
  } catch (const std::exception&) {
    return 0;
  }
}

int PageOf(std::string_view argument) {
  try {
    nlohmann::json json = nlohmann::json::parse(argument);
    return std::stoi(json.value("uiType", std::string("0")));
  } catch (const std::exception&) {
    return 0;
  }
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  while (!text.empty()) {
    auto at = text.find(separator);
    parts.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return parts;
}

}  // namespace

void DesktopSdk::Answer(std::string_view type, int code, const std::string& data) {
  std::string envelope = Envelope(type, code, data);
  Receiver receiver = receiver_;
  // Answers come later, on the main thread, as a phone's SDK gives them.
  core::VTTickHelper::Shot(Unbound<void()>([receiver, envelope] {
    if (receiver) receiver(envelope);
  }));
}

std::optional<std::filesystem::path> DesktopSdk::BuiltinFile(std::string_view path) const {
  if (parts_.builtinFolder.empty() || !StaysBelowRoot(path)) return std::nullopt;
  return parts_.builtinFolder / std::filesystem::path(std::string(path));
}

std::optional<std::string> DesktopSdk::Call(std::string_view method,
                                            std::optional<std::string_view> argument) {
  const std::string_view text = argument.value_or(std::string_view());
  if (method == "init") {
    Answer(Sdk::CALLBACK_TYPE_INIT, Sdk::CODE_SuccessExtraData, core::Deployment().desktopSdkInfo);
  } else if (method == "login") {
    Login(text);
  } else if (method == "logout") {
    Answer(Sdk::CALLBACK_TYPE_LOGOUT, Sdk::CODE_Success);
  } else if (method == "payOrder") {
    // A platform's store tells of its own refusal; the game only ends the attempt, so the notice
    // is the stand-in's, with one button that closes it.
    resources::DialogMgr::Instance()->OpenDialog(kNoPaymentText, nullptr, true,
                                                 resources::DialogMgr::kConfirmDialog,
                                                 kNoticePriority, false);
    Answer(Sdk::CALLBACK_TYPE_PAYORDER, Sdk::CODE_Cancel);
  } else if (method == "enterUI") {
    EnterUI(text);
  } else if (method == "exitSdk") {
    // No dialog of its own: the game shows its exit confirmation.
    Answer(Sdk::CALLBACK_TYPE_EXITSDK, Sdk::CODE_Exit);
  } else if (method == "exitGame") {
    if (parts_.lifecycle != nullptr) parts_.lifecycle->Quit();
  } else if (method == "ShowToast") {
    lastToast_ = std::string(text);
    core::XLogger::Log(lastToast_, "toast");
  } else if (method == "getExtraValue") {
    // No SDK account: no user id, token or extra data.
    return std::string();
  } else if (method == "installApp") {
    if (parts_.system != nullptr) {
      parts_.system->InstallApplicationPackage(std::filesystem::path(std::string(text)));
    }
  } else if (method == "requestPermissions") {
    if (parts_.permissions != nullptr) {
      parts_.permissions->Request(Split(text, '#'), nullptr);
    }
  } else if (method == "openWeb") {
    if (parts_.browser != nullptr && engine::IsWebAddress(text)) parts_.browser->OpenUrl(text);
  } else if (method == "getAssetString") {
    std::optional<std::filesystem::path> file = BuiltinFile(text);
    std::optional<std::string> content = file ? TryReadFile(file->string()) : std::nullopt;
    return content.value_or(std::string());
  } else if (method == "isAssetExist") {
    std::optional<std::filesystem::path> file = BuiltinFile(text);
    std::error_code error;
    return std::string(file && std::filesystem::is_regular_file(*file, error) ? "1" : "0");
  } else if (method == "GetPlatformOsVersion") {
    return std::string("0");
  } else if (method == "monitor") {
    Track(text);
  }
  return std::nullopt;
}

void DesktopSdk::Login(std::string_view argument) {
  const int type = LoginTypeOf(argument);
  if (type == Sdk::LoginType_Logout) {
    Answer(Sdk::CALLBACK_TYPE_LOGOUT, Sdk::CODE_Success);
  } else if (type == Sdk::LoginType_QuickTokenLogin) {
    Answer(Sdk::CALLBACK_TYPE_LOGIN, Sdk::CODE_QuickLoginFail);
  } else if (type == Sdk::LoginType_Self) {
    // The game's own account: the login screen shows its form.
    Answer(Sdk::CALLBACK_TYPE_LOGIN, Sdk::CODE_LOGIN_SELF, "{}");
  } else {
    Answer(Sdk::CALLBACK_TYPE_LOGIN, Sdk::CODE_Error, kNoAccountText);
  }
}

void DesktopSdk::EnterUI(std::string_view argument) {
  const int page = PageOf(argument);
  if (page == Sdk::EnterUIType_StoreReview || page == Sdk::EnterUIType_ShareSocialPlatform) {
    Answer(Sdk::CALLBACK_TYPE_ENTERUI, Sdk::CODE_Error);
  }
}

void DesktopSdk::Track(std::string_view event) {
  // Tracking stays on the machine unless a tracking address is configured.
  const std::string& address = core::Deployment().trackingUrl;
  engine::HttpClient* http = app::AppPlatform::Http();
  if (address.empty() || http == nullptr || !engine::IsWebAddress(address)) return;
  engine::HttpRequest request;
  request.method = engine::HttpMethod::Post;
  request.urls = {address};
  // One post and done: no connection is kept for a next one.
  request.keepAlive = false;
  try {
    nlohmann::json fields = nlohmann::json::parse(event);
    for (auto& [key, value] : fields.items()) {
      request.form.emplace_back(key, value.is_string() ? value.get<std::string>() : std::string());
    }
  } catch (const std::exception&) {
    return;
  }
  http->Send(std::move(request), {});
}

std::optional<std::vector<uint8_t>> DesktopSdk::GetAssetBytes(std::string_view path) {
  std::optional<std::filesystem::path> file = BuiltinFile(path);
  if (!file) return std::nullopt;
  std::optional<std::string> content = TryReadFile(file->string());
  if (!content) return std::nullopt;
  return std::vector<uint8_t>(content->begin(), content->end());
}

}  // namespace vt::startup

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/callback.h"
#include "base/map.h"
#include "base/ptr.h"
#include "startup/sdk/i_sdk_entry.h"

namespace vt::startup {

// The one way the game calls the platform SDK: each call a method of the SDK's entry class by
// name, nearly every argument one flat JSON object of texts built from the game's state. Without
// an entry class every call does nothing and value calls answer their defaults. Main thread.
class VTGameSdkPlugin {
 public:
  // A value of an enter-UI page property: written as text ("True"/"False" for a flag, empty
  // text for none).
  using UiValue = std::variant<std::monostate, std::string, bool, int64_t>;
  // One parameter map: keys in the order first put, null values written as JSON null.
  using Params = std::vector<std::pair<std::string, std::optional<std::string>>>;

  // The entry class; null takes it away.
  static void SetEntry(std::shared_ptr<ISdkEntry> entry);
  static bool HasEntry() { return static_cast<bool>(entry_); }

  static void Init(Callback<void(std::string)> onInited);
  static void OnInited(const std::string& info);
  static void OnLoaded();
  static void OnReloadGame();
  static void login(int32_t loginType);
  static void qucikLogin(Callback<void()> onFailure);
  static void quickLoginFailure();
  static std::string getExtraValue(int32_t valueType);
  static void logout();
  static void SetLoginNamePassword(const std::string& userName, const std::string& password);

  static void payOrder(int32_t amount, int32_t goodsId, int32_t shopId, const Params& args = {});
  static void payQuery(const Params& args = {});
  static void pay(const Map<std::string, std::string>& args) {}

  static void enterUI(int32_t uiType, const std::vector<std::string>& properties,
                      const std::vector<UiValue>& uiValues);
  static void enterUI(std::string_view info);
  static void monitor(int32_t eventId, const Params& args);
  static void setJobConfig(const std::string& info);
  static void SetPushEnable(bool enable);
  static void SetDisableChannelSDK(bool disabled);
  static void GoPlayStoreReview();
  static void ShareSocialPlatform(const std::string& title, const std::string& text,
                                  const std::string& imagePath, const std::string& imageUrl,
                                  const std::string& url);
  static void ShowToast(const std::string& msg);
  static void SetLogUploadURL(const std::string& url);
  static void CallInstallApp(const std::string& apkPath);
  static void RequestPermission(const std::string& permissions);
  static void OpenPolicy();
  static void exitSdk();
  static void exitGame();
  static void callAndroidPluginL(const std::string& function);
  static std::optional<std::string> GetPluginValue(const std::string& function);

  static std::string getAssetString(const std::string& path);
  static bool isAssetExist(const std::string& path);
  static std::optional<std::vector<uint8_t>> getAssetBytes(const std::string& path);
  static int32_t GetPlatformOsVersion();
  static std::optional<std::string> getInstallPath();
  static void OpenWeb(const std::string& url);
  // Hands `text` to the platform's copy; false when no SDK entry is there to take it. A failing
  // call is logged as an exception and counts as handed over.
  static bool sdkCopyInfo(const std::string& text);
  static void TryResetBootstrap();

  static void SetLogLevel(int32_t) {}
  static void showGame() {}
  static void SetBugUserId(const std::string&) {}
  static void SendBugLog(int32_t, const std::string&, const std::string&) {}
  static std::string getBugLogParam(int32_t logType, const std::string& tag,
                                    const std::string& msg);

  // The parameter texts, as sent.
  static std::string getInitParam();
  static std::string getPayOrderParam(int32_t amount, int32_t goodsId, int32_t shopId,
                                      const Params& args);
  static std::string getDictParam(const Params& args);
  static std::string ToJson(const Params& params);

  // Forgets the entry and the stored callbacks (tests, release).
  static void Reset();

 private:
  static std::optional<std::string> Call(std::string_view method,
                                         std::optional<std::string_view> argument = std::nullopt);
  static void AddRolePart(Params& params, bool withAccountName);

  static inline std::shared_ptr<ISdkEntry> entry_;
  static inline Callback<void(std::string)> onInit;
  static inline Callback<void()> onQuickLoginFailure;
};

}  // namespace vt::startup

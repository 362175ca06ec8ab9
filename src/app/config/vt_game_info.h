#pragma once

#include <cstdint>
#include <string>

#include "base/list.h"
#include "base/ptr.h"
#include "protocol/config/app_info.h"
#include "protocol/runtime/nullable_string.h"

namespace vt::app {

// Result of the application version check.
enum class AppUpdateType : int32_t { Null = 0, Need = 1, Must = 2 };

// What the whole client knows about its build, its connection and the publisher's switches.
// The publisher information arrives enciphered inside the first application information that
// carries it and is never replaced afterwards; until then every switch reads its default.
// Main thread only.
class VTGameInfo {
 public:
  static constexpr int32_t MainVersionCode = 5;
  static constexpr char VersionTag_Production = 'p';
  static constexpr const char* Version_Test = "t5";
  static constexpr const char* kDebugFile = "debug.ini";
  static constexpr int32_t kDefaultAnnouncementPrefabId = 60221;
  static constexpr const char* kDefaultLang = "zh-CN";
  // An announcement page shorter than this has nothing to show.
  static constexpr int64_t kAnnouncementMinLength = 100;

  static inline bool IsConnectedToGameServer = false;
  static inline bool IsLogined = false;
  static inline bool IsEnteringGameServer = false;
  static inline bool IsEnterGameServer = false;
  static inline AppUpdateType UpdateType = AppUpdateType::Null;
  static inline std::string DownloadAppUrl;
  static inline bool IsPatchApp = false;
  static inline int64_t DownloadFileSize = 0;

  static bool IsTest();
  static std::string ConfigurationMainVersion();
  // The key of the application information's extra data, built on every read.
  static std::string EncryKey();

  static const Ptr<data::VTAPPInfo>& AppInfo() { return appInfo; }
  static void SetAppInfo(Ptr<data::VTAPPInfo> value);
  static const Ptr<data::VTPublisherInfo>& PublisherExtraInfo() { return publisherExtraInfo; }
  static void SetPublisherExtraInfo(Ptr<data::VTPublisherInfo> value);

  static int32_t AgreementVersion();
  static int8_t LoginSceneVersion();
  static int32_t PermissionVersion();
  static bool EnableQuickLogin();
  static bool EnableCloudLoading();
  static bool EnableLockInPurchasing();
  static bool EnablePlayStoreReview();
  static bool EnableSocialPlatform();
  static bool EnableShareSdk();
  static int32_t LoginComponentId();
  static int32_t AnnouncementPrefabId();
  static protocol::String ForceLang();
  static std::string DefaultLang();
  static int32_t DataMonitorType();
  static protocol::String PrivacyTitle();
  static protocol::String PrivacyContent();
  static protocol::String PrivacyLink();
  static bool DisableGuid();
  static bool EnableLog();
  static bool IsTestVersion();
  static bool EnableDeleteAccount();
  static bool EnableWarningAppInBackground();
  static bool EnableAliyunLogService();
  static List<protocol::String> ExtPermissions();
  static Ptr<data::VTURLItem> URL();
  static Ptr<data::VTURLItem> VerfingURL();

  // Whether the current server has an announcement: 0 until the answer to a probe of its
  // announcement page has come (each read while 0 sends one), then 1 or -1.
  static int32_t AnnouncementState();

  // Back to the state of a fresh process (tests).
  static void ResetForTests();

 private:
  static bool UnderReview();

  static inline int8_t testTag = 0;
  static inline Ptr<data::VTAPPInfo> appInfo;
  static inline Ptr<data::VTPublisherInfo> publisherExtraInfo;
  static inline int32_t mAnnouncement = 0;
};

}  // namespace vt::app

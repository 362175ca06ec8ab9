#pragma once

#include <memory>
#include <string>

#include "base/callback.h"
#include "base/ptr.h"
#include "core/singletons/vt_singleton.h"
#include "protocol/config/app_info.h"

namespace vt::engine {
class HttpClient;
}

namespace vt::data {
class VTURLItem;
}

namespace vt::startup {

class ConfigUpdate;

// Checks before the login screen whether the client is current and brings it up to date: the
// application information, the application version decision, the configuration tables, the code
// package and the asset bundles, then hands over to preloading. A run is a chain of steps, each
// of which runs at most once per run and ends by calling the next.
class VersionCtrl : public core::VTSingleton<VersionCtrl> {
 public:
  using OnAppUpdate = Callback<void(int state, Ptr<data::VTAPPInfo> info)>;
  using OnProgress =
      Callback<void(float progress, std::string message, int step, std::string speed)>;
  using OnPreload = Callback<void()>;

  static constexpr float F_ProgressStart = 0.2f;
  static constexpr float F_ProgressEnd = 0.95f;
  static constexpr const char* Path_ResZipFile = "{0}/Bak/abs_{1}.zip";
  static constexpr const char* Path_ScriptZipFile = "{0}/Bak/src_{1}.zip";
  static constexpr const char* Path_ScriptUnzipFolder = "{0}/src/{1}";
  // A file of an unpacked code package; no step reads one.
  static constexpr const char* Path_ScriptUnzipFile = "{0}/src/{1}/{2}";
  static constexpr const char* PatchNameTemplate = "{0}@{1}";
  static constexpr const char* kScriptVersion = "8461";
  static constexpr const char* kAssetSvnVersionKey = "PP_AssetSVNVersion";
  static constexpr int kBundleId = 222;
  static constexpr int kTextDict = 10101;
  static constexpr const char* kAppStagedText = "新版本安装包已下载,当前版本无法安装,请手动更新";
  static constexpr const char* kAppDownloadFailedText = "安装包下载失败";
  static constexpr const char* Path_AppFile = "{0}/app/{1}.apk";
  static inline std::string AppDownloadText = "正在下载安装包...{0}/{1}";
  // Told when a code package has been staged; this build has no way to run one.
  static constexpr const char* kScriptStagedText = "新版本脚本已下载,当前版本无法安装,请更新应用";

  // Step codes of the progress display.
  enum Step {
    AppInfoStep = 1,
    AppDownloadStep = 9,
    ScriptCheckStep = 41,
    ScriptDownloadStep = 4,
    ScriptUnpackStep = 42,
    BundleCheckStep = 31,
    BundleDownloadStep = 3,
    BundleUnpackStep = 32,
    PreloadStep = 100,
  };
  enum AppUpdateState { AppUpdateNull = 0, AppUpdateNeed = 1, AppUpdateMust = 2 };

  // The progress texts, each replaced by the text dictionary's entry under its step code.
  static inline std::string AppCheckText = "正在检测程序更新...";
  static inline std::string BundleDownloadText = "正在下载更新资源...{0}/{1}";
  static inline std::string BundleCheckText = "正在检测资源更新...";
  static inline std::string BundleUnpackText = "正在解压资源(不消耗流量)...";
  static inline std::string ScriptDownloadText = "正在下载脚本...{0}/{1}";
  static inline std::string ScriptCheckText = "正在检测脚本更新...";
  static inline std::string ScriptUnpackText = "正在解压资源(不消耗流量)...";
  static inline std::string PreloadText = "正在努力加载,请稍候...";
  static inline std::string CheckFailedText = "检测更新失败,请检查网络并继续";
  static inline std::string ConfigDownloadText = "正在下载配置...{0}/{1}";
  static inline std::string ConfigVerifyText = "正在校验配置(不消耗流量)...";
  static inline std::string ConfigUnpackText = "正在解压配置(不消耗流量)...";
  // No step shows it.
  static inline std::string FileVerifyText = "正在校验文件...";
  // The installed files fail their digests.
  static inline std::string FileVerifyFailedText = "应用文件校验失败,请联系客服";
  static inline std::string AppVerifyText = "正在校验安装包(不消耗流量)...";
  // The restart question after a code package update.
  static inline std::string RestartQuestionText = "游戏已更新到最新版本,是否现在重启游戏";

  VersionCtrl();
  ~VersionCtrl() override;

  // The client downloads go through; by default the application platform's.
  static void SetHttpClient(engine::HttpClient* http);

  OnAppUpdate onAppUpdate;
  OnProgress onProgress;
  OnPreload onPreload;

  void OnStart(bool silent);
  void OnContinue();
  // Fetches the application package and keeps it, checked, under app/; this build cannot install
  // one, so the player is told so and the package is not fetched again while it is there.
  void OnDownloadApp();
  // Whether a complete package of version `lastest` is already on disk.
  static bool IsReadyInstallApplication();
  // The server address record in use.
  static Ptr<data::VTURLItem> CurrentUrlItem();
  void setUpdateProgress(float progress, std::string msg, int step, std::string speed);
  void CheckMD5Info() { StartPreload(); }
  // The installed files against `dict` (names below the application's folder to MD5 digests):
  // preload when all that exist match, else the player is told and the application exits.
  void checkMd5(Map<std::string, std::string> dict);

  bool isSilent() const { return isSilent_; }
  bool reloadGame() const { return reloadGame_; }

  // The steps, in run order.
  void CheckClientVersion();
  void CheckAppInfo();
  void checkAppInfoVersion();
  void CheckConfResource();
  void OnEndCheckConfig();
  void CheckScriptVersion();
  void OnEndCheckScript();
  void CheckBundleRes();
  void OnEndCheckBundle();
  void StartPreload();

 private:
  struct Flags {
    bool checkAppInfo = false, updateAppInfo = false, checkConfRes = false, checkEndConfig = false,
         checkScriptVer = false, startDownloadScript = false, checkEndScript = false,
         checkBundleRes = false, startDownloadBundle = false, checkEndBundle = false,
         startPreload = false;
  };
  void LoadTexts();
  std::vector<std::string> Urls(const Ptr<data::VTURL>& record, const protocol::String& plain,
                                const std::string& name, bool bundleIds);
  // `trackLog`: the download's progress goes out as client log events 54 to 58.
  void DownloadFile(std::vector<std::string> urls, const std::string& path, int step,
                    const std::string& text, std::function<void(bool ok)> then,
                    bool trackLog = false);
  // The runtime permissions before the version decision: true when the run may go on now;
  // otherwise `CheckPermissions` runs 2 s later.
  bool AndroidMobilePermissionCheck();
  void CheckPermissions();
  // How often the runtime permission was asked for; kept for the controller's life.
  int requestPermissionCount = 0;
  // A client log event of the run, with the publisher, the game server and the open id.
  static void SendLog(int opType, const std::string& text = std::string());
  // The mobile-data question, then the download.
  void downloadScript(const std::string& version);
  void downloadBundle(const std::string& current);
  // On the carrier's data network with a question from the server: asks it; yes downloads, no
  // skips the step, or quits when the server forces the update. Otherwise downloads at once.
  void AskMobileData(Callback<void()> download, Callback<void()> skip);
  void downloadScriptImpl(const std::string& version);
  void downloadBundleImpl(const std::string& current);
  void downloadFullBundleImpl();
  void OnBundleUnpacked(bool ok);

  Flags flags_;
  bool isSilent_ = false;
  bool reloadGame_ = false;
  bool startDownloadFullBundle_ = false;
  bool downloadApp_ = false;
  std::unique_ptr<ConfigUpdate> configUpdate_;
};

}  // namespace vt::startup

/*
 * Runs the start-up update as a chain: app info, permission, app version, configuration tables,
 * code package, resource bundles, then preload. A stage ends by calling the next one, directly or
 * from a download, dialog or timer callback, and its flag in flags_ lets it pass once per run, so
 * a late or doubled callback is dropped. A stage with nothing to do, or one that cannot do its
 * work, usually hands on instead of stopping the run. Packages and bundles are unpacked into a
 * staging folder and moved into place when whole. The bundle stages set reloadGame_, which decides
 * at the end between a game reload and the preload.
 */
#include "startup/update/version_ctrl.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "app/config/const_dict.h"
#include "app/config/vt_const.h"
#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "app/paths/vt_l_const.h"
#include "app/platform/app_platform.h"
#include "app/services/app_services.h"
#include "app/utils/utils.h"
#include "base/file_io.h"
#include "base/format.h"
#include "core/logging/x_logger.h"
#include "core/prefs/vt_prefs.h"
#include "core/services/vt_services.h"
#include "core/singletons/engine_host.h"
#include "core/singletons/vt_singleton_helper.h"
#include "core/timing/vt_tick_helper.h"
#include "core/utility/lzma_container.h"
#include "core/utility/patcher.h"
#include "core/utility/security.h"
#include "core/utility/vt_utility.h"
#include "core/utility/zip_simple.h"
#include "engine/platform/http_client.h"
#include "net/connect_monitor_manager.h"
#include "net/net_mgr.h"
#include "net/response_cache_mgr.h"
#include "protocol/config/server_info.h"
#include "resources/dialogs/dialog_mgr.h"
#include "startup/sdk/android_plugin_handler.h"
#include "startup/sdk/client_log_helper.h"
#include "startup/sdk/sdk_info.h"
#include "startup/sdk/vt_game_sdk_monitor.h"
#include "startup/sdk/vt_permission_ctrl.h"
#include "startup/startup_services.h"
#include "startup/update/app_info_ctrl.h"
#include "startup/update/config_update.h"
#include "startup/update/download_paths.h"
#include "startup/update/file_download.h"
#include "startup/update/i_update_questions.h"
#include "startup/update/staged_install.h"
#include "startup/update/url_lists.h"
#include "startup/update/version_manager.h"

namespace vt::startup {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Set through SetHttpClient and not owned here, so the client must outlive its use. While it is
// null, Http() falls back to the platform's client.
engine::HttpClient* httpOverride = nullptr;
engine::HttpClient* Http() {
  return httpOverride ? httpOverride : app::AppPlatform::Http();
}

constexpr const char* kInterruptedText = "下载资源中断了，是否重新下载?";
constexpr const char* kCorruptText = "下载的资源异常，是否重新下载?";
// Client log events of a run.
constexpr int kAppInfoLog = 51;
constexpr int kConfigDoneLog = 52;
constexpr int kScriptDoneLog = 53;
constexpr int kBundleUnpackedLog = 59;
constexpr int kPreloadLog = 60;
// Publisher permission versions: 1 asks through the game's dialog, 2 asks nothing.
constexpr int32_t kPermissionsByDialog = 1;
constexpr int32_t kPermissionsNotAsked = 2;
constexpr int32_t kMobilePermissionDialog = 140;
// The wait between a permission request, or the closing of the permission dialog, and the next
// check for the permission.
constexpr float kPermissionWaitSeconds = 2.0f;
constexpr int32_t kQuestionPriority = 60;
// The text of a failed application package download.
constexpr int32_t kAppDownloadFailedConst = 50043;
// A bundle archive stays this long after its unpacking, then goes.
constexpr float kArchiveKeepSeconds = 30.0f;

// Deletes a used archive a while after its unpacking, whatever becomes of the controller.
void DeleteLater(const std::string& archive) {
  core::VTTickHelper::WaitforNoBind(Unbound<void()>([archive] {
                                      // The error code form of remove keeps an archive that is
                                      // gone or locked from throwing inside the timer.
                                      std::error_code ignored;
                                      fs::remove(archive, ignored);
                                    }),
                                    kArchiveKeepSeconds);
}

// The retry question of a checked download starts from an empty dialog queue, so that nothing
// queued before the failure stands between the player and the answer.
void ClearDialogQueue() {
  if (resources::DialogMgr::HasInstance()) resources::DialogMgr::Instance()->OnSingletonReset();
}

// "Below" of two version texts; a text that is no number is never below nor above anything.
bool Below(std::string_view first, std::string_view second) {
  // The comparison throws on text it cannot read, and the catch turns that into false. A caller
  // that needs another answer for such text tests IsNumericVersion first, as CheckClientVersion
  // does.
  try {
    return core::VTUtility::CompareVersion(first, second) < 0;
  } catch (const std::exception&) {
    core::XLogger::LogWarning(Format("version is no number: [{0}] [{1}]", first, second));
    return false;
  }
}

// Null becomes empty, so callers need to test for empty only.
std::string Text(const protocol::String& text) {
  return text.IsNull() ? std::string() : text.Str();
}

// The SDK's version wins when the service is there and reports one; otherwise the built-in base
// version stands in.
std::string ClientVersion() {
  Ptr<app::ISdkInfo> sdk = core::VTServices::Find<app::ISdkInfo>();
  std::string version = sdk ? sdk->ClientVersion() : std::string();
  return version.empty() ? app::VTBaseVersion::ClientVersion : version;
}

// The digest of archive `name` in the server's table of archive names to digests.
std::string DigestOf(const protocol::String& table, const std::string& name) {
  // An empty result means that no digest is known: no table, no such name, a value that is not a
  // string, or text that does not parse. The bundle downloads compare digests only when this
  // returns one.
  if (table.IsNull() || table.Empty()) return std::string();
  try {
    nlohmann::json digests = nlohmann::json::parse(table.Str());
    auto found = digests.find(name);
    if (found != digests.end() && found->is_string()) return found->get<std::string>();
  } catch (const std::exception& error) {
    core::XLogger::LogWarning(Format("resHash does not parse: {0}", error.what()));
  }
  return std::string();
}

void Post(std::function<void()> work) {
  // When the host does not take the work, it runs at once on the calling thread, so the step is
  // not lost and the chain goes on.
  if (!core::EngineHost::PostToMainThread(work)) work();
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter because tolower is undefined for negative char values.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Where the staging folder keeps the file that goes to `target` below the download root.
std::string StagedPath(const std::string& staging, const std::string& root,
                       const std::string& target) {
  // The staging folder mirrors the download root: with root /d and staging /d/s, the target
  // /d/abs/x is kept at /d/s/abs/x.
  return (fs::path(staging) / fs::path(target).lexically_relative(root)).string();
}

// Moves the staged bundles into place, the version file and the manifest last, so that an
// interrupted update never names a version whose bundles are not all there. False (and logged)
// when the moves fail; their journal then stays for the next start.
bool CommitBundles(const std::string& staging, const std::string& root) {
  // Both late files are named relative to the root with forward slashes, so /d/abs/v below root /d
  // becomes abs/v. Commit gets them in the order manifest, then version.
  const std::string version =
      fs::path(app::VTLConst::GetABSDownloadFolder() + "/" + app::VTLConst::ABS_Version_File)
          .lexically_relative(root)
          .generic_string();
  const std::string manifest = fs::path(app::VTLConst::GetAssetBundleManifestDownloadPath())
                                   .lexically_relative(root)
                                   .generic_string();
  try {
    StagedInstall::Commit(staging, root, StagedInstall::StagedNames(staging), {manifest, version},
                          Format(kBundleJournalFile, root));
    return true;
  } catch (...) {
    core::XLogger::LogException(std::current_exception(), "bundle install");
    return false;
  }
}

// The configured text of a failed package download, else the built-in one.
std::string AppDownloadFailedText() {
  if (app::ConstDict::HasInstance()) {
    std::string text = app::ConstDict::Instance()->Get(kAppDownloadFailedConst);
    if (!text.empty()) return text;
  }
  return VersionCtrl::kAppDownloadFailedText;
}

// May be null, so callers test it and go on without asking or telling the player anything.
Ptr<IUpdateQuestions> Questions() {
  return core::VTServices::Find<IUpdateQuestions>();
}

}  // namespace

VersionCtrl::VersionCtrl() = default;
VersionCtrl::~VersionCtrl() = default;

void VersionCtrl::SetHttpClient(engine::HttpClient* http) {
  // The app info request gets the same client, so that both send their requests through one place.
  httpOverride = http;
  AppInfoCtrl::SetHttpClient(http);
}

void VersionCtrl::setUpdateProgress(float progress, std::string msg, int step, std::string speed) {
  if (onProgress) onProgress(progress, std::move(msg), step, std::move(speed));
}

// Clearing the flags lets every stage they guard run again. The order counts: outdated bundles are
// dropped before a later stage reads the installed bundle version, and the texts are loaded before
// CheckAppInfo shows the first of them.
void VersionCtrl::OnStart(bool silent) {
  flags_ = Flags();
  reloadGame_ = false;
  isSilent_ = silent;
  CheckClientVersion();
  LoadTexts();
  CheckAppInfo();
}

void VersionCtrl::LoadTexts() {
  if (!app::ConstDict::HasInstance()) return;
  Map<int32_t, protocol::String> texts = app::ConstDict::Instance()->GetDict(kTextDict);
  if (!texts) return;
  // A key without a text leaves the field as it was, so a partial table replaces only the texts it
  // holds.
  auto take = [&texts](int key, std::string& field) {
    protocol::String text = texts.Get(key);
    if (!text.IsNull()) field = text.Str();
  };
  take(1, AppCheckText);
  take(3, BundleDownloadText);
  take(31, BundleCheckText);
  take(32, BundleUnpackText);
  take(4, ScriptDownloadText);
  take(41, ScriptCheckText);
  take(42, ScriptUnpackText);
  take(100, PreloadText);
  take(200, CheckFailedText);
  take(2, ConfigDownloadText);
  take(21, ConfigVerifyText);
  take(22, ConfigUnpackText);
  take(5, FileVerifyText);
  take(6, FileVerifyFailedText);
  take(9, AppDownloadText);
  take(91, AppVerifyText);
  take(8, RestartQuestionText);
}

void VersionCtrl::checkMd5(Map<std::string, std::string> dict) {
  // An empty answer from FirstDigestMismatch means that all the files agree, and the preload
  // starts. Otherwise a dialog opens whose answer is ignored: both buttons end the game, so the
  // run does not go on with files that differ.
  core::VTTickHelper::Shot(Bind(this, [this, dict] {
    const std::string base = fs::path(app::VTLConst::StreamingAssetsPath()).parent_path().string();
    if (FirstDigestMismatch(base, dict).empty()) return StartPreload();
    core::VTTickHelper::Shot(Unbound<void()>([] {
      resources::DialogMgr::Instance()->OpenDialog(
          FileVerifyFailedText, Unbound<void(bool)>([](bool) {
            if (Ptr<ILifeCycle> life = FindStartupService<ILifeCycle>()) life->ExitGame();
          }),
          false, resources::DialogMgr::kConfirmDialog, kQuestionPriority);
    }));
  }));
}

void VersionCtrl::CheckClientVersion() {
  // The default "0" stands for a client that has stored no version yet; it is compared like any
  // stored one.
  std::string stored = core::VTUtility::Prefs::GetString(kAssetSvnVersionKey, "0");
  // A stored text that is no number counts as older, so the bundles it belonged to are dropped.
  bool older = !IsNumericVersion(stored) || Below(stored, kScriptVersion);
  if (!older) return;
  // The folder is cleared before the version is stored. If the program stops between the two, the
  // old version is still stored and the next start clears the folder again.
  VelRuntimeUtils::ClearDirectory(app::VTLConst::DownloadRootPath() + "/abs");
  core::VTUtility::Prefs::SetString(kAssetSvnVersionKey, kScriptVersion);
}

void VersionCtrl::CheckAppInfo() {
  if (flags_.checkAppInfo) return;
  flags_.checkAppInfo = true;
  setUpdateProgress(F_ProgressStart, AppCheckText, AppInfoStep, std::string());
  AppInfoCtrl::Instance()->OnGetAppInfo(Bind(this, [this](bool ok, Ptr<data::VTAPPInfo> info) {
    // A silent run asks no questions. It does not look at ok: with an info record it goes on to
    // the version check, without one it ends here.
    if (isSilent_) {
      if (info) checkAppInfoVersion();
      return;
    }
    if (ok) {
      SendLog(kAppInfoLog);
      VTGameSdkMonitor::Instance()->OnUpdateAppInfo();
      setUpdateProgress(F_ProgressEnd, AppCheckText, AppInfoStep, std::string());
      // When the permission check returns false the run pauses here. The timer it has started
      // calls CheckPermissions, which takes the chain up again with checkAppInfoVersion.
      if (app::VTGameInfo::PermissionVersion() == kPermissionsNotAsked ||
          AndroidMobilePermissionCheck()) {
        checkAppInfoVersion();
      }
      return;
    }
    Ptr<IUpdateQuestions> questions = Questions();
    // Without anyone to ask, the run goes on as if the player had refused the retry: straight to
    // the preload, past all the update stages.
    if (!questions) return StartPreload();
    questions->AskRetry(CheckFailedText,
                        Bind(this,
                             [this] {
                               // The flag must be cleared first, or CheckAppInfo would return at
                               // once and the retry would do nothing.
                               flags_.checkAppInfo = false;
                               CheckAppInfo();
                             }),
                        Bind(this, [this] { StartPreload(); }));
  }));
}

bool VersionCtrl::AndroidMobilePermissionCheck() {
  if (VTPermissionCtrl::HasUserAuthorizedPermission()) return true;
  // The count serves the ask-once branch below. The first call makes it 1, requests the permission
  // and returns false; the timer's call makes it 2 and returns true even if the permission is
  // still missing.
  ++requestPermissionCount;
  // Not bound to the controller: the timer looks the instance up when it fires and does nothing if
  // there is none.
  auto again = Unbound<void()>([] {
    if (VersionCtrl::HasInstance()) VersionCtrl::Instance()->CheckPermissions();
  });
  if (app::VTGameInfo::PermissionVersion() == kPermissionsByDialog) {
    // The dialog comes back every time until the permission is granted.
    resources::DialogMgr::Instance()->MobilePermissionDialog(
        kMobilePermissionDialog, Unbound<void(bool)>([again](bool) {
          // The wait starts when the dialog closes, and the answer itself is ignored: the next
          // check reads the real permission state.
          core::VTTickHelper::WaitforNoBind(again, kPermissionWaitSeconds);
        }));
    return false;
  }
  // Asked once: the run goes on without the permission after that.
  if (requestPermissionCount > 1) return true;
  VTPermissionCtrl::RequestUserAuthorizedPermission();
  core::VTTickHelper::WaitforNoBind(again, kPermissionWaitSeconds);
  return false;
}

void VersionCtrl::CheckPermissions() {
  if (AndroidMobilePermissionCheck()) checkAppInfoVersion();
}

void VersionCtrl::checkAppInfoVersion() {
  // Both the app info answer and the permission timer lead here, and more than one timer call may
  // arrive; the first one in goes on.
  if (flags_.updateAppInfo) return;
  flags_.updateAppInfo = true;
  Ptr<app::ISdkInfo> sdk = core::VTServices::Find<app::ISdkInfo>();
  // While the SDK reports that the software is being verified, all version checks and downloads
  // are skipped.
  if (sdk && sdk->IsVerifyingSoftware()) return StartPreload();
  const Ptr<data::VTAPPInfo>& info = app::VTGameInfo::AppInfo();
  if (!info) return StartPreload();
  std::string client = ClientVersion();
  int state = AppUpdateNull;
  // The minimum is tested first because a client below it must get the forced update even though
  // it is also below the latest version. With minimum 1.3 and latest 1.5, client 1.2 gives
  // AppUpdateMust, 1.4 gives AppUpdateNeed and 1.5 gives AppUpdateNull.
  if (Below(client, Text(info->Min()))) {
    state = AppUpdateMust;
  } else if (Below(client, Text(info->Lastest()))) {
    state = AppUpdateNeed;
  }
  if (state != AppUpdateNull) {
    // The listener decides; a silent run has none and ends here.
    if (onAppUpdate) onAppUpdate(state, info);
    return;
  }
  std::error_code error;
  // With no app update due, downloaded app packages have no more use. A failed removal is ignored,
  // since it does not hinder the stages that follow.
  fs::remove_all(app::VTLConst::DownloadRootPath() + "/app", error);
  CheckConfResource();
}

void VersionCtrl::OnContinue() {
  // Takes the chain up at the point where checkAppInfoVersion left the decision to onAppUpdate. A
  // second call is stopped by the checkConfRes flag.
  CheckConfResource();
}

bool VersionCtrl::IsReadyInstallApplication() {
  const Ptr<data::VTAPPInfo>& info = app::VTGameInfo::AppInfo();
  // The version becomes part of the file path below, so a text that is no version ends the check
  // here.
  if (!info || !IsNumericVersion(Text(info->Lastest()))) return false;
  std::string path = Format(Path_AppFile, app::VTLConst::DownloadRootPath(), Text(info->Lastest()));
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  std::string size = Text(info->AppFileSize());
  // An empty size or hash leaves that test out. The size comes first because it is cheap, while
  // the hash has to read the whole package. A size that does not parse, or a file that cannot be
  // measured, counts as not ready.
  if (!size.empty()) {
    try {
      if (static_cast<int64_t>(fs::file_size(path)) != std::stoll(size)) return false;
    } catch (const std::exception&) {
      return false;
    }
  }
  std::string hash = Text(info->AppHash());
  if (hash.empty()) return true;
  return SameIgnoringCase(core::VTUtility::Security::MD5::GetFileHash(path), hash);
}

void VersionCtrl::OnDownloadApp() {
  if (downloadApp_) return;
  downloadApp_ = true;
  const Ptr<data::VTAPPInfo>& info = app::VTGameInfo::AppInfo();
  Ptr<IUpdateQuestions> questions = Questions();
  // Holds its own reference to the question service, because the download callback uses it long
  // after this method has returned.
  auto tell = [questions](const std::string& text) {
    if (questions) questions->Tell(text);
  };
  std::string version = info ? Text(info->Lastest()) : std::string();
  const std::string failed = AppDownloadFailedText();
  if (!IsNumericVersion(version)) return tell(failed);
  if (IsReadyInstallApplication()) return tell(kAppStagedText);
  // A patch needs the installed package, which a desktop build does not have.
  if (app::VTGameInfo::IsPatchApp || app::VTGameInfo::DownloadAppUrl.empty()) {
    return tell(failed);
  }
  // The text takes the received and the total size; nothing has arrived yet, hence the "0".
  setUpdateProgress(
      F_ProgressStart,
      Format(AppDownloadText, "0", app::Utils::GetFileSize(app::VTGameInfo::DownloadFileSize)),
      AppDownloadStep, std::string());
  std::string path = Format(Path_AppFile, app::VTLConst::DownloadRootPath(), version);
  DownloadFile({app::VTGameInfo::DownloadAppUrl}, path, AppDownloadStep, AppDownloadText,
               [this, path, tell, failed](bool ok) {
                 // The finished file goes through the same test that finds an already staged
                 // package. One that fails is deleted, so that a retry does not start from a bad
                 // file.
                 if (ok && !IsReadyInstallApplication()) {
                   core::XLogger::LogError("application package failed its size or digest");
                   std::error_code error;
                   fs::remove(path, error);
                   ok = false;
                 }
                 // Allowed again after a failure, so that the player may retry.
                 if (!ok) downloadApp_ = false;
                 tell(ok ? kAppStagedText : failed);
               });
}

void VersionCtrl::CheckConfResource() {
  if (flags_.checkConfRes) return;
  flags_.checkConfRes = true;
  setUpdateProgress(F_ProgressEnd, AppCheckText, AppInfoStep, std::string());
  const Ptr<data::VTAPPInfo>& info = app::VTGameInfo::AppInfo();
  engine::HttpClient* http = Http();
  // Without app info or a client there is nothing to compare or fetch, so the stage ends and the
  // code package is next.
  if (!info || http == nullptr) return OnEndCheckConfig();
  ConfigUpdate::Job job;
  job.downloadRoot = app::VTLConst::DownloadRootPath();
  job.localVersion = VersionManager::Instance()->Version();
  job.serverVersion = Text(info->ConfVer());
  Ptr<data::VTURL> record = info->ConfigUrlV2();
  protocol::String plain = info->ConfUrl();
  // The record and the plain address are captured by value, so the job can build addresses after
  // this method has returned, even if the app info has been replaced by then.
  job.urls = [this, record, plain](const std::string& name) {
    return Urls(record, plain, name, false);
  };
  // Kept in a member because its downloads and callbacks go on after this method returns. The last
  // callback ignores its result, so the chain goes on with the tables it has. The end of the stage
  // is posted and bound a second time, because the controller may go away before the posted work
  // runs.
  configUpdate_ = std::make_unique<ConfigUpdate>(
      *http, std::move(job),
      Bind(this,
           [this](float progress, std::string message, int step, std::string speed) {
             setUpdateProgress(progress, std::move(message), step, std::move(speed));
           }),
      Bind(this, [this](bool) { Post(Bind(this, [this] { OnEndCheckConfig(); })); }));
  configUpdate_->ConfigDownloadText = ConfigDownloadText;
  configUpdate_->ConfigVerifyText = ConfigVerifyText;
  configUpdate_->ConfigUnpackText = ConfigUnpackText;
  if (!configUpdate_->IsDue()) return OnEndCheckConfig();
  configUpdate_->Start();
}

void VersionCtrl::OnEndCheckConfig() {
  // Reached when no update is due, when nothing can be asked and when the job completes; the flag
  // lets the first of them through.
  if (flags_.checkEndConfig) return;
  flags_.checkEndConfig = true;
  // The first read starts the probe of the announcement page, which the login screen shows.
  app::VTGameInfo::AnnouncementState();
  SendLog(kConfigDoneLog);
  CheckScriptVersion();
}

void VersionCtrl::CheckScriptVersion() {
  if (flags_.checkScriptVer) return;
  flags_.checkScriptVer = true;
  setUpdateProgress(F_ProgressStart, ScriptCheckText, ScriptCheckStep, std::string());
  const Ptr<data::VTAPPInfo>& info = app::VTGameInfo::AppInfo();
  std::string version = info ? Text(info->ScriptVer()) : std::string();
  // The comparison is with the version built into this client, not with a staged package. After a
  // package has been staged, a later start can therefore come this way again, and the folder test
  // in downloadScriptImpl stops the second download.
  if (!IsNumericVersion(version) || !Below(kScriptVersion, version)) return OnEndCheckScript();
  downloadScript(version);
}

void VersionCtrl::downloadScript(const std::string& version) {
  // The version is copied and the instance looked up again, since the player may answer the
  // question much later. A refusal ends this stage only, and the bundles are still checked.
  AskMobileData(Unbound<void()>([version] {
                  if (VersionCtrl::HasInstance())
                    VersionCtrl::Instance()->downloadScriptImpl(version);
                }),
                Bind(this, [this] { OnEndCheckScript(); }));
}

void VersionCtrl::downloadBundle(const std::string& current) {
  AskMobileData(Unbound<void()>([current] {
                  if (VersionCtrl::HasInstance())
                    VersionCtrl::Instance()->downloadBundleImpl(current);
                }),
                Bind(this, [this] { OnEndCheckBundle(); }));
}

void VersionCtrl::AskMobileData(Callback<void()> download, Callback<void()> skip) {
  const Ptr<data::VTAPPInfo>& info = app::VTGameInfo::AppInfo();
  const std::string message = info ? Text(info->UpdateResMsg()) : std::string();
  const int wifi = AndroidPluginHandler::Instance()->GetWIFIState();
  // Only the carrier's data network may cost the player money; an unknown state is no carrier.
  const bool carrier = wifi != AndroidPluginHandler::WIFI_STATE_ENABLED &&
                       wifi != AndroidPluginHandler::WIFI_STATE_UNKNOWN;
  // An empty message from the server means there is nothing to ask with, so the download starts at
  // once on the carrier's network too.
  if (!carrier || message.empty()) return download();
  // The flag counts only when the server has set it; otherwise the player may refuse the download
  // and play on.
  const bool mustUpdate = info && info->__isset.forceUpdateRes && info->ForceUpdateRes();
  resources::DialogMgr::Instance()->OpenDialog(
      message, Unbound<void(bool)>([download, skip, mustUpdate](bool yes) {
        // Three ways out: yes downloads, no skips the stage, and no to a forced update ends the
        // game.
        if (yes) return download();
        if (!mustUpdate) return skip();
        if (Ptr<ILifeCycle> life = FindStartupService<ILifeCycle>()) life->ExitGame();
      }),
      false, resources::DialogMgr::kConfirmDialog, kQuestionPriority);
}

void VersionCtrl::downloadScriptImpl(const std::string& version) {
  if (flags_.startDownloadScript) return;
  flags_.startDownloadScript = true;
  const Ptr<data::VTAPPInfo>& info = app::VTGameInfo::AppInfo();
  std::string root = app::VTLConst::DownloadRootPath();
  std::string folder = Format(Path_ScriptUnzipFolder, root, version);
  std::error_code error;
  // A package is never run by this build, so one that is already staged is not fetched again.
  if (fs::is_directory(folder, error)) return OnEndCheckScript();
  std::string digest = Text(info->ScriptHash());
  if (digest.empty()) {
    core::XLogger::LogWarning("code package " + version + " has no digest; refused");
    return OnEndCheckScript();
  }
  setUpdateProgress(F_ProgressEnd, ScriptCheckText, ScriptCheckStep, std::string());
  std::string archive = Format(Path_ScriptZipFile, root, version);
  DownloadFile(
      Urls(info->ScriptUrlV2(), info->ScriptUrl(), version, false), archive, ScriptDownloadStep,
      ScriptDownloadText, [this, archive, folder, digest, version](bool ok) {
        if (ok && core::VTUtility::Security::MD5::GetFileHash(archive) != digest) {
          core::XLogger::LogError("code package " + version + " failed its digest");
          ok = false;
        }
        if (ok) {
          setUpdateProgress(F_ProgressStart, ScriptUnpackText, ScriptUnpackStep, std::string());
          // The package is unpacked under a ".part" name and renamed when whole, so a folder with
          // the final name stands for a complete package. The is_directory test above relies on
          // this. Leftovers of an interrupted unpacking are removed first, or they would mix with
          // the new files.
          std::string staging = folder + ".part";
          std::error_code error;
          fs::remove_all(staging, error);
          try {
            ok = core::VTUtility::ZipSimple::SimpleUnzip(archive, staging, "", true);
            if (ok) fs::rename(staging, folder);
          } catch (...) {
            core::XLogger::LogException(std::current_exception(), archive);
            ok = false;
          }
          // After a successful rename there is nothing left to remove; after a failure this clears
          // the half-filled folder.
          fs::remove_all(staging, error);
        }
        if (ok) {
          if (Ptr<IUpdateQuestions> questions = Questions()) {
            questions->Tell(kScriptStagedText);
          }
        }
        // Called for success and failure alike: a package that could not be staged does not hold
        // up the bundles.
        OnEndCheckScript();
      });
}

void VersionCtrl::OnEndCheckScript() {
  if (flags_.checkEndScript) return;
  flags_.checkEndScript = true;
  SendLog(kScriptDoneLog);
  CheckBundleRes();
}

void VersionCtrl::CheckBundleRes() {
  if (flags_.checkBundleRes) return;
  flags_.checkBundleRes = true;
  setUpdateProgress(F_ProgressStart, BundleCheckText, BundleCheckStep, std::string());
  const Ptr<data::VTAPPInfo>& info = app::VTGameInfo::AppInfo();
  std::string current = app::VTLConst::GetAssetBundleVersion();
  std::string newest = info ? Text(info->ResVer()) : std::string();
  core::XLogger::Log(Format("CurrentVersion=[{0}] NewestVersion=[{1}] PartVersion=[{2}]", current,
                            newest, info ? Text(info->ResVerPart1()) : std::string()));
  if (current.empty()) {
    core::XLogger::LogError("CheckBundleRes error can't get current version");
    return OnEndCheckBundle();
  }
  // Only an older set is updated: 10 against 12 asks for the download, while 12 against 12, or 13
  // against 12, ends the stage.
  if (!IsNumericVersion(newest) || !IsNumericVersion(current) || !Below(current, newest)) {
    return OnEndCheckBundle();
  }
  downloadBundle(current);
}

void VersionCtrl::downloadBundleImpl(const std::string& current) {
  if (flags_.startDownloadBundle) return;
  flags_.startDownloadBundle = true;
  // Relies on the app info from which CheckBundleRes read the newest version still being set.
  const Ptr<data::VTAPPInfo>& info = app::VTGameInfo::AppInfo();
  // One name serves three uses: it names the archive on disk, fills the address template and is
  // the key in the digest table. It holds both versions because the archive leads from exactly the
  // current set to the newest.
  std::string name = Format(PatchNameTemplate, current, Text(info->ResVer()));
  std::string root = app::VTLConst::DownloadRootPath();
  std::string archive = Format(Path_ResZipFile, root, name);
  std::string digest = DigestOf(info->ResHash(), name);
  setUpdateProgress(F_ProgressEnd, BundleCheckText, BundleCheckStep, std::string());
  DownloadFile(
      Urls(info->ResUrlV2(), info->ResUrl(), name, true), archive, BundleDownloadStep,
      BundleDownloadText, [this, archive, digest, root](bool ok) {
        if (ok && !digest.empty() &&
            core::VTUtility::Security::MD5::GetFileHash(archive) != digest) {
          core::XLogger::LogError("bundle archive failed its digest: " + archive);
          ok = false;
        }
        // A patch archive that is missing or wrong is not asked for again; the full archive takes
        // its place without a question.
        if (!ok) return downloadFullBundleImpl();
        setUpdateProgress(F_ProgressStart, BundleUnpackText, BundleUnpackStep, std::string());
        reloadGame_ = false;
        // Every entry goes to the staging folder first (a patch read against the installed
        // bundle); only a whole set is moved into place, the version and the manifest last.
        const std::string staging = Format(kBundleStagingFolder, root);
        // Moves left over from an earlier run are finished before the folder is cleared, because a
        // journal still needs the staged files. It also settles the installed bundles before
        // patches are read against them.
        StagedInstall::FinishStagedInstall(staging, root, Format(kBundleJournalFile, root));
        std::error_code cleared;
        fs::remove_all(staging, cleared);
        std::string manifest =
            StagedPath(staging, root, app::VTLConst::GetAssetBundleManifestDownloadPath());
        // The container calls back on its worker threads: they only touch shared flags and post
        // to the main thread, where the bound callbacks check that the controller still lives.
        auto done = std::make_shared<std::atomic<bool>>(false);
        auto manifestSeen = std::make_shared<std::atomic<bool>>(false);
        auto finish = Bind(this, [this, staging, root, archive](bool ok, bool newManifest) {
          DeleteLater(archive);
          if (ok) ok = CommitBundles(staging, root);
          std::error_code ignored;
          // Staged files are removed only when no journal is left. After a failed commit the
          // journal still names files that the next start has to move.
          if (!fs::exists(Format(kBundleJournalFile, root), ignored))
            fs::remove_all(staging, ignored);
          if (newManifest) reloadGame_ = true;
          OnBundleUnpacked(ok);
        });
        auto progress = Bind(this, [this](float f) {
          setUpdateProgress(f, BundleUnpackText, BundleUnpackStep, std::string());
        });
        core::VTUtility::LZMA::Unzip(
            archive,
            [staging, root](const std::string& entry) {
              std::string target = app::VTLConst::GetABSDownloadPathAsNamed(entry);
              // An empty target is passed on as empty; joined to the staging folder it would look
              // like a real path.
              return target.empty() ? target : StagedPath(staging, root, target);
            },
            [](const std::string& path, const std::string& entry, const std::string& bytes) {
              // The bundle as the client has it now: downloaded, else built in.
              std::optional<std::string> current = app::VTLConst::GetAssetBundleBytes(entry);
              // Without a current bundle there is nothing to apply the patch to, so the entry is
              // reported as failed.
              if (!current) return false;
              fs::create_directories(fs::path(path).parent_path());
              // The patched result goes to the staged path, so the installed bundle stays as it
              // was until the commit.
              WriteFileAtomic(path, core::VTUtility::Patcher::ApplyBytes(*current, bytes));
              return true;
            },
            [finish, done, manifestSeen](const core::VTUtility::LZMA::UnzipOutcome& outcome) {
              if (done->exchange(true)) return;
              const std::string counts =
                  Format("Unzip[{0}/{1}]", outcome.unzipCount, outcome.totalSize);
              Post([counts] { SendLog(kBundleUnpackedLog, counts); });
              // The results are read into plain values here, so that the posted work does not hold
              // a reference to the outcome after this callback has returned.
              bool succeeded = outcome.Succeeded();
              bool newManifest = manifestSeen->load();
              Post([finish, succeeded, newManifest] { finish(succeeded, newManifest); });
            },
            [progress](float f) { Post([progress, f] { progress(f); }); },
            [manifest, manifestSeen](const std::string& path) {
              // The manifest is recognised by its staged path. Seeing it written is what makes
              // finish ask for a game reload.
              if (SameIgnoringCase(path, manifest)) *manifestSeen = true;
            },
            2);
      });
}

void VersionCtrl::OnBundleUnpacked(bool ok) {
  // A bundle that failed to unpack or patch leaves the set mixed; the full archive mends it.
  if (!ok) return downloadFullBundleImpl();
  OnEndCheckBundle();
}

void VersionCtrl::downloadFullBundleImpl() {
  // A second arrival ends the stage, so the full archive cannot start itself over and over. The
  // player's retries do not come through here; they call the stored attempt directly.
  if (startDownloadFullBundle_) return OnEndCheckBundle();
  startDownloadFullBundle_ = true;
  const Ptr<data::VTAPPInfo>& info = app::VTGameInfo::AppInfo();
  std::string version = Text(info->ResVer());
  std::string root = app::VTLConst::DownloadRootPath();
  std::string archive = Format(Path_ResZipFile, root, version);
  // The full archive is listed under the version alone, unlike a patch, whose key holds two
  // versions.
  std::string digest = DigestOf(info->ResHash(), version);
  setUpdateProgress(F_ProgressEnd, BundleCheckText, BundleCheckStep, std::string());
  auto urls = Urls(info->ResUrlV2(), info->ResUrl(), version, true);
  auto attempt = std::make_shared<std::function<void()>>();
  // The function refers to itself weakly, as a strong pointer inside it would be a cycle that is
  // never freed. The download callback takes the strong one through lock(), and the retry question
  // passes it on, so the function lives as long as a download or an answer is pending.
  std::weak_ptr<std::function<void()>> again = attempt;
  *attempt = [this, urls, archive, digest, root, again] {
    DownloadFile(
        urls, archive, BundleDownloadStep, BundleDownloadText,
        [this, archive, digest, root, urls, attempt = again.lock()](bool ok) {
          const char* question = ok ? nullptr : kInterruptedText;
          if (ok && !digest.empty() &&
              core::VTUtility::Security::MD5::GetFileHash(archive) != digest) {
            SendLog(kDownloadDigestLog, Format("Http error [{0}]", urls.front()));
            question = kCorruptText;
          }
          if (!question) {
            setUpdateProgress(F_ProgressEnd, BundleUnpackText, BundleUnpackStep, std::string());
            const std::string staging = Format(kBundleStagingFolder, root);
            try {
              // Same order as for a patch: finish the journal, then clear the folder, then unpack.
              StagedInstall::FinishStagedInstall(staging, root, Format(kBundleJournalFile, root));
              std::error_code cleared;
              fs::remove_all(staging, cleared);
              // The archive is unpacked below "/abs" because staging mirrors the download root,
              // where the bundles are in that folder. A failed unpacking and a failed commit lead
              // to the same question.
              if (!core::VTUtility::ZipSimple::SimpleUnzip(archive, staging + "/abs", "", true) ||
                  !CommitBundles(staging, root)) {
                question = kCorruptText;
              }
            } catch (...) {
              core::XLogger::LogException(std::current_exception(), archive);
              question = kCorruptText;
            }
          }
          if (!question) {
            // A full archive replaces the whole set, so the game reloads whether or not the
            // manifest differs.
            reloadGame_ = true;
            DeleteLater(archive);
            return Post(Bind(this, [this] { OnEndCheckBundle(); }));
          }
          Ptr<IUpdateQuestions> questions = Questions();
          if (!questions) return OnEndCheckBundle();
          ClearDialogQueue();
          // A retry runs the same attempt with the same addresses and archive path. A refusal
          // reloads the game directly, without going through OnEndCheckBundle.
          questions->AskRetry(question,
                              Bind(this,
                                   [attempt] {
                                     ClearDialogQueue();
                                     (*attempt)();
                                   }),
                              Bind(this, [questions] { questions->ReloadGame(); }));
        });
  };
  (*attempt)();
}

void VersionCtrl::OnEndCheckBundle() {
  if (flags_.checkEndBundle) return;
  flags_.checkEndBundle = true;
  // New bundles need a game reload, which takes the place of the preload. Without the question
  // service nobody can reload, and the preload starts as usual.
  if (reloadGame_) {
    if (Ptr<IUpdateQuestions> questions = Questions()) return questions->ReloadGame();
  }
  StartPreload();
}

void VersionCtrl::StartPreload() {
  // Many branches jump straight here, from a failed app info request to the end of the bundle
  // stage, so the flag keeps the reset and the preload from running twice.
  if (flags_.startPreload) return;
  flags_.startPreload = true;
  SendLog(kPreloadLog);
  if (isSilent_) {
    // Mid-session: the tables are read again, but the live connection and its caches stay.
    for (const Ptr<core::ISingleton>& singleton : core::VTSingletonHelper::List()) {
      // The controller itself is left out as well, since it is in the middle of this very method.
      if (PtrCast<net::NetMgr>(singleton) || PtrCast<net::ConnectMonitorManager>(singleton) ||
          PtrCast<net::ResponseCacheMgr>(singleton) || PtrCast<VersionCtrl>(singleton)) {
        continue;
      }
      singleton->OnSingletonReset();
    }
  } else {
    core::VTSingletonHelper::SingletonReset();
  }
  setUpdateProgress(0, PreloadText, PreloadStep, std::string());
  // Called after the reset, so the listener begins its loading with singletons that have already
  // been cleared.
  if (onPreload) onPreload();
}

std::vector<std::string> VersionCtrl::Urls(const Ptr<data::VTURL>& record,
                                           const protocol::String& plain, const std::string& name,
                                           bool bundleIds) {
  // Without a record the plain address gives one entry, or an empty list when it has no text
  // either.
  if (!record) {
    if (plain.IsNull() || plain.Empty()) return {};
    return {app::VTURLEncoder::ParseURL(plain.View(), {FormatArg(name)})};
  }
  std::vector<std::string> urls = ExpandUrl(*record, {FormatArg(name)});
  std::string templ = record->Url().Str();
  if (!bundleIds || templ.find("*^*") != std::string::npos) return urls;
  // Finds the id between "abs_" and "_{1}" and puts this client's own in its place. If kBundleId
  // were 7, "abs_12_{1}" would give the id 12, and "_12_" would become "_7_", making "abs_7_{1}".
  // A template without these marks, with an id that is no whole number, or with the client's own
  // id already in it is returned unchanged.
  std::size_t start = templ.find("abs_");
  if (start == std::string::npos) return urls;
  start += 4;
  std::size_t end = templ.find("_{1}", start);
  if (end == std::string::npos) return urls;
  std::string id = templ.substr(start, end - start);
  if (!IsNumericVersion(id) || id.find('.') != std::string::npos ||
      id == std::to_string(kBundleId)) {
    return urls;
  }
  std::string own = templ;
  std::string from = "_" + id + "_";
  std::string to = "_" + std::to_string(kBundleId) + "_";
  // The search goes on behind the inserted text, so a replacement is not scanned again.
  for (std::size_t at = own.find(from); at != std::string::npos;
       at = own.find(from, at + to.size())) {
    own.replace(at, from.size(), to);
  }
  // Rewritten on a copy, because the record belongs to the shared app info and other callers still
  // read its template.
  data::VTURL rewritten = *record;
  rewritten.SetUrl(own);
  std::vector<std::string> first = ExpandUrl(rewritten, {FormatArg(name)});
  // The addresses with the client's own id come first, and the server's original ones stay behind
  // them as further choices.
  first.insert(first.end(), urls.begin(), urls.end());
  return first;
}

Ptr<data::VTURLItem> VersionCtrl::CurrentUrlItem() {
  Ptr<app::IServerUrls> urls = core::VTServices::Find<app::IServerUrls>();
  return urls ? urls->Current() : nullptr;
}

void VersionCtrl::SendLog(int opType, const std::string& text) {
  SendUpdateLog(opType, text);
}

void VersionCtrl::DownloadFile(std::vector<std::string> urls, const std::string& path, int step,
                               const std::string& text, std::function<void(bool ok)> then,
                               bool trackLog) {
  FileDownload download;
  download.urls = std::move(urls);
  download.path = path;
  // The bundle downloads are the tracked ones.
  download.trackLog = trackLog || step == BundleDownloadStep;
  download.onProgress =
      Bind(this, [this, step, text](int64_t received, int64_t total, const std::string& speed) {
        // A total that is not known yet, or is zero, shows as no progress instead of dividing by
        // it.
        float f = total > 0 ? static_cast<float>(static_cast<double>(received) / total) : 0.0f;
        // The download takes 0.8 of the bar from F_ProgressStart on: with half the bytes received
        // it stands at F_ProgressStart + 0.4.
        setUpdateProgress(
            F_ProgressStart + 0.8f * f,
            Format(text, app::Utils::GetFileSize(received), app::Utils::GetFileSize(total)), step,
            speed);
      });
  // The caller's function runs inside a callback bound to the controller, which is why the lambdas
  // handed to DownloadFile may capture a plain this.
  download.onComplete = Bind(
      this, [then = std::move(then)](const engine::HttpResponse& response) { then(response.ok); });
  StartFileDownload(Http(), std::move(download));
}

}  // namespace vt::startup

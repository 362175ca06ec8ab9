#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/runtime/nullable_string.h"

namespace vt::engine {
class HttpClient;
class HttpTransfer;
}  // namespace vt::engine

namespace vt::startup {

// Brings the configuration tables up to the server's version: a patch against the archive of
// the installed version when that archive is kept, else (or when the patch fails) the full
// archive. The archive is unpacked into a staging folder; only when every entry is sound are the
// files moved into place, the table index, which carries the version, last. A failed full update
// asks whether to retry and otherwise leaves the installed tables as they were. The moves are
// listed in a journal first, so that a start after a crash between them finishes them
// (`FinishInterruptedInstall`) rather than run on tables of two versions.
class ConfigUpdate : public Trackable {
 public:
  static constexpr const char* Path_ConfZipFile = "{0}/Bak/conf_{1}.zip";
  static constexpr const char* PatchNameTemplate = "{0}@{1}";
  static constexpr const char* kStagingFolder = "{0}/Bak/conf_staging";
  // The names the staged files take, one a line, in the order they are moved.
  static constexpr const char* kJournalFile = "{0}/Bak/conf_staging.commit";
  static constexpr const char* kIndexEntry = "Configure/thrift/VersionItemList.bytes";
  static constexpr const char* kInterruptedText = "下载资源中断了，是否重新下载?";
  static constexpr const char* kCorruptText = "下载的资源异常，是否重新下载?";
  // Step codes of the progress display.
  enum Step { DownloadStep = 2, PatchStep = 21, UnpackStep = 22 };

  struct Job {
    std::string downloadRoot;
    protocol::String localVersion;  // of the installed table index; null when it has none
    std::string serverVersion;      // `confVer`
    // The addresses of an archive name: a version, or two joined by `PatchNameTemplate`.
    std::function<std::vector<std::string>(const std::string& name)> urls;
  };
  using Progress = Callback<void(float progress, std::string message, int step, std::string speed)>;
  // Called once; true when new tables were installed.
  using Finished = Callback<void(bool installed)>;

  ConfigUpdate(engine::HttpClient& http, Job job, Progress onProgress, Finished onFinish);

  // Completes the moves of an install that a crash interrupted, before anything reads the
  // tables; does nothing when none was under way.
  static void FinishInterruptedInstall(const std::string& downloadRoot);

  // Whether the server's version calls for an update at all.
  bool IsDue() const;
  void Start();

  // Texts of the progress display (replaced from the constant dictionary by the controller).
  std::string ConfigDownloadText = "正在下载配置...{0}/{1}";
  std::string ConfigVerifyText = "正在校验配置(不消耗流量)...";
  std::string ConfigUnpackText = "正在解压配置(不消耗流量)...";

 private:
  std::string ArchivePath(const std::string& name) const;
  void Download(const std::string& name, std::function<void(bool ok)> then);
  void OnPatchDownloaded(bool ok);
  void tryDownloadSingleConfig();
  void OnFullDownloaded(bool ok);
  // Unpacks and installs `archive`; false when any entry failed or it could not be read.
  bool Install(const std::string& archive);
  void FailWithQuestion(const char* text);
  void Report(float progress, const std::string& message, int step, const std::string& speed);
  void Finish(bool installed);

  engine::HttpClient& http_;
  Job job_;
  Progress onProgress_;
  Finished onFinish_;
  Ptr<engine::HttpTransfer> transfer_;
  bool finished_ = false;
};

}  // namespace vt::startup

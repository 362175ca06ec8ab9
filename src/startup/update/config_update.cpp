#include "startup/update/config_update.h"

#include <filesystem>
#include <system_error>

#include "app/utils/utils.h"
#include "base/error.h"
#include "base/file_io.h"
#include "base/format.h"
#include "core/logging/x_logger.h"
#include "core/services/vt_services.h"
#include "core/utility/patcher.h"
#include "core/utility/vt_utility.h"
#include "engine/platform/http_client.h"
#include "startup/update/config_archive.h"
#include "startup/update/download_paths.h"
#include "startup/update/file_download.h"
#include "startup/update/i_update_questions.h"
#include "startup/update/staged_install.h"

namespace vt::startup {
namespace {

namespace fs = std::filesystem;

constexpr float F_ProgressStart = 0.2f;
constexpr float F_ProgressRange = 0.8f;

void RemoveQuietly(const std::string& path) {
  std::error_code error;
  fs::remove_all(path, error);
}

bool Exists(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

float Fraction(int64_t part, int64_t total) {
  // An answer without a length gives no fraction rather than a division by zero.
  if (total <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(part) / static_cast<double>(total));
}

// Moves the staged files into place, the table index last, so that an interrupted install never
// records a version whose tables are not all there; the journal lets the next start finish the
// moves when the process ends between them.
void Commit(const std::string& staging, const std::string& root,
            const std::vector<std::string>& names) {
  StagedInstall::Commit(staging, root, names, {ConfigUpdate::kIndexEntry},
                        Format(ConfigUpdate::kJournalFile, root));
}

}  // namespace

void ConfigUpdate::FinishInterruptedInstall(const std::string& downloadRoot) {
  StagedInstall::FinishStagedInstall(Format(kStagingFolder, downloadRoot), downloadRoot,
                                     Format(kJournalFile, downloadRoot));
}

ConfigUpdate::ConfigUpdate(engine::HttpClient& http, Job job, Progress onProgress,
                           Finished onFinish)
    : http_(http),
      job_(std::move(job)),
      onProgress_(std::move(onProgress)),
      onFinish_(std::move(onFinish)) {}

bool ConfigUpdate::IsDue() const {
  // The version becomes part of file names and addresses; anything but a dotted number is
  // refused rather than trusted.
  if (!IsNumericVersion(job_.serverVersion)) return false;
  if (job_.localVersion.IsNull() || !IsNumericVersion(job_.localVersion.View())) return false;
  return core::VTUtility::CompareVersion(job_.localVersion.View(), job_.serverVersion) < 0;
}

std::string ConfigUpdate::ArchivePath(const std::string& name) const {
  return Format(Path_ConfZipFile, job_.downloadRoot, name);
}

void ConfigUpdate::Start() {
  finished_ = false;
  if (!IsNumericVersion(job_.serverVersion) && !job_.serverVersion.empty()) {
    core::XLogger::LogWarning("configuration version is no number: " + job_.serverVersion);
  }
  if (!IsDue()) return Finish(false);
  std::string local = job_.localVersion.Str();
  if (Exists(ArchivePath(local))) {
    Download(Format(PatchNameTemplate, local, job_.serverVersion),
             [this](bool ok) { OnPatchDownloaded(ok); });
    return;
  }
  tryDownloadSingleConfig();
}

void ConfigUpdate::Download(const std::string& name, std::function<void(bool ok)> then) {
  FileDownload download;
  download.urls = job_.urls ? job_.urls(name) : std::vector<std::string>();
  download.path = ArchivePath(name);
  download.onProgress =
      Bind(this, [this](int64_t received, int64_t total, const std::string& speed) {
        Report(F_ProgressStart + F_ProgressRange * Fraction(received, total),
               Format(ConfigDownloadText, app::Utils::GetFileSize(received),
                      app::Utils::GetFileSize(total)),
               DownloadStep, speed);
      });
  download.onComplete =
      Bind(this, [this, then = std::move(then)](const engine::HttpResponse& response) {
        transfer_ = nullptr;
        then(response.ok);
      });
  // A download that fails at once has finished (and may have started the next) by now.
  if (Ptr<engine::HttpTransfer> started = StartFileDownload(&http_, std::move(download))) {
    transfer_ = started;
  }
}

void ConfigUpdate::OnPatchDownloaded(bool ok) {
  std::string local = job_.localVersion.Str();
  std::string oldArchive = ArchivePath(local);
  std::string patchFile = ArchivePath(Format(PatchNameTemplate, local, job_.serverVersion));
  std::string newArchive = ArchivePath(job_.serverVersion);
  bool installed = false;
  if (ok) {
    Report(F_ProgressStart, ConfigVerifyText, PatchStep, std::string());
    try {
      core::VTUtility::Patcher::Patch(oldArchive, patchFile, newArchive, [this](float f) {
        Report(F_ProgressStart + F_ProgressRange * f, ConfigVerifyText, PatchStep, std::string());
      });
      installed = Install(newArchive);
    } catch (...) {
      core::XLogger::LogException(std::current_exception(), "configuration patch");
    }
  }
  RemoveQuietly(patchFile);
  if (!installed) return tryDownloadSingleConfig();
  // The archive of the new version is the base of the next patch; the old one is done with.
  RemoveQuietly(oldArchive);
  Finish(true);
}

void ConfigUpdate::tryDownloadSingleConfig() {
  Download(job_.serverVersion, [this](bool ok) { OnFullDownloaded(ok); });
}

void ConfigUpdate::OnFullDownloaded(bool ok) {
  if (!ok) return FailWithQuestion(kInterruptedText);
  if (!Install(ArchivePath(job_.serverVersion))) {
    RemoveQuietly(ArchivePath(job_.serverVersion));
    return FailWithQuestion(kCorruptText);
  }
  std::string local = job_.localVersion.Str();
  if (local != job_.serverVersion) RemoveQuietly(ArchivePath(local));
  Finish(true);
}

bool ConfigUpdate::Install(const std::string& archive) {
  std::string staging = Format(kStagingFolder, job_.downloadRoot);
  FinishInterruptedInstall(job_.downloadRoot);
  RemoveQuietly(staging);
  Report(F_ProgressStart, ConfigUnpackText, UnpackStep, std::string());
  bool installed = false;
  try {
    ConfigUnpackResult result = UnzipConfigArchive(archive, staging, [this](float f) {
      Report(F_ProgressStart + F_ProgressRange * f, ConfigUnpackText, UnpackStep, std::string());
    });
    if (result.Succeeded()) {
      Commit(staging, job_.downloadRoot, result.written);
      installed = true;
    } else {
      core::XLogger::LogError(Format("configuration archive {0}: {1} of {2} entries failed",
                                     archive, result.failed.size(), result.total));
    }
  } catch (...) {
    core::XLogger::LogException(std::current_exception(), archive);
  }
  // Moves that failed half-way stay journalled with their staged files for the next start.
  if (!Exists(Format(kJournalFile, job_.downloadRoot))) RemoveQuietly(staging);
  return installed;
}

void ConfigUpdate::FailWithQuestion(const char* text) {
  Ptr<IUpdateQuestions> questions = core::VTServices::Find<IUpdateQuestions>();
  if (!questions) return Finish(false);
  questions->AskRetry(text, Bind(this, [this] { Start(); }), Bind(this, [this] { Finish(false); }));
}

void ConfigUpdate::Report(float progress, const std::string& message, int step,
                          const std::string& speed) {
  if (onProgress_) onProgress_(progress, message, step, speed);
}

void ConfigUpdate::Finish(bool installed) {
  if (finished_) return;
  finished_ = true;
  if (onFinish_) onFinish_(installed);
}

}  // namespace vt::startup

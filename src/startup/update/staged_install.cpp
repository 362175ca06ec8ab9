#include "startup/update/staged_install.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/error.h"
#include "base/file_io.h"
#include "base/format.h"
#include "core/logging/x_logger.h"
#include "startup/update/config_update.h"
#include "startup/update/download_paths.h"

namespace vt::startup::StagedInstall {
namespace {

namespace fs = std::filesystem;

// Flushes a staged file to the disk, so that the journal never names bytes a power cut can lose.
void Flush(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw IoError("cannot open " + path.string());
  bool flushed = ::fsync(fd) == 0;
  ::close(fd);
  if (!flushed) throw IoError("cannot flush " + path.string());
}

void MoveJournalled(const std::string& staging, const std::string& root,
                    const std::string& journal) {
  std::string names = ReadFile(journal);
  std::size_t start = 0;
  while (start < names.size()) {
    std::size_t end = names.find('\n', start);
    if (end == std::string::npos) end = names.size();
    std::string name = names.substr(start, end - start);
    start = end + 1;
    // The journal is ours, but it lies on the disk: it names nothing outside the root.
    if (name.empty() || !StaysBelowRoot(name)) continue;
    fs::path from = fs::path(staging) / name;
    std::error_code missing;
    if (!fs::is_regular_file(from, missing)) continue;
    fs::path target = fs::path(root) / name;
    fs::create_directories(target.parent_path());
    fs::rename(from, target);
  }
  fs::remove(journal);
}

}  // namespace

std::vector<std::string> StagedNames(const std::string& staging) {
  std::vector<std::string> names;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(staging, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::error_code kind;
    if (it->is_regular_file(kind)) {
      names.push_back(fs::relative(it->path(), staging, kind).generic_string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

void Commit(const std::string& staging, const std::string& root, std::vector<std::string> names,
            const std::vector<std::string>& last, const std::string& journal) {
  std::vector<std::string> order;
  for (const std::string& name : names) {
    if (std::find(last.begin(), last.end(), name) == last.end()) order.push_back(name);
  }
  for (const std::string& name : last) {
    if (std::find(names.begin(), names.end(), name) != names.end()) order.push_back(name);
  }
  std::string text;
  for (const std::string& name : order) {
    Flush(fs::path(staging) / name);
    text += name + "\n";
  }
  WriteFileAtomic(journal, text);
  MoveJournalled(staging, root, journal);
}

bool FinishStagedInstall(const std::string& staging, const std::string& root,
                         const std::string& journal) {
  std::error_code error;
  if (!fs::is_regular_file(journal, error)) return false;
  try {
    MoveJournalled(staging, root, journal);
    core::XLogger::LogWarning("an interrupted update install was finished: " + journal);
  } catch (...) {
    core::XLogger::LogException(std::current_exception(), "update install");
  }
  fs::remove_all(staging, error);
  return true;
}

}  // namespace vt::startup::StagedInstall

namespace vt::startup {

void FinishInterruptedInstalls(const std::string& downloadRoot) {
  ConfigUpdate::FinishInterruptedInstall(downloadRoot);
  StagedInstall::FinishStagedInstall(Format(kBundleStagingFolder, downloadRoot), downloadRoot,
                                     Format(kBundleJournalFile, downloadRoot));
}

}  // namespace vt::startup

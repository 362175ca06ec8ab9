/*
 * Buffers log records in memory and later appends them to one text file per subject. HandleMessage
 * only queues under a lock, while WriteToDisk takes the whole queue, groups it and does the file
 * work. The folder and the file paths are worked out on first use and then cached, so the download
 * root has to be set before the first flush.
 */
#include "core/logging/x_file_runtime_logger.h"

#include <filesystem>
#include <fstream>

#include "base/error.h"
#include "base/log.h"
#include "core/lifecycle/vt_configure.h"
#include "core/utility/vt_utility.h"

namespace vt::core {
namespace {

IDownloadRoot* downloadRoot = nullptr;
std::unique_ptr<XFileRuntimeLogger> instance;
std::mutex instanceLock;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

void SetDownloadRoot(IDownloadRoot* root) {
  // Only the pointer is kept; the caller owns the object and must keep it alive while it is
  // installed.
  downloadRoot = root;
}

XFileRuntimeLogger& XFileRuntimeLogger::Instance() {
  std::lock_guard lock(instanceLock);
  if (!instance) instance = std::make_unique<XFileRuntimeLogger>();
  return *instance;
}

void XFileRuntimeLogger::Release() {
  std::lock_guard lock(instanceLock);
  // The logger's subscriber list holds raw pointers, so the sink has to leave it before it is
  // destroyed.
  if (instance) XLogger::Unregister(instance.get());
  instance.reset();
}

void XFileRuntimeLogger::Register() {
  XLogger::Register(&Instance());
}
void XFileRuntimeLogger::Unregister() {
  XLogger::Unregister(&Instance());
}

std::string XFileRuntimeLogger::Root() {
  if (root_.empty()) {
    // Without a root of its own, the framework's download root; never the working folder.
    std::string base = downloadRoot ? downloadRoot->DownloadRootPath() : VTPath::DownloadRootPath();
    // Last resort when neither the installed service nor VTPath has a root: with a temporary
    // directory of /tmp, the logs go to /tmp/vtq/log.
    if (base.empty()) base = (std::filesystem::temp_directory_path() / "vtq").string();
    root_ = VTUtility::CombinePath(base, "log");
    vt::Log(LogLevel::Info, "LogRootPath=[" + root_ + "]");
  }
  return root_;
}

bool XFileRuntimeLogger::HandleMessage(const XLoggerMessage& message) {
  std::lock_guard lock(listLock_);
  list_.push_back(message);
  return false;
}

std::string XFileRuntimeLogger::GetFilePath(const std::string& subject) {
  auto found = CachePaths.find(subject);
  if (found != CachePaths.end()) return found->second;
  // An empty subject gives "Log.txt" and "Net" gives "Log_Net.txt". WriteToDisk passes the level's
  // name for untagged lines, so those end up in files such as "Log_Warning.txt".
  std::string name = subject.empty() ? "Log.txt" : "Log_" + subject + ".txt";
  std::string path = VTUtility::CombinePath(Root(), name);
  CachePaths.emplace(subject, path);
  return path;
}

void XFileRuntimeLogger::WriteToDisk() {
  std::vector<std::pair<std::string, std::vector<std::string>>> groups;
  {
    // The lock covers only the grouping, so threads that log do not wait for the disk.
    std::lock_guard lock(listLock_);
    if (list_.empty()) return;
    for (const auto& message : list_) {
      std::string subject = message.tag.empty() ? LogTypeName(message.type) : message.tag;
      auto group = std::find_if(groups.begin(), groups.end(),
                                [&](const auto& entry) { return entry.first == subject; });
      if (group == groups.end()) {
        groups.emplace_back(subject, std::vector<std::string>());
        // emplace_back may move the storage and invalidate the iterator, so it is taken again.
        group = groups.end() - 1;
      }
      group->second.push_back(message.text);
    }
    list_.clear();
  }
  for (const auto& [subject, lines] : groups) {
    std::string path = GetFilePath(subject);
    VTUtility::EnsureDirectory(path);
    std::error_code error;
    // Only a missing or empty file gets the byte order mark; in the middle of an appended file it
    // would be stray bytes.
    bool fresh =
        !std::filesystem::exists(path, error) || std::filesystem::file_size(path, error) == 0;
    std::ofstream file(path, std::ios::binary | std::ios::app);
    if (!file) throw IoError("cannot open log file " + path);
    if (fresh) file << kByteOrderMark;
    for (const std::string& line : lines) file << line << '\n';
    file.flush();
    // Checked after the flush because buffered writes may not fail until then.
    if (!file) throw IoError("cannot write log file " + path);
  }
}

}  // namespace vt::core

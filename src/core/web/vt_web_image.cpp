#include "core/web/vt_web_image.h"
#include "core/logging/x_logger.h"

#include <filesystem>
#include <system_error>
#include <thread>

#include "base/file_io.h"
#include "base/format.h"
#include "base/log.h"
#include "core/lifecycle/vt_configure.h"
#include "core/services/vt_services.h"
#include "core/singletons/type_names.h"
#include "core/utility/security.h"
#include "core/utility/vt_utility.h"

namespace vt::core::VTUtility {
namespace {

constexpr int kLastReadAttempt = 50;
constexpr auto kReadRetryPause = std::chrono::milliseconds(100);
constexpr std::string_view kImageFolder = "img";

bool IsFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

}  // namespace

std::string WebImage::CachePath(std::string_view url) {
  return CombinePath(VTPath::DownloadRootPath(), kImageFolder, Security::Hash::Get(url));
}

void WebImage::LoadWebImage(const std::string& url, OnLoaded onLoaded, int maxRetries) {
  std::string key = Security::Hash::Get(url);
  std::string path = CombinePath(VTPath::DownloadRootPath(), kImageFolder, key);
  EnsureDirectory(path);
  if (IsFile(path)) return LoadLocalImage(path, onLoaded, 0);
  if (auto running = tasks_.find(key); running != tasks_.end()) {
    running->second.Add(std::move(onLoaded));
    return;
  }
  Ptr<IWebImageServices> services = VTServices::Find<IWebImageServices>();
  if (!services) return;
  tasks_[key].Add(std::move(onLoaded));
  std::vector<std::string> attempts(static_cast<std::size_t>(std::max(1, maxRetries)), url);
  services->Download(attempts, path,
                     Unbound<void(bool)>([key, path](bool ok) { Finish(key, path, ok); }));
}

void WebImage::Finish(const std::string& key, const std::string& path, bool ok) {
  if (!ok) {
    // The callers of a failed download hear nothing, and the next request downloads again.
    tasks_.erase(key);
    return;
  }
  LoadLocalImage(path, Unbound<void(Ptr<WebTexture>)>([key](const Ptr<WebTexture>& texture) {
                   auto task = tasks_.find(key);
                   if (task == tasks_.end()) return;
                   TaskEvent waiting = std::move(task->second);
                   tasks_.erase(task);
                   waiting.OnEvent(texture);
                 }),
                 0);
}

void WebImage::LoadLocalImage(const std::string& path, const OnLoaded& onLoaded, int index) {
  for (int attempt = index;; ++attempt) {
    std::string bytes;
    try {
      bytes = ReadFile(path);
    } catch (const std::exception&) {
      if (attempt >= kLastReadAttempt) throw;
      std::this_thread::sleep_for(kReadRetryPause);
      continue;
    }
    Ptr<IWebImageServices> services = VTServices::Find<IWebImageServices>();
    if (!services) return;
    Ptr<WebTexture> texture = services->Decode(bytes);
    if (onLoaded) onLoaded(texture);
    return;
  }
}

void StopWatcher::Start(const std::string& id) {
  if (disable) return;
  stringCaches_[id] = std::chrono::steady_clock::now();
}

int64_t StopWatcher::Stop(const std::string& id, std::string_view msg) {
  if (disable) return 0;
  auto found = stringCaches_.find(id);
  if (found == stringCaches_.end()) return 0;
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - found->second)
                     .count();
  stringCaches_.erase(found);
  if (!msg.empty()) Report(msg, elapsed);
  return elapsed;
}

void StopWatcher::Watch(const std::function<void()>& action, std::string_view msg) {
  if (disable || !action) return;
  auto start = std::chrono::steady_clock::now();
  action();
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - start)
                     .count();
  // Without a message the line names the callback by its type, as the platform describes it.
  Report(msg.empty() ? FullTypeName(action.target_type()) : std::string(msg), elapsed);
}

void StopWatcher::Report(std::string_view msg, int64_t milliseconds) {
  XLogger::LogFormat("StopWatch [{0}]->[{1}MS]", {msg, milliseconds});
}

}  // namespace vt::core::VTUtility

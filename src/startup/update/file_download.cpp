#include "startup/update/file_download.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/config/vt_user_info.h"
#include "base/format.h"
#include "core/logging/x_logger.h"
#include "engine/platform/http_client.h"
#include "startup/sdk/client_log_helper.h"
#include "startup/sdk/sdk_info.h"

namespace vt::startup {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kMaxRetries = 5;
constexpr int64_t kSpeedSampleMs = 1000;
constexpr const char* kSpeedText = "{0}MB/S";
// Each progress event stands for a fifth of the file.
constexpr int64_t kProgressParts = 5;

// What one download remembers between its callbacks.
struct Job {
  std::chrono::steady_clock::time_point frameTime = std::chrono::steady_clock::now();
  int64_t downloaded = 0;
  std::string speed;
  int lastLogOpType = kDownloadProgressBefore;
};

}  // namespace

void SendUpdateLog(int opType, const std::string& text) {
  Ptr<SDKInfo> info = SDKInfo::Instance();
  ClientLogHelper::SendLog(opType, info->mPublisher, app::VTUserInfo::GameServerId,
                           info->OpenUserId(), text);
}

Ptr<engine::HttpTransfer> StartFileDownload(engine::HttpClient* http, FileDownload download) {
  std::error_code error;
  fs::create_directories(fs::path(download.path).parent_path(), error);
  fs::remove(download.path, error);
  if (http == nullptr || download.urls.empty()) {
    engine::HttpResponse none;
    none.error = http == nullptr ? "no HTTP client" : "no address";
    core::XLogger::LogWarning(Format("Http error [{0}] {1}", download.path, none.error));
    if (download.onComplete) download.onComplete(none);
    return nullptr;
  }
  engine::HttpRequest request;
  request.urls = std::move(download.urls);
  request.downloadPath = download.path;
  request.maxRetries = kMaxRetries;
  request.connectTimeout = 3s;
  request.stallTimeout = 5s;
  request.keepAlive = true;
  request.useCache = false;
  request.useCookies = true;

  auto job = std::make_shared<Job>();
  engine::HttpCallbacks callbacks;
  callbacks.onAttempt = Unbound<void(const std::string&, int)>(
      [job, path = download.path](const std::string& url, int) {
        job->frameTime = std::chrono::steady_clock::now();
        std::error_code ignored;
        job->downloaded =
            fs::exists(path, ignored) ? static_cast<int64_t>(fs::file_size(path, ignored)) : 0;
        job->lastLogOpType = kDownloadProgressBefore;
        SendUpdateLog(kDownloadRequestLog, Format("Http request [{0}]", url));
      });
  callbacks.onHeaders = Unbound<void(const std::string&, int, int64_t)>(
      [](const std::string& url, int, int64_t length) {
        SendUpdateLog(kDownloadHeadersLog,
                      Format("Http receive [{0}] [contentLength={1}]", url, length));
      });
  callbacks.onProgress = Unbound<void(int64_t, int64_t)>(
      [job, trackLog = download.trackLog, onProgress = download.onProgress](int64_t received,
                                                                            int64_t total) {
        auto now = std::chrono::steady_clock::now();
        auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(now - job->frameTime).count();
        if (elapsed > kSpeedSampleMs) {
          double mb = static_cast<double>(std::max<int64_t>(0, received - job->downloaded)) *
                      1000.0 / static_cast<double>(elapsed) / 1024.0 / 1024.0;
          job->speed = Format(kSpeedText, Format("{0:F2}", mb));
          job->frameTime = now;
          job->downloaded = received;
        }
        if (onProgress) onProgress(received, total, job->speed);
        if (!trackLog) return;
        const int op = kDownloadProgressBefore + 1 +
                       (total > 0 ? static_cast<int>(received * kProgressParts / total) : 0);
        if (op != job->lastLogOpType && op <= kDownloadProgressLast) {
          job->lastLogOpType = op;
          SendUpdateLog(op);
        }
      });
  callbacks.onComplete = Unbound<void(const engine::HttpResponse&)>(
      [onComplete = download.onComplete](const engine::HttpResponse& response) {
        if (!response.ok) {
          core::XLogger::LogWarning(Format("Http error [{0}] {1}", response.url, response.error));
          SendUpdateLog(kDownloadFailedLog, Format("Http error [{0}]", response.url));
        }
        if (onComplete) onComplete(response);
      });
  return http->Send(std::move(request), std::move(callbacks));
}

}  // namespace vt::startup

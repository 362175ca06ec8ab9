#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"

namespace vt::engine {
class HttpClient;
class HttpTransfer;
struct HttpResponse;
}  // namespace vt::engine

namespace vt::startup {

// One file of an update fetched to its path over the file's alternative addresses, the one way
// every update download goes (configuration, code package, bundles, application): five retries,
// 3 s to connect, 5 s without data, no cache; the file at the path is removed first. The event
// log hears each attempt (-63), each answer's headers (-64) and a failure (-61); a tracked
// download also its progress, 54 (0 to 19 %) to 58 (80 to 99 %), once each per attempt.
struct FileDownload {
  std::vector<std::string> urls;
  std::string path;
  bool trackLog = false;
  // Bytes received, the total (0 while unknown) and the speed last sampled ("1.25MB/S"), sampled
  // at most once a second.
  Callback<void(int64_t received, int64_t total, const std::string& speed)> onProgress;
  Callback<void(const engine::HttpResponse& response)> onComplete;
};

// Client log events of the downloads.
enum DownloadLog {
  kDownloadProgressBefore = 53,  // the progress event "sent" before the first one
  kDownloadProgressLast = 58,
  kDownloadFailedLog = -61,
  kDownloadDigestLog = -62,
  kDownloadRequestLog = -63,
  kDownloadHeadersLog = -64,
};

// Starts `download`; without an HTTP client or an address it completes at once, failed.
Ptr<engine::HttpTransfer> StartFileDownload(engine::HttpClient* http, FileDownload download);

// Posts a client log event of the update with the SDK's publisher, the current server and the
// open user id.
void SendUpdateLog(int opType, const std::string& text = std::string());

}  // namespace vt::startup

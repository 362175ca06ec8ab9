#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "engine/platform/main_thread_post.h"

namespace vt::engine {

enum class HttpMethod { Get, Head, Post };

using HttpFields = std::vector<std::pair<std::string, std::string>>;

// One request, sent to the first of its addresses that answers. Only http and https addresses
// are ever contacted; certificates are always verified.
struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  // Alternative addresses of the same resource, tried in order.
  std::vector<std::string> urls;
  // Further attempts after the first, spread over the addresses in turn (a, b, a, b, ...);
  // every address is tried at least once.
  int maxRetries = 0;
  // Form fields of a POST, sent url-encoded.
  HttpFields form;
  HttpFields headers;
  // When set, the body goes to this file (written beside it and renamed on success, so a failed
  // download never leaves a partial file under the name); otherwise it is kept in the response.
  std::filesystem::path downloadPath;
  std::chrono::milliseconds connectTimeout{10'000};
  // An attempt that receives nothing for this long fails (rounded up to whole seconds).
  std::chrono::milliseconds stallTimeout{30'000};
  // Limit on one whole attempt; zero for none (downloads of unknown size).
  std::chrono::milliseconds totalTimeout{0};
  bool keepAlive = true;
  bool useCookies = true;
  // When false, caches on the way are asked for a fresh copy.
  bool useCache = true;
  // Bodies kept in memory are cut off (and the attempt fails) past this size.
  std::int64_t maxBodyBytes = 64 << 20;
};

struct HttpResponse {
  bool ok = false;  // a 2xx answer from some address (and the file written, for downloads)
  int status = 0;   // HTTP status of the last answer; 0 when none came
  std::string url;  // the address that gave the answer
  std::string body;
  std::int64_t contentLength = -1;  // from the headers; -1 when not given
  HttpFields headers;               // of the last answer, names as sent
  std::string error;                // why the last attempt failed; empty on success
  int attempts = 0;
};

// What the caller hears of a request, always on the main thread and in this order: each
// attempt's start, its answer's headers, progress, and the completion once. A cancelled request
// hears nothing more. Callbacks bound to an owner are skipped once it is gone.
struct HttpCallbacks {
  Callback<void(const HttpResponse&)> onComplete;
  // Bytes received so far and the total (0 while unknown); at most every few milliseconds.
  Callback<void(std::int64_t received, std::int64_t total)> onProgress;
  Callback<void(const std::string& url, int attempt)> onAttempt;
  Callback<void(const std::string& url, int status, std::int64_t contentLength)> onHeaders;
};

// A request under way; cancelling it stops the transfer and silences its callbacks.
class HttpTransfer {
 public:
  virtual ~HttpTransfer() = default;
  virtual void Cancel() = 0;
};

// The HTTP client: requests run off the main thread and report back on it.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual Ptr<HttpTransfer> Send(HttpRequest request, HttpCallbacks callbacks) = 0;
};

// Whether `url` names an address the client may contact (http or https with a host).
bool IsWebAddress(std::string_view url);

namespace detail {
class HttpWorker;
}

// The HTTP client on one worker thread of its own. Ending it cancels what is still running.
class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(PostToMainThread post);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  Ptr<HttpTransfer> Send(HttpRequest request, HttpCallbacks callbacks) override;

 private:
  std::unique_ptr<detail::HttpWorker> worker_;
};

}  // namespace vt::engine

#include "engine/platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "base/log.h"

namespace vt::engine {
namespace {

using Clock = std::chrono::steady_clock;

// Progress reaches the main thread at most this often per request, so a fast download does not
// flood its queue.
constexpr auto kProgressInterval = std::chrono::milliseconds(50);
// Pause before an attempt that follows a failed one: a little longer each time, up to a cap.
constexpr auto kRetryStep = std::chrono::milliseconds(100);
constexpr auto kRetryCap = std::chrono::milliseconds(1000);
// The worker wakes at least this often to look at its queue.
constexpr int kPollMilliseconds = 100;
constexpr long kMaxRedirects = 5;
constexpr const char* kAllowedProtocols = "http,https";
constexpr const char* kPartSuffix = ".part";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

std::string Escape(CURL* easy, const std::string& text) {
  char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
  std::string result = escaped ? escaped : "";
  curl_free(escaped);
  return result;
}

struct CancelFlag {
  std::atomic<bool> cancelled = false;
};

// The worker sees the flag within one poll and drops the transfer; what was already posted for
// it checks the flag again on the main thread. Holds nothing of the client, so it may outlive it.
class CurlTransfer final : public HttpTransfer {
 public:
  explicit CurlTransfer(std::shared_ptr<CancelFlag> flag) : flag_(std::move(flag)) {}
  void Cancel() override { flag_->cancelled = true; }

 private:
  std::shared_ptr<CancelFlag> flag_;
};

}  // namespace

bool IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else {
    return false;
  }
  if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#') return false;
  // Control characters and blanks have no place in an address and could split a request line.
  return std::none_of(url.begin(), url.end(),
                      [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; });
}

namespace detail {

// One request as the worker thread sees it. Only the worker touches it; callbacks are copied
// into the posted work and run on the main thread.
struct Job {
  HttpWorker* worker = nullptr;
  HttpRequest request;
  HttpCallbacks callbacks;
  std::shared_ptr<CancelFlag> flag;
  int attempt = 0;  // attempts started so far
  int totalAttempts = 1;
  Clock::time_point notBefore;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::string postBody;
  std::FILE* file = nullptr;
  std::filesystem::path partPath;
  HttpResponse response;
  bool headersSeen = false;
  bool overflow = false;
  Clock::time_point lastProgress;
  std::int64_t lastReceived = -1;
};

class HttpWorker {
 public:
  explicit HttpWorker(PostToMainThread postToMain) : post(std::move(postToMain)) {
    std::call_once(GlobalInit(), [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    share = curl_share_init();
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    thread = std::thread([this] { Run(); });
  }

  ~HttpWorker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    Wake();
    thread.join();
    curl_multi_cleanup(multi);
    curl_share_cleanup(share);
  }

  static std::once_flag& GlobalInit() {
    // Process-wide by libcurl's own rule; the flag holds no state that would need releasing.
    static std::once_flag flag;
    return flag;
  }

  void Wake() { curl_multi_wakeup(multi); }

  void Submit(std::unique_ptr<Job> job) {
    {
      std::lock_guard lock(mutex);
      incoming.push_back(std::move(job));
    }
    Wake();
  }

  // Runs `work` on the main thread unless the request was cancelled by then.
  template <class Work>
  void PostFor(const Job& job, Work work) {
    post([flag = job.flag, work = std::move(work)]() mutable {
      if (!flag->cancelled) work();
    });
  }

  void Run() {
    while (true) {
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        for (auto& job : incoming) waiting.push_back(std::move(job));
        incoming.clear();
      }
      StartDue();
      DropCancelled();
      int running = 0;
      curl_multi_perform(multi, &running);
      CollectFinished();
      curl_multi_poll(multi, nullptr, 0, PollTimeout(), nullptr);
    }
    // Ending the client: whatever still runs is dropped without a word, as if cancelled.
    for (auto& job : active) Release(*job, false);
    active.clear();
    waiting.clear();
  }

  int PollTimeout() const {
    auto now = Clock::now();
    auto wait = std::chrono::milliseconds(kPollMilliseconds);
    for (const auto& job : waiting) {
      auto until = std::chrono::duration_cast<std::chrono::milliseconds>(job->notBefore - now);
      wait = std::clamp(until, std::chrono::milliseconds(0), wait);
    }
    return static_cast<int>(wait.count());
  }

  void StartDue() {
    auto now = Clock::now();
    for (auto it = waiting.begin(); it != waiting.end();) {
      if ((*it)->flag->cancelled) {
        it = waiting.erase(it);
      } else if ((*it)->notBefore > now) {
        ++it;
      } else {
        std::unique_ptr<Job> job = std::move(*it);
        it = waiting.erase(it);
        StartAttempt(std::move(job));
      }
    }
  }

  void DropCancelled() {
    for (auto it = active.begin(); it != active.end();) {
      if ((*it)->flag->cancelled) {
        Release(**it, false);
        it = active.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Starts the next attempt; an address that may not be contacted fails it at once.
  void StartAttempt(std::unique_ptr<Job> job) {
    const auto& urls = job->request.urls;
    std::string url = urls[static_cast<std::size_t>(job->attempt) % urls.size()];
    ++job->attempt;
    job->response = HttpResponse();
    job->response.url = url;
    job->response.attempts = job->attempt;
    job->headersSeen = false;
    job->overflow = false;
    job->lastReceived = -1;
    if (job->callbacks.onAttempt) {
      PostFor(*job, [callback = job->callbacks.onAttempt, url, attempt = job->attempt] {
        callback(url, attempt);
      });
    }
    if (!IsWebAddress(url)) {
      job->response.error = "refused address: only http and https are allowed";
      return AttemptFailed(std::move(job));
    }
    if (!job->request.downloadPath.empty()) {
      std::error_code made;
      std::filesystem::create_directories(job->request.downloadPath.parent_path(), made);
      job->partPath = job->request.downloadPath.string() + kPartSuffix;
      job->file = std::fopen(job->partPath.c_str(), "wb");
      if (job->file == nullptr) {
        job->response.error = fmt::format("cannot write {}", job->partPath.string());
        return AttemptFailed(std::move(job));
      }
    }
    Configure(*job, url);
    curl_multi_add_handle(multi, job->easy);
    active.push_back(std::move(job));
  }

  void Configure(Job& job, const std::string& url) {
    const HttpRequest& request = job.request;
    CURL* easy = curl_easy_init();
    job.easy = easy;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &job);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(request.connectTimeout.count()));
    if (request.stallTimeout.count() > 0) {
      long seconds = static_cast<long>((request.stallTimeout.count() + 999) / 1000);
      curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
      curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, seconds);
    }
    if (request.totalTimeout.count() > 0) {
      curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    }
    if (!request.keepAlive) curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    if (request.useCookies) {
      curl_easy_setopt(easy, CURLOPT_SHARE, share);
      curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    }
    for (const auto& [name, value] : request.headers) {
      std::string line = name;
      line.append(": ").append(value);
      job.headerList = curl_slist_append(job.headerList, line.c_str());
    }
    if (!request.useCache) {
      job.headerList = curl_slist_append(job.headerList, "Cache-Control: no-cache");
      job.headerList = curl_slist_append(job.headerList, "Pragma: no-cache");
    }
    if (job.headerList != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job.headerList);
    switch (request.method) {
      case HttpMethod::Get: curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L); break;
      case HttpMethod::Head: curl_easy_setopt(easy, CURLOPT_NOBODY, 1L); break;
      case HttpMethod::Post: {
        job.postBody.clear();
        for (const auto& [name, value] : request.form) {
          if (!job.postBody.empty()) job.postBody += '&';
          job.postBody += Escape(easy, name) + "=" + Escape(easy, value);
        }
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(job.postBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job.postBody.c_str());
        break;
      }
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpWorker::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpWorker::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &job);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpWorker::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &job);
  }

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& job = *static_cast<Job*>(user);
    std::size_t bytes = size * count;
    if (job.file != nullptr) return std::fwrite(data, 1, bytes, job.file);
    if (static_cast<std::int64_t>(job.response.body.size() + bytes) > job.request.maxBodyBytes) {
      job.overflow = true;
      return 0;  // ends the transfer with a write error
    }
    job.response.body.append(data, bytes);
    return bytes;
  }

  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& job = *static_cast<Job*>(user);
    std::string_view line(data, size * count);
    if (StartsWithNoCase(line, "http/")) {
      job.response.headers.clear();  // a new answer (after a redirect or a 100 Continue)
    } else if (line == "\r\n" || line == "\n") {
      job.worker->HeadersDone(job);
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
      std::string_view value = line.substr(colon + 1);
      auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
      while (!value.empty() && blank(value.front())) value.remove_prefix(1);
      while (!value.empty() && blank(value.back())) value.remove_suffix(1);
      job.response.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return size * count;
  }

  void HeadersDone(Job& job) {
    long status = 0;
    curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
    // Interim answers and redirects that will be followed are not the answer.
    bool redirect = status >= 300 && status < 400 && status != 304;
    if (status < 200 || redirect || job.headersSeen) return;
    job.headersSeen = true;
    curl_off_t length = -1;
    curl_easy_getinfo(job.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    job.response.status = static_cast<int>(status);
    job.response.contentLength = length;
    if (!job.callbacks.onHeaders) return;
    PostFor(job,
            [callback = job.callbacks.onHeaders, url = job.response.url, code = job.response.status,
             length = job.response.contentLength] { callback(url, code, length); });
  }

  static int OnProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    auto& job = *static_cast<Job*>(user);
    if (job.flag->cancelled) return 1;  // aborts the transfer
    auto now = Clock::now();
    if (!job.callbacks.onProgress || received == job.lastReceived ||
        now - job.lastProgress < kProgressInterval) {
      return 0;
    }
    job.lastProgress = now;
    job.lastReceived = received;
    job.worker->PostFor(
        job, [callback = job.callbacks.onProgress, received, total] { callback(received, total); });
    return 0;
  }

  void CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto found = std::find_if(active.begin(), active.end(),
                                [&](const auto& job) { return job->easy == message->easy_handle; });
      if (found == active.end()) continue;
      std::unique_ptr<Job> job = std::move(*found);
      active.erase(found);
      Finish(std::move(job), message->data.result);
    }
  }

  void Finish(std::unique_ptr<Job> job, CURLcode result) {
    long status = 0;
    curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &status);
    job->response.status = static_cast<int>(status);
    if (result != CURLE_OK) {
      job->response.error =
          job->overflow ? "answer larger than allowed" : curl_easy_strerror(result);
    } else if (status < 200 || status >= 300) {
      job->response.error = fmt::format("HTTP status {}", status);
    }
    curl_off_t received = 0;
    curl_easy_getinfo(job->easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
    bool ok = job->response.error.empty();
    if (!Release(*job, ok)) {
      ok = false;
      job->response.error = fmt::format("cannot store {}", job->request.downloadPath.string());
    }
    if (!ok) return AttemptFailed(std::move(job));
    job->response.ok = true;
    if (job->callbacks.onProgress) {
      // The final figures always arrive, however fast the transfer was.
      std::int64_t total = std::max<std::int64_t>(job->response.contentLength, 0);
      PostFor(*job, [callback = job->callbacks.onProgress, received, total] {
        callback(received, total);
      });
    }
    Complete(std::move(job));
  }

  // Frees the attempt's handle and file; a download's file takes its name when `keep` is set.
  bool Release(Job& job, bool keep) {
    bool stored = true;
    if (job.easy != nullptr) {
      curl_multi_remove_handle(multi, job.easy);
      curl_easy_cleanup(job.easy);
      job.easy = nullptr;
    }
    curl_slist_free_all(job.headerList);
    job.headerList = nullptr;
    if (job.file != nullptr) {
      stored = std::fclose(job.file) == 0;
      job.file = nullptr;
      std::error_code error;
      if (keep && stored) {
        std::filesystem::rename(job.partPath, job.request.downloadPath, error);
        stored = !error;
      }
      if (!keep || !stored) std::filesystem::remove(job.partPath, error);
    }
    return stored;
  }

  void AttemptFailed(std::unique_ptr<Job> job) {
    if (job->attempt >= job->totalAttempts || job->flag->cancelled) return Complete(std::move(job));
    auto pause = std::min(kRetryStep * job->attempt, kRetryCap);
    // Moving on to another address needs no pause; only a second try of one does.
    if (job->attempt < static_cast<int>(job->request.urls.size())) pause = {};
    job->notBefore = Clock::now() + pause;
    waiting.push_back(std::move(job));
  }

  void Complete(std::unique_ptr<Job> job) {
    if (!job->callbacks.onComplete) return;
    PostFor(*job, [callback = job->callbacks.onComplete, response = std::move(job->response)] {
      callback(response);
    });
  }

  PostToMainThread post;
  CURLM* multi = nullptr;
  CURLSH* share = nullptr;
  std::mutex mutex;
  bool stopping = false;                       // under `mutex`
  std::vector<std::unique_ptr<Job>> incoming;  // under `mutex`
  std::list<std::unique_ptr<Job>> waiting;     // worker only
  std::list<std::unique_ptr<Job>> active;      // worker only
  std::thread thread;
};

}  // namespace detail

CurlHttpClient::CurlHttpClient(PostToMainThread post)
    : worker_(std::make_unique<detail::HttpWorker>(std::move(post))) {}

CurlHttpClient::~CurlHttpClient() = default;

Ptr<HttpTransfer> CurlHttpClient::Send(HttpRequest request, HttpCallbacks callbacks) {
  auto job = std::make_unique<detail::Job>();
  job->worker = worker_.get();
  job->flag = std::make_shared<CancelFlag>();
  detail::HttpWorker* worker = worker_.get();
  auto transfer = MakePtr<CurlTransfer>(job->flag);
  if (request.urls.empty()) {
    HttpResponse response;
    response.error = "no address given";
    if (callbacks.onComplete) {
      worker->post([callback = callbacks.onComplete, response] { callback(response); });
    }
    return transfer;
  }
  job->totalAttempts =
      std::max(static_cast<int>(request.urls.size()), 1 + std::max(request.maxRetries, 0));
  job->request = std::move(request);
  job->callbacks = std::move(callbacks);
  worker->Submit(std::move(job));
  return transfer;
}

}  // namespace vt::engine

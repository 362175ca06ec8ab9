/*
 * Runs CurlHttpClient against small httplib servers on the loopback address. A request leaves
 * through Send, the transfer goes on while the test thread continues, and the callbacks arrive
 * when the test runs its MainQueue. The fixture's Run wraps these steps and returns the response,
 * while tests of cancelling and shutdown call Send themselves because no answer should come.
 * Servers must outlive the clients' connections and are stopped before their threads are joined.
 */
#include "engine/platform/http_client.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/main_queue.h"
#include "engine/platform/file_io.h"
#include "engine/temp_folder.h"
#include "support/have.h"
#include "support/http_servers.h"

namespace vt::engine {
namespace {

using namespace std::chrono_literals;
using testing::MainQueue;
using testing::TempFolder;
using vt::testing::Have;

// A port on the loopback address that nothing listens on.
int ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port asks the system to pick a free one; getsockname then tells which it was.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  ::close(fd);
  // Nobody ever called listen and the socket is closed again, so connecting to this port fails at
  // once. The number comes in network byte order and has to be converted.
  return ntohs(address.sin_port);
}

// Starts one server per test with a route for each behaviour under test. The client is built from
// the queue's poster, so the queue is declared before it.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::testing::PrepareHttpServers();
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Kind", "greeting");
      res.set_content("hello world", "text/plain");
    });
    server_.Get("/flaky", [this](const httplib::Request&, httplib::Response& res) {
      // The first two calls fail and later ones succeed. The count runs across requests within a
      // test, and it is atomic because handlers run on the server's threads.
      if (++flakyCalls_ <= 2) {
        res.status = 500;
        return;
      }
      res.set_content("finally", "text/plain");
    });
    server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
      // Echoes the decoded fields, so the test sees whether the client's encoding survived the
      // round trip.
      res.set_content(req.get_param_value("name") + "|" + req.get_param_value("text"),
                      "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(kBigBytes, 'x'), "application/octet-stream");
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Longer than every wait that must finish without this answer: the 200 ms time-out and the
      // 1400 ms bound put on it.
      std::this_thread::sleep_for(1500ms);
      res.set_content("late", "text/plain");
    });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.status = 302;
      res.set_header("Location", "file:///etc/hostname");
    });
    // Binding comes first, so the port is known before the thread starts; the loop below then
    // holds the test back until the server runs.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  void TearDown() override {
    // The client goes first: its kept-alive connections would hold the server's threads.
    client_.reset();
    // The thread stays inside listen_after_bind until stop is called, so joining first would hang.
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Sends one request and runs the queue until it is answered. Any onComplete the caller set is
  // replaced, the other callbacks are kept. If no answer comes in time, the expectation fails and
  // an empty response is returned.
  HttpResponse Run(HttpRequest request, HttpCallbacks callbacks = {}) {
    std::optional<HttpResponse> result;
    callbacks.onComplete = Unbound<void(const HttpResponse&)>(
        [&](const HttpResponse& response) { result = response; });
    auto transfer = client_->Send(std::move(request), std::move(callbacks));
    EXPECT_TRUE(queue_.RunUntil([&] { return result.has_value(); }));
    return result.value_or(HttpResponse());
  }

  // 3 * 1048576 = 3145728 bytes, far over the 1000-byte limit used below.
  static constexpr std::size_t kBigBytes = 3 << 20;
  MainQueue queue_;
  std::unique_ptr<CurlHttpClient> client_ = std::make_unique<CurlHttpClient>(queue_.Poster());
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> flakyCalls_ = 0;
};

TEST_F(HttpClientTest, GetHeadAndFormPostOnTheMainThread) {
  auto mainThread = std::this_thread::get_id();
  std::vector<std::string> notices;
  HttpCallbacks callbacks;
  callbacks.onAttempt = Unbound<void(const std::string&, int)>([&](const std::string& url, int n) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    notices.push_back("attempt " + std::to_string(n));
  });
  callbacks.onHeaders = Unbound<void(const std::string&, int, std::int64_t)>(
      [&](const std::string&, int status, std::int64_t length) {
        notices.push_back("headers " + std::to_string(status) + " " + std::to_string(length));
      });
  HttpRequest get;
  get.urls = {Url("/hello")};
  auto response = Run(get, callbacks);
  EXPECT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "hello world");
  // "hello world" has 11 bytes, the same length that onHeaders reports.
  EXPECT_EQ(response.contentLength, 11);
  auto kind = std::find_if(response.headers.begin(), response.headers.end(),
                           [](const auto& header) { return header.first == "X-Kind"; });
  ASSERT_NE(kind, response.headers.end());
  EXPECT_EQ(kind->second, "greeting");
  EXPECT_EQ(notices, (std::vector<std::string>{"attempt 1", "headers 200 11"}));

  HttpRequest head;
  head.method = HttpMethod::Head;
  head.urls = {Url("/hello")};
  response = Run(head);
  EXPECT_TRUE(response.ok);
  // A HEAD answer carries the length the body would have, but no body.
  EXPECT_EQ(response.contentLength, 11);
  EXPECT_TRUE(response.body.empty());

  HttpRequest post;
  post.method = HttpMethod::Post;
  post.urls = {Url("/form")};
  // The values hold characters that mean something in a form. Sent as they are, "a&b=c" would
  // arrive as name "a" plus a second field "b", and the "+" would turn into a space.
  post.form = {{"name", "a&b=c"}, {"text", "赵云 +1"}};
  response = Run(post);
  EXPECT_TRUE(response.ok);
  EXPECT_EQ(response.body, "a&b=c|赵云 +1");
}

TEST_F(HttpClientTest, AlternativeAddressesAreTriedInOrder) {
  HttpRequest request;
  // Three ways on: the first address refuses the connection, the second answers with an error
  // status, the third succeeds. Both kinds of failure must move on to the next address.
  request.urls = {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/hello", Url("/missing"),
                  Url("/hello")};
  std::vector<std::string> tried;
  HttpCallbacks callbacks;
  callbacks.onAttempt = Unbound<void(const std::string&, int)>(
      [&](const std::string& url, int) { tried.push_back(url); });
  auto response = Run(request, callbacks);
  EXPECT_TRUE(response.ok) << response.error;
  // Attempts are counted across all addresses, and the response names the one that answered.
  EXPECT_EQ(response.attempts, 3);
  EXPECT_EQ(response.url, Url("/hello"));
  EXPECT_EQ(tried, request.urls);
}

TEST_F(HttpClientTest, RetriesUntilTheCountRunsOut) {
  HttpRequest request;
  request.urls = {Url("/flaky")};
  // Retries come on top of the first try: 1 + 1 = 2 attempts, which use up both failing calls of
  // the handler.
  request.maxRetries = 1;
  auto response = Run(request);
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.status, 500);
  EXPECT_EQ(response.attempts, 2);
  request.maxRetries = 5;
  response = Run(request);
  EXPECT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.attempts, 1);  // the third call of the handler overall
  EXPECT_EQ(response.body, "finally");
}

TEST_F(HttpClientTest, OnlyWebAddressesAreContacted) {
  // Other schemes, an address without a host, one with a space and an empty one. Status 0 shows
  // that no HTTP answer was ever received.
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/",
                          "http://", "http://127.0.0.1/a b", "javascript:alert(1)", ""}) {
    HttpRequest request;
    request.urls = {url};
    auto response = Run(request);
    EXPECT_FALSE(response.ok) << url;
    EXPECT_EQ(response.status, 0) << url;
  }
  HttpRequest mixed;
  // An address that is refused costs only itself: the next one in the list is still tried.
  mixed.urls = {"file:///etc/hostname", Url("/hello")};
  EXPECT_TRUE(Run(mixed).ok);
  // A redirect may not lead outside the web either.
  HttpRequest redirected;
  redirected.urls = {Url("/to-file")};
  // The address asked for is an ordinary web address, so the refusal has to come when the redirect
  // is about to be followed.
  auto response = Run(redirected);
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.body.find("localhost"), std::string::npos);
}

TEST_F(HttpClientTest, DownloadWritesFileWithProgressAndLeavesNothingOnFailure) {
  TempFolder folder;
  HttpRequest request;
  request.urls = {Url("/big")};
  // The folder "sub" does not exist yet; the download has to create it.
  request.downloadPath = folder / "sub" / "big.bin";
  // Starting at -1 lets a first report of 0 bytes pass the check that progress never goes
  // backwards.
  std::int64_t lastReceived = -1, lastTotal = -1;
  int calls = 0;
  HttpCallbacks callbacks;
  callbacks.onProgress =
      Unbound<void(std::int64_t, std::int64_t)>([&](std::int64_t received, std::int64_t total) {
        EXPECT_GE(received, lastReceived);
        lastReceived = received;
        lastTotal = total;
        ++calls;
      });
  auto response = Run(request, callbacks);
  ASSERT_TRUE(response.ok) << response.error;
  // The data went to the file, so the body stays empty.
  EXPECT_TRUE(response.body.empty());
  EXPECT_EQ(std::filesystem::file_size(request.downloadPath), kBigBytes);
  EXPECT_EQ(lastReceived, static_cast<std::int64_t>(kBigBytes));
  EXPECT_EQ(lastTotal, static_cast<std::int64_t>(kBigBytes));
  // How many reports arrive depends on how the data is split up on the way, so at least one is all
  // that is asked.
  EXPECT_GE(calls, 1);

  request.urls = {Url("/missing")};
  request.downloadPath = folder / "missing.bin";
  EXPECT_FALSE(Run(request).ok);
  // An error page must not end up under the requested name, nor may a partial file with the
  // ".part" suffix stay behind.
  EXPECT_FALSE(std::filesystem::exists(request.downloadPath));
  EXPECT_FALSE(std::filesystem::exists(request.downloadPath.string() + ".part"));
}

TEST_F(HttpClientTest, TimeOutAndBodyLimitFailTheAttempt) {
  HttpRequest slow;
  slow.urls = {Url("/slow")};
  slow.totalTimeout = 200ms;
  auto started = std::chrono::steady_clock::now();
  auto response = Run(slow);
  EXPECT_FALSE(response.ok);
  // Below the handler's 1500 ms, so the client must have given up on its own instead of waiting
  // for the late answer.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 1400ms);

  HttpRequest big;
  big.urls = {Url("/big")};
  // The handler sends over three million bytes. Going over the limit fails the request rather than
  // passing off a shortened body as complete.
  big.maxBodyBytes = 1000;
  response = Run(big);
  EXPECT_FALSE(response.ok);
  EXPECT_LE(response.body.size(), 1000u);
}

TEST_F(HttpClientTest, CancelledRequestIsNeverAnswered) {
  HttpRequest slow;
  slow.urls = {Url("/slow")};
  bool answered = false;
  HttpCallbacks callbacks;
  callbacks.onComplete =
      Unbound<void(const HttpResponse&)>([&](const HttpResponse&) { answered = true; });
  auto transfer = client_->Send(slow, callbacks);
  // Gives the request time to get under way, so that Cancel meets a running transfer.
  queue_.RunFor(100ms);
  transfer->Cancel();
  // 100 + 1800 ms goes well past the handler's 1500 ms, so an answer that slipped through would
  // show up here.
  queue_.RunFor(1800ms);
  EXPECT_FALSE(answered);
}

TEST_F(HttpClientTest, ClientEndingWithRequestsInFlightIsSafe) {
  // Declared outside the block, because the callback refers to it and could in principle still run
  // after the client is gone.
  bool answered = false;
  {
    CurlHttpClient client(queue_.Poster());
    HttpRequest slow;
    slow.urls = {Url("/slow")};
    HttpCallbacks callbacks;
    callbacks.onComplete =
        Unbound<void(const HttpResponse&)>([&](const HttpResponse&) { answered = true; });
    client.Send(slow, callbacks);
    // Sleeps instead of running the queue: the transfer gets started, but nothing it posts is
    // delivered before the client ends.
    std::this_thread::sleep_for(50ms);
  }
  queue_.RunFor(200ms);
  EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace vt::engine

namespace vt::engine {
namespace {

// An https server on the loopback address whose certificate no authority signed.
TEST(HttpsTest, UnverifiableCertificateIsRefused) {
  vt::testing::PrepareHttpServers();
  testing::TempFolder folder;
  auto cert = folder / "cert.pem";
  auto key = folder / "key.pem";
  std::string make =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
      "-keyout " +
      key.string() + " -out " + cert.string() + " >/dev/null 2>&1";
  // Needs the openssl command on the machine; without it the test fails here, before a server is
  // started.
  ASSERT_EQ(std::system(make.c_str()), 0);
  httplib::SSLServer server(cert.c_str(), key.c_str());
  ASSERT_TRUE(server.is_valid());
  // Set on a server thread and read after the join, which is why a plain bool will do.
  bool reached = false;
  server.Get("/secret", [&](const httplib::Request&, httplib::Response& res) {
    reached = true;
    res.set_content("secret", "text/plain");
  });
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(1ms);
  {
    // The queue and client live in this block, so the client's connections are gone before the
    // server is stopped.
    testing::MainQueue queue;
    CurlHttpClient client(queue.Poster());
    HttpRequest request;
    request.urls = {"https://127.0.0.1:" + std::to_string(port) + "/secret"};
    std::optional<HttpResponse> result;
    HttpCallbacks callbacks;
    callbacks.onComplete = Unbound<void(const HttpResponse&)>(
        [&](const HttpResponse& response) { result = response; });
    client.Send(request, callbacks);
    ASSERT_TRUE(queue.RunUntil([&] { return result.has_value(); }));
    const HttpResponse& response = Have(result);
    EXPECT_FALSE(response.ok);
    // The handshake fails before any request is sent, so there is no HTTP status to report.
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(response.body.empty());
  }
  server.stop();
  thread.join();
  // Checked from the server's side as well: refusing the answer would not be enough if the request
  // itself had gone out.
  EXPECT_FALSE(reached);
}

}  // namespace
}  // namespace vt::engine

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "app/platform/app_platform.h"
#include "core/settings/deployment_settings.h"
#include "engine/main_queue.h"
#include "engine/platform/http_client.h"
#include "startup/sdk/client_log_helper.h"
#include "startup/sdk/desktop_sdk.h"
#include "startup_test.h"

namespace vt::startup {
namespace {

// The event log and the tracking posted to a server on loopback, only once they are configured.
class StartupPostsTest : public testing::StartupTest {
 protected:
  StartupPostsTest() {
    server_.Post("/log", [this](const httplib::Request& req, httplib::Response&) {
      std::lock_guard lock(mutex_);
      // Both routes fill the same row shape, and its first column later tells a log post ("75")
      // from a tracking post ("101").
      forms_.push_back({req.get_param_value("optype"), req.get_param_value("sign"),
                        req.get_param_value("opsystem")});
    });
    server_.Post("/track", [this](const httplib::Request& req, httplib::Response&) {
      std::lock_guard lock(mutex_);
      forms_.push_back({req.get_param_value("eventId"), req.get_param_value("P1"), ""});
    });
    // Binding comes before the thread starts: it yields the free port that Url() needs.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    app::AppPlatformParts parts = app::AppPlatform::Parts();
    parts.http = client_.get();
    app::AppPlatform::Attach(parts);
  }
  ~StartupPostsTest() override {
    core::SetDeployment(core::DefaultDeployment());
    // The client goes while the queue and server still exist; stop() then lets the listening
    // thread return, so that join() can finish.
    client_.reset();
    server_.stop();
    thread_.join();
  }
  std::string Url(const char* path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  size_t Received() {
    std::lock_guard lock(mutex_);
    return forms_.size();
  }

  engine::testing::MainQueue queue_;
  std::unique_ptr<engine::CurlHttpClient> client_ =
      std::make_unique<engine::CurlHttpClient>(queue_.Poster());
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::vector<std::array<std::string, 3>> forms_;
};

TEST_F(StartupPostsTest, NothingLeavesUntilTheAddressesAreSet) {
  ClientLogHelper::SendLog(50, 2001, 3, "open", "");
  VTGameSdkPlugin::SetEntry(std::make_shared<DesktopSdk>(DesktopSdk::Parts{}));
  VTGameSdkPlugin::monitor(101, {{"P1", "device"}});
  // An absence cannot be polled for, so a stray post gets a fixed time to show up.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(Received(), 0u);

  core::DeploymentSettings settings = core::DefaultDeployment();
  settings.logServerUrl = Url("/log");
  settings.trackingUrl = Url("/track");
  core::SetDeployment(settings);
  ClientLogHelper::SendLog(75, 2001, 3, "open", "UN=[u] Oid=[o]");
  VTGameSdkPlugin::monitor(101, {{"P1", "device"}});
  // The posts answer nobody on the main thread: wait for the server to have them.
  for (int i = 0; i < 500 && Received() < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(Received(), 2u);
  // Taken after the last Received(), which locks the same non-recursive mutex.
  std::lock_guard lock(mutex_);
  // The two posts may land in either order, so the rows are told apart by their event.
  auto log = forms_[0][0] == "75" ? forms_[0] : forms_[1];
  auto track = forms_[0][0] == "75" ? forms_[1] : forms_[0];
  EXPECT_EQ(log[1].size(), 32u);
  EXPECT_EQ(log[2], "UN=[u] Oid=[o]");
  EXPECT_EQ(track[0], "101");
  EXPECT_EQ(track[1], "device");
}

}  // namespace
}  // namespace vt::startup

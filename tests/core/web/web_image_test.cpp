/*
 * Checks web image loading against a fake download service, and the log lines of the stopwatch.
 * LoadWebImage passes a download to the registered service, which only queues it; files are
 * written and callbacks answered when the test calls Finish. In that gap a test can send a second
 * request for the same address. The stopwatch switch is static, so its test turns it on and puts
 * it back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/file_io.h"
#include "core/lifecycle/vt_configure.h"
#include "core/logging/x_logger.h"
#include "core/services/vt_services.h"
#include "core/support/core_test.h"
#include "core/web/vt_web_image.h"

namespace vt::core {
namespace {

using VTUtility::StopWatcher;
using VTUtility::WebImage;

class Picture : public WebTexture {
 public:
  explicit Picture(std::string bytes) : bytes(std::move(bytes)) {}
  std::string bytes;
};

// Records each request and holds it until Finish. The value of succeed at that moment, not at the
// request, decides the outcome.
class FakeWeb : public IWebImageServices {
 public:
  void Download(const std::vector<std::string>& urls, const std::string& path,
                Callback<void(bool)> done) override {
    ++downloads;
    attempts = static_cast<int>(urls.size());
    // Path and callback are copied, because the caller's arguments may be gone by the time Finish
    // runs this.
    pending.push_back([path, done, this] {
      // The file is written before the callback, so it is in place when success is reported.
      if (succeed) WriteFileAtomic(path, "png bytes");
      done(succeed);
    });
  }
  Ptr<WebTexture> Decode(const std::string& bytes) override { return MakePtr<Picture>(bytes); }
  void Finish() {
    // The list is moved out first, so a callback that starts another download does not change the
    // vector being walked.
    auto work = std::move(pending);
    pending.clear();
    for (auto& step : work) step();
  }
  int downloads = 0;
  int attempts = 0;
  bool succeed = true;
  std::vector<std::function<void()>> pending;
};

class WebImageTest : public testing::CoreTest {
 protected:
  // Members are initialised before this body runs, so web already exists although it is declared
  // further down.
  WebImageTest() {
    VTPath::SetDownloadRootPath(DataFolder().string());
    VTServices::Instance()->Register<IWebImageServices>(web);
  }
  // The download root is static and outlives the fixture, so this test's folder must not stay set.
  ~WebImageTest() override { VTPath::SetDownloadRootPath(""); }
  Ptr<FakeWeb> web = MakePtr<FakeWeb>();
  Ptr<int> owner = MakePtr<int>(0);
};

TEST_F(WebImageTest, RequestsForOneAddressShareOneDownloadAndOneTexture) {
  std::vector<std::pair<int, WebTexture*>> heard;
  WebImage::LoadWebImage("https://cdn.example/a.png",
                         Bind(owner, [&](Ptr<WebTexture> t) { heard.emplace_back(1, t.Get()); }));
  WebImage::LoadWebImage("https://cdn.example/a.png",
                         Bind(owner, [&](Ptr<WebTexture> t) { heard.emplace_back(2, t.Get()); }));
  // The second request came while the first was still pending and joined it.
  EXPECT_EQ(web->downloads, 1);
  // The service gets a list with one entry for each attempt.
  EXPECT_EQ(web->attempts, WebImage::kDefaultRetries);
  web->Finish();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].first, 1);
  // Equal pointers show that the image was decoded once and shared.
  EXPECT_EQ(heard[0].second, heard[1].second);

  // Cached now: answered before the call returns, without a download.
  bool cached = false;
  WebImage::LoadWebImage("https://cdn.example/a.png",
                         Bind(owner, [&](Ptr<WebTexture>) { cached = true; }));
  EXPECT_TRUE(cached);
  EXPECT_EQ(web->downloads, 1);
}

TEST_F(WebImageTest, CacheNamesFollowTheAddressCaseSensitively) {
  EXPECT_NE(WebImage::CachePath("https://x/A.png"), WebImage::CachePath("https://x/a.png"));
  EXPECT_EQ(
      std::filesystem::path(WebImage::CachePath("https://x/a.png")).filename().string().size(),
      40u);
}

TEST_F(WebImageTest, FailedDownloadCallsNobodyAndFreesTheAddress) {
  web->succeed = false;
  bool heard = false;
  WebImage::LoadWebImage("https://cdn.example/b.png",
                         Bind(owner, [&](Ptr<WebTexture>) { heard = true; }));
  web->Finish();
  EXPECT_FALSE(heard);
  // The failed address is no longer pending, so the next request starts a second download and does
  // not wait on the dead one.
  EXPECT_EQ(WebImage::PendingDownloads(), 0);
  web->succeed = true;
  WebImage::LoadWebImage("https://cdn.example/b.png",
                         Bind(owner, [&](Ptr<WebTexture>) { heard = true; }));
  EXPECT_EQ(web->downloads, 2);
  web->Finish();
  EXPECT_TRUE(heard);
}

TEST(StopWatcherTest, OffByDefaultAndLogsElapsedTimeWhenOn) {
  EXPECT_TRUE(StopWatcher::disable);
  StopWatcher::Start("load");
  EXPECT_EQ(StopWatcher::Stop("load", "load"), 0);
  bool ran = false;
  // While disabled, Watch skips the callback itself and not just the log line.
  StopWatcher::Watch([&] { ran = true; }, "load");
  EXPECT_FALSE(ran);

  StopWatcher::disable = false;
  XEngineLogger::Register();
  std::vector<std::string> lines;
  // The sink writes to the local lines by reference, so it is removed before the test ends.
  int sink = AddLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  StopWatcher::Watch([&] { ran = true; }, "load");
  EXPECT_EQ(StopWatcher::Stop("unknown", "x"), 0);
  // Copied now, because the next Watch adds a line of its own. Stopping an unknown key must log
  // nothing, or this would not be the line for "load".
  std::string timed = lines.empty() ? std::string() : lines.back();
  StopWatcher::Watch([] {}, "");
  RemoveLogSink(sink);
  XEngineLogger::Unregister();
  // Global state is restored before the checks, since a failing ASSERT below would leave the test
  // early.
  StopWatcher::disable = true;
  EXPECT_TRUE(ran);
  EXPECT_NE(timed.find("StopWatch [load]->["), std::string::npos) << timed;
  EXPECT_TRUE(timed.ends_with("MS]"));
  // Without a message, the callback's type names the line.
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("StopWatch [vt::core::"), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace vt::core

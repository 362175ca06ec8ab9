/*
 * Drives AppInfoCtrl and MD5InfoCtrl through a real HTTP client against an httplib server on a
 * loopback port. The fixture puts its own addresses and client in place, so a test only picks how
 * the server behaves and then asks. Requests are handled off the test's thread, while their
 * answers reach the callbacks once the test runs queue_ through RunUntil. What both sides touch is
 * therefore atomic or guarded by mutex_.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "app/services/app_client_context.h"
#include "app/services/app_services.h"
#include "app/support/app_test.h"
#include "base/file_io.h"
#include "core/utility/security.h"
#include "engine/main_queue.h"
#include "engine/platform/http_client.h"
#include "protocol/config/server_info.h"
#include "startup/boot/vt_main.h"
#include "startup/sdk/sdk_info.h"
#include "startup/startup_install.h"
#include "startup/update/app_info_ctrl.h"
#include "support/have.h"
#include "support/log_expectations.h"

namespace vt::startup {
namespace {

using vt::testing::Have;

// Hands out the same item on each call, so a test can change an address through item without
// registering the service again.
class FixedUrls final : public app::IServerUrls {
 public:
  Ptr<data::VTURLItem> Current() override { return item; }
  Ptr<data::VTURLItem> item = MakePtr<data::VTURLItem>();
};

Ptr<data::VTURL> Endpoint(const std::string& url) {
  auto endpoint = MakePtr<data::VTURL>();
  endpoint->SetUrl(url);
  return endpoint;
}

class AppInfoCtrlTest : public testing::AppTest {
 protected:
  AppInfoCtrlTest() {
    server_.Get("/appinfo", [this](const httplib::Request& req, httplib::Response& res) {
      ++requests_;
      {
        std::lock_guard lock(mutex_);
        query_ = {req.get_param_value("publisher"), req.get_param_value("package")};
      }
      // The counter is only touched while failing_ is off. With failuresLeft_ at 2 the checks see
      // 2, 1 and 0, so two requests get status 500 and the third is answered; below zero it still
      // means no failure.
      if (failing_ || failuresLeft_-- > 0) {
        res.status = 500;
        return;
      }
      res.set_content(R"({"lastest":"2.2.416","min":"2.2.415","confVer":"5.2"})",
                      "application/json");
    });
    server_.Get("/md5", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("a.txt=900150983cd24fb0d6963f7d28e17f72\r\n\r\nb.txt=x\n", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    urls_->item->SetAppInfo(Endpoint(Url("/appinfo")));
    core::VTServices::Instance()->Register<app::IServerUrls>(urls_);
    AppInfoCtrl::SetHttpClient(client_.get());
  }
  // The order matters: the controller drops its pointer before the client is destroyed, and stop()
  // makes listen_after_bind return, without which join() would not end.
  ~AppInfoCtrlTest() override {
    AppInfoCtrl::SetHttpClient(nullptr);
    client_.reset();
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Declared ahead of client_, whose initializer takes queue_.Poster(): members are built in
  // declaration order and destroyed in reverse, so the queue also outlives the client.
  engine::testing::MainQueue queue_;
  std::unique_ptr<engine::CurlHttpClient> client_ =
      std::make_unique<engine::CurlHttpClient>(queue_.Poster());
  Ptr<FixedUrls> urls_ = MakePtr<FixedUrls>();
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> requests_ = 0;
  std::atomic<bool> failing_ = false;
  // Requests still to fail before the endpoint answers.
  std::atomic<int> failuresLeft_ = 0;
  std::mutex mutex_;
  std::pair<std::string, std::string> query_;
};

TEST_F(AppInfoCtrlTest, CallersWaitingTogetherShareOneRequestAndLaterOnesAreAnsweredAtOnce) {
  std::vector<std::string> answers;
  auto ask = [&](const char* who) {
    AppInfoCtrl::Instance()->OnGetAppInfo(
        Unbound<void(bool, Ptr<data::VTAPPInfo>)>([&, who](bool ok, Ptr<data::VTAPPInfo> info) {
          answers.push_back(std::string(who) + (ok ? " " + info->Lastest().Str() : " failed"));
        }));
  };
  // Both calls are made before the queue runs, so the second finds the first still waiting and
  // joins it.
  ask("first");
  ask("second");
  ASSERT_TRUE(queue_.RunUntil([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers, (std::vector<std::string>{"first 2.2.416", "second 2.2.416"}));
  ask("later");
  // No RunUntil precedes this check: the information already fetched is passed on before
  // OnGetAppInfo returns.
  EXPECT_EQ(answers.back(), "later 2.2.416");
  EXPECT_EQ(requests_, 1);
}

TEST_F(AppInfoCtrlTest, AFailureIsToldToEveryoneAndTheNextCallAsksAgain) {
  failing_ = true;
  std::vector<bool> results;
  auto ask = [&] {
    AppInfoCtrl::Instance()->OnGetAppInfo(
        Unbound<void(bool, Ptr<data::VTAPPInfo>)>([&](bool ok, Ptr<data::VTAPPInfo> info) {
          EXPECT_EQ(ok, info != nullptr);
          results.push_back(ok);
        }));
  };
  ask();
  ASSERT_TRUE(queue_.RunUntil([&] { return results.size() == 1; }));
  failing_ = false;
  ask();
  ASSERT_TRUE(queue_.RunUntil([&] { return results.size() == 2; }));
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  // One request per call: the failed one was not repeated on its own.
  EXPECT_EQ(requests_, 2);
  EXPECT_FALSE(AppInfoCtrl::Instance()->sentReq());
}

TEST_F(AppInfoCtrlTest, TheRequestTakesTheClientsDefaultsSoThatAFailedAttemptIsTriedAgain) {
  const engine::HttpRequest before = startup::VTMain::HttpDefaults();
  engine::HttpRequest defaults;
  // Three retries on top of the first attempt allow four in all. Two fail here and the third
  // succeeds, hence the three requests below.
  defaults.maxRetries = 3;
  defaults.totalTimeout = std::chrono::milliseconds(5000);
  startup::VTMain::SetHttpDefaults(defaults);
  failuresLeft_ = 2;
  std::optional<bool> result;
  AppInfoCtrl::Instance()->OnGetAppInfo(Unbound<void(bool, Ptr<data::VTAPPInfo>)>(
      [&](bool ok, Ptr<data::VTAPPInfo>) { result = ok; }));
  ASSERT_TRUE(queue_.RunUntil([&] { return result.has_value(); }));
  startup::VTMain::SetHttpDefaults(before);
  EXPECT_TRUE(Have(result)) << "two failed attempts of four are no failed check";
  EXPECT_EQ(requests_, 3);
}

TEST_F(AppInfoCtrlTest, TheAddressNamesThePublisherAndPackageThatTheSdkReported) {
  // The client's own context over the start-up's SDK information, as the running client has.
  StartupInstall::Install();
  // Registered after Install() so that these addresses are the ones in force, whatever Install()
  // put in place.
  core::VTServices::Instance()->Register<app::IServerUrls>(urls_);
  app::AppClientContext context;
  app::SetClientContext(&context);
  SDKInfo::Instance()->InitWithNet(R"({"Publisher":2001,"packageName":"com.example.three"})");
  // The marks # and ~ stand for the publisher and the package. The server should see 2001 and
  // com-example-three, so the dots of the package name are sent as dashes.
  urls_->item->SetAppInfo(Endpoint(Url("/appinfo") + "?publisher=#&package=~"));
  bool answered = false;
  AppInfoCtrl::Instance()->OnGetAppInfo(Unbound<void(bool, Ptr<data::VTAPPInfo>)>(
      [&](bool ok, Ptr<data::VTAPPInfo>) { answered = ok; }));
  ASSERT_TRUE(queue_.RunUntil([&] { return answered; }));
  {
    std::lock_guard lock(mutex_);
    EXPECT_EQ(query_.first, "2001");
    EXPECT_EQ(query_.second, "com-example-three");
  }
  // The context is a local of this test, so the pointer to it is cleared before it goes out of
  // scope.
  app::SetClientContext(nullptr);
  StartupInstall::Uninstall();
}

TEST_F(AppInfoCtrlTest, DigestListsAreParsedLenientlyAndCheckedExactly) {
  urls_->item->SetMd5Info(Endpoint(Url("/md5")));
  std::optional<DigestList> got;
  MD5InfoCtrl::Instance()->OnGetMD5(
      Unbound<void(bool, DigestList)>([&](bool ok, const DigestList& list) {
        EXPECT_TRUE(ok);
        got = list;
      }));
  ASSERT_TRUE(queue_.RunUntil([&] { return got.has_value(); }));
  const DigestList& served = Have(got);
  // The served text has a blank line between its two entries and mixes both line endings; only the
  // entries count.
  EXPECT_EQ(served.Count(), 2);
  EXPECT_EQ(served.Get("b.txt"), "x");

  // A line without an equals sign, a path leading upwards, an absolute path and an empty line are
  // dropped without failing the rest.
  DigestList parsed =
      MD5InfoCtrl::ParseDigestList("a=1=2\nno-equals\n../../etc/passwd=00\n/abs=00\na=3\n\n");
  EXPECT_EQ(parsed.Count(), 1) << "only a, replaced by its later line";
  EXPECT_EQ(parsed.Get("a"), "3");

  std::string folder = (DataFolder() / "app").string();
  std::filesystem::create_directories(folder);
  WriteFileAtomic(folder + "/a.txt", "abc");
  std::string digest = core::VTUtility::Security::MD5::Get("abc");
  auto check = [&](const std::string& text) {
    return FirstDigestMismatch(folder, MD5InfoCtrl::ParseDigestList(text));
  };
  // A listed file that is absent from the folder is no mismatch; an empty result means that
  // nothing differed.
  EXPECT_EQ(check("a.txt=" + digest + "\nmissing.txt=00\n"), "");
  std::string upper = digest;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Digests are compared with case counting, so even the right digest in upper case gets its file
  // reported.
  EXPECT_EQ(check("a.txt=" + upper), "a.txt");
}

}  // namespace
}  // namespace vt::startup

/*
 * Runs the update controller end to end: application information, configuration tables, code
 * package, resource bundles and the application package. A loopback server offers files from a map
 * and records the requested names, while a download folder under the test's data folder takes the
 * results. HTTP answers come back through the test's main queue and continuations through engine
 * frames, so a run needs both turned until the preload callback fires or the player's reload count
 * rises. Tests then compare files on disk, request counts and what the player was told or asked.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "app/services/app_services.h"
#include "app/support/app_test.h"
#include "base/file_io.h"
#include "core/singletons/vt_singleton_helper.h"
#include "core/utility/lzma_container.h"
#include "core/utility/patcher.h"
#include "core/utility/security.h"
#include "core/utility/zip_simple.h"
#include "engine/main_queue.h"
#include "engine/platform/http_client.h"
#include "engine/platform/permissions.h"
#include "net/net_mgr.h"
#include "protocol/config/server_info.h"
#include "protocol/config/version_item.h"
#include "protocol/runtime/record_codec.h"
#include "resources/dialogs/dialog_mgr.h"
#include "startup/sdk/vt_permission_ctrl.h"
#include "startup/update/config_archive.h"
#include "startup/update/config_update.h"
#include "startup/update/i_update_questions.h"
#include "startup/update/version_ctrl.h"
#include "startup/update/version_manager.h"
#include "support/log_expectations.h"

namespace vt::startup {
namespace {

namespace fs = std::filesystem;

// Hands out one record that the fixture can edit through `item`, so the controller finds its
// information address without a table.
class FixedUrls final : public app::IServerUrls {
 public:
  Ptr<data::VTURLItem> Current() override { return item; }
  Ptr<data::VTURLItem> item = MakePtr<data::VTURLItem>();
};

// A player who declines a retry at once: AskRetry notes the text and cancels before it returns, so
// no run hangs on a question. Texts and reloads are kept for the tests to compare.
class Player final : public IUpdateQuestions {
 public:
  void AskRetry(const std::string& text, Callback<void()>, Callback<void()> onCancel) override {
    asked.push_back(text);
    onCancel();
  }
  void Tell(const std::string& text) override { told.push_back(text); }
  void ReloadGame() override { ++reloads; }
  std::vector<std::string> asked, told;
  int reloads = 0;
};

// Serialized bytes of a version index without entries. The item list is set even though it is
// empty, because a list record with unset items cannot be serialized.
std::string Index(const char* version) {
  data::VersionItemList list(List<Ptr<data::VersionItem>>::Make());
  list.SetVersion(version);
  return protocol::RecordCodec::Serialize(list);
}

class VersionCtrlTest : public testing::AppTest {
 protected:
  VersionCtrlTest() {
    // The pattern captures the path without its leading slash, so "/src/8462.zip" is looked up as
    // "src/8462.zip".
    server_.Get(R"(/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      // Recorded before the lookup, so requests that end in 404 count too.
      requested_.push_back(req.matches[1]);
      auto found = files_.find(req.matches[1]);
      if (found == files_.end()) {
        res.status = 404;
        return;
      }
      res.set_content(found->second, "application/octet-stream");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    root_ = (DataFolder() / "dl").string();
    app::VTLConst::SetDownloadRootPath(root_);
    fs::create_directories(root_ + "/Configure/thrift");
    // The local tables start at 5.1, one step behind the 5.2 archive served below.
    WriteFileAtomic(root_ + "/" + ConfigUpdate::kIndexEntry, Index("5.1"));
    VersionManager::Install();

    auto endpoint = MakePtr<data::VTURL>();
    endpoint->SetUrl(Url("appinfo"));
    urls_->item->SetAppInfo(endpoint);
    core::VTServices::Instance()->Register<app::IServerUrls>(urls_);
    core::VTServices::Instance()->Register<IUpdateQuestions>(player_);
    VersionCtrl::SetHttpClient(client_.get());

    // The archive carries its own index next to the table; after the install that index is what
    // reports 5.2.
    Serve("5.2.zip", BuildConfigArchive({{"Configure/thrift/T.bytes", "new table"},
                                         {ConfigUpdate::kIndexEntry, Index("5.2")}}));
    fs::create_directories(DataFolder() / "pkg");
    WriteFileAtomic((DataFolder() / "pkg/main.lua").string(), "print('new code')");
    core::VTUtility::ZipSimple::SimpleZip((DataFolder() / "pkg.zip").string(),
                                          {(DataFolder() / "pkg/main.lua").string()});
    // The zip is read back as bytes because tests need its digest for the application information.
    script_ = ReadFile((DataFolder() / "pkg.zip").string());
    Serve("src/8462.zip", script_);
  }
  ~VersionCtrlTest() override {
    // The controller lets go of the client before it is destroyed. The server stops after that,
    // which ends the listening thread and lets join() return.
    VersionCtrl::SetHttpClient(nullptr);
    client_.reset();
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
  }
  void Serve(const std::string& name, const std::string& bytes) {
    std::lock_guard lock(mutex_);
    files_[name] = bytes;
  }
  int Requests(const std::string& name) {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(requested_.begin(), requested_.end(), name));
  }
  // Offers application information with tables at 5.2 and code package 8462. The controller fills
  // {0} with the version, giving 5.2.zip and src/8462.zip; the caller picks the digest, so a test
  // can make it match, differ or be empty.
  void AppInfo(const std::string& scriptHash) {
    std::string body =
        R"({"lastest":"2.2.415","min":"2.2.415","confVer":"5.2","configUrlV2":{"url":")" +
        Url("{0}.zip") + R"("},"scriptVer":"8462","scriptUrl":")" + Url("src/{0}.zip") +
        R"(","scriptHash":")" + scriptHash + R"("})";
    Serve("appinfo", body);
  }
  // Runs an update to the preload hand-over.
  bool Run(bool silent) {
    bool preloaded = false;
    Ptr<VersionCtrl> ctrl = VersionCtrl::Instance();
    ctrl->onPreload = Unbound<void()>([&] { preloaded = true; });
    // Compared as a difference, since a test may run several updates with the same player.
    int reloads = player_->reloads;
    ctrl->OnStart(silent);
    // Answers arrive through the test's queue, continuations through the engine's frames.
    bool done = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done && std::chrono::steady_clock::now() < deadline) {
      Step();
      // Waits in slices of 20 ms so that frames and queued answers take turns; neither alone would
      // carry a run to its end. A reload also ends the wait, because a full bundle install or a
      // declined retry finishes that way.
      done = queue_.RunUntil([&] { return preloaded || player_->reloads > reloads; },
                             std::chrono::milliseconds(20));
    }
    // The callback refers to a local of this function and must not outlive it.
    VersionCtrl::Instance()->onPreload = {};
    return done;
  }

  engine::testing::MainQueue queue_;
  std::unique_ptr<engine::CurlHttpClient> client_ =
      std::make_unique<engine::CurlHttpClient>(queue_.Poster());
  Ptr<FixedUrls> urls_ = MakePtr<FixedUrls>();
  Ptr<Player> player_ = MakePtr<Player>();
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::vector<std::string> requested_;
  std::string root_;
  std::string script_;
};

TEST_F(VersionCtrlTest, ARunInstallsTablesStagesTheCodePackageAndDoesNotFetchItAgain) {
  testing::ExpectLoggedError noBundles("can't get current version");
  AppInfo(core::VTUtility::Security::MD5::Get(script_));
  ASSERT_TRUE(Run(false));
  EXPECT_EQ(VersionManager::Instance()->Version(), "5.2");
  EXPECT_EQ(ReadFile(root_ + "/Configure/thrift/T.bytes"), "new table");
  EXPECT_TRUE(fs::exists(root_ + "/src/8462/main.lua"));
  EXPECT_EQ(player_->told, (std::vector<std::string>{VersionCtrl::kScriptStagedText}));
  // Staging leaves the stored version at 8461 although package 8462 is already on disk.
  EXPECT_EQ(core::VTUtility::Prefs::GetString(VersionCtrl::kAssetSvnVersionKey), "8461");

  // The mid-session run: the information is known, the tables are current, the package staged.
  ASSERT_TRUE(Run(true));
  // The counts cover both runs, so 1 means that the second run fetched nothing again.
  EXPECT_EQ(Requests("appinfo"), 1);
  EXPECT_EQ(Requests("src/8462.zip"), 1);
  EXPECT_EQ(Requests("5.2.zip"), 1);
}

TEST_F(VersionCtrlTest, CodePackagesWithoutADigestOrWithAWrongOneAreNotStaged) {
  testing::ExpectLoggedError logged("");
  for (const char* hash : {"", "00000000000000000000000000000000"}) {
    AppInfo(hash);
    // Forgets the information from the previous pass; if it were still known, the new digest would
    // not be fetched.
    app::VTGameInfo::SetAppInfo(nullptr);
    ASSERT_TRUE(Run(false)) << hash;
    EXPECT_FALSE(fs::exists(root_ + "/src/8462")) << hash;
  }
  // Two passes but one request: the wrong digest is found after the download, while the empty one
  // stops the package before it.
  EXPECT_EQ(Requests("src/8462.zip"), 1) << "no digest: not even fetched";
  EXPECT_TRUE(player_->told.empty());
}

TEST_F(VersionCtrlTest, AnApplicationPackageIsCheckedKeptAndNeverFetchedTwice) {
  std::string package = "application package bytes";
  Serve("app.apk", package);
  // The latest version, 2.2.416, is above the minimum, 2.2.415. Size and digest describe the
  // served package exactly, since both are part of this test's checks.
  Serve("appinfo", R"({"lastest":"2.2.416","min":"2.2.415","appFileSize":")" +
                       std::to_string(package.size()) + R"(","appHash":")" +
                       core::VTUtility::Security::MD5::Get(package) + R"("})");
  std::vector<int> states;
  Ptr<VersionCtrl> ctrl = VersionCtrl::Instance();
  ctrl->onAppUpdate = Unbound<void(int, Ptr<data::VTAPPInfo>)>(
      [&](int state, Ptr<data::VTAPPInfo>) { states.push_back(state); });
  // Started by hand instead of through Run(), which waits for a preload or a reload; the event of
  // interest here is the application update state.
  ctrl->OnStart(false);
  ASSERT_TRUE(queue_.RunUntil([&] { return !states.empty(); }));
  EXPECT_EQ(states, (std::vector<int>{VersionCtrl::AppUpdateNeed}));

  app::VTGameInfo::DownloadAppUrl = Url("app.apk");
  ctrl->OnDownloadApp();
  ASSERT_TRUE(queue_.RunUntil([&] { return !player_->told.empty(); }));
  EXPECT_EQ(player_->told, (std::vector<std::string>{VersionCtrl::kAppStagedText}));
  EXPECT_TRUE(VersionCtrl::IsReadyInstallApplication());

  // The next start finds it on disk.
  core::VTSingletonHelper::Release();
  RegisterTables();
  core::VTServices::Instance()->Register<IUpdateQuestions>(player_);
  VersionCtrl::Instance()->OnDownloadApp();
  // No queue is turned between the call and this check, so the package on disk is recognised
  // within OnDownloadApp itself.
  EXPECT_EQ(player_->told.size(), 2u);
  EXPECT_EQ(Requests("app.apk"), 1);

  // A package of another size is not ready.
  WriteFileAtomic(root_ + "/app/2.2.416.apk", package + "x");
  EXPECT_FALSE(VersionCtrl::IsReadyInstallApplication());
}

TEST_F(VersionCtrlTest, AMidSessionRunRereadsTheTablesButKeepsTheLiveSession) {
  testing::ExpectLoggedError noBundles("can't get current version");
  // Information that is already present spares the run its request, hence the 0 at the end.
  app::VTGameInfo::SetAppInfo(MakePtr<data::VTAPPInfo>());
  net::NetMgr::Instance()->SetSessionId(7);
  // Reading the version first makes the manager load 5.1; the 5.3 after the run then proves a
  // reread of the index.
  EXPECT_EQ(VersionManager::Instance()->Version(), "5.1");
  WriteFileAtomic(root_ + "/" + ConfigUpdate::kIndexEntry, Index("5.3"));
  ASSERT_TRUE(Run(true));
  EXPECT_EQ(VersionManager::Instance()->Version(), "5.3");
  // The reread must not reset the network manager: a lost session id would cut off a player in
  // mid-session.
  EXPECT_EQ(net::NetMgr::Instance()->SessionId(), 7);
  EXPECT_EQ(Requests("appinfo"), 0);
}

// A phone whose player has not granted the runtime permissions.
class RefusingPermissions final : public engine::RuntimePermissions {
 public:
  engine::PlatformResult CheckAll(const std::vector<std::string>&) override {
    return granted ? engine::PlatformResult::Done : engine::PlatformResult::Failed;
  }
  void Request(const std::vector<std::string>&,
               Callback<void(engine::PlatformResult)> answered) override {
    // Answers at once with a refusal, and `granted` stays false, so a later check fails as well.
    if (answered) answered(engine::PlatformResult::Failed);
  }
  bool granted = false;
};

TEST_F(VersionCtrlTest, AMissingPermissionIsAskedForOnceAndTheRunGoesOn) {
  testing::ExpectLoggedError noBundles("can't get current version");
  RefusingPermissions permissions;
  VTPermissionCtrl::SetPlatform(&permissions);
  // Names no table, code or bundle version, which leaves the permission as the one thing under
  // test.
  Serve("appinfo", R"({"lastest":"2.2.415"})");
  // The SDK is asked once; 2 s later the check finds the permission still refused and the run
  // goes on without it.
  ASSERT_TRUE(Run(false)) << "the run goes on after the one question";
  // The platform object is local to this test, so the pointer is withdrawn before it goes out of
  // scope.
  VTPermissionCtrl::SetPlatform(nullptr);
}

// Adds installed bundles at version 1.0 and a full archive for 1.1. The hero file has different
// contents in the old, full and patched forms, so reading it back tells which path the update
// took.
class BundleUpdateTest : public VersionCtrlTest {
 protected:
  BundleUpdateTest() {
    fs::create_directories(root_ + "/abs");
    WriteFileAtomic(root_ + "/abs/abVer.txt", "1.0");
    WriteFileAtomic(root_ + "/abs/hero", "old hero");
    // The stored code package version is current, so the downloaded bundles stay.
    core::VTUtility::Prefs::SetString(VersionCtrl::kAssetSvnVersionKey, "8461");
    fs::create_directories(DataFolder() / "full");
    WriteFileAtomic((DataFolder() / "full/abVer.txt").string(), "1.1");
    WriteFileAtomic((DataFolder() / "full/hero").string(), "full hero");
    core::VTUtility::ZipSimple::SimpleZip(
        (DataFolder() / "full.zip").string(),
        {(DataFolder() / "full/abVer.txt").string(), (DataFolder() / "full/hero").string()});
    full_ = ReadFile((DataFolder() / "full.zip").string());
    Serve("abs_1.1.zip", full_);
  }
  // The digest table is JSON text inside a JSON string, hence the escaped quotes. Once unwrapped
  // it maps a version to the digest of its full archive, with "1.1" as its single key.
  void BundleInfo(const std::string& fullDigest) {
    Serve("appinfo", R"({"lastest":"2.2.415","resVer":"1.1","resUrl":")" + Url("abs_{0}.zip") +
                         R"(","resHash":"{\"1.1\":\")" + fullDigest + R"(\"}"})");
  }
  std::string full_;
};

TEST_F(BundleUpdateTest, AnIncrementalArchiveUpdatesTheBundlesInPlace) {
  // The name holds both versions, from 1.0 to 1.1. The hero entry is a patch against "old hero"
  // and relies on exactly those local bytes; the version file is flagged false and carries its
  // whole new text.
  Serve("abs_1.0@1.1.zip",
        core::VTUtility::LZMA::BuildUpdateContainer(
            {{"hero", true, core::VTUtility::Patcher::CreateBytes("old hero", "patched hero")},
             {"abVer.txt", false, "1.1"}}));
  BundleInfo(core::VTUtility::Security::MD5::Get(full_));
  ASSERT_TRUE(Run(false));
  EXPECT_EQ(ReadFile(root_ + "/abs/hero"), "patched hero");
  EXPECT_EQ(ReadFile(root_ + "/abs/abVer.txt"), "1.1");
  EXPECT_EQ(Requests("abs_1.1.zip"), 0);
  // Updating in place goes straight on to the preload, without the restart that a full install
  // needs.
  EXPECT_EQ(player_->reloads, 0);
}

TEST_F(BundleUpdateTest, AnUnpackedArchiveLeavesBakHalfAMinuteLater) {
  BundleInfo(core::VTUtility::Security::MD5::Get(full_));
  ASSERT_TRUE(Run(false));
  const std::string archive = root_ + "/Bak/abs_1.1.zip";
  EXPECT_TRUE(fs::exists(archive));
  StepFrames(116, 0.25);  // 29 s
  EXPECT_TRUE(fs::exists(archive));
  // Another 8 frames of 0.25 s bring the total to 31 s, just past the half minute.
  StepFrames(8, 0.25);
  EXPECT_FALSE(fs::exists(archive));
}

TEST_F(VersionCtrlTest, TheInstalledFileCheckPreloadsOrTellsThePlayer) {
  // The application's folder holds the built-in folder.
  WriteFileAtomic((DataFolder() / "main.bin").string(), "installed");
  const std::string digest = core::VTUtility::Security::MD5::Get("installed");
  struct Case {
    std::string name, digest;
    bool preloads;
  };
  // A matching digest and a missing file both let the preload go on; a file that is present with
  // another digest stops it and queues a dialog.
  const Case cases[] = {
      {"main.bin", digest, true},
      {"missing.bin", "00", true},
      {"main.bin", "00000000000000000000000000000000", false},
  };
  for (const Case& c : cases) {
    // A fresh controller, whose preload has not run yet.
    if (VersionCtrl::HasInstance()) core::VTSingletonHelper::Release(VersionCtrl::Instance());
    Ptr<VersionCtrl> ctrl = VersionCtrl::Instance();
    bool preloaded = false;
    ctrl->onPreload = Unbound<void()>([&] { preloaded = true; });
    auto list = Map<std::string, std::string>::Make();
    list.Set(c.name, c.digest);
    ctrl->checkMd5(list);
    StepFrames(3);
    EXPECT_EQ(preloaded, c.preloads) << c.name;
    EXPECT_EQ(resources::DialogMgr::Instance()->HasNextDialog(), !c.preloads) << c.name;
    // Empties the dialog queue, so that a dialog from one case cannot be counted in the next.
    resources::DialogMgr::Instance()->OnSingletonReset();
    // The callback holds a reference to this pass's `preloaded`.
    ctrl->onPreload = {};
  }
}

TEST_F(BundleUpdateTest, WithoutAnIncrementalArchiveTheCheckedFullOneIsInstalled) {
  // No incremental archive is served here, so asking for one gives 404 and the update turns to the
  // full archive, whose digest matches.
  BundleInfo(core::VTUtility::Security::MD5::Get(full_));
  ASSERT_TRUE(Run(false));
  EXPECT_EQ(ReadFile(root_ + "/abs/hero"), "full hero");
  EXPECT_EQ(ReadFile(root_ + "/abs/abVer.txt"), "1.1");
  // This reload is also what ends Run(); the full install restarts the client.
  EXPECT_EQ(player_->reloads, 1);
  EXPECT_TRUE(player_->asked.empty());
}

TEST_F(BundleUpdateTest, AFullArchiveWithAnotherDigestIsNotUnpacked) {
  BundleInfo("00000000000000000000000000000000");
  ASSERT_TRUE(Run(false));
  EXPECT_EQ(player_->asked, (std::vector<std::string>{"下载的资源异常，是否重新下载?"}));
  // The digest is checked before unpacking, so the installed bundle keeps its old contents.
  EXPECT_EQ(ReadFile(root_ + "/abs/hero"), "old hero");
  EXPECT_EQ(player_->reloads, 1) << "declining restarts the client";
}

}  // namespace
}  // namespace vt::startup

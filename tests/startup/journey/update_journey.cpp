/*
 * Plays configuration and bundle updates from the first start to the page that shows their effect.
 * A test writes or serves the archives, describes them in the /appinfo answer and runs the update;
 * then it compares a label on the page, the number of requests for each archive and, in some
 * tests, the files left on disk. Archives and answer must be in place before the start, because
 * the check runs on the way to the login screen. Each new archive carries a text of its own, so
 * the label proves which one was installed.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "core/utility/lzma_container.h"
#include "core/utility/patcher.h"
#include "core/utility/security.h"
#include "core/utility/zip_simple.h"
#include "engine/platform/system_services.h"
#include "startup/boot/vt_main.h"
#include "startup/screens/login_component.h"
#include "startup/sdk/android_plugin_handler.h"
#include "support/journey.h"
#include "support/log_expectations.h"
#include "update_files.h"

// The updates a start may bring, each played from the first start to the screen where what it
// changed shows: a configuration patch against the archive of the installed tables, the full
// archive when the patch is bad, and a full and an incremental bundle update. The peer's HTTP
// endpoints serve files made here with the client's own archive writers and patcher.
namespace vt::startup {
namespace {

namespace fs = std::filesystem;
using vt::testing::StartupRoad;
using namespace journey_files;

class UpdateJourney : public ::testing::Test {
 protected:
  UpdateJourney()
      : journey_({.loginScenario = "first_start_login.json", .gameScenario = "sign_in_game.json"}) {
  }

  // Takes the inner JSON fields without braces: "confVer":"1.1" becomes
  // {"lastest":"2.2.415","confVer":"1.1"}.
  void ServeAppInfo(const std::string& fields) {
    journey_.Serve("/appinfo", "{\"lastest\":\"2.2.415\"," + fields + "}", 200, "application/json");
  }
  std::string Url(const std::string& file) { return journey_.HttpBase() + "/" + file; }
  fs::path Bak(const std::string& file) { return journey_.ClientRoot() / "Bak" / file; }

  // Starts, accepts the agreement and waits for the login screen after the update.
  void StartAndUpdate() {
    journey_.Start();
    road_.AcceptAgreement();
    road_.PassUpdateCheck(60.0);
  }
  // What the account page's enter label shows once a new account name is typed.
  std::string SignInLabel() {
    // The label comes from the constant dictionary's sign-in entry, which ConfigArchive sets, so
    // it tells which configuration is in use. EXPECT_TRUE is used because the function returns a
    // value.
    EXPECT_TRUE(road_.WaitForPage<FastGameScript>());
    journey_.TapIn(road_.PagePart(), StartupRoad::kMyAccountButton);
    EXPECT_TRUE(road_.WaitForPage<StartGameScript>());
    journey_.TypeIn(road_.PagePart(), StartGameScript::UserNameInput, "caocao");
    return journey_.TextIn(road_.PagePart(), StartGameScript::EnterLabel);
  }

  vt::testing::Journey journey_;
  StartupRoad road_{journey_};
};

TEST_F(UpdateJourney, AConfigurationPatchChangesTheTexts) {
  const std::string installed = ConfigArchive("1.0", "Sign in");
  const std::string next = ConfigArchive("1.1", "Sign in anew");
  // The archive of the installed tables, kept from the update that installed them.
  WriteFile(Bak("conf_1.0.zip"), installed);
  journey_.Serve("/conf_1.0@1.1.zip", core::VTUtility::Patcher::CreateBytes(installed, next));
  ServeAppInfo(R"("confVer":"1.1","confUrl":")" + Url("conf_{0}.zip") + "\"");
  StartAndUpdate();

  EXPECT_EQ(SignInLabel(), "Sign in anew");
  EXPECT_EQ(journey_.HttpRequests("/conf_1.0@1.1.zip"), 1);
  EXPECT_EQ(journey_.HttpRequests("/conf_1.1.zip"), 0) << "a sound patch needs no full archive";
  // Compared byte for byte, since a later patch is made against exactly these bytes; the old
  // archive and the used patch are gone afterwards.
  EXPECT_EQ(ReadFile(Bak("conf_1.1.zip")), next) << "the new archive is the next patch's base";
  EXPECT_FALSE(fs::exists(Bak("conf_1.0.zip")));
  EXPECT_FALSE(fs::exists(Bak("conf_1.0@1.1.zip")));
}

TEST_F(UpdateJourney, ABadPatchFallsBackToTheFullArchive) {
  WriteFile(Bak("conf_1.0.zip"), ConfigArchive("1.0", "Sign in"));
  // Begins with a bsdiff signature but holds no usable patch, so the client fetches it and then
  // has to turn to the full archive.
  journey_.Serve("/conf_1.0@1.1.zip", "BSDIFF40 but nothing after");
  journey_.Serve("/conf_1.1.zip", ConfigArchive("1.1", "Sign in, full"));
  ServeAppInfo(R"("confVer":"1.1","confUrl":")" + Url("conf_{0}.zip") + "\"");
  StartAndUpdate();

  EXPECT_EQ(SignInLabel(), "Sign in, full");
  EXPECT_EQ(journey_.HttpRequests("/conf_1.0@1.1.zip"), 1);
  // One request for each archive: the bad patch is not fetched again before the fallback.
  EXPECT_EQ(journey_.HttpRequests("/conf_1.1.zip"), 1);
}

TEST_F(UpdateJourney, AnIncrementalBundleUpdatePatchesTheStartPage) {
  const std::string builtIn = BuiltInBundle(kStartPageBundle);
  // An entry marked true holds a patch against the built-in bundle; one marked false holds the
  // whole file, here the version text.
  journey_.Serve(
      "/abs_1.0.0@1.0.1.zip",
      core::VTUtility::LZMA::BuildUpdateContainer(
          {{kStartPageBundle, true,
            core::VTUtility::Patcher::CreateBytes(builtIn, StartPageBundleSaying("Play now"))},
           {"abVer.txt", false, "1.0.1"}}));
  ServeAppInfo(R"("resVer":"1.0.1","resUrl":")" + Url("abs_{0}.zip") + "\"");
  StartAndUpdate();

  ASSERT_TRUE(road_.WaitForPage<FastGameScript>());
  EXPECT_EQ(journey_.TextIn(road_.PagePart(), StartupRoad::kFastStartButton), "Play now");
  EXPECT_EQ(journey_.HttpRequests("/abs_1.0.1.zip"), 0) << "no full archive was needed";
  EXPECT_EQ(ReadFile(journey_.ClientRoot() / "abs" / "abVer.txt"), "1.0.1");
}

TEST_F(UpdateJourney, AFullBundleUpdateRestartsIntoTheNewStartPage) {
  // SimpleZip takes file paths, so the two files are first written to a staging folder.
  const fs::path staging = journey_.DataDir() / "full";
  WriteFile(staging / "abVer.txt", "1.0.1");
  WriteFile(staging / kStartPageBundle, StartPageBundleSaying("Begin"));
  const fs::path zip = journey_.DataDir() / "abs_1.0.1.zip";
  core::VTUtility::ZipSimple::SimpleZip(
      zip.string(), {(staging / "abVer.txt").string(), (staging / kStartPageBundle).string()});
  // The finished archive is read back once and used for both the answer and the hash, so the two
  // always agree.
  const std::string full = ReadFile(zip);
  journey_.Serve("/abs_1.0.1.zip", full);
  // resHash is a JSON object inside a JSON string, which is why its quotes are escaped:
  // {"1.0.1":"<MD5 of the archive>"} gives the hash for each version.
  ServeAppInfo(R"("resVer":"1.0.1","resUrl":")" + Url("abs_{0}.zip") +
               R"(","resHash":"{\"1.0.1\":\")" + core::VTUtility::Security::MD5::Get(full) +
               R"(\"}")");
  // The counter is static and may already count the starts of earlier tests, so only the
  // difference is checked: one for the first start and one for the restart.
  const int startsBefore = startup::VTMain::StartsCompleted();
  StartAndUpdate();
  EXPECT_EQ(startup::VTMain::StartsCompleted() - startsBefore, 2)
      << "the client restarted in place";

  ASSERT_TRUE(road_.WaitForPage<FastGameScript>());
  EXPECT_EQ(journey_.TextIn(road_.PagePart(), StartupRoad::kFastStartButton), "Begin");
  // No patch is served in this test, so the request for it can't succeed and the full archive
  // follows. The number of attempts is left open.
  EXPECT_GE(journey_.HttpRequests("/abs_1.0.0@1.0.1.zip"), 1) << "the patch is tried first";
  EXPECT_EQ(ReadFile(journey_.ClientRoot() / "abs" / "abVer.txt"), "1.0.1");
}

// A phone on its carrier's data network.
class CarrierNetwork final : public engine::SystemServices {
 public:
  int AvailableMemoryMegabytes() override { return -1; }
  // Being off Wi-Fi is what makes the client ask before it downloads the bundles.
  bool IsOnWifi() override { return false; }
  engine::PlatformResult InstallApplicationPackage(const std::filesystem::path&) override {
    return engine::PlatformResult::Unavailable;
  }
  engine::PlatformResult LaunchApplication(std::string_view) override {
    return engine::PlatformResult::Unavailable;
  }
  engine::PlatformResult UseCodePackage(const std::filesystem::path&) override {
    return engine::PlatformResult::Unavailable;
  }
  engine::PlatformResult RestartProcess() override { return engine::PlatformResult::Unavailable; }
};

class MobileDataJourney : public UpdateJourney {
 protected:
  static constexpr const char* kQuestion = "Download 2 MB of new resources over mobile data?";
  static constexpr int kConfirm = 10;
  static constexpr int kCancel = 11;

  // Starts with a bundle update that asks first, on the carrier's network.
  void StartOnMobileData() {
    const std::string builtIn = BuiltInBundle(kStartPageBundle);
    journey_.Serve(
        "/abs_1.0.0@1.0.1.zip",
        core::VTUtility::LZMA::BuildUpdateContainer(
            {{kStartPageBundle, true,
              core::VTUtility::Patcher::CreateBytes(builtIn, StartPageBundleSaying("Play now"))},
             {"abVer.txt", false, "1.0.1"}}));
    // updateResMsg carries the question, and the dialog must show it word for word.
    ServeAppInfo(R"("resVer":"1.0.1","resUrl":")" + Url("abs_{0}.zip") + R"(","updateResMsg":")" +
                 kQuestion + "\"");
    journey_.Start();
    // Set before the agreement is accepted, because the update question comes only after that.
    AndroidPluginHandler::SetPlatform(&carrier_);
    road_.AcceptAgreement();
    ASSERT_TRUE(journey_.WaitUntilScreen(StartupRoad::kDialogHostScene, 30.0));
    EXPECT_EQ(journey_.TextOf(StartupRoad::kDialogText), kQuestion);
  }
  // The handler was given the address of carrier_. A destructor's body runs before the members are
  // destroyed, so the pointer is cleared while the object still exists.
  ~MobileDataJourney() override { AndroidPluginHandler::SetPlatform(nullptr); }

  CarrierNetwork carrier_;
};

TEST_F(MobileDataJourney, AYesDownloadsTheBundles) {
  StartOnMobileData();
  journey_.Tap(kConfirm);
  road_.PassUpdateCheck();
  ASSERT_TRUE(road_.WaitForPage<FastGameScript>());
  EXPECT_EQ(journey_.TextIn(road_.PagePart(), StartupRoad::kFastStartButton), "Play now");
}

TEST_F(MobileDataJourney, ANoSkipsTheBundlesAndGoesOn) {
  StartOnMobileData();
  journey_.Tap(kCancel);
  road_.PassUpdateCheck();
  ASSERT_TRUE(road_.WaitForPage<FastGameScript>());
  // The built-in text shows that the start page was left unpatched.
  EXPECT_EQ(journey_.TextIn(road_.PagePart(), StartupRoad::kFastStartButton), "Fast start");
  EXPECT_EQ(journey_.HttpRequests("/abs_1.0.0@1.0.1.zip"), 0) << "nothing was downloaded";
}

}  // namespace
}  // namespace vt::startup

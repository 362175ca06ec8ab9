/*
 * Plays five setbacks of the start-up road and checks both the message the player gets and the way
 * on from it. The tests share one fixture, whose journey runs the client against scripted servers
 * and whose road finds the login pages. A test breaks something through the journey, reads the
 * dialog, taps an answer and follows the road to a later page or into the game. What is broken
 * before Start meets the first update check, and what is mended is mended before the tap that
 * tries again.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "app/config/vt_user_info.h"
#include "net/net_setting.h"
#include "peer/peer_server.h"
#include "protocol/session/login.h"
#include "startup/screens/login_component.h"
#include "startup/update/version_manager.h"
#include "support/journey.h"
#include "support/log_expectations.h"
#include "update_files.h"

// What can go wrong on the way in, each played as the player meets it: the update servers are
// down, the configuration archive is corrupt, the password is wrong, the server is closed, the
// connection drops in the game. Each time the player is told and has a way on.
namespace vt::startup {
namespace {

using vt::testing::StartupRoad;

constexpr int kDialogConfirm = 10;
constexpr int kDialogCancel = 11;
// The same id as kDialogConfirm: button 10 answers a question and also closes a plain message.
constexpr int kMessageClose = 10;
constexpr int kServerListPick = 121;
constexpr int kReloginButton = 204;

class StartSetbacksJourney : public ::testing::Test {
 protected:
  explicit StartSetbacksJourney(std::string login = "start_setbacks_login.json")
      : journey_({.loginScenario = std::move(login), .gameScenario = "sign_in_game.json"}) {}

  // Waits for the dialog host with a text and gives the text.
  std::string DialogText() {
    // ASSERT_TRUE can't be used in a function that returns a value, so a missing dialog is
    // recorded as a failure and the text is read all the same.
    EXPECT_TRUE(journey_.WaitUntilScreen(StartupRoad::kDialogHostScene, 30.0))
        << "no message; top screen " << journey_.TopSceneId();
    return journey_.TextOf(StartupRoad::kDialogText);
  }
  // Needed between a tap and the next DialogText(): a dialog still on top would satisfy that wait
  // at once and give the old text.
  void WaitForDialogToClose() {
    EXPECT_TRUE(
        journey_.WaitUntil([&] { return journey_.TopSceneId() != StartupRoad::kDialogHostScene; }));
  }

  vt::testing::Journey journey_;
  StartupRoad road_{journey_};
};

TEST_F(StartSetbacksJourney, HttpDownAsksAndLetsThePlayerGoOnWithoutTheUpdate) {
  journey_.SetHttpDown(true);
  journey_.Start();
  road_.AcceptAgreement();
  EXPECT_EQ(DialogText(), "The update check failed. Check the network and go on.");
  // Counted before the tap, so that only a new request ends the wait below: with one request
  // counted here, the wait needs a second.
  const int asked = journey_.HttpRequests("/appinfo");
  journey_.Tap(kDialogConfirm);
  // Still down: the check is made again and the question comes back.
  ASSERT_TRUE(journey_.WaitUntil([&] { return journey_.HttpRequests("/appinfo") > asked; }));
  // The first question has to close before the second is read, or the same dialog would be taken
  // for both.
  WaitForDialogToClose();
  EXPECT_FALSE(DialogText().empty());
  // Cancel is the way on without the update; HTTP stays down for the rest of the test.
  journey_.Tap(kDialogCancel);
  road_.PassUpdateCheck();
  ASSERT_TRUE(road_.WaitForPage<FastGameScript>());
  journey_.TapIn(road_.PagePart(), StartupRoad::kFastStartButton);
  EXPECT_TRUE(journey_.WaitForRequest(journey_.LoginPeer(), StartupRoad::kLoginRequest))
      << "the player signs in without the update";
  // The server's answer leads to the server page: waited for, so that it never comes after the end.
  EXPECT_TRUE(road_.WaitForPage<ServerScript>()) << "the server answers the sign-in";
}

TEST_F(StartSetbacksJourney, ACorruptArchiveAsksAgainAndARetryInstallsTheMendedOne) {
  journey_.Serve("/conf_1.1.zip", "this is no configuration archive");
  // The client puts the version in place of {0}, so with confVer 1.1 it asks for /conf_1.1.zip,
  // the path served above.
  journey_.Serve("/appinfo",
                 R"({"lastest":"2.2.415","confVer":"1.1","confUrl":")" + journey_.HttpBase() +
                     R"(/conf_{0}.zip"})",
                 200, "application/json");
  journey_.Start();
  road_.AcceptAgreement();
  // The question says that the downloaded resource is faulty and asks whether to download it
  // again.
  EXPECT_EQ(DialogText(), "下载的资源异常，是否重新下载?");
  // The server mends its archive; the player retries.
  journey_.Serve("/conf_1.1.zip", journey_files::ConfigArchive("1.1", "Sign in"));
  journey_.Tap(kDialogConfirm);
  road_.PassUpdateCheck(30.0);
  // One request fetched the corrupt archive and one the mended archive; a third would be a
  // download that the player did not ask for.
  EXPECT_EQ(journey_.HttpRequests("/conf_1.1.zip"), 2);
  EXPECT_EQ(VersionManager::Instance()->Version().Str(), "1.1")
      << "the mended tables are installed";
}

TEST_F(StartSetbacksJourney, AWrongPasswordIsToldAndTheRightOneSignsIn) {
  journey_.Start();
  road_.AcceptAgreement();
  road_.PassUpdateCheck();
  ASSERT_TRUE(road_.WaitForPage<FastGameScript>());
  journey_.TapIn(road_.PagePart(), StartupRoad::kMyAccountButton);
  ASSERT_TRUE(road_.WaitForPage<StartGameScript>());
  journey_.TypeIn(road_.PagePart(), StartGameScript::UserNameInput, "caocao");
  journey_.TypeIn(road_.PagePart(), StartGameScript::PasswordInput, "wrong");
  journey_.TapIn(road_.PagePart(), StartupRoad::kAccountEnterButton);

  EXPECT_EQ(DialogText(), "Wrong user name or password.");
  journey_.Tap(kMessageClose);
  WaitForDialogToClose();
  ASSERT_TRUE(road_.WaitForPage<StartGameScript>()) << "the account page stays";
  EXPECT_TRUE(app::VTUserInfo::UserName().empty()) << "a refused account is not remembered";
  // Only the password is cleared and typed again. The user name stays in its field from the first
  // try, and the check after the sign-in relies on that.
  journey_.ClearIn(road_.PagePart(), StartGameScript::PasswordInput);
  journey_.TypeIn(road_.PagePart(), StartGameScript::PasswordInput, "red-hare");
  journey_.TapIn(road_.PagePart(), StartupRoad::kAccountEnterButton);
  ASSERT_TRUE(road_.WaitForPage<ServerScript>());
  EXPECT_EQ(app::VTUserInfo::UserName(), "caocao");
  road_.EnterGame();
}

TEST_F(StartSetbacksJourney, AClosedServerIsToldAndAnotherFromTheListIsEntered) {
  journey_.Start();
  road_.AcceptAgreement();
  road_.PassUpdateCheck();
  ASSERT_TRUE(road_.WaitForPage<FastGameScript>());
  journey_.TapIn(road_.PagePart(), StartupRoad::kFastStartButton);
  ASSERT_TRUE(road_.WaitForPage<ServerScript>());
  // The server page offers Chengdu, the closed server in this scenario; waiting for its name makes
  // sure the tap meets a filled page.
  ASSERT_TRUE(journey_.WaitUntil([&] {
    return journey_.TextIn(road_.PagePart(), ServerScript::ServerNameLabel) == "Chengdu";
  }));
  journey_.TapIn(road_.PagePart(), StartupRoad::kEnterServerButton);
  EXPECT_EQ(DialogText(), "Choose an open server to enter.");
  journey_.Tap(kMessageClose);
  WaitForDialogToClose();
  // The count stays at zero because the client itself turns the player away, before any server
  // request goes out.
  EXPECT_EQ(journey_.RequestCount(journey_.LoginPeer(), StartupRoad::kServerRequest), 0)
      << "nothing is sent for a closed server";

  // The way on: the server list, an open server, enter.
  journey_.TapIn(road_.PagePart(), StartupRoad::kServerListButton);
  Ref<ServerListViewer> list = road_.WaitForPage<ServerListViewer>();
  ASSERT_TRUE(list);
  Ref<ServerListItem> luoyang;
  // The list is polled until it holds a shown row for Luoyang. A row may be null, have no response
  // yet or be hidden, so each of these is checked before the row is taken.
  ASSERT_TRUE(journey_.WaitUntil([&] {
    for (const Ref<ServerListItem>& item : list->items) {
      if (item && item->response && item->response->Server_name().Str() == "Luoyang" &&
          item->Object().ActiveInHierarchy()) {
        luoyang = item;
      }
    }
    return bool(luoyang);
  })) << "the list shows the open server";
  // Tapping the row only selects the server; the pick button then enters it, and the request
  // arrives at the game server.
  journey_.TapPart(Ref<engine::SceneObject>(&luoyang->Object()));
  journey_.TapIn(road_.PagePart(), kServerListPick);
  ASSERT_TRUE(journey_.WaitForRequest(journey_.GamePeer(), StartupRoad::kEnterGameRequest, 30.0));
  EXPECT_TRUE(journey_.WaitUntilScreen(StartupRoad::kWorldMapScene, 30.0));
}

TEST_F(StartSetbacksJourney, ADroppedConnectionOffersToLogInAgain) {
  journey_.Start();
  road_.AcceptAgreement();
  road_.PassUpdateCheck();
  ASSERT_TRUE(road_.WaitForPage<FastGameScript>());
  // Signs in with an account instead of a fast start, because after the drop the test expects this
  // same account to be signed in without typing.
  journey_.TapIn(road_.PagePart(), StartupRoad::kMyAccountButton);
  ASSERT_TRUE(road_.WaitForPage<StartGameScript>());
  journey_.TypeIn(road_.PagePart(), StartGameScript::UserNameInput, "caocao");
  journey_.TypeIn(road_.PagePart(), StartGameScript::PasswordInput, "red-hare");
  journey_.TapIn(road_.PagePart(), StartupRoad::kAccountEnterButton);
  road_.EnterGame();

  // The game server goes away; the client's attempts to reconnect (made quick here) run out.
  struct QuickReconnects {
    // exchange() stores the short delay and returns the old one. The destructor puts the old
    // values back even when an ASSERT_TRUE leaves the test early; the settings are static, so the
    // short delays would otherwise carry over into later tests.
    int base = net::NetSetting::delay_reconnect_base.exchange(100);
    int addition = net::NetSetting::delay_reconnect_addition.exchange(50);
    ~QuickReconnects() {
      net::NetSetting::delay_reconnect_base = base;
      net::NetSetting::delay_reconnect_addition = addition;
    }
  } quick;
  // Comes after the delays are shortened, so that the reconnect attempts start with the short
  // ones.
  journey_.GamePeer().SetReachable(false);
  Ref<engine::SceneObject> prompt;
  ASSERT_TRUE(
      journey_.WaitUntil([&] { return bool(prompt = journey_.FindShown(kReloginButton)); }, 60.0))
      << "the player is told the connection was lost";
  // The server is back before the tap, so that the way through the login screen can lead into the
  // game again.
  journey_.GamePeer().SetReachable(true);
  journey_.TapPart(prompt);
  // Back on the login screen, the account signs in by itself.
  road_.PassUpdateCheck();
  // The server page is awaited directly, with no start page or account page tapped on the way.
  ASSERT_TRUE(road_.WaitForPage<ServerScript>());
  EXPECT_TRUE(journey_.WaitUntil([&] {
    return journey_.TextIn(road_.PagePart(), ServerScript::ServerNameLabel) == "Luoyang";
  })) << "signed in again, the server to enter is shown";
  road_.EnterGame();
}

}  // namespace
}  // namespace vt::startup

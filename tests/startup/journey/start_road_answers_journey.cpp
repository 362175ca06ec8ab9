/*
 * Plays three start-up cases against scripted login and game servers: a notice that opens before
 * the login screen, a login request left without an answer, and a login server that refuses
 * connections. The journey taps and waits, the StartupRoad finds the login pages, and the overlay
 * helpers read the shared UILoadLevel instance to tell which wait sign or prompt is up. Long waits
 * run with longer frames, and the normal frame time is set back before the next tap.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/config/vt_game_info.h"
#include "engine/time/clock.h"
#include "net/net_mgr.h"
#include "net/socket_client.h"
#include "peer/peer_server.h"
#include "resources/loading/ui_load_level.h"
#include "startup/screens/in_app_web_scene.h"
#include "startup/screens/login_component.h"
#include "support/journey.h"
#include "support/log_expectations.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/text/ui_label.h"

// What the player sees of each request of the start-up road: the server's answer, the network
// wait while it is on its way and a message when it never comes, and a login server that refuses
// every connection named as the one that could not be reached.
namespace vt::startup {
namespace {

using resources::UILoadLevel;
using vt::testing::StartupRoad;

constexpr int kWebCloseButton = 41;
constexpr int kBackToLoginButton = 207;
constexpr int kMessageClose = 10;
constexpr double kSlowFrameSeconds = 0.1;

Ref<UILoadLevel> Overlay() {
  return UILoadLevel::Instance();
}

// An overlay that does not exist yet, has no reference data or lacks the element counts as not
// showing, so this can be polled from the first frame on. ActiveInHierarchy also makes an element
// under a hidden parent count as hidden.
bool OverlayShows(int element) {
  Ref<UILoadLevel> overlay = Overlay();
  if (!overlay || !overlay->RefData() || !overlay->RefData()->Exist(element)) return false;
  Ref<engine::SceneObject> object = overlay->RefData()->GetEngineElementSceneObject(element);
  return object && object->ActiveInHierarchy();
}

class StartRoadAnswersJourney : public ::testing::Test {
 protected:
  explicit StartRoadAnswersJourney(std::string login = "first_start_login.json")
      : journey_({.loginScenario = std::move(login), .gameScenario = "sign_in_game.json"}) {}

  // Returns void because ASSERT_TRUE needs that; a failure there leaves this helper, not the test
  // that called it.
  void ToStartPage() {
    journey_.Start();
    road_.AcceptAgreement();
    road_.PassUpdateCheck();
    ASSERT_TRUE(road_.WaitForPage<FastGameScript>());
  }

  vt::testing::Journey journey_;
  // Declared after journey_, which it is built from: members are initialised in the order of their
  // declaration.
  StartupRoad road_{journey_};
};

TEST(StartRoadNoticeJourney, TheNoticeThatTheServerHasOpensFirstAndThenTheRoadGoesOn) {
  vt::testing::Journey journey(
      {.loginScenario = "run_login.json", .gameScenario = "sign_in_game.json"});
  StartupRoad road(journey);
  journey.Start();
  road.AcceptAgreement();
  ASSERT_TRUE(journey.WaitUntilScreen(app::VTGameInfo::kDefaultAnnouncementPrefabId, 30.0))
      << "top screen " << journey.TopSceneId();
  // The text is polled, since the scene being on top does not yet say that its page text has
  // arrived.
  ASSERT_TRUE(journey.WaitUntil([&] {
    return journey.TextOf(InAppWebScene::PageText).find("The gates of Luoyang stand open") !=
           std::string::npos;
  })) << journey.TextOf(InAppWebScene::PageText);
  journey.Tap(kWebCloseButton);
  EXPECT_TRUE(road.WaitForPage<FastGameScript>(30.0)) << "the login screen follows the notice";
}

class UnansweredStartJourney : public StartRoadAnswersJourney {
 protected:
  UnansweredStartJourney() : StartRoadAnswersJourney("unanswered_login.json") {}
};

TEST_F(UnansweredStartJourney, AFastStartWithoutAnswerShowsTheWaitThenAMessageAndMayBeTriedAgain) {
  ToStartPage();
  journey_.TapIn(road_.PagePart(), StartupRoad::kFastStartButton);
  // Seeing the request at the server first makes sure that the sign checked next belongs to a
  // login that was really sent.
  ASSERT_TRUE(journey_.WaitForRequest(journey_.LoginPeer(), StartupRoad::kLoginRequest));
  ASSERT_TRUE(journey_.WaitUntil([] { return OverlayShows(UILoadLevel::NetworkSign); }))
      << "the wait shows while the answer is on its way";
  EXPECT_TRUE(ui::UICamera::isLockByNet()) << "the page takes no second tap meanwhile";

  // With 0.1 second frames the client's wait runs out in far fewer steps: ten seconds take 100
  // frames instead of 600.
  journey_.SetFrameSeconds(kSlowFrameSeconds);
  ASSERT_TRUE(journey_.WaitUntilScreen(StartupRoad::kDialogHostScene, 60.0))
      << "the wait ends in a message; top screen " << journey_.TopSceneId();
  journey_.SetFrameSeconds(1.0 / 60.0);
  EXPECT_EQ(journey_.TextOf(StartupRoad::kDialogText),
            "The login server did not answer. Try again.");
  // The sign and the input lock must both be gone once the message is up, or the player could not
  // go on from it.
  EXPECT_FALSE(OverlayShows(UILoadLevel::NetworkSign));
  EXPECT_FALSE(ui::UICamera::isLockByNet());

  journey_.Tap(kMessageClose);
  ASSERT_TRUE(road_.WaitForPage<FastGameScript>());
  journey_.TapIn(road_.PagePart(), StartupRoad::kFastStartButton);
  EXPECT_TRUE(road_.WaitForPage<ServerScript>()) << "the second try is answered";
}

TEST_F(StartRoadAnswersJourney, ALoginServerThatRefusesIsNamedAsOneThatCouldNotBeReached) {
  // The login screen connects as it opens: the server refuses from the start.
  journey_.LoginPeer().SetReachable(false);
  journey_.Start();
  // The transport's waits between attempts run on the journey's clock.
  const engine::Clock& clock = journey_.ClientClock();
  // Turns the clock's seconds into whole milliseconds, so 1.5 becomes 1500. The lambda holds a
  // reference to the journey's clock, so the waits between attempts follow the frame time set
  // below instead of real time.
  net::NetMgr::Instance()->Socket().SetClock(
      [&clock] { return static_cast<int64_t>(clock.Now() * 1000.0); });
  road_.AcceptAgreement();
  road_.PassUpdateCheck();
  journey_.SetFrameSeconds(kSlowFrameSeconds);
  ASSERT_TRUE(
      journey_.WaitUntil([] { return OverlayShows(UILoadLevel::ConnectFailedPrompt); }, 60.0))
      << "no prompt; top screen " << journey_.TopSceneId();
  journey_.SetFrameSeconds(1.0 / 60.0);
  // The two prompts tell different stories: one for a connection that was never made, the other
  // for one that was lost.
  EXPECT_FALSE(OverlayShows(UILoadLevel::ReloginPrompt)) << "nothing was lost: it never connected";

  // Back at the login screen, once the server is there, the road goes on.
  journey_.LoginPeer().SetReachable(true);
  // This button belongs to the overlay and not to a login page, so it is looked up under the
  // overlay's object instead of PagePart(). The server is reachable again before the tap, so the
  // new attempt can succeed.
  journey_.TapIn(Ref<engine::SceneObject>(&Overlay()->Object()), kBackToLoginButton);
  road_.PassUpdateCheck();
  ASSERT_TRUE(road_.WaitForPage<FastGameScript>());
  EXPECT_FALSE(OverlayShows(UILoadLevel::ConnectFailedPrompt));
  journey_.TapIn(road_.PagePart(), StartupRoad::kFastStartButton);
  EXPECT_TRUE(road_.WaitForPage<ServerScript>());
}

}  // namespace
}  // namespace vt::startup

#include <gtest/gtest.h>

#include "app/config/vt_game_info.h"
#include "app/config/vt_user_info.h"
#include "core/lifecycle/vt_game_life_cycle.h"
#include "startup/screens/login_component.h"
#include "support/journey.h"
#include "support/log_expectations.h"

// The start-up road as a player first takes it, against the scripted peer over real sockets
// and HTTP: the agreement, the update check, the login screen's start page with fast start or
// a registration, the server page, the hand-over to the game server and the entry into the game
// up to the world map.
namespace vt::startup {
namespace {

using vt::testing::StartupRoad;

vt::testing::Journey::Options FirstStart() {
  return {.loginScenario = "first_start_login.json", .gameScenario = "sign_in_game.json"};
}

TEST(FirstStartJourney, FastStartEntersTheWorldMap) {
  vt::testing::Journey journey(FirstStart());
  journey.Start();
  StartupRoad road(journey);
  road.AcceptAgreement();
  road.PassUpdateCheck();
  ASSERT_TRUE(road.WaitForPage<FastGameScript>()) << "a first start shows the start page";
  journey.TapIn(road.PagePart(), StartupRoad::kFastStartButton);
  ASSERT_TRUE(journey.WaitForRequest(journey.LoginPeer(), StartupRoad::kLoginRequest))
      << "fast start reaches the login server";

  // The account answer and the recommended server bring up the server page.
  ASSERT_TRUE(road.WaitForPage<ServerScript>()) << "the server page follows the sign-in";
  EXPECT_TRUE(app::VTGameInfo::IsLogined);
  EXPECT_EQ(app::VTUserInfo::UserName(), "guest1001");
  EXPECT_EQ(journey.TextIn(road.PagePart(), ServerScript::ServerNameLabel), "Luoyang");
  road.EnterGame();

  EXPECT_EQ(app::VTUserInfo::GameServerId, 3);
  EXPECT_EQ(app::VTUserInfo::GameServerName, "Luoyang");
  EXPECT_TRUE(app::VTGameInfo::IsConnectedToGameServer);
  EXPECT_TRUE(app::VTGameInfo::IsEnterGameServer);
  EXPECT_FALSE(app::VTGameInfo::IsEnteringGameServer);
  EXPECT_TRUE(journey.WaitUntil(
      [] { return core::VTGameLifeCycle::Instance()->LifeCycle() == core::GameLifeCycle::Game; }));
}

TEST(FirstStartJourney, RegistrationEntersTheWorldMap) {
  vt::testing::Journey journey(FirstStart());
  journey.Start();
  StartupRoad road(journey);
  road.AcceptAgreement();
  road.PassUpdateCheck();
  ASSERT_TRUE(road.WaitForPage<FastGameScript>());
  journey.TapIn(road.PagePart(), StartupRoad::kMyAccountButton);
  ASSERT_TRUE(road.WaitForPage<StartGameScript>()) << "the account page";
  journey.TapIn(road.PagePart(), StartupRoad::kAccountRegisterButton);
  ASSERT_TRUE(road.WaitForPage<RegristrationScript>()) << "the registration page";
  journey.TypeIn(road.PagePart(), RegristrationScript::UserNameInput, "sunquan");
  journey.TypeIn(road.PagePart(), RegristrationScript::PasswordInput, "red-cliff");
  journey.TapIn(road.PagePart(), StartupRoad::kRegisterSubmitButton);

  ASSERT_TRUE(road.WaitForPage<ServerScript>()) << "the server page follows the registration";
  EXPECT_EQ(app::VTUserInfo::UserName(), "sunquan") << "the account as typed";
  EXPECT_EQ(app::VTUserInfo::Password(), "red-cliff");
  road.EnterGame();
}

}  // namespace
}  // namespace vt::startup

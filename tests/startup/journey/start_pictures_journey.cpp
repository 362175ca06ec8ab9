/*
 * Takes one drawing client through the start-up screens in a single long test and saves a numbered
 * PNG at each stop. The Journey runs the client and its scripted servers, while the StartupRoad
 * built on it finds the page now on show. Each stop depends on the taps before it, so the steps
 * can't be reordered. A failed ASSERT_TRUE ends the test at the first awaited screen that doesn't
 * come, and no later picture is taken.
 */
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "startup/screens/login_component.h"
#include "support/journey.h"
#include "support/log_expectations.h"

// Pictures of the start-up road as the player sees it, drawn by the client itself, for a person
// to look at: the agreement, the update check's question, each login page, a message box over
// the login screen, the server list and the world map. Written to the folder that
// VTQ_JOURNEY_PICTURES names; without it there is nothing to do.
namespace vt::startup {
namespace {

using vt::testing::StartupRoad;

constexpr int kRegistrationBackButton = 108;
constexpr int kServerListBackButton = 120;

// An unset variable gives a null pointer, which must not reach the path constructor, so it becomes
// an empty path, and the test skips on that.
std::filesystem::path PictureFolder() {
  const char* folder = std::getenv("VTQ_JOURNEY_PICTURES");
  return folder ? std::filesystem::path(folder) : std::filesystem::path();
}

TEST(StartPicturesJourney, EveryScreenOfTheRoad) {
  const std::filesystem::path folder = PictureFolder();
  if (folder.empty()) GTEST_SKIP() << "VTQ_JOURNEY_PICTURES names no folder";
  vt::testing::Journey journey({.loginScenario = "start_setbacks_login.json",
                                .gameScenario = "sign_in_game.json",
                                .draw = true});
  StartupRoad road(journey);
  // Runs 20 steps before the capture so that the screen has frames to settle; "01-agreement"
  // becomes 01-agreement.png in the folder.
  auto picture = [&](const char* name) {
    journey.Step(20);
    journey.Screenshot(folder / (std::string(name) + ".png"));
  };
  // HTTP is down before the start so that the first update check fails and its question can be
  // pictured. It comes back before the confirm tap, so that the repeated check can pass.
  journey.SetHttpDown(true);
  journey.Start();
  ASSERT_TRUE(journey.WaitUntilScreen(StartupRoad::kAgreementScene, 30.0));
  picture("01-agreement");
  journey.Tap(StartupRoad::kAcceptButton);
  ASSERT_TRUE(journey.WaitUntilScreen(StartupRoad::kDialogHostScene, 30.0));
  picture("02-update-check-failed");
  journey.SetHttpDown(false);
  journey.Tap(StartupRoad::kDialogConfirm);
  road.PassUpdateCheck();
  ASSERT_TRUE(road.WaitForPage<FastGameScript>());
  picture("03-start-page");
  journey.TapIn(road.PagePart(), StartupRoad::kMyAccountButton);
  ASSERT_TRUE(road.WaitForPage<StartGameScript>());
  journey.TypeIn(road.PagePart(), StartGameScript::UserNameInput, "caocao");
  journey.TypeIn(road.PagePart(), StartGameScript::PasswordInput, "wrong");
  picture("04-account-page");
  journey.TapIn(road.PagePart(), StartupRoad::kAccountEnterButton);
  ASSERT_TRUE(journey.WaitUntilScreen(StartupRoad::kDialogHostScene));
  picture("05-wrong-password");
  journey.Tap(StartupRoad::kDialogConfirm);
  // The message must have left the top before the page below it is tapped.
  ASSERT_TRUE(
      journey.WaitUntil([&] { return journey.TopSceneId() != StartupRoad::kDialogHostScene; }));
  journey.TapIn(road.PagePart(), StartupRoad::kAccountRegisterButton);
  ASSERT_TRUE(road.WaitForPage<RegristrationScript>());
  picture("06-registration-page");
  journey.TapIn(road.PagePart(), kRegistrationBackButton);
  ASSERT_TRUE(road.WaitForPage<StartGameScript>());
  journey.TypeIn(road.PagePart(), StartGameScript::UserNameInput, "caocao");
  journey.TypeIn(road.PagePart(), StartGameScript::PasswordInput, "red-hare");
  journey.TapIn(road.PagePart(), StartupRoad::kAccountEnterButton);
  ASSERT_TRUE(road.WaitForPage<ServerScript>());
  // The result is not checked: the wait only gives the server's name time to appear before the
  // picture.
  journey.WaitUntil(
      [&] { return journey.TextIn(road.PagePart(), ServerScript::ServerNameLabel) == "Luoyang"; });
  picture("07-server-page");
  journey.TapIn(road.PagePart(), StartupRoad::kServerListButton);
  ASSERT_TRUE(road.WaitForPage<ServerListViewer>());
  picture("08-server-list");
  journey.TapIn(road.PagePart(), kServerListBackButton);
  ASSERT_TRUE(road.WaitForPage<ServerScript>());
  road.EnterGame();
  journey.Step(300);
  picture("09-world-map");
}

}  // namespace
}  // namespace vt::startup

#include <gtest/gtest.h>

#include "features/campaign/chess/child_chess_game_event_view.h"
#include "features/campaign/chess/child_chess_game_view.h"
#include "features/support/hub_road.h"
#include "features/world_map/vt_conquer_view.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

// The children's board as a player opens it: the HUD's Others, the harem, then the family play
// named "Family board"; a tap on a cell walks the team there and the cell's event opens; its
// button closes it and the board changes with the settled event.
namespace vt::campaign {
namespace {

using testing::HubRoad;
using View = ChildChessGameView;

constexpr int32_t kHaremFunction = 101440;
constexpr int kHaremScene = 60900;

// The harem's family play whose caption reads `name`, by the tap target it carries.
Ref<engine::SceneObject> FamilyPlay(testing::Journey& journey, std::string_view name) {
  Ref<engine::SceneObject> plays = journey.FindNamed("plays");
  if (!plays) return nullptr;
  engine::Transform& grid = plays->GetTransform();
  for (int i = 0; i < grid.ChildCount(); ++i) {
    Ref<engine::SceneObject> play(&grid.GetChild(i).Object());
    if (!play->ActiveSelf() || journey.TextIn(play, 1) != name) continue;
    return Ref<engine::SceneObject>(
        &play->GetComponentInChildren<ui::VTUIEventTrigger>()->Object());
  }
  return nullptr;
}

TEST(ChildChessGameJourney, WalkToACellCloseItsEventAndSeeTheBoardChange) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(journey.WaitUntilScreen(world_map::VTConquerView::kSceneId, 30.0));
  ASSERT_TRUE(road.TapOtherFunction(kHaremFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(kHaremScene));
  Ref<engine::SceneObject> boardPlay;
  ASSERT_TRUE(
      journey.WaitUntil([&] { return bool(boardPlay = FamilyPlay(journey, "Family board")); }));
  journey.TapObject(boardPlay);
  ASSERT_TRUE(journey.WaitUntilScreen(View::kSceneId));
  auto board = resources::SceneMgr::Instance()->Get<View>(View::kSceneId);
  ASSERT_TRUE(board);
  ASSERT_TRUE(journey.WaitUntil([&] { return board->Sites().size() == 6; }));
  ASSERT_TRUE(board->Chests().count(4));
  engine::Transform* chest = board->Chests().at(4)->GetTransform().Parent();
  ASSERT_TRUE(chest->Object().ActiveSelf());

  journey.TapObject(Ref<engine::SceneObject>(
      &board->FindSite(4)->Object().GetComponentInChildren<ui::VTUIEventTrigger>()->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(View::EventScene));
  EXPECT_EQ(board->CurSiteId(), 4);
  auto event = resources::SceneMgr::Instance()->Get<ChildChessGameEventView>(View::EventScene);
  ASSERT_TRUE(event);
  // The notice's row holds its one button, Go on.
  Ref<engine::SceneObject> row = testing::Journey::FindElementIn(
      Ref<engine::SceneObject>(&event->Object()), board::BoardEventView::FirstButtons);
  ASSERT_TRUE(row);
  journey.TapObject(
      Ref<engine::SceneObject>(&row->GetComponentInChildren<ui::VTUIEventTrigger>()->Object()));
  ASSERT_TRUE(journey.WaitUntil([&] { return !chest->Object().ActiveSelf(); }));
  EXPECT_EQ(journey.TextIn(Ref<engine::SceneObject>(&board->Object()), View::IntegralLabel),
            "Score 330");
}

}  // namespace
}  // namespace vt::campaign

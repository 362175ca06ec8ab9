#include <gtest/gtest.h>

#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/campaign/chess/child_chess_game_event_view.h"
#include "features/campaign/chess/child_chess_game_fight_view.h"
#include "features/campaign/chess/child_chess_game_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/core/ui_panel.h"

// The children's board as a player opens it: the HUD's Others, the harem, then the family play
// named "Children's Board"; a tap on a cell walks the team there and the cell's event opens; its
// button closes it and the board changes with the settled event. The boss of the hut is fought
// from the children's formation editor, and the battle comes back to the board.
namespace vt::campaign {
namespace {

using testing::HubRoad;
using View = ChildChessGameView;

constexpr int32_t kHaremFunction = 101440;
constexpr int kHaremScene = 60900;
constexpr int kChildFightResultScene = 60915;
constexpr int kChildFightResultCloseKey = 900;
constexpr int16_t kBoardRequest = 242;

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

// The HUD's Others, the harem, its family play "Children's Board": the board, its six sites shown.
Ref<View> OpenBoard(HubRoad& road) {
  if (!road.EnterTheWorldMap()) return nullptr;
  testing::Journey& journey = road.journey;
  if (!road.TapOtherFunction(kHaremFunction) || !journey.WaitUntilScreen(kHaremScene)) {
    return nullptr;
  }
  Ref<engine::SceneObject> boardPlay;
  if (!journey.WaitUntil(
          [&] { return bool(boardPlay = FamilyPlay(journey, "Children's Board")); })) {
    return nullptr;
  }
  journey.TapObject(boardPlay);
  if (!journey.WaitUntilScreen(View::kSceneId)) return nullptr;
  auto board = resources::SceneMgr::Instance()->Get<View>(View::kSceneId);
  if (!board || !journey.WaitUntil([&] { return board->Sites().size() == 6; })) return nullptr;
  return board;
}

// The cell of the site `id`, tapped.
void TapSite(testing::Journey& journey, const Ref<View>& board, int32_t id) {
  journey.TapObject(Ref<engine::SceneObject>(
      &board->FindSite(id)->Object().GetComponentInChildren<ui::VTUIEventTrigger>()->Object()));
}

TEST(ChildChessGameJourney, WalkToACellCloseItsEventAndSeeTheBoardChange) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  Ref<View> board = OpenBoard(road);
  ASSERT_TRUE(board);
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(board->Chests().count(4));
  engine::Transform* chest = board->Chests().at(4)->GetTransform().Parent();
  ASSERT_TRUE(chest->Object().ActiveSelf());

  TapSite(journey, board, 4);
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
            "Score 210");
  EXPECT_EQ(journey.TextIn(Ref<engine::SceneObject>(&board->Object()), View::SurplusLabel),
            "Moves: 11")
      << "the walk to the pond spent a move";
}

// The boss's window sends its fight through the children's formation editor, which opens over the
// board; leaving the battle comes back to the board over the harem, which asks for the state the
// fight left.
TEST(ChildChessGameJourney, ABossFightComesBackToTheBoard) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  Ref<View> board = OpenBoard(road);
  ASSERT_TRUE(board);
  testing::Journey& journey = road.journey;
  auto scenes = resources::SceneMgr::Instance();
  journey.Step(30);
  TapSite(journey, board, 2);
  ASSERT_TRUE(journey.WaitUntilScreen(View::FightScene));
  journey.Step(30);
  auto fight = scenes->Get<ChildChessGameFightView>(View::FightScene);
  ASSERT_TRUE(fight);
  fight->_OnFunction(ChildChessGameFightView::FightKey);
  ASSERT_TRUE(journey.WaitUntilScreen(army::kChildFormationEditorScene, 20.0));
  EXPECT_TRUE(scenes->Get(View::kSceneId)) << "the editor opens over the board";
  auto editor = scenes->Get<army::VTQBattleArrayPanel>(army::kChildFormationEditorScene);
  ASSERT_TRUE(editor);
  ASSERT_TRUE(journey.WaitUntil([&] { return editor->IsFillDone(); }));
  journey.Tap(army::VTQBattleArrayPanel::OneKeyButton);
  journey.Step(10);
  journey.Tap(army::VTQBattleArrayPanel::FightButton);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kBoardRequest, R"({"ReqType": 3})"); }));
  ASSERT_TRUE(journey.WaitUntilScreen(kChildFightResultScene, 60.0));
  journey.Step(120);
  journey.Tap(kChildFightResultCloseKey);

  ASSERT_TRUE(journey.WaitUntil([&] { return scenes->TopSceneId() == View::kSceneId; }, 20.0))
      << "top screen " << scenes->TopSceneId();
  Ref<ui::IVTSceneViewer> harem = scenes->Get(kHaremScene);
  ASSERT_TRUE(harem) << "the harem stands beneath it";
  board = scenes->Get<View>(View::kSceneId);
  ASSERT_TRUE(board);
  EXPECT_TRUE(journey.WaitUntil([&] { return board->Sites().size() == 6; }));
  // It shows the board as the settled fight left it, drawn over the harem: it asked for its
  // state again, which counts the move the fight took.
  EXPECT_EQ(journey.TextIn(Ref<engine::SceneObject>(&board->Object()), View::IntegralLabel),
            "Score 270");
  EXPECT_TRUE(journey.WaitUntil([&] {
    return journey.TextIn(Ref<engine::SceneObject>(&board->Object()), View::SurplusLabel) ==
           "Moves: 11";
  }));
  for (const Ref<ui::UIPanel>& low :
       harem->GetSceneObject()->GetComponentsInChildren<ui::UIPanel>(false)) {
    for (const Ref<ui::UIPanel>& high : board->Object().GetComponentsInChildren<ui::UIPanel>()) {
      EXPECT_LT(ui::UIPanel::CompareFunc(low, high), 0) << low->Object().Name();
    }
  }
}

}  // namespace
}  // namespace vt::campaign

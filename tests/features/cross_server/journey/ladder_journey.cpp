#include <gtest/gtest.h>

#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/cross_server/contest/legend_contest_registration_view.h"
#include "features/cross_server/ladder/legend_ladder_items.h"
#include "features/cross_server/ladder/legend_ladder_result_panel.h"
#include "features/cross_server/ladder/legend_ladder_view.h"
#include "features/support/hub_road.h"
#include "protocol/general/general.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/components/generals/legend_ladder_general_item.h"
#include "ui/toolkit/text/ui_label.h"

// The legend-of-empire ladder played in the whole client against the scripted peer.
namespace vt::cross_server {
namespace {

using testing::HubRoad;
constexpr int32_t kContestFunction = 101385;
constexpr int16_t kLadderRequest = 218;
// The confirmation's Confirm button.
constexpr int kConfirmButton = 10;

Ref<engine::SceneObject> Part(const Ref<core::IVTRefData>& table, int id) {
  return table && table->Exist(id) ? table->GetEngineElementSceneObject(id) : nullptr;
}

// From the contest's registration to the ladder: the own layer's seats come, a seat is
// challenged through the formation editor and the result shows the fallen general first.
TEST(LadderJourney, AChallengeThroughTheEditorShowsTheFallenFirst) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kContestFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(LegendContestRegistrationView::kSceneId, 20.0));
  journey.Tap(LegendContestRegistrationView::LadderButton);
  ASSERT_TRUE(journey.WaitUntilScreen(LegendLadderView::kSceneId, 20.0));
  EXPECT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kLadderRequest, R"({"ReqType": 13})"); }));

  auto ladder = resources::SceneMgr::Instance()->Get<LegendLadderView>(LegendLadderView::kSceneId);
  ASSERT_TRUE(ladder);
  ASSERT_TRUE(journey.WaitUntil([&] { return ladder->legendLadderCardItems.size() == 5; }));
  EXPECT_TRUE(
      road.GamePeerSaw(kLadderRequest, R"({"ReqType": 10, "LayerNum": 3, "LadderType": 0})"));
  // The first seat: Sun Quan's.
  Ref<LegendLadderCardItem> seat = ladder->legendLadderCardItems[0];
  ASSERT_TRUE(seat && seat->Resp);
  const int32_t rival = seat->Resp->User_id();

  // Its Fight button, then the editor's one key and its fight.
  Ref<engine::SceneObject> holder = Part(seat->RefData(), LegendLadderCardItem::HolderShown);
  ASSERT_TRUE(holder && holder->GetTransform().ChildCount() > 0);
  Ref<engine::SceneObject> fight(&holder->GetTransform().GetChild(0).Object());
  ASSERT_TRUE(fight);
  journey.TapObject(fight);
  ASSERT_TRUE(journey.WaitUntilScreen(army::VTQBattleArrayPanel::kSceneId));
  auto editor = resources::SceneMgr::Instance()->Get<army::VTQBattleArrayPanel>(
      army::VTQBattleArrayPanel::kSceneId);
  ASSERT_TRUE(editor);
  ASSERT_TRUE(journey.WaitUntil([&] { return editor->IsFillDone(); }));
  // The ladder's formation as the sign-in gave it fights: the result shows its five.
  journey.Tap(army::VTQBattleArrayPanel::FightButton);
  // Should the editor ask before the fight (fewer generals than it takes), it is answered.
  journey.Step(20);
  if (resources::SceneMgr::Instance()->Contain(resources::DialogMgr::kDialogHostScene)) {
    journey.Tap(kConfirmButton);
  }
  ASSERT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kLadderRequest,
                            R"({"ReqType": 1, "User_id": )" + std::to_string(rival) + "}");
  }));

  ASSERT_TRUE(journey.WaitUntil(
      [&] {
        return ladder && ladder->legendLadderResultPanel &&
               ladder->legendLadderResultPanel->Object().ActiveInHierarchy() &&
               ladder->legendLadderResultPanel->gradingGeneralItems.size() == 5;
      },
      20.0));
  Ref<LegendLadderResultPanel> result = ladder->legendLadderResultPanel;
  ASSERT_TRUE(journey.WaitUntil([&] {
    for (const auto& card : result->gradingGeneralItems) {
      if (!card || !card->newHalfImageItem) return false;
    }
    return true;
  }));
  // The fallen general first, then by the strength kept.
  std::vector<int32_t> order;
  for (const auto& card : result->gradingGeneralItems) order.push_back(card->Shown()->General_id());
  EXPECT_EQ(order, (std::vector<int32_t>{190001, 190003, 190006, 190002, 190009}));
  EXPECT_TRUE(Part(result->gradingGeneralItems[0]->RefData(), ui::ResultGeneralCard::FallenMark)
                  ->ActiveSelf());
  // A general fell, so the victory is no flawless one.
  Ref<ui::UILabel> verdict =
      result->RefData()->GetEngineElement<ui::UILabel>(LegendLadderResultPanel::WonResultText);
  ASSERT_TRUE(verdict);
  EXPECT_EQ(verdict->text(), "A clear victory.");
}

}  // namespace
}  // namespace vt::cross_server

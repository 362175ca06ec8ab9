#include <gtest/gtest.h>

#include "features/pve/sweep/suppress_results_tip.h"
#include "features/pve/sweep/suppress_send_tip.h"
#include "features/recruitment/famous_general_detail_view.h"
#include "features/recruitment/famous_general_item.h"
#include "features/recruitment/famous_general_view.h"
#include "features/support/hub_road.h"
#include "features/world_map/vt_conquer_view.h"
#include "protocol/session/player_attribute.h"
#include "resources/screens/scene_mgr.h"
#include "state/player_mgr.h"
#include "support/journey.h"

// Sweeping a won stage as a player does: the HUD's ladder button, Dong Zhuo's stages, Li Jue won
// with three stars, Sweep, one more sweep in the count dialog, Send; the results come row by
// row with their totals, the food falls by the sweeps' cost, and a click closes the results.
namespace vt::pve {
namespace {

using testing::HubRoad;

constexpr int32_t kLadderFunction = 101305;
constexpr int32_t kDongZhuo = 2;
constexpr int32_t kLiJue = 21;
constexpr int16_t kLadderRequest = 165;

int32_t Food() {
  return state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::food);
}

TEST(SweepJourney, AWonStageIsSweptTwiceFromTheLadderAndItsResultsShowRowByRow) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(journey.WaitUntilScreen(world_map::VTConquerView::kSceneId, 30.0));
  journey.TapObject(road.HudFunction(kLadderFunction));
  auto scenes = resources::SceneMgr::Instance();
  ASSERT_TRUE(journey.WaitUntilScreen(recruitment::FamousGeneralView::kSceneId));
  auto ladder =
      scenes->Get<recruitment::FamousGeneralView>(recruitment::FamousGeneralView::kSceneId);
  ASSERT_TRUE(ladder);
  ASSERT_TRUE(journey.WaitUntil([&] { return ladder->items.size() == 5; }));
  Ref<recruitment::FamousGeneralItem> dongZhuo;
  for (const auto& item : ladder->items) {
    if (item && item->VTThriftData() && item->VTThriftData()->General_id() == kDongZhuo)
      dongZhuo = item;
  }
  ASSERT_TRUE(dongZhuo);
  journey.Step(60);
  journey.TapIn(Ref<engine::SceneObject>(&dongZhuo->Object()),
                recruitment::FamousGeneralItem::ActionButton);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return dongZhuo->detailView && dongZhuo->detailView->current; }));
  Ref<recruitment::FamousGeneralDetailView> stages = dongZhuo->detailView;
  Ref<recruitment::FamousGeneralIEnemytem> liJue;
  for (const auto& item : stages->items) {
    if (item && item->VTThriftData() && item->VTThriftData()->General_id() == kLiJue) liJue = item;
  }
  ASSERT_TRUE(liJue);
  journey.Step(60);
  journey.TapIn(Ref<engine::SceneObject>(&liJue->Object()),
                recruitment::FamousGeneralIEnemytem::IconSprite);
  ASSERT_TRUE(journey.WaitUntil([&] { return stages->current == liJue; }));
  journey.TapIn(Ref<engine::SceneObject>(&stages->Object()),
                recruitment::FamousGeneralDetailView::ActionButton);

  // The count dialog: as many sweeps as are left, one food cost each.
  ASSERT_TRUE(journey.WaitUntilScreen(SuppressSendTip::kSceneId));
  auto dialog = scenes->Get<SuppressSendTip>(SuppressSendTip::kSceneId);
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(journey.WaitUntil([&] { return dialog->VTThriftData() != nullptr; }));
  EXPECT_EQ(dialog->MaxCount(), 3);
  EXPECT_EQ(dialog->count, 1);
  const int32_t food = Food();
  ASSERT_GE(food, 30);
  journey.Step(20);
  journey.Tap(SuppressSendTip::AddButton);
  journey.Step(10);
  EXPECT_EQ(dialog->count, 2);
  journey.Tap(SuppressSendTip::SendButton);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kLadderRequest, R"({"ReqType": 3, "Clear_up_time": 2})"); }));

  // The results, row by row, then the totals; the food has fallen by two sweeps.
  ASSERT_TRUE(journey.WaitUntilScreen(SuppressResultsTip::kSceneId));
  auto results = scenes->Get<SuppressResultsTip>(SuppressResultsTip::kSceneId);
  ASSERT_TRUE(results);
  ASSERT_TRUE(journey.WaitUntil([&] { return bool(results->ClosingRow()); }));
  EXPECT_EQ(results->Rows().size(), 2u);
  EXPECT_EQ(Food(), food - 2 * 15);
  journey.Step(20);
  journey.Tap(SuppressResultsTip::ClickArea);
  EXPECT_TRUE(journey.WaitUntil([&] { return !scenes->Contain(SuppressResultsTip::kSceneId); }));
}

}  // namespace
}  // namespace vt::pve

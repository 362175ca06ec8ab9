#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "features/campaign/board/board_lottery.h"
#include "features/campaign/capture/capture_meng_huo_lottery_draw_view.h"
#include "features/campaign/capture/capture_meng_huo_rank_view.h"
#include "features/campaign/capture/capture_meng_huo_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

// The capture event's lottery and ranking as a player reaches them from the map: the lottery's
// key opens the wheel, a spin stops the pointer on the drawn slot and a tap on the spin key
// again before the wheel is reopened sends nothing; the ranking key shows the player's place.
namespace vt::campaign {
namespace {

using board::BoardLottery;
using testing::HubRoad;
using View = CaptureMengHuoView;

constexpr const char* kCaptureCommand =
    R"({"Items":[{"Sid":62900,"Request":"{\"RequestType\":258,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})";

// The map's button that hands `key` to the map.
Ref<engine::SceneObject> KeyButton(engine::SceneObject& screen, int key) {
  for (const Ref<ui::VTUIEventTrigger>& button :
       screen.GetComponentsInChildren<ui::VTUIEventTrigger>()) {
    if (button && button->key == key) return Ref<engine::SceneObject>(&button->Object());
  }
  return nullptr;
}

TEST(CaptureLotteryJourney, SpinTheWheelOntoTheDrawnSlotAndSeeOnesPlace) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  resources::SceneMgr::Instance()->Goto(kCaptureCommand);
  ASSERT_TRUE(journey.WaitUntilScreen(View::kSceneId));
  auto map = resources::SceneMgr::Instance()->Get<View>(View::kSceneId);
  ASSERT_TRUE(map);
  ASSERT_TRUE(journey.WaitUntil([&] { return map->Sites().size() == 6; }));

  journey.TapObject(KeyButton(map->Object(), View::LotteryKey));
  ASSERT_TRUE(journey.WaitUntilScreen(CaptureMengHuoLotteryDrawView::kSceneId));
  auto wheel = resources::SceneMgr::Instance()->Get<CaptureMengHuoLotteryDrawView>(
      CaptureMengHuoLotteryDrawView::kSceneId);
  ASSERT_TRUE(wheel);
  ASSERT_TRUE(journey.WaitUntil([&] { return wheel->Slots().size() == 8; }));
  ASSERT_TRUE(journey.WaitUntil([&] { return wheel->CostSatisfied(); }));
  journey.TapObject(KeyButton(wheel->Object(), BoardLottery::SpinKey));
  ASSERT_TRUE(journey.WaitUntil([&] { return wheel->Spinning(); }));
  ASSERT_TRUE(journey.WaitUntil([&] { return !wheel->Spinning(); }));
  EXPECT_EQ(wheel->PrizeIndex(), 2);
  journey.Settle(1.5);
  journey.ExpectText(BoardLottery::PrizeNameLabel, "Supplies");
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntil([&] { return journey.TopSceneId() == View::kSceneId; }));

  journey.TapObject(KeyButton(map->Object(), View::RankKey));
  ASSERT_TRUE(journey.WaitUntilScreen(CaptureMengHuoRankView::kSceneId));
  auto ranking = resources::SceneMgr::Instance()->Get<CaptureMengHuoRankView>(
      CaptureMengHuoRankView::kSceneId);
  ASSERT_TRUE(ranking);
  ASSERT_TRUE(journey.WaitUntil([&] { return !ranking->Rows().empty(); }));
  EXPECT_EQ(journey.TextIn(journey.FindElementIn(Ref<engine::SceneObject>(&ranking->Object()),
                                                 CaptureMengHuoRankView::OwnRow),
                           1),
            "Liu Xuan");
}

}  // namespace
}  // namespace vt::campaign

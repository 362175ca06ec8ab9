#include <gtest/gtest.h>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "startup/screens/korvane_gift_view.h"
#include "support/journey.h"

// The HUD's Gifts button: the gift hall asks for its overview, opens the tab it names, and a
// claimed node shows its mark.
namespace vt::main {
namespace {

using startup::KorvaneGiftNodePanel;
using startup::KorvaneGiftView;
using testing::HubRoad;

constexpr int32_t kGiftsFunction = 101201;
constexpr int16_t kGiftHallRequest = 245;
// The node's claim button in the hall's template.
constexpr int kClaimButton = 6;

bool Shown(KorvaneGiftNodePanel& node, int element) {
  Ref<core::IVTRefData> table = node.RefData();
  if (!table || !table->Exist(element)) return false;
  Ref<engine::SceneObject> part = table->GetEngineElementSceneObject(element);
  return part && part->ActiveInHierarchy();
}

TEST(GiftHallJourney, TheGiftsButtonOpensTheDailyTabAndAClaimMarksItClaimed) {
  HubRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kGiftsFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(KorvaneGiftView::kSceneId)) << journey.TopSceneId();
  auto hall = resources::SceneMgr::Instance()->Get<KorvaneGiftView>(KorvaneGiftView::kSceneId);
  ASSERT_TRUE(hall);

  // The overview opens the daily tab by itself, which asks for its node.
  Ref<KorvaneGiftNodePanel> daily;
  ASSERT_TRUE(journey.WaitUntil([&] {
    daily = hall->Object().GetComponentInChildren<KorvaneGiftNodePanel>(false);
    return daily && daily->currentData && daily->items;
  }));
  EXPECT_TRUE(road.GamePeerSaw(kGiftHallRequest, R"({"ReqType": 1, "ButtonID": 6702101})"));
  EXPECT_TRUE(Shown(*daily, KorvaneGiftNodePanel::UnclaimedArea));
  EXPECT_FALSE(Shown(*daily, KorvaneGiftNodePanel::ClaimedMark));

  journey.TapIn(Ref<engine::SceneObject>(&daily->Object()), kClaimButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return Shown(*daily, KorvaneGiftNodePanel::ClaimedMark); }));
  EXPECT_TRUE(road.GamePeerSaw(kGiftHallRequest, R"({"ReqType": 2, "HallID": 61})"));
  EXPECT_FALSE(Shown(*daily, KorvaneGiftNodePanel::UnclaimedArea));
}

}  // namespace
}  // namespace vt::main

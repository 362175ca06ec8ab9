#include <gtest/gtest.h>

#include <string>

#include "features/bag/recharge/first_recharge_view.h"
#include "features/bag/recharge/recharge_frame_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/toolkit/text/ui_label.h"

// The first recharge's reward as a player reaches it from the HUD: claimed, its rewards shown,
// and the HUD's button giving its place to the second recharge's, which leads to the recharge.
namespace vt::bag {
namespace {

using testing::HubRoad;

constexpr int32_t kFirstRechargeFunction = 101260;
constexpr int32_t kSecondRechargeFunction = 101261;
constexpr int16_t kFirstChargeRequest = 199;
constexpr int kJadeCounter = 1;

bool Shows(HubRoad& road, const std::string& text) {
  for (const Ref<engine::SceneObject>& root :
       road.journey.Client().GetEngine().Scene().RootObjects()) {
    if (!root) continue;
    for (const Ref<ui::UILabel>& label : root->GetComponentsInChildren<ui::UILabel>(false)) {
      if (label && label->Object().ActiveInHierarchy() && label->text() == text) return true;
    }
  }
  return false;
}

TEST(FirstRechargeJourney, TheClaimedRewardIsGivenAndTheHudOffersTheSecondRecharge) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  // The server adds the button after the HUD is built; its row lays it out a frame later.
  ASSERT_TRUE(journey.WaitUntil([&] { return road.HudFunctionShown(kFirstRechargeFunction); }));
  journey.Step(30);
  ASSERT_TRUE(road.TapHudFunction(kFirstRechargeFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(FirstRechargeView::kSceneId));
  ASSERT_TRUE(journey.WaitUntil([&] { return Shows(road, "Claim"); }));
  EXPECT_TRUE(road.GamePeerSaw(kFirstChargeRequest, R"({"ReqType": 0, "Id": 1})"));

  journey.Step(10);
  journey.Tap(FirstRechargeView::ActionButton);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kFirstChargeRequest, R"({"ReqType": 1, "Id": 1})"); }));
  ASSERT_TRUE(journey.WaitUntil([&] { return Shows(road, "Rewards"); }))
      << "the rewards of the first recharge are shown";
  ASSERT_TRUE(journey.WaitUntil([&] {
    return !road.HudFunction(kFirstRechargeFunction) && road.HudFunction(kSecondRechargeFunction);
  })) << "the HUD's button turns to the second recharge";
  EXPECT_TRUE(journey.WaitUntil([&] { return road.HudCounterText(kJadeCounter) == "680"; }))
      << "the 200 jade of the reward, on the HUD's 480: " << road.HudCounterText(kJadeCounter);

  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntil([&] { return !Shows(road, "Rewards"); }));
  ASSERT_TRUE(journey.WaitUntil([&] { return road.HudFunctionShown(kSecondRechargeFunction); }));
  // The HUD comes back in and lays the added button out before it takes a press.
  journey.Step(60);
  ASSERT_TRUE(road.TapHudFunction(kSecondRechargeFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(SecondRechargeView::kSceneId));
  ASSERT_TRUE(journey.WaitUntil([&] { return Shows(road, "Recharge"); }));
  journey.Step(10);
  journey.Tap(FirstRechargeView::ActionButton);
  EXPECT_TRUE(journey.WaitUntilScreen(RechargeFrameView::kSceneId))
      << "an offer not yet earned leads to the recharge";
}

}  // namespace
}  // namespace vt::bag

#include <gtest/gtest.h>

#include <string>

#include "features/bag/recharge/first_recharge_view.h"
#include "features/bag/recharge/recharge_frame_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/toolkit/text/ui_label.h"

// The first recharge's reward as a player who has never recharged reaches it from the HUD: the
// gift is shown, its button leads to the recharge and claims nothing.
namespace vt::bag {
namespace {

using testing::HubRoad;

constexpr int32_t kFirstRechargeFunction = 101260;
constexpr int16_t kFirstChargeRequest = 199;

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

TEST(FirstRechargeJourney, AGiftNotYetEarnedLeadsToTheRechargeAndClaimsNothing) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  // The server adds the button after the HUD is built; its row lays it out a frame later.
  ASSERT_TRUE(journey.WaitUntil([&] { return road.HudFunctionShown(kFirstRechargeFunction); }));
  journey.Step(30);
  ASSERT_TRUE(road.TapHudFunction(kFirstRechargeFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(FirstRechargeView::kSceneId));
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kFirstChargeRequest, R"({"ReqType": 0, "Id": 1})"); }));
  // The offer's record comes back and labels the button before it takes a press.
  journey.Step(30);
  EXPECT_FALSE(Shows(road, "Claim"))
      << "a player who never recharged is offered the recharge, not a claim";

  journey.Tap(FirstRechargeView::ActionButton);
  EXPECT_TRUE(journey.WaitUntilScreen(RechargeFrameView::kSceneId))
      << "an offer not yet earned leads to the recharge";
  EXPECT_FALSE(road.GamePeerSaw(kFirstChargeRequest, R"({"ReqType": 1, "Id": 1})"));
}

}  // namespace
}  // namespace vt::bag

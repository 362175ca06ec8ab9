/*
 * Walks one player session through RechargeFrameView against a scripted game peer, checking both
 * the requests the peer received and what the screen then shows. The steps share one frame and
 * build on each other: the shop panel must be filled before an offer is tapped, the refusal must
 * be gone before the tab is changed, and the dot seen early on is the one the last check expects
 * to vanish after the claim. Shows and DotShown read the live scene at each call, so the waits can
 * poll them.
 */
#include <gtest/gtest.h>

#include <string>

#include "features/bag/recharge/privilege_panel.h"
#include "features/bag/recharge/recharge_frame_view.h"
#include "features/bag/recharge/recharge_shop_panel.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/buttons/vt_new_tag_view.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/text/ui_label.h"

// The recharge frame as a player reaches it from the HUD: the offers, a refused purchase, and the
// free gift of the first VIP level that still has one.
namespace vt::bag {
namespace {

using testing::HubRoad;

constexpr int32_t kRechargeFunction = 101203;
constexpr int16_t kRechargeVipRequest = 197;
constexpr const char* kRefusal = "Payment is not available on this platform.";

// Matches a part of a label's text, so the refusal is found even with other words around it.
// Inactive labels do not count, which lets the same call tell that the message has gone.
bool Shows(HubRoad& road, const std::string& text) {
  for (const Ref<engine::SceneObject>& root :
       road.journey.Client().GetEngine().Scene().RootObjects()) {
    if (!root) continue;
    for (const Ref<ui::UILabel>& label : root->GetComponentsInChildren<ui::UILabel>(false)) {
      if (label && label->Object().ActiveInHierarchy() &&
          label->text().find(text) != std::string::npos) {
        return true;
      }
    }
  }
  return false;
}

// A missing button and a button without a dot both count as not shown. ActiveSelf reads the dot's
// own flag, whatever the state of its parents.
bool DotShown(core::IVTRefData& table, int id) {
  auto button = table.GetEngineElement<ui::VTUIEventTrigger>(id);
  Ref<ui::VTNewTagView> dot = button ? button->GetVTNewTagView() : nullptr;
  return dot && dot->Object().ActiveSelf();
}

TEST(RechargeJourney, OffersRefuseToPayAndTheFirstOpenFreeGiftIsClaimed) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  ASSERT_TRUE(road.TapHudFunction(kRechargeFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(RechargeFrameView::kSceneId));
  Ref<RechargeFrameView> frame =
      RefCast<RechargeFrameView>(resources::SceneMgr::Instance()->TopScene());
  ASSERT_TRUE(frame);
  Ref<RechargeShopPanel> shop;
  // The panel is fetched anew at each poll, because the frame may not have put it up or filled it
  // yet.
  ASSERT_TRUE(journey.WaitUntil([&] {
    shop = RefCast<RechargeShopPanel>(frame->Panel());
    return shop && shop->RechargeShopItemList().size() == 6;
  }));
  EXPECT_TRUE(road.GamePeerSaw(kRechargeVipRequest, R"({"ReqType": 0, "OpenType": 1})"));
  EXPECT_EQ(journey.TextOf(RechargeFrameView::VipLevelLabel), "3");
  EXPECT_EQ(journey.TextOf(RechargeFrameView::ProgressLabel), "420/1000");
  EXPECT_EQ(shop->ShelfItemList().size(), 2u) << "four offers to a row";
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return DotShown(*frame->RefData(), RechargeFrameView::PrivilegeTab); }));

  journey.Step(10);
  journey.TapIn(Ref<engine::SceneObject>(&shop->RechargeShopItemList()[1]->Object()),
                RechargeShopItem::BuyButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return Shows(road, kRefusal); }));
  // Back must close the refusal alone: the frame's Ref would turn false if its screen went too.
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntil([&] { return !Shows(road, kRefusal); }));
  ASSERT_TRUE(frame) << "the refusal leaves the frame as it was";

  journey.Tap(RechargeFrameView::PrivilegeTab);
  Ref<PrivilegePanel> privileges;
  ASSERT_TRUE(journey.WaitUntil([&] {
    privileges = RefCast<PrivilegePanel>(frame->Panel());
    return privileges && privileges->Current();
  }));
  EXPECT_EQ(privileges->CLv(), 3) << "levels 1 and 2 have their free gifts claimed";
  journey.Step(10);
  Ref<engine::SceneObject> page(&privileges->Current()->Object());
  journey.TapIn(page, PrivilegeLevelItem::FreeButton);
  ASSERT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kRechargeVipRequest, R"({"ReqType": 3, "OpenType": 0, "VipLvl": 3})");
  }));
  // This is the table of the page just tapped, so the wait reads the very button that sent the
  // claim.
  core::IVTRefData& pageTable = *privileges->Current()->RefData();
  ASSERT_TRUE(journey.WaitUntil([&] {
    return pageTable.GetEngineElement<ui::VTUIEventTrigger>(PrivilegeLevelItem::FreeButton)
               ->State() == ui::VTUITriggerState::ShowButDisable;
  })) << "the claimed gift's button greys";
  EXPECT_FALSE(DotShown(*frame->RefData(), RechargeFrameView::PrivilegeTab))
      << "the tab's dot goes";
}

}  // namespace
}  // namespace vt::bag

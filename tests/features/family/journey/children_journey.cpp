#include <gtest/gtest.h>

#include "features/family/children/child_basic_panel.h"
#include "features/family/children/child_up_star_all_ability_view.h"
#include "features/family/children/child_up_star_panel.h"
#include "features/family/children/child_view.h"
#include "features/support/hub_road.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "resources/screens/scene_mgr.h"
#include "resources/tips/child_star_level_up_dialog.h"
#include "state/general_mgr.h"
#include "support/journey.h"

// A child as a player reaches it: the children arrive after entering the game, a child's card
// opens its screen, the stars page shows its star abilities, and a star-up unlocks the first
// locked one, whose icon turns normal only once the flying icon has landed on it.
namespace vt::family {
namespace {

using testing::HubRoad;

constexpr int32_t kChild = 600001;
constexpr int kStarsTab = 4;
// The Close button of the tip container.
constexpr int kTipClose = 10;
constexpr int16_t kChildrenRequest = 232;

TEST(ChildrenJourney, AStarLevelUpTurnsTheUnlockedAbilityNormalWhenItsIconLands) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(journey.WaitUntil(
      [] { return state::GeneralMgr::Instance()->GetGeneralResponse(kChild) != nullptr; }));

  // The child card's command: the child screen with the child's id as its message.
  resources::SceneMgr::Instance()->Goto(ChildView::GotoText(kChild), nullptr);
  ASSERT_TRUE(journey.WaitUntilScreen(ChildView::kSceneId));
  auto screen = RefCast<ChildView>(resources::SceneMgr::Instance()->TopScene());
  ASSERT_TRUE(screen);
  Ref<ChildBasicPanel> growth;
  ASSERT_TRUE(journey.WaitUntil([&] {
    growth = screen->Object().GetComponentInChildren<ChildBasicPanel>();
    return growth && growth->StarLevelUpPanel() && growth->StarLevelUpPanel()->Resp;
  }));
  EXPECT_EQ(screen->_current->General_id(), kChild);
  Ref<ChildUpStarPanel> stars = growth->StarLevelUpPanel();
  ASSERT_EQ(stars->childUpStarAbilityItems.size(), 3u);
  Ref<ChildUpStarAbilityItem> first = stars->childUpStarAbilityItems[0];
  EXPECT_TRUE(first->IsGrey());

  journey.TapIn(Ref<engine::SceneObject>(&growth->Object()), kStarsTab);
  ASSERT_TRUE(journey.WaitUntil([&] { return stars->Object().ActiveInHierarchy(); }));
  journey.Step(20);
  journey.TapIn(Ref<engine::SceneObject>(&stars->Object()), ChildUpStarPanel::StarLevelUpButton);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kChildrenRequest, R"({"ReqType": 3})"); }));
  ASSERT_TRUE(journey.WaitUntil([&] { return stars->Resp && stars->Resp->StarLvl() == 2; }));
  // Unlocked, yet grey while the icon is on its way.
  EXPECT_EQ(first->Resp->State(), 1);
  EXPECT_TRUE(first->IsGrey());
  // The star tip comes first; its Close lets the flying icon follow.
  Ref<resources::AbstractDialogView> tip;
  ASSERT_TRUE(journey.WaitUntil([&] {
    for (const Ref<engine::SceneObject>& root :
         journey.Client().GetEngine().Scene().RootObjects()) {
      for (const auto& star :
           root ? root->GetComponentsInChildren<resources::ChildStarLevelUpDialog>()
                : std::vector<Ref<resources::ChildStarLevelUpDialog>>()) {
        if (star) tip = star->Object().GetComponentInParent<resources::AbstractDialogView>();
      }
    }
    return tip != nullptr;
  }));
  journey.Step(20);
  journey.TapIn(Ref<engine::SceneObject>(&tip->Object()), kTipClose);
  ASSERT_TRUE(journey.WaitUntil([&] { return !first->IsGrey(); }, 20.0));
  EXPECT_TRUE(stars->childUpStarAbilityItems[1]->IsGrey());

  // The overview lists the same three star abilities.
  journey.Step(20);
  journey.TapIn(Ref<engine::SceneObject>(&stars->Object()), ChildUpStarPanel::OverviewButton);
  ASSERT_TRUE(journey.WaitUntilScreen(ChildUpStarAllAbilityView::kSceneId));
  auto overview = resources::SceneMgr::Instance()->Get<ChildUpStarAllAbilityView>(
      ChildUpStarAllAbilityView::kSceneId);
  ASSERT_TRUE(overview);
  EXPECT_EQ(overview->childUpStarAllAbilityItems.size(), 3u);
}

}  // namespace
}  // namespace vt::family

#include <gtest/gtest.h>

#include "features/generals/combine/general_combine_panel.h"
#include "features/generals/finder/find_item_view.h"
#include "features/generals/finder/find_view.h"
#include "features/generals/hub/general_information_view.h"
#include "features/generals/roster/vt_general_list_view.h"
#include "features/generals/star_level_up/vt_general_upgrade_star_page_comp.h"
#include "features/generals/weapons/general_equip_component.h"
#include "features/generals/weapons/general_equip_item.h"
#include "features/generals/weapons/general_weapon_info_view.h"
#include "features/generals/weapons/general_weapon_upgrade_view.h"
#include "features/generals/weapons/vtq_general_equipment_page.h"
#include "features/generals/weapons/vtq_general_inventory_item.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "resources/tips/general_up_star_tip.h"
#include "support/journey.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::generals {
namespace {

using testing::HubRoad;

constexpr int32_t kGeneralsFunction = 101001;
constexpr int32_t kZhaoYun = 190001;
constexpr int16_t kWeaponRequest = 106;
constexpr int16_t kStarRequest = 152;
// The hub's tabs: the star-up page, the equipment page and the combined page.
constexpr int kStarsTab = 26;
constexpr int kWeaponsTab = 27;
constexpr int kGrowthTab = 28;
constexpr int kNextGeneral = 31;
constexpr int32_t kGanNing = 190015;
constexpr int kArchersTab = 13;
constexpr int16_t kNewGeneralRequest = 107;
// The part of an item cell that takes its taps.
constexpr int kItemCellClick = 21;
// Where the finder's campaign places lead.
constexpr int kWorldMap = 68020;

Ref<GeneralInformationView> Hub() {
  return resources::SceneMgr::Instance()->Get<GeneralInformationView>(
      GeneralInformationView::kSceneId);
}

Ref<VTGeneralListView> Roster() {
  return resources::SceneMgr::Instance()->Get<VTGeneralListView>(VTGeneralListView::kSceneId);
}

// The button of `part` that sends `key`.
Ref<engine::SceneObject> ButtonOf(engine::SceneObject& part, int key) {
  for (const Ref<ui::VTUIEventTrigger>& button :
       part.GetComponentsInChildren<ui::VTUIEventTrigger>(false)) {
    if (button && button->key == key) return Ref<engine::SceneObject>(&button->Object());
  }
  return nullptr;
}

// From the HUD's generals key to Zhao Yun's detail screen, as a new player goes.
void OpenZhaoYun(HubRoad& road) {
  testing::Journey& journey = road.journey;
  road.EnterTheGame();
  ASSERT_TRUE(road.TapHudFunction(kGeneralsFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(VTGeneralListView::kSceneId, 10.0));
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<VTGeneralListView> view = Roster();
    return view && view->ownGeneralList.Get(kZhaoYun);
  }));
  journey.Step(10);
  Ref<VTGeneralListView::Card> zhaoYun = Roster()->ownGeneralList.Get(kZhaoYun);
  journey.TapPart(journey.FindElementIn(Ref<engine::SceneObject>(&zhaoYun->Object()),
                                        ui::VTGeneralHalfImageItem::Button));
  ASSERT_TRUE(journey.WaitUntilScreen(GeneralInformationView::kSceneId, 10.0));
  journey.Step(10);
}

// The star-up page: one request, the server's star-up tip, and the page on the new star; the
// next general keeps the page.
TEST(GeneralsWeaponsJourney, AStarLevelUpShowsItsTipAndTheNewStarAndTheNextGeneralKeepsThePage) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "vt_general_list_view.json"});
  ASSERT_NO_FATAL_FAILURE(OpenZhaoYun(road));
  testing::Journey& journey = road.journey;
  journey.Tap(kStarsTab);
  Ref<VTGeneralUpgradeStarPageComp> page;
  ASSERT_TRUE(journey.WaitUntil([&] {
    page = Hub()->RefData()->GetEngineElement<VTGeneralUpgradeStarPageComp>(112);
    return page && page->cacheStarLevel == 2;
  })) << "the star-up page shows no star";
  journey.Step(20);
  journey.TapIn(Ref<engine::SceneObject>(&page->Object()),
                VTGeneralUpgradeStarPageComp::StarLevelUpButton);
  ASSERT_TRUE(journey.WaitForRequest(journey.GamePeer(), kStarRequest, 10.0));
  Ref<resources::GeneralUpStarTip> tip;
  ASSERT_TRUE(journey.WaitUntil([&] {
    for (const Ref<engine::SceneObject>& root :
         journey.Client().GetEngine().Scene().RootObjects()) {
      if (!root) continue;
      for (const auto& found : root->GetComponentsInChildren<resources::GeneralUpStarTip>(false)) {
        if (found) tip = found;
      }
    }
    return static_cast<bool>(tip);
  })) << "no star-up tip";
  EXPECT_EQ(page->cacheStarLevel, 3);
  journey.Step(90);
  // The tip compares the star before and after, from the records the answer queued it with.
  EXPECT_EQ(tip->OldStarsShown(), 2);
  EXPECT_EQ(tip->NewStarsShown(), 3);
  journey.TapPart(ButtonOf(tip->Object(), 1));
  ASSERT_TRUE(journey.WaitUntil([&] { return !tip; }));
  EXPECT_EQ(journey.RequestCount(journey.GamePeer(), kStarRequest), 1);
  ASSERT_TRUE(page->currentIcon);
  EXPECT_EQ(page->currentIcon->StarLevel(), 3) << "the general's icon kept his old stars";

  journey.Tap(kNextGeneral);
  journey.Step(10);
  EXPECT_EQ(Hub()->currentPage.Get(), static_cast<ui::IGeneralPage*>(page.Get()));
  EXPECT_NE(page->GeneralId(), kZhaoYun);

  // Zhao Yun's star took his own shards only: back on the roster, Gan Ning still has all of his
  // and a tap combines him.
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntil([] { return !Hub(); }, 10.0));
  ASSERT_TRUE(journey.WaitUntilScreen(VTGeneralListView::kSceneId, 10.0));
  journey.Tap(kArchersTab);
  journey.Step(20);
  Ref<VTGeneralListView::Card> ganNing = Roster()->notOwnGeneralList.Get(kGanNing);
  ASSERT_TRUE(ganNing);
  const int combines = journey.RequestCount(journey.GamePeer(), kNewGeneralRequest);
  journey.TapPart(journey.FindElementIn(Ref<engine::SceneObject>(&ganNing->Object()),
                                        ui::VTGeneralHalfImageItem::Button));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return journey.RequestCount(journey.GamePeer(), kNewGeneralRequest) > combines; }, 5.0))
      << "after Zhao Yun's star-up Gan Ning lacks shards to combine";
}

// The combined page: wear all, raise the weapons' star, the icons fly, the result compares the
// general before and after, and the slots come back with the next star's weapons. A weapon short
// of its material leads to the finder, and back.
TEST(GeneralsWeaponsJourney, WeaponsRiseAStarAndAShortMaterialLeadsToTheFinder) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "vt_general_list_view.json"});
  ASSERT_NO_FATAL_FAILURE(OpenZhaoYun(road));
  testing::Journey& journey = road.journey;
  journey.Tap(kGrowthTab);
  Ref<GeneralEquipComponent> row;
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<GeneralCombinePanel> combined = Hub()->RefData()->GetEngineElement<GeneralCombinePanel>(
        GeneralInformationView::CombinePage);
    row = combined ? combined->generalEquipComponent : nullptr;
    return row && row->generalEquipItems.size() == 4 && row->Object().ActiveInHierarchy();
  })) << "the combined page shows no weapons";
  journey.Step(20);
  journey.TapIn(Ref<engine::SceneObject>(&row->Object()), GeneralEquipComponent::WearAllButton);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kWeaponRequest, R"({"ReqType": 9, "General_id": 190001})"); }));
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto& last = row->generalEquipItems[3];
    return last && last->Response() && last->Response()->State() == GeneralEquipItem::kWornState;
  })) << "the answer wore nothing";
  journey.Step(20);
  journey.TapIn(Ref<engine::SceneObject>(&row->Object()), GeneralEquipComponent::UpgradeButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return !row->animationIcons.empty(); }, 2.0))
      << "no icon flew";
  ASSERT_TRUE(journey.WaitUntilScreen(GeneralWeaponUpgradeView::kSceneId, 10.0));
  EXPECT_TRUE(road.GamePeerSaw(kWeaponRequest, R"({"ReqType": 6, "General_id": 190001})"));
  journey.Step(30);
  journey.Tap(GeneralWeaponUpgradeView::CloseButton);
  ASSERT_TRUE(journey.WaitUntilScreen(GeneralInformationView::kSceneId, 10.0))
      << "top " << journey.TopSceneId();
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto& first = row->generalEquipItems[0];
    return first && first->Response() && first->Response()->WeaponId() == 5011;
  })) << "the slots did not come back with the next star's weapons";

  // The equipment page shows the same next star; its shield lacks star shards.
  journey.Tap(kWeaponsTab);
  Ref<VTQGeneralEquipmentPage> equipment;
  Ref<VTQGeneralInventoryItem> shield;
  ASSERT_TRUE(journey.WaitUntil([&] {
    equipment = Hub()->RefData()->GetEngineElement<VTQGeneralEquipmentPage>(113);
    shield =
        equipment ? equipment->RefData()->GetEngineElement<VTQGeneralInventoryItem>(13) : nullptr;
    return shield && shield->itemCell &&
           shield->GetState() == state::GeneralWeaponItemState::LessNum;
  })) << "the equipment page shows no short weapon";
  journey.Step(20);
  journey.TapPart(
      journey.FindElementIn(Ref<engine::SceneObject>(&shield->itemCell->Object()), kItemCellClick));
  ASSERT_TRUE(journey.WaitUntilScreen(GeneralWeaponInfoView::kSceneId, 10.0));
  journey.Step(20);
  journey.Tap(GeneralWeaponInfoView::ActionButton);
  ASSERT_TRUE(journey.WaitUntilScreen(FindView::kSceneId, 10.0));

  // Back out to the detail screen, which the finder and the weapon view stand above.
  for (int screen : {FindView::kSceneId, GeneralWeaponInfoView::kSceneId}) {
    journey.Step(20);
    journey.PressBack();
    ASSERT_TRUE(journey.WaitUntil([&] { return journey.TopSceneId() != screen; })) << screen;
  }
  EXPECT_TRUE(journey.WaitUntilScreen(GeneralInformationView::kSceneId, 10.0));

  // Once more to the finder: an open place of the material takes the player there.
  journey.Step(20);
  journey.TapPart(
      journey.FindElementIn(Ref<engine::SceneObject>(&shield->itemCell->Object()), kItemCellClick));
  ASSERT_TRUE(journey.WaitUntilScreen(GeneralWeaponInfoView::kSceneId, 10.0));
  journey.Step(20);
  journey.Tap(GeneralWeaponInfoView::ActionButton);
  ASSERT_TRUE(journey.WaitUntilScreen(FindView::kSceneId, 10.0));
  Ref<FindItemView> open;
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<FindView> finder = resources::SceneMgr::Instance()->Get<FindView>(FindView::kSceneId);
    if (!finder) return false;
    for (const Ref<FindItemView>& place :
         finder->Object().GetComponentsInChildren<FindItemView>(false)) {
      if (place && place->VTThriftData() && place->VTThriftData()->IsOpen()) open = place;
    }
    return static_cast<bool>(open);
  })) << "the finder lists no open place";
  journey.Step(20);
  journey.TapPart(ButtonOf(open->Object(), FindItemView::GoKey));
  EXPECT_TRUE(journey.WaitUntilScreen(kWorldMap, 10.0)) << "top " << journey.TopSceneId();
}

}  // namespace
}  // namespace vt::generals

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "features/army/general_pages/category_switch_viewer.h"
#include "features/army/general_pages/vtq_category_upgrade_viewer.h"
#include "features/army/general_pages/vtq_soldier_type_page.h"
#include "features/generals/hub/general_information_view.h"
#include "features/generals/roster/vt_general_list_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/components/generals/soldier_type_item.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::army {
namespace {

using generals::GeneralInformationView;
using generals::VTGeneralListView;
using testing::HubRoad;

constexpr int32_t kGeneralsFunction = 101001;
constexpr int32_t kZhaoYun = 190001;
constexpr int16_t kCategoryRequest = 156;
// The detail hub's troops tab and the element its page is placed under.
constexpr int kTroopsTab = 29;
constexpr int kTroopsPage = 15;

// From the HUD's generals key to Zhao Yun's troops tab: his categories' effects in one chain,
// the riders' opened, and a tap on an open effect asks for its levels.
// A picture of the window into the folder VTQ_JOURNEY_PICTURES names, when it names one.
void Picture(testing::Journey& journey, const char* name) {
  const char* folder = std::getenv("VTQ_JOURNEY_PICTURES");
  if (folder == nullptr) return;
  std::filesystem::create_directories(folder);
  journey.Screenshot(std::filesystem::path(folder) / name);
}

// Whether some label in view reads `text`.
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

// From the HUD's generals key to Zhao Yun's screen.
void OpenZhaoYun(HubRoad& road) {
  testing::Journey& journey = road.journey;
  road.EnterTheGame();
  ASSERT_TRUE(road.TapHudFunction(kGeneralsFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(VTGeneralListView::kSceneId, 10.0));
  auto roster = [] {
    return resources::SceneMgr::Instance()->Get<VTGeneralListView>(VTGeneralListView::kSceneId);
  };
  ASSERT_TRUE(
      journey.WaitUntil([&] { return roster() && roster()->ownGeneralList.Get(kZhaoYun); }));
  journey.Step(10);
  journey.TapPart(journey.FindElementIn(
      Ref<engine::SceneObject>(&roster()->ownGeneralList.Get(kZhaoYun)->Object()),
      ui::VTGeneralHalfImageItem::Button));
  ASSERT_TRUE(journey.WaitUntilScreen(GeneralInformationView::kSceneId, 10.0));
  journey.Step(10);
}

TEST(SoldierTypeJourney, TheTroopsTabShowsTheChainRaisesAnEffectToItsLastLevelAndSwitches) {
  HubRoad road({.loginScenario = "first_start_login.json",
                .gameScenario = "soldier_type_journey.json",
                .draw = true});
  testing::Journey& journey = road.journey;
  ASSERT_NO_FATAL_FAILURE(OpenZhaoYun(road));

  journey.Tap(kTroopsTab);
  Ref<VTQSoldierTypePage> page;
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto hub = resources::SceneMgr::Instance()->Get<GeneralInformationView>(
        GeneralInformationView::kSceneId);
    auto mount = hub ? hub->RefData()->GetEngineElementSceneObject(kTroopsPage) : nullptr;
    page = mount ? mount->GetComponentInChildren<VTQSoldierTypePage>() : nullptr;
    return page && page->Items().size() == 6;
  })) << "the troops tab shows no chain";
  ASSERT_TRUE(page->ScrolledTo());
  EXPECT_EQ(page->ScrolledTo()->InfoData->Category_effect_name().Str(), "Lance Drill");
  journey.Step(20);

  journey.TapPart(journey.FindElementIn(Ref<engine::SceneObject>(&page->ScrolledTo()->Object()),
                                        ui::SoldierTypeItem::Button));
  ASSERT_TRUE(journey.WaitUntil([&] { return page->UpgradeTip() != nullptr; }))
      << "no levels dialog";
  Ref<VTQCategoryUpgradeViewer> levels = page->UpgradeTip();
  ASSERT_TRUE(journey.WaitUntil([&] { return levels->UpgradeData != nullptr; }));
  EXPECT_EQ(levels->UpgradeData->Category_effect_level(), 4);
  journey.Step(20);
  Picture(journey, "soldier_effect_levels.png");

  // Raised twice: the last level is reached, the hint says so, the dialog goes and the page
  // asks for its state again.
  Ref<engine::SceneObject> dialog(&levels->Object());
  journey.TapIn(dialog, VTQCategoryUpgradeViewer::UpgradeControl);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return levels->UpgradeData && levels->UpgradeData->Category_effect_level() == 5; }));
  journey.Step(30);
  const int before = journey.RequestCount(journey.GamePeer(), kCategoryRequest);
  journey.TapIn(dialog, VTQCategoryUpgradeViewer::UpgradeControl);
  ASSERT_TRUE(journey.WaitUntil([&] { return Shows(road, "Lance Drill is complete!"); }));
  ASSERT_TRUE(journey.WaitUntil([&] { return !levels && !page->UpgradeTip(); }));
  EXPECT_GT(journey.RequestCount(journey.GamePeer(), kCategoryRequest), before + 1);
  journey.Step(60);

  // The switch: the guard offered for its cost, chosen, and the dialog closes on the answer.
  journey.TapIn(Ref<engine::SceneObject>(&page->Object()), VTQSoldierTypePage::SwitchButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return page->SwitchTip() != nullptr; }))
      << "no switch dialog";
  Ref<CategorySwitchViewer> choices = page->SwitchTip();
  journey.Step(20);
  Picture(journey, "soldier_category_switch.png");
  journey.TapIn(Ref<engine::SceneObject>(&choices->Object()),
                CategorySwitchViewer::FirstSwitchButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return !choices && !page->SwitchTip(); }));
}

// Each dialog of the troops tab (total bonuses, switch, an effect's levels) closes alone on the
// back key: the general's screen stays open under it, on its troops tab.
TEST(SoldierTypeJourney, TheTroopsTabsDialogsCloseAloneOnTheBackKey) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "soldier_type_journey.json"});
  testing::Journey& journey = road.journey;
  ASSERT_NO_FATAL_FAILURE(OpenZhaoYun(road));
  auto hub = [] {
    return resources::SceneMgr::Instance()->Get<GeneralInformationView>(
        GeneralInformationView::kSceneId);
  };
  journey.Tap(kTroopsTab);
  Ref<VTQSoldierTypePage> page;
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto mount = hub() ? hub()->RefData()->GetEngineElementSceneObject(kTroopsPage) : nullptr;
    page = mount ? mount->GetComponentInChildren<VTQSoldierTypePage>() : nullptr;
    return page && page->Items().size() == 6;
  }));
  journey.Step(20);
  Ref<engine::SceneObject> pageObject(&page->Object());
  auto closesAlone = [&](const char* what, auto shown) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(journey.WaitUntil(shown)) << "the dialog did not open";
    journey.Step(20);
    journey.PressBack();
    ASSERT_TRUE(journey.WaitUntil([&] { return !shown(); })) << "the dialog stayed";
    journey.Step(20);
    ASSERT_TRUE(hub()) << "the general's screen closed with the dialog";
    EXPECT_EQ(journey.TopSceneId(), GeneralInformationView::kSceneId);
  };
  journey.TapIn(pageObject, VTQSoldierTypePage::TotalButton);
  closesAlone("total bonuses", [&] {
    return hub() && hub()->Object().GetComponentInChildren<VTQCategoryAttrsViewer>() != nullptr;
  });
  journey.TapIn(pageObject, VTQSoldierTypePage::SwitchButton);
  closesAlone("switch", [&] { return page && page->SwitchTip() != nullptr; });
  journey.TapPart(journey.FindElementIn(Ref<engine::SceneObject>(&page->ScrolledTo()->Object()),
                                        ui::SoldierTypeItem::Button));
  closesAlone("levels", [&] { return page && page->UpgradeTip() != nullptr; });
}

}  // namespace
}  // namespace vt::army

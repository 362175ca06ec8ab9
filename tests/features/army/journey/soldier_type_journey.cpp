#include <gtest/gtest.h>

#include "features/army/general_pages/vtq_solider_type_page.h"
#include "features/generals/hub/general_infomation_view.h"
#include "features/generals/roster/vt_general_list_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/components/generals/solider_type_item.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"

namespace vt::army {
namespace {

using generals::GeneralInfomationView;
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
TEST(SoldierTypeJourney, TheTroopsTabShowsTheChainAndAnOpenEffectAsksForItsLevels) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "soldier_type_journey.json"});
  testing::Journey& journey = road.journey;
  road.EnterTheGame();
  ASSERT_TRUE(journey.WaitUntil([&] { return road.HudFunctionShown(kGeneralsFunction); }, 30.0));
  journey.TapObject(road.HudFunction(kGeneralsFunction));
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
  ASSERT_TRUE(journey.WaitUntilScreen(GeneralInfomationView::kSceneId, 10.0));
  journey.Step(10);

  journey.Tap(kTroopsTab);
  Ref<VTQSoliderTypePage> page;
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto hub = resources::SceneMgr::Instance()->Get<GeneralInfomationView>(
        GeneralInfomationView::kSceneId);
    auto mount = hub ? hub->RefData()->GetEngineElementSceneObject(kTroopsPage) : nullptr;
    page = mount ? mount->GetComponentInChildren<VTQSoliderTypePage>() : nullptr;
    return page && page->Items().size() == 6;
  })) << "the troops tab shows no chain";
  ASSERT_TRUE(page->ScrolledTo());
  EXPECT_EQ(page->ScrolledTo()->InfoData->Category_effect_name().Str(), "Lance Drill");
  journey.Step(20);

  const int before = journey.RequestCount(journey.GamePeer(), kCategoryRequest);
  journey.TapPart(journey.FindElementIn(Ref<engine::SceneObject>(&page->ScrolledTo()->Object()),
                                        ui::SoliderTypeItem::Button));
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return journey.RequestCount(journey.GamePeer(), kCategoryRequest) > before; }));
}

}  // namespace
}  // namespace vt::army

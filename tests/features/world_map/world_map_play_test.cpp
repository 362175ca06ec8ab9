#include <gtest/gtest.h>

#include "features/support/hub_test.h"
#include "features/world_map/vt_conquer_ctrl.h"
#include "features/world_map/vt_conquer_view.h"
#include "features/world_map/vt_conquer_views.h"
#include "features/world_map/world_map_install.h"
#include "protocol/config/text_tables.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/toolkit/controls/ui_drag_scroll_view.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::world_map {
namespace {

using messages::PlayerAttribute;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_WorldMapRequest;
using messages::VTQ_WorldMapResponse;
using messages::WorldMapResponse;
using vt::testing::ScreenBuilder;

constexpr int kCities = 5;
constexpr float kCitySpacing = 420;

void BuildWorldMap(ScreenBuilder& b) {
  Ref<engine::SceneObject> map = b.Node(VTConquerView::MapPanel);
  Ref<ui::UIPanel> panel = map->AddComponent<ui::UIPanel>();
  panel->SetClipping(ui::UIPanel::Clipping::SoftClip);
  panel->SetBaseClipRegion({0, 0, 1280, 720});
  Ref<ui::UIScrollView> scroll = map->AddComponent<ui::UIScrollView>();
  scroll->movement = ui::UIScrollView::Movement::Horizontal;
  // The land the player drags.
  Ref<ui::UISprite> land = b.Sprite(9, "", {840, 0}, map.Get());
  land->SetWidth(2960);
  land->SetHeight(700);
  land->SetDepth(1);
  ui::PralTools::AddWidgetCollider(land->Object());
  land->Object().AddComponent<ui::UIDragScrollView>()->scrollView = scroll;
  for (int k = 1; k <= kCities; ++k) {
    Ref<engine::SceneObject> city = b.Node(VTConquerView::FirstCity + k, map.Get());
    city->AddComponent<ui::VTRefData>();
    city->GetTransform().SetLocalPosition({-400.0 + kCitySpacing * (k - 1), 0, 0});
    ScreenBuilder parts(b.Root().Scene(), *city, vt::testing::ScreenTest::kUILayer);
    parts.Button(VTConquerItem::CityPicture, 1, {0, 0}, {160, 120});
    parts.Label(VTConquerItem::NameLabel, "", {0, -80});
    parts.Label(VTConquerItem::ConditionLabel, "", {0, -110});
    for (int id :
         {VTConquerItem::SmokeAnchor, VTConquerItem::BannerSprite, VTConquerItem::OutputMarker,
          VTConquerItem::Portrait, VTConquerItem::EmptyGarrison}) {
      parts.Sprite(id);
    }
    city->AddComponent<VTConquerItem>();
  }
}

Ptr<WorldMapResponse> City(int32_t id, int8_t state, int32_t time) {
  auto city = MakePtr<WorldMapResponse>();
  city->SetDungeon_id(id);
  city->SetState(state);
  city->SetTime(time);
  return city;
}

class WorldMapPlayTest : public vt::testing::HubTest {
 protected:
  WorldMapPlayTest() {
    InstallResponseCases();
    SetStringDict(
        20401,
        {{1, "Luoyang"}, {2, "Xuchang"}, {3, "Wancheng"}, {4, "Xiangyang"}, {5, "Jiangling"}});
    SetI32Dict(41003, {{1, 10}, {2, 20}, {3, 30}, {4, 40}});
    SetStringDict(
        22789,
        {{1, "output_1"}, {2, "output_2"}, {3, "output_3"}, {4, "output_4"}, {5, "output_5"}});
    SetStringDict(20407, {{4, "Win at Xiangyang"}, {5, "Take Jiangling"}});
    SetAttribute(PlayerAttribute::dungeon_id, 3);
  }
  ~WorldMapPlayTest() override { UninstallResponseCases(); }

  Ref<VTConquerView> OpenMap() {
    return OpenScreen<VTConquerView>(VTConquerView::kSceneId, BuildWorldMap);
  }
  void Reply(int8_t kind, List<Ptr<WorldMapResponse>> cities) {
    auto reply = MakePtr<VTQ_WorldMapResponse>();
    reply->SetRespType(kind);
    reply->SetWorldMapResponseList(std::move(cities));
    Push(ResponseId::WorldMap, reply);
  }
  Ref<engine::SceneObject> Part(Ref<VTConquerView>& map, int city, int part) {
    return map->GetConquerItem(city)->RefData()->GetEngineElementSceneObject(part);
  }
  double MapX(Ref<VTConquerView>& map) {
    return map->RefData()
        ->GetEngineElementSceneObject(VTConquerView::MapPanel)
        ->GetTransform()
        .LocalPosition()
        .x;
  }
};

TEST_F(WorldMapPlayTest, APlayerDragsTheMapToACityAndCollectsItsOutput) {
  Ref<VTConquerView> map = OpenMap();
  EXPECT_EQ(map->GetConquerItem(-1)->State(), VTConquerProgress::Current);
  EXPECT_EQ(map->GetConquerItem(2)->State(), VTConquerProgress::Unlock);
  EXPECT_EQ(map->GetConquerItem(5)->State(), VTConquerProgress::Lock);
  ASSERT_TRUE(map->GetConquerItem(kCities)) << "the last city is on the map too";

  Reply(VTConquerCtrl::AllCities, List<Ptr<WorldMapResponse>>{City(1, 1, 25), City(2, 3, 0)});
  Ref<engine::SceneObject> marker = Part(map, 1, VTConquerItem::OutputMarker);
  ASSERT_TRUE(marker->ActiveSelf());
  EXPECT_EQ(marker->GetComponent<ui::UISprite>()->spriteName(), "output_3");
  EXPECT_TRUE(Part(map, 2, VTConquerItem::BannerSprite)->ActiveSelf())
      << "an occupied city flies a banner";

  const double before = MapX(map);
  Player().Drag({300, 360}, {900, 360}, 8);
  StepFrames(30);
  EXPECT_GT(MapX(map), before + 100) << "the map follows the drag towards the first city";

  TakeRequests();
  TapObject(*Part(map, 1, VTConquerItem::CityPicture));
  StepFrames(16);
  auto collect = ExpectRequest<VTQ_WorldMapRequest>(static_cast<int16_t>(RequestId::WorldMap));
  ASSERT_TRUE(collect);
  EXPECT_EQ(collect->ReqType(), VTConquerView::Collect);
  EXPECT_TRUE(hubScreens->loads.empty()) << "collecting opens nothing";

  Reply(VTConquerCtrl::Collected, List<Ptr<WorldMapResponse>>{City(1, 1, 0)});
  EXPECT_FALSE(marker->ActiveSelf());
  EXPECT_EQ(map->GetConquerItem(1)->time, 0);
}

TEST_F(WorldMapPlayTest, ATapOpensWhatBelongsToTheCity) {
  Ref<VTConquerView> map = OpenMap();
  struct Case {
    int city;
    std::vector<int> opened;
    std::vector<std::string> hints;
  };
  for (const Case& c : std::vector<Case>{{3, {VTConquerView::DungeonCityScene}, {}},
                                         {2, {VTConquerView::SatrapScene}, {}},
                                         {4, {}, {"Unlocked by: Win at Xiangyang"}}}) {
    SCOPED_TRACE(c.city);
    hubScreens->loads.clear();
    hints.clear();
    map->OnGoToDungeon(c.city);
    EXPECT_EQ(hubScreens->loads, c.opened);
    EXPECT_EQ(hints, c.hints);
  }
}

TEST_F(WorldMapPlayTest, TheNextCityOpensItsTipOnlyWhenTheTableHasOne) {
  auto tip = MakePtr<data::DungeonLevelTipItem>();
  tip->SetLevelName("Xiangyang");
  tip->SetDescription("Win at the river crossing.");
  data::DungeonLevelTipItemList tips;
  tips.SetItems(Map<int32_t, Ptr<data::DungeonLevelTipItem>>{{4, tip}});
  tables->Put("DungeonLevelTipItemList", tips);
  Openable(VTConquerUnlockView::kSceneId, [this] {
    OpenScreen<VTConquerUnlockView>(VTConquerUnlockView::kSceneId, [](ScreenBuilder& b) {
      b.Label(VTConquerUnlockView::NameLabel);
      b.Sprite(VTConquerUnlockView::TipSprite);
      b.Label(VTConquerUnlockView::DescLabel);
    });
  });
  SetAttribute(PlayerAttribute::next_dungeon_id, 4);
  Ref<VTConquerView> map = OpenMap();
  EXPECT_EQ(map->GetConquerItem(-1)->id, 4) << "the city waiting to be unlocked is the current one";
  map->OnGoToDungeon(4);
  ASSERT_EQ(TopScreen()->SceneId(), VTConquerUnlockView::kSceneId);
  EXPECT_EQ(TextOf(VTConquerUnlockView::NameLabel), "Xiangyang");
}

TEST_F(WorldMapPlayTest, ARepliedListWithoutCitiesEmptiesTheKeptListAndAResetForgetsIt) {
  Reply(VTConquerCtrl::AllCities, List<Ptr<WorldMapResponse>>{City(1, 1, 5)});
  ASSERT_EQ(VTConquerCtrl::Instance()->WorldMapResponseList().Count(), 1);
  auto empty = MakePtr<VTQ_WorldMapResponse>();
  empty->SetRespType(VTConquerCtrl::AllCities);
  Push(ResponseId::WorldMap, empty);
  EXPECT_EQ(VTConquerCtrl::Instance()->WorldMapResponseList().Count(), 0);

  Reply(VTConquerCtrl::AllCities, List<Ptr<WorldMapResponse>>{City(1, 1, 5)});
  core::VTSingletonHelper::SingletonReset();  // the way back to login
  EXPECT_EQ(VTConquerCtrl::Instance()->WorldMapResponseList().Count(), 0)
      << "the next account starts without the cities of this one";
}

}  // namespace
}  // namespace vt::world_map

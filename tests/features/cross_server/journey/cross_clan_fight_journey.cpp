#include <gtest/gtest.h>

#include "app/utils/utils.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_map_item.h"
#include "features/cross_server/clan_fight/cross_clan_fight_map_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_point_menu.h"
#include "features/cross_server/clan_fight/cross_clan_fight_troop_item.h"
#include "features/cross_server/clan_fight/cross_clan_rule_view.h"
#include "features/support/hub_road.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "resources/screens/scene_mgr.h"
#include "resources/tips/sub_view_tips.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::cross_server {
namespace {

using testing::HubRoad;
// The HUD's siege button.
constexpr int32_t kSiegeFunction = 101390;
constexpr int kFightRequest = 247;
// Yiyang, a point of the player's side on the first way out of the West Camp, and the Archers,
// the third own troop, who stand in the camp.
constexpr int32_t kYiyang = 10;
constexpr int32_t kCamp = 1;
constexpr int32_t kArchersInstance = 503;
// Mengjin Ford, two ways out of the camp, and the Vanguard, the other own troop in the camp: the
// siege ends as they are sent there.
constexpr int32_t kFord = 5;
constexpr int32_t kVanguard = 1;
constexpr int32_t kVanguardInstance = 501;
constexpr int32_t kArchers = 3;

template <class T>
Ref<T> Top() {
  return RefCast<T>(resources::SceneMgr::Instance()->TopScene());
}

glm::vec4 FillColour(core::IVTRefData& table, int id) {
  auto bar = table.GetEngineElement<ui::UIProgressBar>(id);
  return bar && bar->mFG ? bar->mFG->color() : glm::vec4(-1);
}

// Taps point `pointId`, waits for its menu to draw the march cost of troop `troopsId` and touches
// it.
void SendTroop(testing::Journey& journey, HubRoad& road, CrossClanFightMapView& map,
               int32_t pointId, int32_t troopsId, int32_t instanceId) {
  Ref<CrossClanFightMapItem> point = map.GetPoint(pointId);
  ASSERT_TRUE(point);
  journey.TapObject(point->Node()->GetEngineElementSceneObject(CrossClanFightMapItem::TapArea));
  Ref<CrossClanFightTroopItem> cell;
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<CrossClanFightPointMenu> menu = map.GetMenu();
    if (!menu || !menu->Object().ActiveInHierarchy() || menu->PointId() != pointId) return false;
    for (const auto& troop : menu->Troops()) {
      if (troop && troop->VTThriftData() && troop->VTThriftData()->InstanceId() == instanceId)
        cell = troop;
    }
    // The costs have come once the cells draw them.
    return cell && cell->DrawnCost() > 0;
  }));
  const std::string asked = R"({"ReqType": 17, "Point_id": )" + std::to_string(pointId) + "}";
  EXPECT_TRUE(road.GamePeerSaw(kFightRequest, asked));
  journey.Settle(1.0);
  journey.TapObject(
      cell->RefData()->GetEngineElementSceneObject(CrossClanFightTroopItem::TouchArea));
  const std::string sent = R"({"ReqType": 2, "Point_id": )" + std::to_string(pointId) +
                           R"(, "TroopsId": )" + std::to_string(troopsId) + "}";
  EXPECT_TRUE(journey.WaitUntil([&] { return road.GamePeerSaw(kFightRequest, sent); }));
}

Ref<resources::CrossFightEndTip> EndTip(engine::Scene& scene) {
  for (const Ref<engine::SceneObject>& root : scene.RootObjects()) {
    if (!root) continue;
    for (const auto& tip : root->GetComponentsInChildren<resources::CrossFightEndTip>(false)) {
      if (tip) return tip;
    }
  }
  return nullptr;
}

// From the HUD's siege button to the map: the score bar and the points in the sides' colours and
// the own troops on their points; a tap on Yiyang opens its menu, a touch on the Archers sends
// them, their avatar walks the road with its ribbon and their portrait arrives on Yiyang. The
// Vanguard, sent on to Mengjin Ford, meet the siege's end: the map closes, the end tip shows, and
// closing it opens the rule page.
TEST(CrossClanFightJourney, ATroopSentFromAPointsMenuArrivesAndTheSiegesEndLeadsToItsRules) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kSiegeFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(CrossClanFightMapView::kSceneId, 20.0));
  EXPECT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kFightRequest, R"({"ReqType": 0})"); }));
  Ref<CrossClanFightMapView> map;
  Ref<CrossClanFightMapItem> yiyang;
  ASSERT_TRUE(journey.WaitUntil([&] {
    map = Top<CrossClanFightMapView>();
    yiyang = map ? map->GetPoint(kYiyang) : nullptr;
    return yiyang && yiyang->VTThriftData() && map->troops.size() == 3;
  }));
  Ref<core::IVTRefData> table = map->RefData();
  EXPECT_EQ(FillColour(*table, CrossClanFightMapView::AttackScoreBar),
            app::Utils::GetMineNameColor());
  EXPECT_EQ(FillColour(*table, CrossClanFightMapView::DefendScoreBar),
            app::Utils::GetOtherNameColor());
  EXPECT_EQ(ui::VTRefDataExtension::GetColor(*yiyang->Node(), CrossClanFightMapItem::NameLabel),
            app::Utils::GetMineNameColor());
  EXPECT_EQ(map->GetPoint(kCamp)->Portraits().size(), 2u);

  journey.Settle(2.0);
  SendTroop(journey, road, *map, kYiyang, kArchers, kArchersInstance);
  if (HasFatalFailure()) return;
  // The menu gives way to the march.
  EXPECT_FALSE(map->GetMenu()->Object().ActiveInHierarchy());
  ASSERT_TRUE(journey.WaitUntil([&] { return map->avatars.ContainsKey(kArchersInstance); }));
  EXPECT_EQ(map->linesDict.Count(), 1);
  // The way to Yiyang takes five seconds; the portrait then stands there.
  ASSERT_TRUE(journey.WaitUntil(
      [&] {
        return map && !map->avatars.ContainsKey(kArchersInstance) &&
               yiyang->Portraits().size() == 1;
      },
      30.0));
  EXPECT_EQ(map->linesDict.Count(), 0);
  // The side list no longer has them marching once the server says they hold Yiyang.
  auto archersStatus = [&] {
    for (const auto& item : map->troops) {
      if (item && item->VTThriftData() && item->VTThriftData()->InstanceId() == kArchersInstance)
        if (const std::string* text = ui::VTRefDataExtension::GetText(
                *item->RefData(), CrossClanFightTroopItem::StatusLabel))
          return *text;
    }
    return std::string();
  };
  EXPECT_TRUE(journey.WaitUntil([&] { return archersStatus() == "Holding Yiyang"; }, 10.0))
      << archersStatus();

  // Sent on to Mengjin Ford, the Vanguard meet the siege's end: the server's answer ends it.
  SendTroop(journey, road, *map, kFord, kVanguard, kVanguardInstance);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(journey.WaitUntil([&] { return !map; }, 20.0));
  Ref<resources::CrossFightEndTip> tip;
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return static_cast<bool>(tip = EndTip(journey.Client().GetEngine().Scene())); }));
  journey.Settle(1.0);
  // The frame around the tip holds the one Close button; the tip itself has none.
  EXPECT_TRUE(tip->Object().GetComponentsInChildren<ui::VTUIEventTrigger>(false).empty());
  Ref<resources::SubViewContainerTip> frame =
      tip->Object().GetComponentInParent<resources::SubViewContainerTip>();
  ASSERT_TRUE(frame);
  Ref<engine::SceneObject> close;
  int closeButtons = 0;
  for (const auto& button : frame->Object().GetComponentsInChildren<ui::VTUIEventTrigger>(false)) {
    if (!button || button->key != resources::SubViewContainerTip::CloseKey) continue;
    close = Ref<engine::SceneObject>(&button->Object());
    ++closeButtons;
  }
  EXPECT_EQ(closeButtons, 1);
  ASSERT_TRUE(close);
  journey.TapObject(close);
  ASSERT_TRUE(journey.WaitUntilScreen(CrossClanRuleView::kSceneId, 20.0));
}

}  // namespace
}  // namespace vt::cross_server

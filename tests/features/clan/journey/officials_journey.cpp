#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "features/clan/officials/clan_player_list_view.h"
#include "features/clan/officials/clan_stronghold_officer_view.h"
#include "features/clan/officials/stronghold_officer_panel.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/map/clan_fight_map_item.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "features/clan_fight/map/clan_fight_point_menu.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::clan {
namespace {

using testing::HubRoad;
constexpr int32_t kClanWarFunction = 101320;
constexpr int kSeatRequest = 225;
constexpr int32_t kHulao = 5;

template <class T>
Ref<T> Top() {
  return RefCast<T>(resources::SceneMgr::Instance()->TopScene());
}

// On the clan-fight map an own point's officers key opens its officers: the frame shows the point's
// seats from the server, and as a manager of the cabinet the player appoints one of the clan's
// players to the empty seat, which the server's answer fills.
TEST(OfficialsJourney, AnOwnPointsOfficersAppointAPlayerToAnEmptySeat) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  road.EnterTheGame();
  ASSERT_TRUE(journey.WaitUntil([&] { return road.HudFunctionShown(kClanWarFunction); }, 30.0));
  journey.TapObject(road.HudFunction(kClanWarFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(clan_fight::ClanFightMapView::kSceneId, 20.0));
  journey.Settle(6.0);
  Ref<clan_fight::ClanFightMapView> map = Top<clan_fight::ClanFightMapView>();
  ASSERT_TRUE(map);
  Ref<clan_fight::ClanFightMapItem> hulao;
  ASSERT_TRUE(journey.WaitUntil([&] {
    hulao = map->GetPoint(kHulao);
    return hulao && hulao->VTThriftData() && hulao->oldClanId == 1;
  }));
  journey.TapObject(
      hulao->RefData()->GetEngineElementSceneObject(clan_fight::ClanFightMapItem::IconButton));
  Ref<clan_fight::ClanFightPointMenu> menu;
  ASSERT_TRUE(journey.WaitUntil([&] {
    menu = map->GetMenu();
    return menu && menu->Object().ActiveInHierarchy() && menu->PointId() == kHulao;
  }));
  journey.Settle(1.0);
  // The menu's Officers button hands the point its key; the menu shows that button only where
  // the clan fight offers it, so the journey presses the key the button carries.
  hulao->_OnFunction(clan_fight::ClanFightMapItem::OfficersKey);
  ASSERT_TRUE(journey.WaitUntilScreen(ClanStrongholdOfficerView::kSceneId, 20.0));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kSeatRequest, R"({"ReqType": 0, "Point_id": 5})"); }));
  Ref<ClanStrongholdOfficerView> frame = Top<ClanStrongholdOfficerView>();
  ASSERT_TRUE(frame);
  Ref<StrongholdOfficerPanel> panel;
  ASSERT_TRUE(journey.WaitUntil([&] {
    panel = frame->Panel();
    return panel && panel->playerItems.size() == 3;
  }));
  Ref<StrongholdOfficerPlayerItem> empty = panel->playerItems[2];
  ASSERT_TRUE(empty && !empty->Response->ClanPointOfficialInfo());
  Ref<engine::SceneObject> appoint =
      empty->RefData()->GetEngineElementSceneObject(StrongholdOfficerPlayerItem::AppointButton);
  ASSERT_TRUE(appoint && appoint->ActiveInHierarchy()) << "the appointment is not offered";
  journey.TapObject(appoint);
  ASSERT_TRUE(journey.WaitUntilScreen(ClanPlayerListView::kSceneId, 20.0));
  Ref<ClanPlayerListView> list;
  ASSERT_TRUE(journey.WaitUntil([&] {
    list = resources::SceneMgr::Instance()->Get<ClanPlayerListView>(ClanPlayerListView::kSceneId);
    return list && list->datas() && list->datas().Count() > 0;
  }));
  journey.Settle(1.0);
  Ref<engine::SceneObject> row =
      list->RefData()->GetEngineElementSceneObject(ClanPlayerListView::FirstRow);
  ASSERT_TRUE(row);
  journey.TapObject(row);
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kSeatRequest, R"({"ReqType": 3, "Point_id": 5})"); }));
  EXPECT_TRUE(
      journey.WaitUntil([&] { return empty->Response->ClanPointOfficialInfo() != nullptr; }));
  EXPECT_EQ(
      *ui::VTRefDataExtension::GetText(*empty->RefData(), StrongholdOfficerPlayerItem::NameLabel),
      "Ma Chao");
}

}  // namespace
}  // namespace vt::clan

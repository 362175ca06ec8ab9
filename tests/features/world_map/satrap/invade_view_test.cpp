#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/game_cache.h"
#include "app/config/vt_user_info.h"
#include "app/events/second_updater.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/world_map/satrap/invade_result_panel.h"
#include "features/world_map/satrap/invade_target.h"
#include "features/world_map/satrap/invade_view.h"
#include "features/world_map/satrap/satrap_ctrl.h"
#include "features/world_map/vt_conquer_view.h"
#include "features/world_map/world_map_install.h"
#include "protocol/dungeon/world_map.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::world_map {
namespace {

using core::VTRefDataBaseExtension;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_WorldMapRequest;
using messages::VTQ_WorldMapResponse;
using messages::WorldMapResponse;
using View = InvadeView;

Ptr<WorldMapResponse> City(int32_t id, int8_t state, int32_t occupier = 0) {
  auto owner = MakePtr<messages::WorldMapOwner>();
  owner->SetUser_id(2002);
  owner->SetUserName("[b]Liu Bei[/b]");
  auto city = MakePtr<WorldMapResponse>();
  city->SetDungeon_id(id);
  city->SetDungeon_name("City " + std::to_string(id));
  city->SetState(state);
  city->SetOccupy_user_id(occupier);
  city->SetBanner_icon(680310);
  city->SetWorldMapOwner(owner);
  return city;
}

Ptr<VTQ_WorldMapResponse> Reply(int8_t respType, std::vector<Ptr<WorldMapResponse>> cities) {
  auto reply = MakePtr<VTQ_WorldMapResponse>();
  reply->SetRespType(respType);
  reply->SetIdleTroopsNum(2);
  if (!cities.empty())
    reply->SetWorldMapResponseList(List<Ptr<WorldMapResponse>>(std::move(cities)));
  return reply;
}

// The invasion map from its packed template with the client's six city slots, its replies
// pushed as the server sends them.
class InvadeViewTest : public vt::testing::FeatureTest {
 protected:
  InvadeViewTest() {
    InstallResponseCases();
    View::Describe(Scene().Registry());
    SatrapExpulsionOrInvadeResultPanel::Describe(Scene().Registry());
    VTConquerView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    app::VTUserInfo::GameUserId = 1001;
    SetI32(View::kCitySlots, 6);
    auto names = Map<int32_t, protocol::String>::Make();
    for (int32_t k = 1; k <= 5; ++k) names.Set(k, protocol::String("City " + std::to_string(k)));
    SetStringDict(View::kCityNames, names);
    SetText(View::kIdleText, "Idle troops: {0}");
    SetText(View::kOwnerText, "{0}");
    SetText(View::kWaitText, "The next invasion opens in {0}");
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::WorldMap})));
    StepFrames(2);
  }
  ~InvadeViewTest() override {
    vt::testing::PackedComponents::Uninstall();
    UninstallResponseCases();
    SatrapCtrl::Instance()->OnSingletonReset();
    app::GameCache::WorldMapResponse = nullptr;
    app::SecondUpdater::Instance()->RemoveGlobalTick(InvadeTarget::kTargetTick);
  }
  void Send(const Ptr<VTQ_WorldMapResponse>& reply) {
    Push(ResponseId::WorldMap, reply);
    StepFrames(2);
  }
  bool Shown(int id) { return VTRefDataBaseExtension::GetVisiable(*view->RefData(), id, true); }
  std::string Text(int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*view->RefData(), id);
    return text ? *text : std::string();
  }
  std::vector<Ptr<VTQ_WorldMapRequest>> Sent(int8_t op) {
    std::vector<Ptr<VTQ_WorldMapRequest>> found;
    for (const auto& r : Requests<VTQ_WorldMapRequest>(RequestId::WorldMap))
      if (r->ReqType() == op) found.push_back(r);
    return found;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
  vt::testing::AllowLoggedErrors portraits;
};

// The road of an invasion: the target's cities, a tap that asks for one city, its detail, a won
// battle's result panel, and the occupy reply that puts the banner on the city.
TEST_F(InvadeViewTest, ATargetsCityIsLookedAtWonAndOccupied) {
  ASSERT_TRUE(view);
  EXPECT_EQ(Sent(View::PeriodOp).size(), 1u);
  auto period = Reply(View::PeriodOp, {City(3, 1), City(1, 0), City(2, 3, 3003), City(9, 1)});
  period->SetOccupyTime(5400);
  Send(period);
  EXPECT_TRUE(Shown(View::OwnerPanel));
  // The owner's name is his own typing, shown as it stands.
  EXPECT_EQ(Text(View::OwnerLabel), "[b]Liu Bei[/b]");
  EXPECT_EQ(Text(View::PeriodLabel), "01:30:00");
  Ref<VTConquerItem> hidden = view->CityItem(1);
  Ref<VTConquerItem> free = view->CityItem(3);
  Ref<VTConquerItem> held = view->CityItem(2);
  ASSERT_TRUE(hidden && free && held);
  // A slot without a city name stays off the map.
  EXPECT_FALSE(view->CityItem(6)->Object().ActiveSelf());
  EXPECT_EQ(free->intrusionState, 1);
  EXPECT_EQ(free->userId, 2002);
  ASSERT_TRUE(held->flagObj);
  EXPECT_TRUE(held->flagObj->ActiveSelf());

  // A city in state 0 ignores the tap; a free one asks for its record.
  view->OnFunction(*hidden);
  EXPECT_EQ(Sent(View::OneCityOp).size(), 0u);
  view->OnFunction(*free);
  ASSERT_EQ(Sent(View::OneCityOp).size(), 1u);
  EXPECT_EQ(Sent(View::OneCityOp)[0]->Dungeon_id(), 3);
  EXPECT_EQ(Sent(View::OneCityOp)[0]->User_id(), 2002);
  Send(Reply(View::OneCityOp, {City(3, 1)}));
  // The detail stands in the map's place, so no city shows through it.
  EXPECT_TRUE(Shown(View::Detail));
  EXPECT_FALSE(Shown(View::Overview));
  EXPECT_EQ(Text(View::DetailName), "City 3");

  auto won = Reply(View::InvadeOp, {});
  won->SetState(1);
  Send(won);
  EXPECT_FALSE(Shown(View::Detail));
  EXPECT_TRUE(Shown(View::Overview));
  ASSERT_TRUE(view->satrapExpulsionOrInvadeResultPanel);
  EXPECT_EQ(view->satrapExpulsionOrInvadeResultPanel->DungeonId, 3);
  EXPECT_EQ(view->satrapExpulsionOrInvadeResultPanel->AttackedId, 2002);

  auto occupied = Reply(View::OccupyOp, {City(3, 3, 1001)});
  occupied->SetIdleTroopsNum(1);
  Send(occupied);
  ASSERT_TRUE(free->flagObj);
  EXPECT_TRUE(free->flagObj->ActiveSelf());
  EXPECT_EQ(free->intrusionState, 3);
  EXPECT_EQ(Text(View::IdleLabel), "Idle troops: 1");
  // His own city still shows its record; its attack key is greyed.
  view->OnFunction(*free);
  EXPECT_EQ(Sent(View::OneCityOp).size(), 2u);
}

TEST_F(InvadeViewTest, OutsideAPeriodTheScreenCountsToTheNextOne) {
  auto waiting = Reply(View::PeriodOp, {});
  waiting->SetNextOpenTime(3);
  Send(waiting);
  EXPECT_FALSE(Shown(View::OwnerPanel));
  EXPECT_EQ(Text(View::PeriodLabel), "The next invasion opens in 00:00:03");
}

// The target stays kept for its configured time: an occupation reply moves the kept city too,
// and the map opened again within the time draws the target without asking. Once the time has
// run out the next opening asks again.
TEST_F(InvadeViewTest, AReopenedMapShowsTheKeptTargetUntilItsTimeRunsOut) {
  SetI32(InvadeTarget::kTargetSeconds, 2);
  auto period = Reply(View::PeriodOp, {City(1, 1), City(3, 1)});
  period->SetOccupyTime(600);
  Send(period);
  Send(Reply(View::OneCityOp, {City(3, 1)}));
  auto invaded = Reply(View::InvadeOp, {});
  invaded->SetTimes(3);
  invaded->SetAlltimes(5);
  Send(invaded);
  auto occupied = Reply(View::OccupyOp, {City(3, View::kOccupied, 1001)});
  occupied->SetIdleTroopsNum(1);
  Send(occupied);
  ASSERT_EQ(app::GameCache::WorldMapResponse, period);
  EXPECT_EQ(period->IdleTroopsNum(), 1);
  EXPECT_EQ(period->Times(), 3);
  EXPECT_EQ(period->WorldMapResponseList()[1]->State(), View::kOccupied);
  EXPECT_EQ(period->WorldMapResponseList()[1]->Occupy_user_id(), 1001);

  const size_t asked = Sent(View::PeriodOp).size();
  auto again =
      RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                 Row(View::kSceneId, {ResponseId::WorldMap})));
  StepFrames(2);
  EXPECT_EQ(Sent(View::PeriodOp).size(), asked);
  ASSERT_TRUE(again->CityItem(3));
  EXPECT_EQ(again->CityItem(3)->intrusionState, View::kOccupied);

  app::SecondUpdater::Instance()->OnSingletonUpdate(1.0f);
  app::SecondUpdater::Instance()->OnSingletonUpdate(1.0f);
  EXPECT_FALSE(InvadeTarget::Held());
  OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
               Row(View::kSceneId, {ResponseId::WorldMap}));
  StepFrames(2);
  EXPECT_EQ(Sent(View::PeriodOp).size(), asked + 1);
}

// A new target replaces the kept one as a running period's reply, while the open map still
// reads it as a new target.
TEST_F(InvadeViewTest, ANewTargetIsKeptAsARunningPeriod) {
  SetI32(InvadeTarget::kTargetSeconds, 30);
  Send(Reply(View::PeriodOp, {City(1, 1)}));
  auto next = Reply(View::NextTargetOp, {City(2, 1)});
  Send(next);
  EXPECT_EQ(next->RespType(), View::NextTargetOp);
  ASSERT_TRUE(InvadeTarget::Held());
  EXPECT_EQ(InvadeTarget::Held()->RespType(), View::PeriodOp);
  EXPECT_EQ(InvadeTarget::Held()->WorldMapResponseList()[0]->Dungeon_id(), 2);
}

}  // namespace
}  // namespace vt::world_map

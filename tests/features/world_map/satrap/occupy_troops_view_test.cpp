#include <gtest/gtest.h>

#include <algorithm>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/army/formation/multi_embattle_satrap_view.h"
#include "features/world_map/satrap/occupy_troops_view.h"
#include "features/world_map/satrap/satrap_ctrl.h"
#include "features/world_map/world_map_install.h"
#include "net/request_factory.h"
#include "protocol/dungeon/world_map.h"
#include "protocol/item/resource.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::world_map {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_WorldMapRequest;
using messages::VTQ_WorldMapResponse;
using messages::WorldMapTroops;
using TroopRow = OccupyTroopsItem;
using View = OccupyTroopsView;

Ptr<WorldMapTroops> Troop(int32_t id, int8_t state, std::initializer_list<int32_t> generals) {
  auto troop = MakePtr<WorldMapTroops>();
  troop->SetTroopsId(id);
  troop->SetTroopsName(protocol::String("Troop " + std::to_string(id)));
  troop->SetState(state);
  auto site = Map<int32_t, int32_t>::Make();
  int32_t position = 0;
  for (int32_t general : generals) site.Set(position++, general);
  troop->SetGeneral_site(site);
  return troop;
}

Ptr<VTQ_WorldMapResponse> Reply(int8_t respType, std::vector<Ptr<WorldMapTroops>> troops) {
  auto reply = MakePtr<VTQ_WorldMapResponse>();
  reply->SetRespType(respType);
  reply->SetWorldMapTroopsList(List<Ptr<WorldMapTroops>>(std::move(troops)));
  return reply;
}

// The panel from its packed template, opened as the invasion screen (1) or a won invasion (2)
// opens it, the troop lists reaching it through the satrap controller as in the client.
class OccupyTroopsViewTest : public vt::testing::FeatureTest {
 protected:
  OccupyTroopsViewTest() {
    InstallResponseCases();
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetAttribute(PlayerAttribute::playerLevel, 32);
  }
  ~OccupyTroopsViewTest() override {
    vt::testing::PackedComponents::Uninstall();
    UninstallResponseCases();
    SatrapCtrl::Instance()->OnSingletonReset();
  }

  Ref<View> Open(int32_t openType) {
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::WorldMap})));
    view->SetOpenType(openType);
    view->SetCountDownTime(120);
    view->SetCurrentOccupyDungeonId(3);
    view->SetAttackedId(2002);
    StepFrames(2);
    return view;
  }
  void Send(const Ptr<VTQ_WorldMapResponse>& reply) {
    Push(ResponseId::WorldMap, reply);
    StepFrames(2);
  }
  bool Shown(core::IVTRefDataMono& part, int id) {
    return VTRefDataBaseExtension::GetVisible(*part.RefData(), id, true);
  }
  // The rows on show, troop ids in order (-1 for the slot that forms a troop).
  std::vector<int32_t> Rows() {
    std::vector<int32_t> ids;
    for (const Ref<TroopRow>& row : view->troopsItems) {
      if (row && row->Object().ActiveSelf())
        ids.push_back(row->stateTroops == TroopRow::kAddSlot ? -1 : row->selectTroopsId);
    }
    return ids;
  }
  std::vector<Ptr<VTQ_WorldMapRequest>> Sent(int8_t op) {
    std::vector<Ptr<VTQ_WorldMapRequest>> found;
    for (const auto& r : Requests<VTQ_WorldMapRequest>(RequestId::WorldMap))
      if (r->ReqType() == op) found.push_back(r);
    return found;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
  // The portraits of the rows are not cached in these tests.
  vt::testing::AllowLoggedErrors portraits;
};

// Only a troop without any general is left out; the reply the controller also keeps stays whole.
TEST_F(OccupyTroopsViewTest, TroopsWithAGeneralAreListedBeforeTheSlotThatFormsATroop) {
  Open(View::LookAt);
  auto troopless = Troop(3, 0, {0, 0});
  auto noSites = MakePtr<WorldMapTroops>();
  noSites->SetTroopsId(4);
  auto reply = Reply(SatrapCtrl::TroopList,
                     {Troop(1, 0, {12, 0, 15}), Troop(2, 1, {12, 15}), troopless, noSites});
  Send(reply);
  EXPECT_EQ(Rows(), (std::vector<int32_t>{1, 2, -1}));
  EXPECT_EQ(reply->WorldMapTroopsList().Count(), 4);
  EXPECT_EQ(SatrapCtrl::Instance()->SelfTroops().Count(), 4);
  EXPECT_FALSE(Shown(*view, View::CountdownFrame));
  // A free troop, looked at: neither occupy nor withdraw; an occupying one: withdraw.
  view->troopsItems[0]->_OnFunction(TroopRow::SelectKey);
  EXPECT_FALSE(Shown(*view, View::OccupyButton));
  EXPECT_FALSE(Shown(*view, View::WithdrawButton));
  EXPECT_TRUE(Shown(*view->troopsItems[0], TroopRow::Highlight));
  view->troopsItems[1]->_OnFunction(TroopRow::SelectKey);
  EXPECT_TRUE(Shown(*view, View::WithdrawButton));
  EXPECT_FALSE(Shown(*view->troopsItems[0], TroopRow::Highlight));
  view->OnFunction(View::WithdrawKey);
  ASSERT_EQ(Sent(View::WithdrawOp).size(), 1u);
  EXPECT_EQ(Sent(View::WithdrawOp)[0]->TroopsId(), 2);

  // The withdraw reply rebuilds the rows and hides the withdraw key.
  Send(Reply(SatrapCtrl::Withdrawn, {Troop(1, 0, {12}), Troop(2, 0, {12, 15})}));
  EXPECT_EQ(Rows(), (std::vector<int32_t>{1, 2, -1}));
  EXPECT_FALSE(Shown(*view, View::WithdrawButton));
  EXPECT_EQ(view->SelectTroopsId(), 2);
}

TEST_F(OccupyTroopsViewTest, AWonCityCountsDownAndTheFirstFreeTroopOccupiesIt) {
  Open(View::Occupy);
  auto holding = Troop(1, 1, {12});
  holding->SetLossTime(2);
  holding->SetDungeon_name(protocol::String("Luoyang"));
  Send(Reply(SatrapCtrl::TroopList, {holding, Troop(2, 0, {15}), Troop(3, 0, {16})}));
  EXPECT_TRUE(Shown(*view, View::CountdownFrame));
  EXPECT_EQ(view->SelectTroopsId(), 2);
  EXPECT_TRUE(Shown(*view, View::OccupyButton));
  EXPECT_FALSE(Shown(*view, View::WithdrawButton));
  // The holding troop's row counts its time down to the end text.
  TroopRow& first = *view->troopsItems[0];
  EXPECT_TRUE(Shown(first, TroopRow::OccupyingMark));
  EXPECT_TRUE(Shown(first, TroopRow::NoRewardLabel));
  EXPECT_FALSE(Shown(first, TroopRow::IdlePart));
  auto text = [&] {
    const std::string* shown =
        ui::VTRefDataExtension::GetText(*first.RefData(), TroopRow::CountdownText);
    return shown ? *shown : std::string();
  };
  EXPECT_EQ(text(), "00:00:02");
  StepFrames(61);  // a second: the last one shows as the end text
  EXPECT_EQ(text(), "00:00:00");
  StepFrames(122);
  EXPECT_EQ(text(), "00:00:00");
  // The slot that forms a troop, chosen, hides both keys.
  view->OnClickItem(0, view->troopsItems.back());
  EXPECT_FALSE(Shown(*view, View::OccupyButton));
  view->troopsItems[1]->_OnFunction(TroopRow::SelectKey);
  view->OnFunction(View::OccupyKey);
  ASSERT_EQ(Sent(View::OccupyOp).size(), 1u);
  const auto occupy = Sent(View::OccupyOp)[0];
  EXPECT_EQ(occupy->Dungeon_id(), 3);
  EXPECT_EQ(occupy->User_id(), 2002);
  EXPECT_EQ(occupy->TroopsId(), 2);
  EXPECT_EQ(view->OpenType(), View::LookAt);
}

TEST_F(OccupyTroopsViewTest, WithNoTroopToOccupyTheFormationsOpenAtOnce) {
  Open(View::Occupy);
  Send(Reply(SatrapCtrl::TroopList, {Troop(1, 0, {0, 0})}));
  EXPECT_EQ(Rows(), (std::vector<int32_t>{-1}));
  const auto& loads = openableScreens->loads;
  EXPECT_NE(std::find(loads.begin(), loads.end(), army::MultiEmbattleSatrapView::kSceneId),
            loads.end());
}

}  // namespace
}  // namespace vt::world_map

#include <gtest/gtest.h>

#include <string>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/clan/officials/clan_fight_leader_info_view.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_fight_map.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::clan {
namespace {

using clan_fight::ClanFightCtrl;
using messages::ClanFightPointLeader;
using messages::PlayerAttribute;
using messages::RequestId;
using messages::VTQ_ClanFightRequest;
using View = ClanFightLeaderInfoView;

constexpr int32_t kOwnClan = 1;
constexpr int32_t kHulao = 5;

// The leader card as the clan-fight map opens it, over a controller that holds one point.
class ClanFightLeaderInfoTest : public vt::testing::FeatureTest {
 protected:
  ClanFightLeaderInfoTest() {
    View::Describe(Scene().Registry());
    SetAttribute(PlayerAttribute::clan, kOwnClan);
    SetText(View::kGoldText, "Gold waiting: {0}");
    auto point = MakePtr<messages::ClanFightPointResponse>();
    point->SetPoint_id(kHulao);
    point->SetPointName("Hulao Gate");
    point->SetClan_id(kOwnClan);
    auto map = MakePtr<messages::VTQ_ClanFightMapResponse>();
    map->SetPointList({point});
    ClanFightCtrl::Instance()->ParseMapResponse(map);
  }
  ~ClanFightLeaderInfoTest() override { ClanFightCtrl::Instance()->Clear(); }

  Ref<View> Open(int32_t pointId, int32_t gold) {
    auto leader = MakePtr<ClanFightPointLeader>(pointId);
    leader->SetUserId(2002);
    leader->SetPlayerName("Cao [Ren]");
    leader->SetGold(gold);
    leader->SetEfficacyNum(4200);
    auto view = RefCast<View>(
        OpenTemplate(View::kBaseSceneId, vt::testing::PackedTemplate(View::kBaseSceneId)));
    view->SetLeader(leader);
    Step();
    return view;
  }
  std::string Text(View& view, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*view.RefData(), id);
    return text ? *text : std::string();
  }
  ui::VTUITriggerState State(View& view, int id) {
    return view.RefData()->GetEngineElement<ui::VTUIEventTrigger>(id)->State();
  }
  std::vector<Ptr<VTQ_ClanFightRequest>> Sent(int8_t reqType) {
    std::vector<Ptr<VTQ_ClanFightRequest>> found;
    for (const auto& r : Requests<VTQ_ClanFightRequest>(RequestId::ClanFight))
      if (r->ReqType() == reqType) found.push_back(r);
    return found;
  }
};

// The card shows the leader and his point, his name as typed; the cabinet's first three ranks may
// manage him, the others see the buttons grey. Dismissing names the point and no player, and
// closes the card.
TEST_F(ClanFightLeaderInfoTest, TheCabinetDismissesTheLeaderOfAKnownPoint) {
  SetAttribute(PlayerAttribute::cabinet, 5);
  Ref<View> outsider = Open(kHulao, 0);
  EXPECT_EQ(State(*outsider, View::DismissButton), ui::VTUITriggerState::ShowButDisable);
  EXPECT_EQ(State(*outsider, View::ChooseButton), ui::VTUITriggerState::ShowButDisable);
  outsider->OnBack();
  Step();

  SetAttribute(PlayerAttribute::cabinet, 2);
  Ref<View> view = Open(kHulao, 30);
  EXPECT_EQ(Text(*view, View::PointName), "Hulao Gate");
  EXPECT_EQ(Text(*view, View::PlayerName), "Cao [Ren]");
  EXPECT_EQ(Text(*view, View::EfficacyLabel), "4200");
  EXPECT_EQ(Text(*view, View::GoldLabel), "Gold waiting: 30");
  EXPECT_EQ(State(*view, View::DismissButton), ui::VTUITriggerState::Normal);

  view->_OnFunction(View::DismissKey);
  Step();
  ASSERT_EQ(Sent(View::kSetLeaderReq).size(), 1u);
  EXPECT_EQ(Sent(View::kSetLeaderReq)[0]->Point_id(), kHulao);
  EXPECT_EQ(Sent(View::kSetLeaderReq)[0]->UserId(), 0);
  EXPECT_FALSE(view);
}

// The gold button offers only gold that waits: grey at none, live at some.
TEST_F(ClanFightLeaderInfoTest, TheGoldButtonIsGreyWhileNoGoldWaits) {
  for (const auto& [gold, state] :
       {std::pair{0, ui::VTUITriggerState::ShowButDisable}, {30, ui::VTUITriggerState::Normal}}) {
    Ref<View> view = Open(kHulao, gold);
    EXPECT_EQ(State(*view, View::GoldButton), state) << "gold " << gold;
    view->OnBack();
    Step();
  }
}

// A leader of a point the controller does not hold keeps the point's fields of the card as they
// were; the gold key asks for the point's gold and greys its button before any answer.
TEST_F(ClanFightLeaderInfoTest, AnUnknownPointKeepsItsFieldsAndTheGoldKeyGreysAtOnce) {
  Ref<View> view = Open(kHulao, 10);
  auto stranger = MakePtr<ClanFightPointLeader>(99);
  stranger->SetPlayerName("Zhang Liao");
  view->SetLeader(stranger);
  Step();
  EXPECT_EQ(Text(*view, View::PlayerName), "Zhang Liao");
  EXPECT_EQ(Text(*view, View::PointName), "Hulao Gate");
  view->_OnFunction(View::GoldKey);
  ASSERT_EQ(Sent(View::kGoldReq).size(), 1u);
  EXPECT_EQ(Sent(View::kGoldReq)[0]->Point_id(), 99);
  EXPECT_EQ(State(*view, View::GoldButton), ui::VTUITriggerState::ShowButDisable);
}

}  // namespace
}  // namespace vt::clan

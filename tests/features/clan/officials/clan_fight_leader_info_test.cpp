#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "features/clan/officials/clan_fight_leader_info_view.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/config/player_state_tables.h"
#include "state/player_mgr.h"
#include "state/state_services.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::clan {
namespace {

using clan_fight::ClanFightCtrl;
using core::VTRefDataBaseExtension;
using messages::ClanFightPointLeader;
using messages::PlayerAttribute;
using messages::RequestId;
using messages::VTQ_ClanFightRequest;
using View = ClanFightLeaderInfoView;

constexpr int32_t kOwnClan = 1;
constexpr int32_t kHulao = 5;

// Figures as they are asked for: each arrives at once under its node, with the buffs it was
// given.
class Figures final : public state::IRoleLoader {
 public:
  explicit Figures(engine::Scene& scene) : scene_(scene) {}
  void Load(const Ptr<data::VTFRoleGenerateTemplete>& figure,
            const Ref<engine::SceneObject>& parent, const OnLoaded& onLoaded) override {
    std::vector<int32_t> images;
    for (const auto& item : figure->Items()) images.push_back(item->Id());
    asked.push_back(images);
    Ref<engine::SceneObject> made =
        scene_.CreateObject("figure", parent ? &parent->GetTransform() : nullptr);
    parents.push_back(parent);
    if (onLoaded) onLoaded(made);
  }
  void Load(int32_t, const Ref<engine::SceneObject>&, const OnLoaded&) override {}
  void HandleBuffer(const Ref<engine::SceneObject>&, const List<int32_t>& buffIds,
                    int32_t type) override {
    buffs.push_back(std::vector<int32_t>(buffIds.begin(), buffIds.end()));
    types.push_back(type);
  }
  std::vector<std::vector<int32_t>> asked;
  std::vector<Ref<engine::SceneObject>> parents;
  std::vector<std::vector<int32_t>> buffs;
  std::vector<int32_t> types;

 private:
  engine::Scene& scene_;
};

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

// The card's stage shows the leader on his mount under his banner, wearing his equipment's
// effects; another leader brings his own figure in place of the first.
TEST_F(ClanFightLeaderInfoTest, TheLeaderStandsOnTheStageInHisLookAndEffects) {
  data::VTFRoleGenerateTemplete look;
  look.SetItems({MakePtr<data::VTFModelItem>(0), MakePtr<data::VTFModelItem>(0),
                 MakePtr<data::VTFModelItem>(0)});
  tables->Put(state::PlayerMgr::kRoleTemplateTable, look);
  auto figures = MakePtr<Figures>(Scene());
  core::VTServices::Instance()->Register<state::IRoleLoader>(figures);
  auto view = RefCast<View>(
      OpenTemplate(View::kBaseSceneId, vt::testing::PackedTemplate(View::kBaseSceneId)));
  ASSERT_TRUE(view->RefData()->Exist(View::FigureAnchor)) << "the card has its stage";
  auto leader = MakePtr<ClanFightPointLeader>(kHulao);
  leader->SetUserId(2002);
  leader->SetImage(9001);
  leader->SetMounts_image(9003);
  leader->SetSignals(9005);
  leader->SetEquipment_buff({71, 72});
  view->SetLeader(leader);
  Step();
  ASSERT_EQ(figures->asked.size(), 1u);
  EXPECT_EQ(figures->asked[0], (std::vector<int32_t>{9003, 9001, 9005})) << "mount, rider, banner";
  EXPECT_EQ(figures->parents[0].Get(),
            &view->RefData()->GetEngineElementTransform(View::FigureAnchor)->Object());
  ASSERT_EQ(figures->buffs.size(), 1u);
  EXPECT_EQ(figures->buffs[0], (std::vector<int32_t>{71, 72}));
  EXPECT_EQ(figures->types[0], 0) << "normal buffs";
  EXPECT_TRUE(VTRefDataBaseExtension::GetVisible(*view->RefData(), View::FigureAnchor, false));
  EXPECT_FALSE(VTRefDataBaseExtension::GetVisible(*view->RefData(), View::NoLeaderMark, true));
  Ref<engine::SceneObject> first = view->Figure();
  ASSERT_TRUE(first);

  auto next = MakePtr<ClanFightPointLeader>(kHulao);
  next->SetUserId(2003);
  next->SetImage(9002);
  view->SetLeader(next);
  Step();
  ASSERT_EQ(figures->asked.size(), 2u);
  EXPECT_EQ(figures->asked[1][1], 9002);
  EXPECT_NE(view->Figure().Get(), first.Get()) << "the first leader's figure went back";
  core::VTServices::Instance()->Register<state::IRoleLoader>(nullptr);
}

}  // namespace
}  // namespace vt::clan

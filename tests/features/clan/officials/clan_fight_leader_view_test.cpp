#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens/scene_ids.h"
#include "engine/scene/scene_object.h"
#include "features/clan/officials/clan_fight_leader_info_view.h"
#include "features/clan/officials/clan_fight_leader_view.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_fight_map.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::clan {
namespace {

using clan_fight::ClanFightCtrl;
using messages::ClanFightPointLeader;
using messages::PlayerAttribute;
using messages::RequestId;
using messages::VTQ_ClanFightMapResponse;
using messages::VTQ_ClanFightRequest;
using ui::VTUITriggerState;
using View = ClanFightLeaderView;
using Item = ClanFightLeaderItem;

constexpr int32_t kOwnClan = 1;
constexpr int32_t kHulao = 5;
constexpr int32_t kUnknownPoint = 99;

// The leaders list as the clan-fight map opens it, over a controller that holds one point of the
// player's clan.
class ClanFightLeaderViewTest : public vt::testing::FeatureTest {
 protected:
  ClanFightLeaderViewTest() {
    View::Describe(Scene().Registry());
    SetAttribute(PlayerAttribute::clan, kOwnClan);
    SetAttribute(PlayerAttribute::cabinet, 2);
    SetText(View::kSalaryText, "Claim");
    SetText(Item::kPointGoto, R"({"Items":[{"Sid":68070,"ExtraId":{0}}]})");
    auto point = MakePtr<messages::ClanFightPointResponse>();
    point->SetPoint_id(kHulao);
    point->SetPointName("Hulao Gate");
    point->SetPointIcon(680722);
    point->SetClan_id(kOwnClan);
    auto map = MakePtr<VTQ_ClanFightMapResponse>();
    map->SetPointList({point});
    ClanFightCtrl::Instance()->ParseMapResponse(map);
  }
  ~ClanFightLeaderViewTest() override { ClanFightCtrl::Instance()->Clear(); }

  Ref<View> Open() {
    auto view =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
    Step();
    return view;
  }
  static Ptr<ClanFightPointLeader> Leader(int32_t pointId, int32_t userId,
                                          const std::string& name = "") {
    auto leader = MakePtr<ClanFightPointLeader>(pointId);
    leader->SetUserId(userId);
    if (!name.empty()) leader->SetPlayerName(name);
    return leader;
  }
  // The map message as the controller hands it on: it goes through the controller's routing.
  void Answer(const Ptr<VTQ_ClanFightMapResponse>& message) {
    ClanFightCtrl::Instance()->ParseMapResponse(message);
    Step();
  }
  static Ptr<VTQ_ClanFightMapResponse> Salary(int8_t state) {
    auto message = MakePtr<VTQ_ClanFightMapResponse>();
    message->SetSalaryState(state);
    return message;
  }
  static std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(table, id);
    return text ? *text : std::string();
  }
  static std::string ButtonText(core::IVTRefData& table, int id) {
    Ref<ui::UILabel> label =
        table.GetEngineElementSceneObject(id)->GetComponentInChildren<ui::UILabel>(true);
    return label ? label->text() : std::string();
  }
  static std::string Sprite(core::IVTRefData& table, int id) {
    const std::string* name = ui::VTRefDataExtension::GetSpriteName(table, id);
    return name ? *name : std::string();
  }
  static VTUITriggerState State(core::IVTRefData& table, int id) {
    return table.GetEngineElement<ui::VTUIEventTrigger>(id)->State();
  }
  static bool Shown(core::IVTRefData& table, int id) {
    return table.GetEngineElementSceneObject(id)->ActiveSelf();
  }
  std::vector<Ptr<VTQ_ClanFightRequest>> Sent(int8_t reqType) {
    std::vector<Ptr<VTQ_ClanFightRequest>> found;
    for (const auto& r : Requests<VTQ_ClanFightRequest>(RequestId::ClanFight))
      if (r->ReqType() == reqType) found.push_back(r);
    return found;
  }
};

// Opening asks for the leaders and keeps the list hidden; the map's answer reaches the screen
// through the controller at the list's own scene id, not at the officers' 68084. Each row shows
// its point and leader: the player's own leadership takes the mark of value 100, other leaders
// and vacant seats that of 101; a vacant seat of a point the controller does not hold stays
// greyed and leaves the point's name unwritten. A second answer reuses the rows and hides the
// surplus.
TEST_F(ClanFightLeaderViewTest, TheLeadersArriveThroughTheControllerAndFillTheRows) {
  EXPECT_NE(View::kSceneId, 68084);
  Ref<View> view = Open();
  core::IVTRefData& table = *view->RefData();
  EXPECT_EQ(Sent(View::kLeadersReq).size(), 1u);
  EXPECT_FALSE(Shown(table, View::ListArea));

  auto message = MakePtr<VTQ_ClanFightMapResponse>();
  message->SetPointLeaders({Leader(kHulao, kPlayer, "Liu [Xuan]"), Leader(kHulao, 2002, "Cao Ren"),
                            Leader(kHulao, 0), Leader(kUnknownPoint, 0)});
  Answer(message);
  EXPECT_TRUE(Shown(table, View::ListArea));
  ASSERT_EQ(view->items.size(), 4u);

  struct Case {
    std::string mark;
    bool held;
    std::string name;
    std::string pointName;
  };
  const std::vector<Case> cases = {{"6808411", true, "Liu [Xuan]", "Hulao Gate"},
                                   {"6808412", true, "Cao Ren", "Hulao Gate"},
                                   {"6808412", false, "", "Hulao Gate"},
                                   {"6808412", false, "", ""}};
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    core::IVTRefData& row = *view->items[i]->RefData();
    EXPECT_EQ(view->items[i]->Parent.Get(), view.Get());
    EXPECT_EQ(Sprite(row, Item::LeaderMark), cases[i].mark);
    EXPECT_EQ(Shown(row, Item::LeaderButton), cases[i].held);
    EXPECT_EQ(Shown(row, Item::EmptySeatButton), !cases[i].held);
    if (cases[i].held) EXPECT_EQ(ButtonText(row, Item::LeaderButton), cases[i].name);
    if (!cases[i].pointName.empty()) {
      EXPECT_EQ(Text(row, Item::PointName), cases[i].pointName);
      EXPECT_EQ(Sprite(row, Item::PointIcon), "680722");
    }
  }
  EXPECT_EQ(State(*view->items[2]->RefData(), Item::EmptySeatButton), VTUITriggerState::Normal);
  EXPECT_EQ(State(*view->items[3]->RefData(), Item::EmptySeatButton),
            VTUITriggerState::ShowButDisable);
  EXPECT_NE(Text(*view->items[3]->RefData(), Item::PointName), "Hulao Gate");

  // Outside the first ranks of the cabinet an empty seat of a known point is greyed too.
  SetAttribute(PlayerAttribute::cabinet, 4);
  auto fewer = MakePtr<VTQ_ClanFightMapResponse>();
  fewer->SetPointLeaders({Leader(kHulao, 0)});
  Answer(fewer);
  ASSERT_EQ(view->items.size(), 4u);
  EXPECT_EQ(State(*view->items[0]->RefData(), Item::EmptySeatButton),
            VTUITriggerState::ShowButDisable);
  EXPECT_FALSE(view->items[1]->Object().ActiveSelf());
}

// The salary button follows the salary's state: 0 and 1 claimable on their two sprites, 2 greyed
// and not sent again, an unknown state leaves the button as the state before left it.
TEST_F(ClanFightLeaderViewTest, TheSalaryButtonFollowsItsStateAndAClaimedOneIsNotAskedAgain) {
  Ref<View> view = Open();
  core::IVTRefData& table = *view->RefData();
  auto withText = Salary(1);
  withText->SetSalaryMsg("Your salary today: 300 gold");
  Answer(withText);
  EXPECT_EQ(Text(table, View::SalaryLabel), "Your salary today: 300 gold");
  EXPECT_EQ(ButtonText(table, View::SalaryButton), "Claim");

  struct Case {
    int8_t state;
    std::string sprite;
    VTUITriggerState button;
  };
  for (const Case& c : {Case{0, "1050010", VTUITriggerState::Normal},
                        Case{2, "1050080", VTUITriggerState::ShowButDisable},
                        Case{7, "1050080", VTUITriggerState::ShowButDisable},
                        Case{1, "1050080", VTUITriggerState::Normal}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    Answer(Salary(c.state));
    EXPECT_EQ(Sprite(*table.GetEngineElement<core::IVTRefData>(View::SalaryButton), 1), c.sprite);
    EXPECT_EQ(State(table, View::SalaryButton), c.button);
  }
  EXPECT_EQ(Text(table, View::SalaryLabel), "Your salary today: 300 gold");

  view->_OnFunction(View::SalaryKey);
  EXPECT_EQ(Sent(View::kSalaryReq).size(), 1u);
  Answer(Salary(2));
  view->_OnFunction(View::SalaryKey);
  EXPECT_EQ(Sent(View::kSalaryReq).size(), 1u);
}

// A row's keys: the card of its leader, the clan's players for its point, and the way to the
// point, which closes the list and runs the goto with the point's id.
TEST_F(ClanFightLeaderViewTest, ARowOpensTheCardThePlayerListOrGoesToItsPoint) {
  Ref<View> view = Open();
  auto message = MakePtr<VTQ_ClanFightMapResponse>();
  message->SetPointLeaders({Leader(kHulao, 2002, "Cao Ren")});
  Answer(message);
  ASSERT_EQ(view->items.size(), 1u);
  Ref<Item> row = view->items[0];

  row->_OnFunction(Item::CardKey);
  Step();
  EXPECT_EQ(openableScreens->loads.back(), app::SceneIds::kPointLeaderInfo);

  row->_OnFunction(Item::ChooseKey);
  Step();
  EXPECT_EQ(openableScreens->loads.back(), app::SceneIds::kClanPlayerList);

  row->_OnFunction(Item::GotoKey);
  Step();
  ASSERT_FALSE(Screens().Removed().empty());
  EXPECT_EQ(Screens().Removed().back(), View::kSceneId);
  ASSERT_FALSE(Screens().GotoTexts().empty());
  EXPECT_EQ(Screens().GotoTexts().back(), R"({"Items":[{"Sid":68070,"ExtraId":5}]})");
}

// Against the scripted server: a player picked for an empty seat takes it, a leader let go
// leaves it empty, and the own point's gold, once collected, is gone from its row.
TEST_F(ClanFightLeaderViewTest, AScriptedServerFillsAndEmptiesSeatsAndTakesTheGold) {
  runResponseCases = true;
  UseScenario("clan_fight_leader_view.json");
  // Hanzhong, a point of Shu's with no leader yet.
  constexpr int32_t kHanzhong = 8;
  // Chang'an, the point the player leads.
  constexpr int32_t kChangan = 6;
  // Ma Chao, under the id his clan list and the rankings give him.
  constexpr int32_t kMaChao = 2008;
  ClanFightCtrl::Instance()->OnEnter();
  Ref<View> view = Open();
  for (int k = 0; k < 5; ++k) AnswerSent();
  Step();
  auto rowOf = [&view](int32_t pointId) -> Ref<Item> {
    for (const auto& item : view->items) {
      if (item && item->Object().ActiveSelf() && item->VTThriftData() &&
          item->VTThriftData()->PointId() == pointId)
        return item;
    }
    return nullptr;
  };
  ASSERT_TRUE(rowOf(kHanzhong));
  ASSERT_FALSE(Shown(*rowOf(kHanzhong)->RefData(), Item::LeaderButton));
  ClanFightCtrl::SendClanFightRequest(clan_fight::SetPointLeaderReq, kHanzhong, kMaChao);
  AnswerSent();
  Step();
  ASSERT_TRUE(rowOf(kHanzhong));
  EXPECT_TRUE(Shown(*rowOf(kHanzhong)->RefData(), Item::LeaderButton));
  EXPECT_EQ(ButtonText(*rowOf(kHanzhong)->RefData(), Item::LeaderButton), "Ma Chao");

  ClanFightCtrl::SendClanFightRequest(clan_fight::SetPointLeaderReq, 5, 0);
  AnswerSent();
  Step();
  ASSERT_TRUE(rowOf(5));
  EXPECT_FALSE(Shown(*rowOf(5)->RefData(), Item::LeaderButton));

  ASSERT_TRUE(rowOf(kChangan));
  EXPECT_EQ(rowOf(kChangan)->VTThriftData()->Gold(), 300);
  ClanFightCtrl::SendClanFightRequest(ClanFightLeaderInfoView::kGoldReq, kChangan);
  AnswerSent();
  Step();
  ASSERT_TRUE(rowOf(kChangan));
  EXPECT_EQ(rowOf(kChangan)->VTThriftData()->Gold(), 0);
}

}  // namespace
}  // namespace vt::clan

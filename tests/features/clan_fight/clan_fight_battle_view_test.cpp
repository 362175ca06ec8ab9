#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "actors/actors_install.h"
#include "app/clan_fight/clan_fight_battle.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/battle/vtf_blood_ui.h"
#include "features/chat/mini_chat_helper.h"
#include "features/clan_fight/battle/clan_fight_battle_line_view.h"
#include "features/clan_fight/battle/clan_fight_battle_troop_item.h"
#include "features/clan_fight/battle/clan_fight_battle_view.h"
#include "features/clan_fight/battle/clan_fight_soldiers.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/clan/clan_fight_troop.h"
#include "protocol/runtime/record_json.h"
#include "protocol/runtime/records.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_follow_target.h"

namespace vt::clan_fight {
namespace {

using messages::RequestId;
using messages::VTQ_ClanFightRequest;

class ClanFightBattleViewTest : public vt::testing::FeatureTest {
 protected:
  ClanFightBattleViewTest() {
    ClanFightMapView::Describe(Scene().Registry());
    ClanFightBattleView::Describe(Scene().Registry());
    // The floating numbers are the battle's.
    battle::VTFBloodUI::Describe(Scene().Registry());
    Scene().Registry().Register<ui::UIFollowTarget>();
    actors::ActorsInstall::InstallComponents(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    runResponseCases = true;
    // Every troop's squad is five soldiers of the one model.
    auto squads = Map<int32_t, List<int32_t>>::Make();
    squads.Set(22750, List<int32_t>(std::vector<int32_t>(5, 9002)));
    constants->SetI32LDicts(squads);
    PutConstants();
  }
  ~ClanFightBattleViewTest() override {
    vt::testing::PackedComponents::Uninstall();
    ClanFightCtrl::Instance()->OnSingletonReset();
  }

  // Luoyang's battle as the point menu's enter button opens it.
  Ref<ClanFightBattleView> Open() {
    portraits = std::make_unique<vt::testing::ExpectLoggedError>("Not found cache generalIcon");
    UseScenario("clan_fight_battle_view.json");
    ClanFightCtrl::Instance()->OnEnter();
    auto view = RefCast<ClanFightBattleView>(OpenTemplate(
        ClanFightBattleView::kSceneId, vt::testing::PackedTemplate(ClanFightBattleView::kSceneId)));
    view->SetData(4, 0);
    AnswerSent();
    StepFrames(5);
    return view;
  }
  // The battle's moves as the server pushes them after its first answer: Wei Yan walks into the
  // line behind Jiang Wei, blows are traded, the rebel captain falls.
  void PushMoves() {
    auto moves = MakePtr<messages::VTQ_ClanFightMapResponse>();
    protocol::RecordJson::Read(
        R"({"RespType":13,"Point_id":4,"TroopsActionList":[)"
        R"({"Action_id":1,"TroopsId":11,"User_id":1005,"InstanceId":501,"ActionType":0,)"
        R"("Forces":800,"Fight_list":1,"Fight_index":1},)"
        R"({"Action_id":2,"TroopsId":23,"InstanceId":603,"ActionType":1,"Forces":240,)"
        R"("Fight_list":1,"Fight_index":0,"FightType":2},)"
        R"({"Action_id":3,"TroopsId":13,"User_id":1003,"InstanceId":503,"ActionType":1,)"
        R"("Forces":820,"Fight_list":1,"Fight_index":0},)"
        R"({"Action_id":4,"TroopsId":23,"InstanceId":603,"ActionType":1,"Forces":0,)"
        R"("Fight_list":1,"Fight_index":0},)"
        R"({"Action_id":5,"TroopsId":13,"User_id":1003,"InstanceId":503,"ActionType":1,)"
        R"("Forces":820,"Fight_list":1,"Fight_index":0,"KillNum":1}]})",
        *moves);
    Push(messages::ResponseId::ClanFightMap, moves);
  }
  static std::string Text(ClanFightBattleView& view, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*view.RefData(), id);
    return text ? *text : std::string();
  }
  std::vector<int> RequestTypes() {
    std::vector<int> types;
    for (const auto& r : Requests<VTQ_ClanFightRequest>(RequestId::ClanFight)) {
      types.push_back(r->ReqType());
    }
    return types;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  // The portraits' atlases are made at start-up, which these tests skip.
  std::unique_ptr<vt::testing::ExpectLoggedError> portraits;
};

// Entered from the map before any answer about the point, the battle is titled by the point
// chosen (Hulao Pass, which the map named), not by the city the screen's sample shows.
TEST_F(ClanFightBattleViewTest, TheBattleIsTitledByThePointChosenBeforeItsAnswerComes) {
  auto titles = Map<int32_t, protocol::String>::Make();
  titles.Set(0, protocol::String("Siege of {0}"));
  titles.Set(1, protocol::String("Battle for {0}"));
  constexpr int32_t kPointTitles = 22811;
  SetStringDict(kPointTitles, titles);
  ClanFightCtrl::Instance()->OnEnter();
  auto map = MakePtr<messages::VTQ_ClanFightMapResponse>();
  protocol::RecordJson::Read(R"({"RespType":0,"PointList":[{"Point_id":4,"PointName":"Luoyang"},)"
                             R"({"Point_id":5,"PointName":"Hulao Pass"}]})",
                             *map);
  Push(messages::ResponseId::ClanFightMap, map);
  StepFrames(2);
  auto view = RefCast<ClanFightBattleView>(OpenTemplate(
      ClanFightBattleView::kSceneId, vt::testing::PackedTemplate(ClanFightBattleView::kSceneId)));
  ASSERT_TRUE(view);
  view->SetData(5, 0);
  StepFrames(2);
  EXPECT_EQ(Text(*view, ClanFightBattleView::NpcPointName), "Siege of Hulao Pass");
  EXPECT_EQ(Text(*view, ClanFightBattleView::NoNpcTitle), "Battle for Hulao Pass");
  // A point the map never named shows no city at all until its answer names it.
  view->SetData(77, 0);
  EXPECT_EQ(Text(*view, ClanFightBattleView::NpcPointName), "");
}

TEST_F(ClanFightBattleViewTest, AskedBattlePlaysATroopIntoTheLineAndTheRebelCaptainFalls) {
  Ref<ClanFightBattleView> view = Open();
  ASSERT_TRUE(view);
  const std::vector<int> sent = RequestTypes();
  EXPECT_NE(std::find(sent.begin(), sent.end(), WatchBattleReq), sent.end());
  ASSERT_EQ(view->lines.size(), 1u);
  Ref<ClanFightBattleLineView> line = view->lines[0];
  // The front pair stands from the answer; the first waiting attacker walks in behind.
  ASSERT_TRUE(line->attackers[0]->VTThriftData());
  EXPECT_EQ(line->attackers[0]->VTThriftData()->PlayerName().Str(), "Jiang Wei");
  PushMoves();
  StepFrames(35 * 30);
  ASSERT_TRUE(line->attackers[1]->VTThriftData());
  EXPECT_EQ(line->attackers[1]->VTThriftData()->PlayerName().Str(), "Wei Yan");
  // Wei Yan left the waiting list; Wang Ping still waits.
  ASSERT_EQ(view->r_attackers.Count(), 1);
  EXPECT_EQ(view->r_attackers[0]->PlayerName().Str(), "Wang Ping");
  // The captain took his blows and fell: his slot is empty and his role gone.
  EXPECT_FALSE(line->defenders[0]->VTThriftData());
  EXPECT_FALSE(ClanFightCtrl::Instance()->GetBattleRole(603));
  EXPECT_EQ(ClanFightCtrl::Instance()->GetActionSize(), 0);
}

TEST_F(ClanFightBattleViewTest, AFightDescriptionShowsOnlyTheTextPartBesideItsPicture) {
  Ref<ClanFightBattleView> view = Open();
  ASSERT_TRUE(view && view->VTThriftData());
  auto point =
      PtrCast<messages::ClanFightPointResponse>(protocol::Records::Clone(*view->VTThriftData()));
  point->SetPointFightingDesc("680731|Fog slows the attackers|2");
  view->SetDungeonData(point);
  const std::string* text =
      ui::VTRefDataExtension::GetText(*view->RefData(), ClanFightBattleView::FightDescLabel);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "Fog slows the attackers");
}

TEST_F(ClanFightBattleViewTest, ClosingStopsWatchingThePoint) {
  Ref<ClanFightBattleView> view = Open();
  ASSERT_TRUE(view);
  view->OnBack();
  StepFrames(3);
  EXPECT_EQ(RequestTypes().back(), StopWatchingReq);
  EXPECT_FALSE(ClanFightCtrl::Instance()->BattleView);
}

// A move to a slot the line does not have ends there: the troop's role is free at once, not
// after its busy mark runs out, and the loop hears that the action is over.
TEST_F(ClanFightBattleViewTest, AMoveToASlotOutsideTheLineEndsAndFreesTheRole) {
  Ref<ClanFightBattleView> view = Open();
  ASSERT_TRUE(view);
  StepFrames(35 * 30);
  Ptr<app::ClanFightBattleRole> role = ClanFightCtrl::Instance()->GetBattleRole(503);
  ASSERT_TRUE(role);
  auto action = MakePtr<app::ClanFightAction>();
  action->type = app::ClanFightActionType::Move;
  action->role = role;
  action->updateLineId = 1;
  action->updateIndex = 7;
  role->SetIsBusy(true);
  bool ended = false;
  view->lines[0]->MoveRole(action, Unbound<void()>([&ended] { ended = true; }));
  EXPECT_TRUE(ended);
  EXPECT_FALSE(role->isBusy());
}

TEST(ClanFightBattleRules, HpNumbersStayWithinTheirShare) {
  // A loss of 10 in two: each -5 share gives a number from -6 to -3.
  for (int round = 0; round < 20; ++round) {
    for (int32_t v : ClanFightBattleTroopItem::HpNumbers(-10, 2)) {
      EXPECT_GE(v, -6);
      EXPECT_LE(v, -3);
    }
  }
  // A gain of 9 in three: every number is 2.
  EXPECT_EQ(ClanFightBattleTroopItem::HpNumbers(9, 3), (std::vector<int32_t>{2, 2, 2}));
}

TEST(ClanFightBattleRules, SquadSizeFollowsStrengthAndNeverEmpties) {
  const std::pair<float, int32_t> cases[] = {{0.0f, 1}, {0.2f, 1}, {0.21f, 2},
                                             {0.8f, 4}, {1.0f, 5}, {std::nanf(""), 5}};
  for (auto [share, size] : cases) {
    EXPECT_EQ(ClanFightSoldiers::SizeForProgress(share), size) << share;
  }
}

TEST(ClanFightBattleRules, LineCountIsHeldToTheFourScaledLines) {
  EXPECT_EQ(ClanFightBattleView::LineCount(0), 1);
  EXPECT_EQ(ClanFightBattleView::LineCount(9), 4);
  EXPECT_EQ(ClanFightBattleView::LineScaleElements(1), (std::vector<int>{33}));
  EXPECT_EQ(ClanFightBattleView::LineScaleElements(3), (std::vector<int>{31, 32, 33}));
}

// The field closed by the screen manager, not by its back button, sends the mini chat home first.
TEST_F(ClanFightBattleViewTest, TheScreenManagerClosingTheFieldSendsTheMiniChatHome) {
  Ref<engine::SceneObject> home = Scene().CreateObject("hud chat holder");
  Ref<engine::SceneObject> strip = Scene().CreateObject("mini chat", &home->GetTransform());
  chat::MiniChatHelper::Create(Ref<engine::Transform>(&home->GetTransform()),
                               Ref<engine::Transform>(&strip->GetTransform()));
  Ref<ClanFightBattleView> view = Open();
  ASSERT_TRUE(view);
  EXPECT_EQ(strip->GetTransform().Parent(),
            view->RefData()->GetEngineElementTransform(ClanFightBattleView::MiniChatParent));
  Screens().Remove(ClanFightBattleView::kSceneId, false, true);
  StepFrames(3);
  EXPECT_FALSE(view);
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->GetTransform().Parent(), &home->GetTransform());
  chat::MiniChatHelper::Clear();
}

}  // namespace
}  // namespace vt::clan_fight

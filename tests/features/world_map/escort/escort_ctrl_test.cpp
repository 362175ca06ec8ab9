/*
 * Tests the escort controller through its messages, then the formation dialog it opens and the
 * parser of the caravans' talk lines. A test pushes PlayerEscort replies; the controller merges
 * them into its caravans, troops and counters and announces the changes on the event bus, where
 * Heard records them in order. What the controller sends is read back from the captured requests
 * by their ReqType. The controller is a singleton shared by the tests, so the fixture leaves the
 * map and resets it at the end of each one.
 */
#include <gtest/gtest.h>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "features/army/formation/formation_install.h"
#include "features/army/formation/multi_embattle_item.h"
#include "features/army/formation/multi_embattle_view.h"
#include "features/world_map/escort/escort_ctrl.h"
#include "features/world_map/escort/escort_map_view.h"
#include "features/world_map/world_map_install.h"
#include "protocol/dungeon/escort.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::world_map {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_EscortTroops;
using messages::VTQ_PlayerEscortRequest;
using messages::VTQ_PlayerEscortResponse;
using messages::VTQ_PlayerEscortTroops;
namespace Events = app::GameEventConst;
using Caravan = Ptr<VTQ_PlayerEscortTroops>;

// The whole journey is fixed at 100, so a test can tell whether an update that leaves this field
// unset has overwritten it.
Caravan MakeCaravan(int32_t user, int32_t surplus, int32_t line = 0) {
  auto c = MakePtr<VTQ_PlayerEscortTroops>();
  c->SetUser_id(user);
  c->SetUser_name("Player " + std::to_string(user));
  c->SetIsType(1);
  c->SetLineIndex(line);
  c->SetSurplusTime(surplus);
  c->SetAllSurplusTime(100);
  c->SetTroopsNum(2);
  c->SetCost(5);
  return c;
}

// The troop's owner is user 1001, the fixture's own player.
Ptr<VTQ_EscortTroops> MakeTroop(int32_t id, std::string name) {
  auto t = MakePtr<VTQ_EscortTroops>();
  t->SetId(id);
  t->SetUser_id(1001);
  t->SetTroopsName(std::move(name));
  return t;
}

// An empty argument still sets a list, an empty one, which is a different reply from one that
// carries no list.
Ptr<VTQ_PlayerEscortResponse> ListReply(std::initializer_list<Caravan> caravans) {
  auto reply = MakePtr<VTQ_PlayerEscortResponse>();
  reply->SetRespType(0);
  auto list = List<Caravan>::Make();
  for (const Caravan& c : caravans) list.Add(c);
  reply->SetPlayerEscortTroopsList(list);
  return reply;
}

// What the escort events carried, in order.
struct Heard : Trackable {
  // One entry for each dispatch, so comparing the whole vector checks the number of events as well
  // as their order.
  std::vector<int> events;
  std::vector<Caravan> selfRecords;
  std::vector<int32_t> stateArgs;
  void Listen() {
    auto bus = app::GameEventManager::Instance();
    for (int id : {Events::Escort_Update_Player, Events::Escort_Update_PlayerList,
                   Events::Escort_Update_SelfPlayer, Events::Escort_Update_State}) {
      bus->Register(id, Bind(this, [this, id](const Ptr<app::InputEventParam>& p) {
                      events.push_back(id);
                      if (id == Events::Escort_Update_SelfPlayer)
                        selfRecords.push_back(p->GetParam<Caravan>(0));
                      // The state event carries state, run count and cooling time, in that order.
                      // They are appended flat, so a second event would make the vector six long.
                      if (id == Events::Escort_Update_State) {
                        for (int k = 0; k < 3; ++k) stateArgs.push_back(p->GetParam<int32_t>(k));
                      }
                      return Ptr<app::OutEventParam>();
                    }));
    }
  }
};

class EscortCtrlTest : public vt::testing::FeatureTest {
 protected:
  EscortCtrlTest() {
    InstallResponseCases();
    heard.Listen();
  }
  // A test may have left the map itself, so OnExit runs only while the controller is active. It is
  // not enough alone, since the attack count outlives the map; the reset follows for the next
  // test.
  ~EscortCtrlTest() override {
    if (ctrl->IsActive()) ctrl->OnExit();
    ctrl->OnSingletonReset();
    UninstallResponseCases();
  }
  void Reply(const Ptr<VTQ_PlayerEscortResponse>& reply) { Push(ResponseId::PlayerEscort, reply); }
  // Gives the ReqType of the escort requests sent since the test began, oldest first. Nothing is
  // consumed, so a later call repeats the earlier entries.
  std::vector<int> Ops() {
    std::vector<int> ops;
    for (const auto& r : Requests<VTQ_PlayerEscortRequest>(RequestId::PlayerEscort)) {
      ops.push_back(r->ReqType());
    }
    return ops;
  }

  Ptr<EscortCtrl> ctrl = EscortCtrl::Instance();
  Heard heard;
};

TEST_F(EscortCtrlTest, OnlyTheFirstCaravanListAnnouncesTheWholeMap) {
  ctrl->OnEnter();
  EXPECT_EQ(Ops(), (std::vector<int>{0}));
  Reply(ListReply({MakeCaravan(2001, 10), MakeCaravan(2002, 20)}));
  // Each caravan is announced by itself first, and the event for the whole list closes the first
  // reply.
  EXPECT_EQ(heard.events,
            (std::vector<int>{Events::Escort_Update_Player, Events::Escort_Update_Player,
                              Events::Escort_Update_PlayerList}));
  heard.events.clear();
  Reply(ListReply({MakeCaravan(2003, 30)}));
  // The second list is merged into the map, two caravans and one more, without the event for the
  // whole list.
  EXPECT_EQ(heard.events, (std::vector<int>{Events::Escort_Update_Player}));
  EXPECT_EQ(ctrl->Players().Count(), 3);

  // An empty list into an empty map still announces it.
  ctrl->OnExit();
  // Leaving and entering again makes the next list a first one. The events are cleared after
  // entering so that only the reply's own are compared.
  ctrl->OnEnter();
  heard.events.clear();
  Reply(ListReply({}));
  EXPECT_EQ(heard.events, (std::vector<int>{Events::Escort_Update_PlayerList}));
}

TEST_F(EscortCtrlTest, AnUpdateMergesOnlyTheRunningFieldsAndTheOwnRecordIsTheMergedOne) {
  ctrl->OnEnter();
  Caravan first = MakeCaravan(vt::testing::FeatureTest::kPlayer, 10, 3);
  first->SetGoods(MakePtr<messages::VTQ_PlayerEscortGoods>());
  Reply(ListReply({first}));
  // The update differs from the stored record in name, line, type and elapsed time, and only the
  // time may get through. It carries no goods either, so goods on the announced record show that
  // the merged one was passed on.
  auto partial = MakePtr<VTQ_PlayerEscortTroops>();
  partial->SetUser_id(kPlayer);
  partial->SetUser_name("Renamed");
  partial->SetLineIndex(0);
  partial->SetIsType(2);
  partial->SetSurplusTime(42);
  auto reply = MakePtr<VTQ_PlayerEscortResponse>();
  reply->SetRespType(0);
  reply->SetPlayerEscortTroops(partial);
  // The first reply already announced the own caravan; clearing here makes the count of one below
  // belong to the update.
  heard.selfRecords.clear();
  Reply(reply);

  Caravan stored = ctrl->Players().Get(kPlayer, nullptr);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->SurplusTime(), 42);
  EXPECT_EQ(stored->LineIndex(), 3) << "the line is never changed by an update";
  EXPECT_EQ(stored->IsType(), 1);
  EXPECT_EQ(stored->User_name().Str(), "Player 1001");
  EXPECT_EQ(stored->AllSurplusTime(), 100) << "unset in the update";
  ASSERT_EQ(heard.selfRecords.size(), 1u);
  EXPECT_TRUE(heard.selfRecords[0]->Goods()) << "the own screens get the goods they showed";
  EXPECT_EQ(ctrl->Self(), stored);
}

TEST_F(EscortCtrlTest, StateCountersTroopsAndALateReply) {
  ctrl->OnEnter();
  auto reply = MakePtr<VTQ_PlayerEscortResponse>();
  reply->SetRespType(0);
  auto troops = List<Ptr<VTQ_EscortTroops>>::Make();
  troops.Add(MakeTroop(1, "First"));
  troops.Add(MakeTroop(2, "Second"));
  // This troop repeats id 1, so three entries leave two troops and the later one replaces the
  // earlier.
  troops.Add(MakeTroop(1, "First again"));
  reply->SetEscortTroopsList(troops);
  reply->SetEscortState(3);
  reply->SetCoolingTime(40);
  reply->SetAttackCount(4);
  Reply(reply);
  ASSERT_EQ(ctrl->SelfTroops().Count(), 2);
  EXPECT_EQ(ctrl->SelfTroops().Get(1, nullptr)->TroopsName().Str(), "First again");
  EXPECT_EQ(heard.stateArgs, (std::vector<int32_t>{3, 0, 40})) << "no run count in the reply";
  EXPECT_EQ(ctrl->AttackCount, 4);
  EXPECT_EQ(ctrl->CoolingTime, 40);

  ctrl->OnExit();
  EXPECT_EQ(Ops(), (std::vector<int>{0, 11}));
  // Null differs from empty here: these requests leave both troop maps unset, while saving a
  // formation without generals sends an empty one.
  for (const auto& r : Requests<VTQ_PlayerEscortRequest>(RequestId::PlayerEscort)) {
    EXPECT_TRUE(r->GeneralTroops().IsNull() && r->EscortTroops().IsNull())
        << "entering and leaving carry no troops";
  }
  EXPECT_TRUE(ctrl->SelfTroops().Empty());
  heard.events.clear();
  Reply(ListReply({MakeCaravan(2001, 10)}));
  EXPECT_TRUE(heard.events.empty()) << "a reply after the map closed changes nothing";
  EXPECT_TRUE(ctrl->Players().Empty());
  EXPECT_EQ(ctrl->AttackCount, 4) << "the counters outlive the map";
}

TEST_F(EscortCtrlTest, RankingFightingShortensNumbersAndKeepsOtherText) {
  EXPECT_EQ(EscortCtrl::RankFighting("12345"), "12345");
  EXPECT_EQ(EscortCtrl::RankFighting("fighting"), "fighting");
  EXPECT_EQ(EscortCtrl::RankFighting(""), "");
  // Nine digits are past 99,999,999, the last power shown whole. Only the fact that the text
  // changes is checked, not the unit it gets.
  EXPECT_NE(EscortCtrl::RankFighting("123456789"), "123456789");
}

// The escort troops' formation dialog, from no troops at all to a filled and saved formation.
class EscortFormationTest : public EscortCtrlTest {
 protected:
  EscortFormationTest() {
    army::InstallFormation(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(26003, "Unknown general");
    SetText(7055, "Generals {0}/{1}");
    // Six places for each troop, which is why the placed generals are compared as vectors of six.
    SetAttribute(messages::PlayerAttribute::max_embattle_count, 6);
    auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
    auto add = [&](int32_t id, int8_t soldiers, int64_t power) {
      auto g = MakePtr<messages::VTQ_GeneralResponse>();
      g->SetGeneral_id(id);
      g->SetName("General " + std::to_string(id));
      g->SetSoldiers_type(soldiers);
      g->SetGeneral_fighting_capacity_long(power);
      g->SetState(0);
      generals.Add(g);
    };
    // The powers are out of order on purpose: type 1 has 500, 900 and 100, so placing by strength
    // gives 12, 11, 13 and not the order of the list. Type 2 has a single general.
    add(11, 1, 500);
    add(12, 1, 900);
    add(13, 1, 100);
    add(21, 2, 300);
    state::GeneralMgr::Instance()->Init(generals);
    // This only registers what opening the scene does; the dialog appears when the controller asks
    // for it.
    Openable(army::MultiEmbattleView::kEscortScene, [this] {
      OpenTemplate(army::MultiEmbattleView::kEscortScene,
                   vt::testing::PackedTemplate(army::MultiEmbattleView::kEscortScene));
    });
  }
  // A derived destructor runs first, so the packed components are uninstalled before the base
  // class leaves the map and resets the controller.
  ~EscortFormationTest() override { vt::testing::PackedComponents::Uninstall(); }
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(EscortFormationTest, WithoutTroopsThreeEmptyOnesAnEmptySaveAndOneKeyBySoldierType) {
  // The map is never entered, so no entry request is captured and the save below is the only
  // escort request.
  ctrl->OnEmbattle();
  StepFrames(3);
  auto dialog = RefCast<army::MultiEmbattleView>(Screens().TopScene());
  ASSERT_TRUE(dialog);
  ASSERT_EQ(dialog->Embattles().size(), 3u);
  Ref<core::IVTRefData> row = dialog->Embattles()[0]->RefData();
  const std::string* label = ui::VTRefDataExtension::GetText(*row, 1);
  ASSERT_TRUE(label);
  EXPECT_EQ(*label, "Unknown general");

  dialog->_OnFunction(army::MultiEmbattleView::OneKeyKey);
  StepFrames(2);
  // Gathers the generals by troop id in the order of their slots; a 0 is a slot left empty.
  std::map<int, std::vector<int32_t>> placed;
  for (const auto& entry : dialog->Embattles()) {
    for (const auto& [slot, general] : entry->embattle) placed[entry->id].push_back(general);
  }
  // Slot 0 the strongest of type 1, slot 1 the one of type 2, slot 2 the next of type 1 (no type
  // 3), then the last of type 1; the next troop finds types 1 and 2 used up.
  EXPECT_EQ(placed[1], (std::vector<int32_t>{12, 21, 11, 13, 0, 0}));
  EXPECT_EQ(placed[2], (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));

  // Dismissing empties the troops that the one-key placement filled, so the save finds no general
  // in them.
  dialog->_OnFunction(army::MultiEmbattleView::DismissKey);
  StepFrames(2);
  dialog->_OnFunction(army::MultiEmbattleView::SaveKey);
  auto sent = Requests<VTQ_PlayerEscortRequest>(RequestId::PlayerEscort);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), 6);
  EXPECT_TRUE(sent[0]->GeneralTroops().Empty()) << "only troops holding a general are saved";
  EXPECT_TRUE(sent[0]->EscortTroops().IsNull()) << "a formation carries no packing slots";
}

TEST(EscortTalkTest, LinesComeInSixesAndFitByKindTroopsAndCost) {
  // The text has fourteen fields: two lines of six and the remainder "1,cut".
  auto lines = EscortMapView::ParseTalk("1,Onward!,3,1,10,0,2,Avenge us,6,0,9,0,1,cut");
  ASSERT_EQ(lines.size(), 2u) << "a short remainder is dropped";
  const auto& line = lines[0];
  EXPECT_EQ(line.Message, "Onward!");
  // The line "1,Onward!,3,1,10,0" is for kind 1, with 1 up to but not including 3 troops and a
  // cost from 0 up to but not including 10. So troops 2 with cost 9 fits, while troops 3, troops 0
  // and cost 10 each fall just outside.
  struct Case {
    int type, troops, cost;
    bool fits;
  } cases[] = {{1, 1, 0, true},  {1, 2, 9, true},   {1, 3, 0, false},
               {1, 0, 0, false}, {1, 1, 10, false}, {2, 1, 0, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(line.Fits(c.type, c.troops, c.cost), c.fits)
        << c.type << " " << c.troops << " " << c.cost;
  }
  EXPECT_TRUE(EscortMapView::ParseTalk("1,a,2,3").empty());
  // Kind 1, at least 0 troops and a cost below 5 are all met, so only the unreadable upper bound
  // on troops can refuse this caravan.
  EXPECT_FALSE(EscortMapView::ParseTalk("1,bad,x,0,5,0")[0].Fits(1, 0, 0))
      << "a number that does not parse fits nobody";
}

}  // namespace
}  // namespace vt::world_map

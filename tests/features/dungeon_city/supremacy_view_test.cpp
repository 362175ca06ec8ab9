/*
 * Drives the contest tab through a scripted server and checks what it shows and which requests it
 * sends. The fixture opens a host screen, loads the tab under it and names the city, which sends
 * the first state request. Tests then either push hand-built answers with Reply or let a scenario
 * file answer what was sent, and read labels, rows and the request log. Challenges and the defence
 * pass through a formation editor that the fixture catches as it opens. Text and dictionary
 * entries set in the constructor supply the words that the expectations compare.
 */
#include <gtest/gtest.h>

#include "actors/actors_install.h"
#include "app/app_response_cases.h"
#include "app/loader/load_under.h"
#include "app/services/app_services.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/dungeon_city/dungeon_city_install.h"
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_items.h"
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_ranking_view.h"
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_view.h"
#include "protocol/dungeon/supremacy.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "support/whole_rows.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_wrap_content.h"
#include "ui/toolkit/core/pral_math.h"

namespace vt::dungeon_city {
namespace {

using messages::PlayerRankingPVPResponse;
using messages::VTQ_WorldDungeonPVPRequest;
using messages::VTQ_WorldDungeonPVPResponse;
using Ranking = DungeonCitySupremacyRankingView;
using RankRow = DungeonCitySupremacyAllRankingItem;
using View = DungeonCitySupremacyView;

// The city the fixture names in SetUp. Dictionary 20401 maps 3 to Wancheng, which is where the
// title "Wancheng supremacy" comes from.
constexpr int32_t kDungeon = 3;
constexpr int32_t kOwnUser = 1001;  // the signed-in player of the fixture
constexpr int32_t kMultiDungeons = state::PlayerMgr::kMultiDungeons;

// Builds one player row. The user id decides whether the row counts as the player's own, so pass
// kOwnUser for that; the fighting power is the same for each row and is not meant to tell them
// apart.
Ptr<PlayerRankingPVPResponse> Member(int32_t user, int32_t rank, bool leader = false) {
  auto player = MakePtr<PlayerRankingPVPResponse>();
  player->SetUser_id(user);
  player->SetRanking(rank);
  player->SetUser_name(protocol::String("Player " + std::to_string(user)));
  player->SetLeader(leader);
  player->SetFighting_long(123456);
  return player;
}

Ptr<VTQ_WorldDungeonPVPResponse> Answer(int8_t respType) {
  auto answer = MakePtr<VTQ_WorldDungeonPVPResponse>();
  answer->SetRespType(respType);
  return answer;
}

// The contest's tab from its packed template in a plain host, told the city as its host does.
class SupremacyViewTest : public vt::testing::FeatureTest {
 protected:
  // Component types are registered here, before SetUp opens the screens and templates that are
  // built from them.
  SupremacyViewTest() {
    actors::ActorsInstall::InstallComponents(Scene().Registry());
    Install(Scene().Registry());
    army::VTQBattleArrayPanel::Describe(Scene().Registry());
    // The editor opens only when the view asks for its scene, and this callback keeps the opened
    // panel. Until then `editor` is null, so a test steps frames after pressing a key and checks
    // it before use.
    Openable(army::kFormationEditorScene, [this] {
      editor = OpenScreen<army::VTQBattleArrayPanel>(army::kFormationEditorScene, nullptr);
    });
    SetStringDict(20401, {{3, protocol::String("Wancheng")}, {5, protocol::String("Xiangyang")}});
    SetText(6005, " supremacy");
    SetText(6053, " to the reward");
    SetText(6056, "Unranked");
    SetText(7019, "Rank {0}");
    SetText(6052, "Nobody is ranked");
    SetText(6057, "Your ally");
    SetText(6058, "-/3");
  }
  // The order matters: packed components must be installed before the host opens, and the host
  // must exist before the tab can be loaded under its transform.
  void SetUp() override {
    vt::testing::PackedComponents::Install(packed);
    // Raising the priority keeps award dialogs queued in the manager, where a test can count them
    // and call their callbacks itself.
    resources::DialogMgr::Instance()->SetPriority(resources::DialogMgr::kPoppingPriority);
    root = OpenScreen<ui::VTSceneViewerNoneResponse>(68099, nullptr)->GetSceneObject();
    // The tab is handed over through the callback, so `view` may be used only after the step and
    // the check below.
    app::LoadUnder<View>(View::kComponentId, root->GetTransform(),
                         Unbound<void(Ref<View>)>([this](Ref<View> made) { view = made; }));
    Step();
    ASSERT_TRUE(view);
    // Telling the tab its city sends a state request, so the log already holds one entry when a
    // test body starts. Tests that count requests either allow for it or compare with a size taken
    // earlier.
    view->ComponentLoadFinish(engine::Value(static_cast<int64_t>(kDungeon)));
  }
  // Install and Uninstall are static calls, so what SetUp installed has to be taken out here
  // rather than left behind when this fixture's `packed` goes away.
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }

  // Pushes an answer nobody has to have asked for, then runs three frames so that rows and labels
  // are in place before the test reads them.
  void Reply(const Ptr<VTQ_WorldDungeonPVPResponse>& answer) {
    Push(messages::ResponseId::WorldDungeonPvp, answer);
    StepFrames(3);
  }
  // Holds the contest requests in sending order, the one from SetUp included; back() is therefore
  // the latest.
  std::vector<Ptr<VTQ_WorldDungeonPVPRequest>> Sent() {
    return Requests<VTQ_WorldDungeonPVPRequest>(messages::RequestId::WorldDungeonPvp);
  }
  template <class Part>
  bool Shown(Part& part, int id) {
    return core::VTRefDataBaseExtension::GetVisible(*part.RefData(), id, true);
  }
  // A label without text reads as "", so an expected "" does not tell an empty label from one that
  // was never set.
  template <class Part>
  std::string Text(Part& part, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*part.RefData(), id);
    return text ? *text : "";
  }
  // Counts active rows only. A list may keep hidden rows or null entries, so its size() can be
  // larger than what the player sees.
  template <class Row>
  int ShownCount(const std::vector<Ref<Row>>& rows) {
    int count = 0;
    for (const Ref<Row>& row : rows) count += row && row->Object().ActiveSelf() ? 1 : 0;
    return count;
  }
  // Null allies leave the alliance list unset in the answer, which the view treats differently
  // from a list that is present. Four challenges are always left.
  Ptr<VTQ_WorldDungeonPVPResponse> State(List<Ptr<PlayerRankingPVPResponse>> allies) {
    auto state = Answer(View::StateAnswer);
    state->SetChallenge_num(4);
    if (allies) state->SetDungeonAllyList(allies);
    return state;
  }
  // The key both opens the panel and sends a ranking request. The result may be null if the panel
  // did not load, so callers assert it first.
  Ref<Ranking> OpenRanking() {
    view->OnFunction(View::RankingKey);
    StepFrames(3);
    return view->dcsrv;
  }

  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<engine::SceneObject> root;
  Ref<View> view;
  Ref<army::VTQBattleArrayPanel> editor;
};

TEST_F(SupremacyViewTest, TheScenarioFillsChallengersAllianceAndLog) {
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0]->ReqType(), View::StateReq);
  EXPECT_EQ(Sent()[0]->Dungeon_id(), kDungeon);
  // Shown again, the tab asks again; the scenario answers (its portraits are not cached here).
  vt::testing::AllowLoggedErrors portraits;
  // The scenario is chosen before the tab asks again, and AnswerSent then lets it answer the
  // waiting request; the frames after that build the rows.
  UseScenario("supremacy_view.json");
  view->ComponentLoadFinish(engine::Value(static_cast<int64_t>(kDungeon)));
  AnswerSent();
  StepFrames(4);
  EXPECT_EQ(ShownCount(view->srItems), 3);
  EXPECT_EQ(Text(*view, View::ChallengeCountLabel), "4");
  EXPECT_EQ(Text(*view, View::RestrictionsLabel), "Open to every clan. Cavalry may not fight.");
  EXPECT_EQ(Text(*view, View::DungeonNameLabel), "Wancheng supremacy");
  EXPECT_TRUE(Shown(*view, View::RewardCountdownLabel));
  EXPECT_FALSE(Shown(*view, View::RewardControl));
  // Two members, the player ranked third and an unranked ally, then one free place.
  ASSERT_EQ(ShownCount(view->psItems), 2);
  EXPECT_EQ(Text(*view->psItems[0], DungeonCityPlayerSupremacyItem::RankLabel), "Rank 3");
  EXPECT_TRUE(Shown(*view->psItems[0], DungeonCityPlayerSupremacyItem::OwnMark));
  EXPECT_EQ(Text(*view->psItems[1], DungeonCityPlayerSupremacyItem::RankLabel), "Unranked");
  EXPECT_FALSE(Shown(*view->psItems[1], DungeonCityPlayerSupremacyItem::OwnMark));
  EXPECT_EQ(ShownCount(view->msItems), 1);
  // Sibling order is the order in the layout: the free place has to come after the last member.
  EXPECT_LT(view->psItems[1]->GetTransform().SiblingIndex(),
            view->msItems[0]->GetTransform().SiblingIndex());
  EXPECT_TRUE(view->SelfIsPartake());
  // Log lines replay only where a battle was fought.
  ASSERT_EQ(ShownCount(view->slItems), 3);
  EXPECT_TRUE(Shown(*view->slItems[0], DungeonCitySupremacyLogItem::ReplayButton));
  EXPECT_FALSE(Shown(*view->slItems[2], DungeonCitySupremacyLogItem::ReplayButton));
  // A challenge fought through the formation editor spends one of the day's challenges.
  view->srItems[0]->OnFunction(DungeonCitySupremacyRankingItem::ChallengeKey);
  StepFrames(2);
  // The challenge key only opens the editor and leaves the sending to onSend. The request goes out
  // when that is called, and the server's answer takes the count from 4 to 3.
  ASSERT_TRUE(editor && editor->onSend);
  editor->onSend();
  AnswerSent();
  StepFrames(2);
  EXPECT_EQ(Sent().back()->ReqType(), View::ChallengeReq);
  EXPECT_EQ(Text(*view, View::ChallengeCountLabel), "3");
}

// An alliance has three places, so free places are three less the members listed: one member
// leaves 2, three leave 0. The last answer carries no list, and the rows of the one before must
// stay.
TEST_F(SupremacyViewTest, FreePlacesFollowTheAllianceListAndAnAbsentListLeavesThem) {
  Reply(State({Member(kOwnUser, 3, true)}));
  EXPECT_EQ(ShownCount(view->psItems), 1);
  EXPECT_EQ(ShownCount(view->msItems), 2);
  Reply(State({Member(kOwnUser, 3, true), Member(1002, 1), Member(1003, 0)}));
  EXPECT_EQ(ShownCount(view->psItems), 3);
  EXPECT_EQ(ShownCount(view->msItems), 0);
  Reply(State(nullptr));
  EXPECT_EQ(ShownCount(view->psItems), 3);
  EXPECT_EQ(ShownCount(view->msItems), 0);
}

TEST_F(SupremacyViewTest, TheRewardCountdownShowsZeroOnceThenAsksAgainOnlyForARankedPlayer) {
  auto state = State({Member(1002, 1)});
  state->SetRewards_time(2);
  state->SetCdTime(1);
  Reply(state);
  // A full answer without a time keeps the countdown running.
  Reply(State({Member(1002, 1)}));
  // The frames run by the two replies take nothing off the time; here it moves by TimeTick alone.
  EXPECT_EQ(view->RewardsTime(), 2);
  const std::size_t asked = Sent().size();
  // Each tick shows the value and then lowers it, so a time of 2 needs three ticks to reach 00:00.
  for (const char* expected : {"00:02", "00:01", "00:00"}) {
    view->TimeTick();
    EXPECT_EQ(Text(*view, View::RewardCountdownLabel), std::string(expected) + " to the reward");
  }
  // The cooldown began at 1 and has had three ticks, yet it stays at zero instead of going below.
  EXPECT_EQ(Text(*view, View::CooldownLabel), "00:00");
  // Reaching zero arms a single request. Sending it clears the flag again, as checked further
  // down, so a countdown resting at zero does not ask on every tick.
  EXPECT_TRUE(view->canRequest);
  view->TimeTick();
  EXPECT_EQ(Text(*view, View::RewardCountdownLabel), "00:00 to the reward");
  // Not ranked in the alliance: nothing is asked until the player's own ranked row comes.
  EXPECT_EQ(Sent().size(), asked);
  // This answer has no time, so the countdown stays spent and the request stays armed; the
  // player's own row with rank 2 is what lets the next tick send it.
  Reply(State({Member(kOwnUser, 2)}));
  view->TimeTick();
  ASSERT_EQ(Sent().size(), asked + 1);
  EXPECT_EQ(Sent().back()->ReqType(), View::StateReq);
  EXPECT_FALSE(view->canRequest);

  // A reward answer takes its time as it is, 0 too.
  auto reward = Answer(View::RewardAnswer);
  reward->SetRewards_time(0);
  reward->SetHas_award(true);
  Reply(reward);
  EXPECT_EQ(view->RewardsTime(), 0);
  EXPECT_TRUE(Shown(*view, View::RewardControl));
  EXPECT_FALSE(Shown(*view, View::RewardCountdownLabel));
}

TEST_F(SupremacyViewTest, AChallengersRowGivesEachOfItsPartsItsOwnPlace) {
  // Name, titles, clan, level, the named power and the challenge key lie side by side: none
  // covers another, so a long power or a full set of titles never hides the key.
  auto state = State(nullptr);
  state->SetPlayerList({Member(1002, 7)});
  Reply(state);
  ASSERT_EQ(view->srItems.size(), 1u);
  engine::Transform& row = view->srItems[0]->GetTransform();
  // Measures in the row's own space, so boxes of parts at different depths can be compared
  // directly.
  auto box = [&row](engine::Transform& part) {
    return ui::PralMath::CalculateRelativeWidgetBounds(&row, &part, false, true);
  };
  const ui::Bounds whole = box(row);
  std::vector<engine::Transform*> parts;
  for (int i = 0; i < row.ChildCount(); ++i) {
    const ui::Bounds part = box(row.GetChild(i));
    // The row's own ground spans it and lies under everything.
    if (part.size().x >= whole.size().x && part.size().y >= whole.size().y) continue;
    parts.push_back(&row.GetChild(i));
  }
  // Guards the loops below: if the template lost its parts or the filter dropped them, comparing
  // few or no pairs would pass without proving anything.
  ASSERT_GE(parts.size(), 14u);
  for (size_t a = 0; a < parts.size(); ++a) {
    for (size_t b = a + 1; b < parts.size(); ++b) {
      const ui::Bounds one = box(*parts[a]), other = box(*parts[b]);
      // The comparisons are strict, so parts that only touch are allowed: spans 0 to 10 and 10 to
      // 20 give 10 < 10, which is false.
      const bool overlap = one.min().x < other.max().x && other.min().x < one.max().x &&
                           one.min().y < other.max().y && other.min().y < one.max().y;
      EXPECT_FALSE(overlap) << parts[a]->Object().Name() << " over " << parts[b]->Object().Name();
    }
  }
}

TEST_F(SupremacyViewTest, AChallengeAndTheDefenceGoThroughTheFormationEditor) {
  auto state = State(nullptr);
  state->SetPlayerList({Member(1002, 7)});
  state->SetProhibit_json("0");
  Reply(state);
  ASSERT_EQ(view->srItems.size(), 1u);
  view->srItems[0]->OnFunction(DungeonCitySupremacyRankingItem::ChallengeKey);
  StepFrames(2);
  ASSERT_TRUE(editor);
  // The editor's type is the dungeon id plus an offset for the purpose, so each dungeon has its
  // own challenge and defence formation.
  EXPECT_EQ(editor->EmbattleType(), kDungeon + View::kChallengeFormation);
  ASSERT_TRUE(editor->onSend);
  editor->onSend();
  ASSERT_EQ(Sent().back()->ReqType(), View::ChallengeReq);
  EXPECT_EQ(Sent().back()->User_id(), 1002);
  // For a challenge this field carries the opponent's rank, 7, next to the opponent's id in
  // User_id.
  EXPECT_EQ(Sent().back()->Target_user_ranking(), 7);
  EXPECT_FALSE(Sent().back()->Thank());

  view->OnFunction(View::DefenceKey);
  StepFrames(2);
  EXPECT_EQ(editor->EmbattleType(), kDungeon + View::kDefenceFormation);
  // The defence sets no send callback, unlike the challenge, so no contest request hangs on it.
  EXPECT_FALSE(editor->onSend);
}

// The award is read from the last answer about the contest's state, not from a ranking bound
// after it, which carries none.
TEST_F(SupremacyViewTest, CollectingAlwaysAsksAndOffersThanksForACompleteAward) {
  // Counts queued dialogs whose data is an award; null items and dialogs of other kinds add
  // nothing.
  auto count = [] {
    int found = 0;
    for (const auto& item : resources::DialogMgr::Instance()->Items())
      found += item && PtrCast<messages::VTQ_WorldDungeonPVPAwardResponse>(item->data) ? 1 : 0;
    return found;
  };
  // No state answer has come yet, so there is no award to show, but the collect request still goes
  // out.
  view->OnFunction(View::CollectKey);
  EXPECT_EQ(Sent().back()->ReqType(), View::CollectReq);
  EXPECT_EQ(count(), 0);

  auto state = State(nullptr);
  auto award = MakePtr<messages::VTQ_WorldDungeonPVPAwardResponse>();
  award->SetUser_id(1004);
  award->SetAwardResource(List<Ptr<messages::VTQ_ResourceResponse>>::Make());
  state->SetAward(award);
  Reply(state);
  view->OnFunction(View::CollectKey);
  EXPECT_EQ(count(), 0);  // no `resource`: no dialog
  // The state holds the same award object, so filling it in here and replying again delivers the
  // completed award.
  award->SetResource(MakePtr<messages::VTQ_ResourceResponse>());
  Reply(state);
  Reply(Answer(View::RankingAnswer));
  view->OnFunction(View::CollectKey);
  ASSERT_EQ(count(), 1);
  const auto& item = resources::DialogMgr::Instance()->Items().back();
  ASSERT_TRUE(item->callback);
  item->callback(true);
  auto thanks = Sent().back();
  EXPECT_EQ(thanks->ReqType(), View::ThankReq);
  // Thanks use the fields differently from a challenge: User_id is the player, and
  // Target_user_ranking holds the user id from the award, 1004, not a rank.
  EXPECT_EQ(thanks->User_id(), kOwnUser);
  EXPECT_EQ(thanks->Target_user_ranking(), 1004);
  EXPECT_TRUE(thanks->Thank());
}

TEST_F(SupremacyViewTest, TheDungeonShownMovesOnlyByItsNeighbourKeys) {
  // The dungeons that can be shown are 3 and 5, so the next key goes from 3 to 5 and then has
  // nowhere to go. The player's own dungeon, 6, is not among them and does not change that.
  SetI32Dict(kMultiDungeons, {{3, 1}, {5, 1}});
  SetAttribute(messages::PlayerAttribute::dungeon_id, 6);
  view->OnFunction(View::NextDungeonKey);
  EXPECT_EQ(view->CurrentShowDungeonId(), 5);
  EXPECT_EQ(Sent().back()->Dungeon_id(), 5);
  // Once a dungeon is shown, a new load with another id asks again for the shown one: 5, not 12.
  view->ComponentLoadFinish(engine::Value(static_cast<int64_t>(12)));
  EXPECT_EQ(Sent().back()->Dungeon_id(), 5);
  const std::size_t asked = Sent().size();
  view->OnFunction(View::NextDungeonKey);  // the last one: nothing
  EXPECT_EQ(Sent().size(), asked);
  EXPECT_EQ(view->CurrentShowDungeonId(), 5);
}

TEST_F(SupremacyViewTest, TheRankingRecyclesSixRowsAndPinsThePlayersOwn) {
  Ref<Ranking> ranking = OpenRanking();
  ASSERT_TRUE(ranking);
  EXPECT_EQ(Sent().back()->ReqType(), View::RankingReq);
  auto list = List<Ptr<PlayerRankingPVPResponse>>::Make();
  // Entry i has rank i + 1. The player is third, and the others have the id 2000 plus their rank,
  // so list[1] is user 2002 with room for one more and list[3] is user 2004 with a full alliance.
  for (int rank = 1; rank <= 20; ++rank) list.Add(Member(rank == 3 ? kOwnUser : 2000 + rank, rank));
  list[1]->SetLeader(true);
  list[1]->SetAlly_num(2);
  list[3]->SetLeader(true);
  list[3]->SetAlly_num(3);
  auto answer = Answer(View::RankingAnswer);
  answer->SetDungeon_id(kDungeon);
  answer->SetPlayerList(list);
  answer->SetDungeonAllyList({Member(kOwnUser, 3), Member(2002, 2)});
  Reply(answer);
  auto* wrap = ranking->RefData()->GetEngineElement<ui::UIWrapContent>(Ranking::WrapList).Get();
  ASSERT_TRUE(wrap);
  // Indices run downwards from 0, so twenty entries end at -(20 - 1) = -19.
  EXPECT_EQ(wrap->minIndex, -19);
  EXPECT_EQ(wrap->maxIndex, 0);
  // Finds a row by its element id. After the first fill, ids 100 to 104 show ranks 1 to 5, so 102
  // is the player's own.
  auto row = [&](int id) { return ranking->RefData()->GetEngineElement<RankRow>(id); };
  for (int id = Ranking::FirstRow; id < Ranking::FirstRow + Ranking::kRowCount; ++id)
    ASSERT_TRUE(row(id)) << id;
  // The leader with room shows the join key and the ally marker; a full alliance, the player's
  // own row and a plain member show none.
  RankRow& second = *row(101);
  EXPECT_TRUE(Shown(second, RankRow::JoinButton));
  EXPECT_EQ(Text(second, RankRow::AllyLabel), "Your ally");
  EXPECT_EQ(Text(second, RankRow::AllyCountLabel), "2/3");
  EXPECT_FALSE(Shown(*row(103), RankRow::JoinButton));
  EXPECT_FALSE(Shown(*row(102), RankRow::JoinButton));
  EXPECT_EQ(Text(*row(102), RankRow::AllyLabel), "");
  EXPECT_EQ(Text(*row(104), RankRow::AllyCountLabel), "-/3");
  EXPECT_TRUE(Shown(*row(100), RankRow::FirstPlaceMark));
  EXPECT_FALSE(Shown(second, RankRow::FirstPlaceMark));
  // The row taking index -13 shows the fourteenth entry.
  wrap->onInitializeItem(Ref<engine::SceneObject>(&row(100)->Object()), 0, -13);
  // Index -13 stands for list entry 13, counted from zero, and so for rank 14.
  EXPECT_EQ(row(100)->Response->Ranking(), 14);
  // The own row, pinned apart.
  StepFrames(2);
  ASSERT_TRUE(ranking->mineRanking);
  EXPECT_EQ(ranking->mineRanking->Response->User_id(), kOwnUser);
  EXPECT_TRUE(ranking->mineRanking->Object().ActiveSelf());

  // A join asks the leader of the ranking's dungeon, even after another kind of answer whose
  // dungeon is not set has been bound.
  Reply(State(nullptr));
  UseScenario("supremacy_view.json");
  second.OnFunction(RankRow::JoinKey);
  EXPECT_EQ(Sent().back()->ReqType(), View::JoinReq);
  EXPECT_EQ(Sent().back()->Dungeon_id(), kDungeon);
  EXPECT_EQ(Sent().back()->User_id(), kOwnUser);
  // As with thanks, the target field carries a user id, here the leader's.
  EXPECT_EQ(Sent().back()->Target_user_ranking(), 2002);
  // The server tells the player that the leader has the request.
  struct Hints final : app::IHintView {
    // Keeps the text of warning hints only; hints of other types are passed over.
    void AddHint(const Ptr<protocol::TBase>& hint) override {
      if (auto said = PtrCast<messages::UIHintResponse>(hint))
        shown.push_back(said->WarningContent().Str());
    }
    std::vector<std::string> shown;
  };
  auto told = MakePtr<Hints>();
  // The hint receiver and the response cases must both be in place before the answer arrives, or
  // its hint would not reach `told`.
  core::VTServices::Instance()->Register<app::IHintView>(told);
  app::InstallResponseCases();
  AnswerSent();
  StepFrames(2);
  // Both registrations are undone before the assertions, because a failing ASSERT returns at once
  // and would leave them in place for later tests.
  app::UninstallResponseCases();
  core::VTServices::Instance()->Register<app::IHintView>(nullptr);
  ASSERT_EQ(told->shown.size(), 1u);
  EXPECT_EQ(told->shown[0], "Your request to join has gone to the alliance's leader.");
}

// The list above the pinned own row shows whole rows with their rewards: the reward cells keep to
// their slots, so the list starts at its first row and no row is cut above the own row.
TEST_F(SupremacyViewTest, TheRankingShowsWholeRowsWithTheirRewardsAboveTheOwnRow) {
  Ref<Ranking> ranking = OpenRanking();
  ASSERT_TRUE(ranking);
  auto list = List<Ptr<PlayerRankingPVPResponse>>::Make();
  for (int rank = 1; rank <= 8; ++rank) {
    Ptr<PlayerRankingPVPResponse> player = Member(rank == 3 ? kOwnUser : 2000 + rank, rank);
    auto coins = MakePtr<messages::VTQ_ResourceResponse>();
    coins->SetType(1);
    coins->SetResource_id(1001);
    coins->SetNum(5000);
    // Two reward cells, both fed from the same object, since only their layout matters here.
    player->SetAwardResource({coins, coins});
    list.Add(player);
  }
  auto answer = Answer(View::RankingAnswer);
  answer->SetDungeon_id(kDungeon);
  answer->SetPlayerList(list);
  Reply(answer);
  StepFrames(5);
  // The range of row ids is inclusive, hence the - 1. Of the six recycled rows, four must be
  // wholly visible.
  EXPECT_EQ(vt::testing::WholeRows(*ranking->RefData(), Ranking::ScrollView, Ranking::FirstRow,
                                   Ranking::FirstRow + Ranking::kRowCount - 1),
            4);
}

TEST_F(SupremacyViewTest, ShortAndMissingRankingsHideTheRowsTheyDoNotFill) {
  Ref<Ranking> ranking = OpenRanking();
  ASSERT_TRUE(ranking);
  auto* wrap = ranking->RefData()->GetEngineElement<ui::UIWrapContent>(Ranking::WrapList).Get();
  auto shownRows = [&] {
    int count = 0;
    for (int id = Ranking::FirstRow; id < Ranking::FirstRow + Ranking::kRowCount; ++id)
      count += Shown(*ranking, id) ? 1 : 0;
    return count;
  };
  struct Case {
    int entries;  // -1: no list at all
    int minIndex;
    int rows;
    const char* empty;
  };
  // The cases run on one open ranking, so the empty list has to hide the row that the single entry
  // showed. No entries give 1, as -(0 - 1) does, but one entry gives -1 rather than the 0 of that
  // formula.
  for (const Case& c : {Case{1, -1, 1, ""}, Case{0, 1, 0, "Nobody is ranked"},
                        Case{-1, 1, 0, "Nobody is ranked"}}) {
    auto answer = Answer(View::RankingAnswer);
    answer->SetDungeon_id(kDungeon);
    if (c.entries >= 0) {
      auto list = List<Ptr<PlayerRankingPVPResponse>>::Make();
      for (int i = 0; i < c.entries; ++i) list.Add(Member(2001 + i, 4 + i));
      answer->SetPlayerList(list);
    }
    Reply(answer);
    EXPECT_EQ(shownRows(), c.rows) << c.entries;
    EXPECT_EQ(Text(*ranking, Ranking::EmptyLabel), c.empty) << c.entries;
    // With no list at all, only the hidden rows and the empty text are checked; that case's
    // minIndex is not read.
    if (c.entries >= 0) EXPECT_EQ(wrap->minIndex, c.minIndex) << c.entries;
  }
}

}  // namespace
}  // namespace vt::dungeon_city

#include <gtest/gtest.h>

#include "app/config/vt_user_info.h"
#include "app/events/game_event_manager.h"
#include "engine/scene/scene_object.h"
#include "features/cross_server/arena/battle_king_panels.h"
#include "features/cross_server/arena/battle_king_view.h"
#include "features/cross_server/arena/battle_king_windows.h"
#include "features/cross_server/contest/contest_install.h"
#include "features/cross_server/contest/legend_contest_finals_view.h"
#include "features/cross_server/contest/legend_contest_manager.h"
#include "net/response_case_registry.h"
#include "protocol/cross_server/contest.h"
#include "protocol/cross_server/kings_fight.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

// The contest's finals: the bracket of the stage and war zone on show, browsing with the arrows,
// the countdown and formation button of the own stage, and the matches opened from the bracket.
namespace vt::cross_server {
namespace {

using messages::EnterPlayerInfo;
using messages::FinalsInfo;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_CrossServiceFightRequest;
using messages::VTQ_CrossServiceFightResponse;
using View = LegendContestFinalsView;

constexpr int32_t kLord = 1001;

List<Ptr<EnterPlayerInfo>> Entries(int count) {
  auto list = List<Ptr<EnterPlayerInfo>>::Make();
  for (int i = 0; i < count; ++i) {
    auto entry = MakePtr<EnterPlayerInfo>();
    entry->SetUser_id(2000 + i);
    entry->SetUserName("S1.Lord " + std::to_string(i));
    entry->SetAgainst_id(400 + i / 2);
    list.Add(entry);
  }
  return list;
}

// The player at stage 4 of war zone 1 of 2, stages 3 to 6.
Ptr<FinalsInfo> Finals(int32_t countdown, int8_t layout = 1) {
  auto finals = MakePtr<FinalsInfo>();
  finals->SetGroupPropress(4);
  finals->SetWarZone(1);
  finals->SetMaxWarZone(2);
  finals->SetMinPropress(3);
  finals->SetMaxPropress(6);
  finals->SetLayoutState(layout);
  finals->SetContent("Quarter-finals");
  finals->SetEnterPlayerInfoList(Entries(8));
  if (countdown > 0) finals->SetCountdown(countdown);
  return finals;
}

class ContestFinalsTest : public vt::testing::FeatureTest {
 protected:
  ContestFinalsTest() {
    InstallContest(Scene().Registry());
    BattleKingView::Describe(Scene().Registry());
    LegendContestManager::Instance()->OnSingletonReset();
    vt::testing::PackedComponents::Install(components);
    app::VTUserInfo::GameUserId = kLord;
    SetI32Dict(View::kPanelIds, {{3, 6907823}, {4, 6907824}, {5, 6907825}, {6, 6907826}});
    SetText(View::kCountdownText, "Ends in ");
    SetText(View::kCountdownEndedText, "Over");
    SetText(View::kTitleText, "Zone {0}");
    for (int scene : {View::kSceneId, BattleKingVsDetailView::kSceneId}) {
      Openable(scene, [this, scene] { OpenTemplate(scene, vt::testing::PackedTemplate(scene)); });
    }
  }
  ~ContestFinalsTest() override {
    vt::testing::PackedComponents::Uninstall();
    net::ResponseCaseRegistry::Instance()->Remove(
        static_cast<int16_t>(ResponseId::CrossServiceFight));
  }

  Ref<View> Open(const Ptr<FinalsInfo>& finals) {
    auto answer = Reply(0);
    answer->SetShowType(3);
    answer->SetFinalsInfo(finals);
    Answer(answer);
    StepFrames(2);
    return RefCast<View>(TopScreen());
  }
  void Answer(const Ptr<VTQ_CrossServiceFightResponse>& answer) {
    Push(ResponseId::CrossServiceFight, answer);
    StepFrames(2);
  }
  static Ptr<VTQ_CrossServiceFightResponse> Reply(int8_t respType,
                                                  Ptr<FinalsInfo> finals = nullptr) {
    auto answer = MakePtr<VTQ_CrossServiceFightResponse>();
    answer->SetRespType(respType);
    if (finals) answer->SetFinalsInfo(finals);
    return answer;
  }
  std::vector<Ptr<VTQ_CrossServiceFightRequest>> Sent(int8_t reqType) {
    std::vector<Ptr<VTQ_CrossServiceFightRequest>> found;
    for (const auto& request :
         Requests<VTQ_CrossServiceFightRequest>(RequestId::CrossServiceFight)) {
      if (request->ReqType() == reqType) found.push_back(request);
    }
    return found;
  }
  bool Shown(int id) {
    Ref<View> view = RefCast<View>(TopScreen());
    auto object = view ? view->RefData()->GetEngineElementSceneObject(id) : nullptr;
    return object && object->ActiveSelf();
  }
  ui::VTUITriggerState LayoutState(const Ref<View>& view) {
    return view->RefData()->GetEngineElement<ui::VTUIEventTrigger>(View::LayoutButton)->State();
  }
  Ref<BattleKingBracketPanel> Bracket(const Ref<View>& view, int stage) {
    Ref<IBattleKingPanel> panel = view->panels.Get(stage, nullptr);
    return Ref<BattleKingBracketPanel>(dynamic_cast<BattleKingBracketPanel*>(panel.Get()));
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// The opening record: the own stage's bracket in the contest's mode, the arrows within the
// bounds, the text beside the countdown or alone, the formation button by `layoutState`.
TEST_F(ContestFinalsTest, TheOpeningShowsTheOwnStageWithItsCountdownOrItsText) {
  Ref<View> view = Open(Finals(3661));
  ASSERT_TRUE(view);
  ASSERT_EQ(view->panels.Count(), 4);
  Ref<BattleKingBracketPanel> bracket = Bracket(view, 4);
  ASSERT_TRUE(bracket);
  EXPECT_TRUE(bracket->Object().ActiveSelf());
  EXPECT_FALSE(Bracket(view, 3)->Object().ActiveSelf());
  EXPECT_EQ(bracket->items[3]->secondPlayer->User_id(), 2007);
  EXPECT_EQ(bracket->items[0]->Type, EBattleKingType::LegendContest);
  EXPECT_FALSE(Shown(View::PreviousZoneArrow)) << "zone 1 is the first";
  EXPECT_TRUE(Shown(View::NextZoneArrow));
  EXPECT_TRUE(Shown(View::PreviousStageArrow));
  EXPECT_TRUE(Shown(View::NextStageArrow));
  EXPECT_TRUE(Shown(View::TextWithCountdown));
  EXPECT_FALSE(Shown(View::TextAlone));
  EXPECT_EQ(TextOf(View::CountdownLabel), "Ends in 01:01:01");
  EXPECT_EQ(view->title, "Zone 1");
  EXPECT_EQ(LayoutState(view), ui::VTUITriggerState::Normal);

  // Without a countdown the text stands alone and no tick runs; every arrow of a single stage
  // and zone is hidden.
  auto single = Finals(0, 0);
  single->SetMaxWarZone(1);
  single->SetMinPropress(4);
  single->SetMaxPropress(4);
  view = Open(single);
  EXPECT_FALSE(Shown(View::TextWithCountdown));
  EXPECT_FALSE(Shown(View::CountdownLabel));
  EXPECT_TRUE(Shown(View::TextAlone));
  EXPECT_EQ(TextOf(View::TextAlone), "Quarter-finals");
  for (int arrow = View::PreviousStageArrow; arrow <= View::NextZoneArrow; ++arrow) {
    EXPECT_FALSE(Shown(arrow)) << arrow;
  }
  EXPECT_EQ(LayoutState(view), ui::VTUITriggerState::ShowButDisable);
}

// An arrow asks for the other stage or zone once and hides the bracket until the answer; another
// zone greys the formation button and hides the countdown, the own one brings both back, and
// the countdown runs on meanwhile.
TEST_F(ContestFinalsTest, BrowsingWaitsForItsAnswerAndShowsTheOwnStageOnlyAtHome) {
  Ref<View> view = Open(Finals(100));
  ASSERT_TRUE(view);
  view->OnFunction(View::NextZoneKey);
  view->OnFunction(View::PreviousStageKey);
  ASSERT_EQ(Sent(14).size(), 1u) << "one browse at a time";
  EXPECT_EQ(Sent(14)[0]->GroupId(), 4);
  EXPECT_EQ(Sent(14)[0]->WarZone(), 2);
  EXPECT_FALSE(Shown(View::PanelMount));
  EXPECT_FALSE(Shown(View::NextZoneArrow)) << "zone 2 is the last";

  auto other = MakePtr<FinalsInfo>();
  other->SetWarZone(2);
  other->SetLayoutState(1);
  other->SetEnterPlayerInfoList(Entries(4));
  Answer(Reply(14, other));
  EXPECT_TRUE(Shown(View::PanelMount));
  EXPECT_EQ(view->title, "Zone 2");
  EXPECT_EQ(LayoutState(view), ui::VTUITriggerState::ShowButDisable);
  EXPECT_FALSE(Shown(View::CountdownLabel));
  EXPECT_FALSE(Shown(View::TextAlone)) << "no text came with the zone";
  EXPECT_EQ(Bracket(view, 4)->items[1]->secondPlayer->User_id(), 2003);

  const int32_t left = view->residueTime;
  view->OnFunction(View::PreviousZoneKey);
  Answer(Reply(14, Finals(0)));
  EXPECT_EQ(LayoutState(view), ui::VTUITriggerState::Normal);
  EXPECT_TRUE(Shown(View::CountdownLabel));
  EXPECT_TRUE(Shown(View::TextWithCountdown));
  EXPECT_LE(view->residueTime, left) << "the countdown is not restarted";

  // An answer without a record still ends the wait.
  view->OnFunction(View::NextStageKey);
  Answer(Reply(14));
  EXPECT_TRUE(view->isServerCallBack);
  EXPECT_FALSE(Shown(View::PanelMount));
}

// A stage shows only the matches its list fills: one still to come says so in place of
// template lords, and a smaller bracket of another zone leaves none of the last zone's lords.
TEST_F(ContestFinalsTest, AStageShowsOnlyTheMatchesItsListFills) {
  Ref<View> view = Open(Finals(0));
  ASSERT_TRUE(view);
  auto shownMatches = [](const Ref<BattleKingBracketPanel>& bracket) {
    int shown = 0;
    for (const auto& item : bracket->items) shown += item && item->Object().ActiveSelf() ? 1 : 0;
    return shown;
  };
  auto emptyText = [](const Ref<BattleKingBracketPanel>& bracket) {
    auto label =
        bracket->RefData()->GetEngineElementSceneObject(BattleKingBracketPanel::EmptyLabel);
    return label && label->ActiveSelf();
  };
  EXPECT_EQ(shownMatches(Bracket(view, 4)), 4);
  EXPECT_FALSE(emptyText(Bracket(view, 4)));

  for (int stage : {5, 6}) {
    view->OnFunction(View::NextStageKey);
    auto toCome = MakePtr<FinalsInfo>();
    toCome->SetWarZone(1);
    toCome->SetContent("Still to come.");
    toCome->SetEnterPlayerInfoList(Entries(0));
    Answer(Reply(14, toCome));
    ASSERT_TRUE(Bracket(view, stage)->Object().ActiveSelf()) << stage;
    EXPECT_EQ(shownMatches(Bracket(view, stage)), 0) << stage;
    EXPECT_TRUE(emptyText(Bracket(view, stage))) << stage;
  }

  view->OnFunction(View::PreviousStageKey);
  Answer(Reply(14, MakePtr<FinalsInfo>()));
  view->OnFunction(View::PreviousStageKey);
  Answer(Reply(14, Finals(0)));
  view->OnFunction(View::NextZoneKey);
  auto smaller = MakePtr<FinalsInfo>();
  smaller->SetWarZone(2);
  smaller->SetEnterPlayerInfoList(Entries(4));
  Answer(Reply(14, smaller));
  EXPECT_EQ(shownMatches(Bracket(view, 4)), 2);
  EXPECT_FALSE(emptyText(Bracket(view, 4)));
}

// A panel that does not load is skipped: the later stages still load.
TEST_F(ContestFinalsTest, APanelThatFailsToLoadIsSkipped) {
  SetI32Dict(View::kPanelIds, {{3, 6907823}, {4, 999999}, {5, 6907825}});
  Ref<View> view = Open(Finals(0));
  ASSERT_TRUE(view);
  EXPECT_EQ(view->panels.Count(), 2);
  EXPECT_TRUE(view->panels.Get(5, nullptr));
  EXPECT_FALSE(view->currentShow) << "stage 4 has no bracket";
}

// With the arena open as well, a finals match is answered by the finals alone, and so is the
// backing of one of its players; once the arena closes the finals still answer.
TEST_F(ContestFinalsTest, OnlyTheFinalsAnswerTheirOwnMatches) {
  auto arena =
      OpenTemplate(BattleKingView::kSceneId, vt::testing::PackedTemplate(BattleKingView::kSceneId),
                   Row(BattleKingView::kSceneId, {ResponseId::KingsFight}));
  StepFrames(2);
  ASSERT_TRUE(arena);
  Ref<View> view = Open(Finals(0));
  ASSERT_TRUE(view);
  Bracket(view, 4)->items[2]->OnFunction();
  ASSERT_EQ(Sent(10).size(), 1u);
  EXPECT_EQ(Sent(10)[0]->Against_id(), 402);
  EXPECT_EQ(Sent(10)[0]->GroupId(), 4);
  EXPECT_EQ(Sent(10)[0]->WarZone(), 1);

  auto pairing = MakePtr<FinalsInfo>();
  pairing->SetFightId(88001);
  pairing->SetEnterPlayerInfoList(Entries(2));
  Answer(Reply(10, pairing));
  Ref<BattleKingVsDetailView> window = RefCast<BattleKingVsDetailView>(TopScreen());
  ASSERT_TRUE(window);
  ASSERT_EQ(window->vsItems.size(), 2u);
  window->vsItems[1]->OnFunction();
  ASSERT_EQ(Sent(11).size(), 1u);
  EXPECT_EQ(Sent(11)[0]->UserId(), 2001);
  window->OnClickButton(400);
  ASSERT_EQ(Sent(8).size(), 1u);
  EXPECT_EQ(Sent(8)[0]->Fight_id(), 88001);
  EXPECT_TRUE(Requests<messages::KingsFightRequest>(RequestId::KingsFight).empty());

  // A support's answer reaches the bracket and the window; one without its entry changes nothing.
  auto backed = MakePtr<FinalsInfo>();
  auto entries = Entries(2);
  entries[1]->SetIsBet(2);
  backed->SetEnterPlayerInfoList(List<Ptr<EnterPlayerInfo>>::Make());
  Answer(Reply(11, backed));
  auto one = List<Ptr<EnterPlayerInfo>>::Make();
  one.Add(entries[1]);
  backed->SetEnterPlayerInfoList(one);
  Answer(Reply(11, backed));
  EXPECT_EQ(window->vsItems[1]->Response->IsBet(), 2);

  Screens().Remove(BattleKingView::kSceneId, true, false);
  StepFrames(2);
  Bracket(view, 4)->items[0]->OnFunction();
  EXPECT_EQ(Sent(10).size(), 2u);
}

}  // namespace
}  // namespace vt::cross_server

/*
 * Drives the season ranking, personal ranking, rule page and fight log of the cross-server clan
 * fight through their packed templates. Most tests open a view, check the request it sent, raise
 * the controller's event with a hand-built answer and read the result back from the view's items.
 * Where a view has several leagues, an answer counts only if it matches the league chosen at that
 * moment, so the order of choosing and answering matters. One test uses scripted answers instead
 * of raised events, and another checks the age calculation without a view.
 */
#include <gtest/gtest.h>

#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "base/date_time.h"
#include "core/components/response_parser.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_log_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_rank_view.h"
#include "features/cross_server/clan_fight/cross_clan_rule_view.h"
#include "protocol/cross_server/cross_clan_fight.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::cross_server {
namespace {

using core::VTRefDataBaseExtension;
using messages::RequestId;
using messages::VTQ_LuoyangFightRequest;
namespace Events = app::GameEventConst;

// Registers all four views and installs the packed components before a test opens a template; the
// destructor uninstalls the components again.
class CrossClanFightRankViewTest : public vt::testing::FeatureTest {
 protected:
  CrossClanFightRankViewTest() {
    CrossClanFightSeasonRankView::Describe(Scene().Registry());
    CrossClanFightPersonalRankView::Describe(Scene().Registry());
    CrossClanRuleView::Describe(Scene().Registry());
    CrossClanFightLogView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
  }
  ~CrossClanFightRankViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  // Works for a view type that declares kSceneId, which picks both the scene and its packed
  // template. Two frames are stepped before the view is returned, and tests read the opening
  // request straight afterwards.
  template <class View>
  Ref<View> Open() {
    auto view =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
    StepFrames(2);
    return view;
  }
  // The levels asked for, in order, with the request type of each.
  std::vector<std::pair<int, int>> Asked() {
    std::vector<std::pair<int, int>> asked;
    for (const auto& r : Requests<VTQ_LuoyangFightRequest>(RequestId::LuoyangFight)) {
      asked.emplace_back(r->ReqType(), r->LeagueLevel());
    }
    return asked;
  }
  // Dispatches straight to the event manager, so a test can deliver an answer without a request or
  // a server message behind it, then steps one frame before the view is checked.
  void Raise(int32_t event, Ptr<app::InputEventParam> param) {
    app::GameEventManager::Instance()->Dispatch(event, param);
    StepFrames(1);
  }
  // Ranks count from 1 and the score is 1000 times the rank, so entry 2 has 2000. The markup in
  // the name is deliberate: it lets a test tell a name shown literally from one rendered as bold.
  static Ptr<messages::CompetitionSeason> Season(int32_t level, int entries) {
    auto season = MakePtr<messages::CompetitionSeason>();
    season->SetLeagueLevel(level);
    auto list = List<Ptr<messages::SeasonRanking>>::Make();
    for (int i = 1; i <= entries; ++i) {
      auto entry = MakePtr<messages::SeasonRanking>();
      entry->SetRanking_id(i);
      entry->SetKing_name("<b>King</b> " + std::to_string(i));
      entry->SetServerClan("S1 Wei");
      entry->SetScore(1000 * i);
      list.Add(entry);
    }
    season->SetSeasonRankingList(list);
    return season;
  }
  // Zero entries give an empty list, not a null one; a test that needs a null list has to set it
  // itself.
  static Ptr<messages::LuoyangFightRanking> Kills(int32_t kind, int entries) {
    auto ranking = MakePtr<messages::LuoyangFightRanking>();
    ranking->SetRankingType(kind);
    auto list = List<Ptr<messages::FightRanking>>::Make();
    for (int i = 1; i <= entries; ++i) {
      auto entry = MakePtr<messages::FightRanking>();
      entry->SetRanking_id(i);
      entry->SetUserName("Player " + std::to_string(i));
      list.Add(entry);
    }
    ranking->SetRankingList(list);
    return ranking;
  }
  // Counts active items instead of taking items.size(), because item objects can stay in the
  // vector while hidden. The whole "item && active" test is the condition of the ?: operator, so a
  // null item adds 0.
  template <class View>
  static int Shown(const View& view) {
    int shown = 0;
    for (const auto& item : view.items) shown += item && item->Object().ActiveSelf() ? 1 : 0;
    return shown;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(CrossClanFightRankViewTest, TheSeasonRankingShowsTheChosenLeagueAndDropsLateAnswers) {
  auto view = Open<CrossClanFightSeasonRankView>();
  ASSERT_TRUE(view);
  // Opening the view already asks for league 1 with request type 14, before a league menu has
  // arrived.
  EXPECT_EQ(Asked(), (std::vector<std::pair<int, int>>{{14, 1}}));
  Raise(Events::CrossClanFight_League_MENU,
        app::MakeInput(Map<int32_t, protocol::String>{{1, "Bronze"}, {2, "Silver"}}));
  ASSERT_EQ(view->menus.size(), 2u);
  EXPECT_EQ(view->menus[1]->Level, 2);
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*view->menus[1]->RefData(), 1), "Silver");
  // The league shown stands chosen among the league tabs.
  auto chosen = [&](int index) {
    return view->menus[index]->Object().GetComponent<ui::UIToggle>()->value();
  };
  EXPECT_TRUE(chosen(0));
  EXPECT_FALSE(chosen(1));

  Raise(Events::CrossClanFight_League_LIST, app::MakeInput(Season(1, 3)));
  EXPECT_EQ(Shown(*view), 3);
  core::IVTRefData& first = *view->items[0]->RefData();
  // A name shows as its player typed it.
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(first, CrossClanFightSeasonRankItem::NameLabel),
            "<b>King</b> 1");
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(first, CrossClanFightSeasonRankItem::ClanLabel),
            "S1 Wei");
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(first, CrossClanFightSeasonRankItem::RankLabel), "1");

  // The league shown again asks nothing and keeps the list.
  view->menus[0]->_OnFunction(1);
  EXPECT_EQ(Asked().size(), 1u);
  EXPECT_EQ(Shown(*view), 3);
  // Another league empties the list until its answer; a late answer for the first is dropped.
  view->menus[1]->_OnFunction(1);
  EXPECT_EQ(Asked().back(), (std::pair<int, int>{14, 2}));
  EXPECT_EQ(Shown(*view), 0);
  Raise(Events::CrossClanFight_League_LIST, app::MakeInput(Season(1, 3)));
  EXPECT_EQ(Shown(*view), 0);
  // Two entries, where league 1 had three, so a count of 2 shows that this answer filled the list
  // and the old rows did not come back.
  Raise(Events::CrossClanFight_League_LIST, app::MakeInput(Season(2, 2)));
  EXPECT_EQ(Shown(*view), 2);
}

TEST_F(CrossClanFightRankViewTest, ThePersonalRankingAsksAgainEvenForTheShownKind) {
  auto view = Open<CrossClanFightPersonalRankView>();
  ASSERT_TRUE(view);
  Raise(Events::CrossClanFight_KillRank_MENU,
        app::MakeInput(Map<int32_t, protocol::String>{{1, "Kills"}}));
  Raise(Events::CrossClanFight_KillRank_LIST, app::MakeInput(Kills(1, 2)));
  EXPECT_EQ(Shown(*view), 2);
  // Pressing the kind already shown sends a second {7, 1} and empties the list until an answer
  // comes. The season ranking behaves differently: there, the same press sends nothing and keeps
  // its rows.
  view->menus[0]->_OnFunction(1);
  EXPECT_EQ(Asked(), (std::vector<std::pair<int, int>>{{7, 1}, {7, 1}}));
  EXPECT_EQ(Shown(*view), 0);
  // A ranking without entries is ignored.
  auto bare = Kills(1, 0);
  // Kills(1, 0) carries an empty list; replacing it with null covers a message that brings no list
  // at all.
  bare->SetRankingList(nullptr);
  Raise(Events::CrossClanFight_KillRank_LIST, app::MakeInput(bare));
  EXPECT_EQ(Shown(*view), 0);
}

// Each column of either ranking has its heading above the list in its pane: the rank, the name and
// the score (kills, or points) of an entry each lie under a heading's words.
TEST_F(CrossClanFightRankViewTest, EachColumnOfARankingHasItsHeading) {
  // The words over `part` beside the list, within the list's own pane.
  auto headingOver = [](engine::Transform& list, ui::UIWidget& part) {
    // Corners 0 and 2 are diagonal, so the mean of their x values is the part's centre. With x
    // values of 100 and 180 the centre is 140, and a heading from 120 to 200 covers it.
    const auto& at = part.worldCorners();
    const float middle = (at[0].x + at[2].x) / 2;
    for (const Ref<ui::UILabel>& label :
         list.Parent()->Object().GetComponentsInChildren<ui::UILabel>()) {
      // Labels inside the list are the entries' own texts. Without this check the text of one row
      // could pass as the heading of the row below it.
      if (label->GetTransform().IsChildOf(list) || label->text().empty()) continue;
      const auto& box = label->worldCorners();
      // The heading must span the part's centre, and its lower edge must lie above the part's
      // upper edge, so a label that merely overlaps the part does not count.
      if (box[0].x <= middle && middle <= box[2].x && box[0].y > at[1].y) return label->text();
    }
    return std::string();
  };
  // A failed ASSERT in here leaves only this lambda, so the test still goes on to the second
  // ranking.
  auto check = [&](auto& view) {
    ASSERT_TRUE(view && !view->items.empty());
    auto& list = view->RefData()->GetEngineElementSceneObject(10)->GetTransform();
    Ref<core::IVTRefData> first = view->items[0]->RefData();
    // Both rankings are checked with the same part numbers, and with element 10 as the list, so
    // renumbering one view's template means giving this lambda separate numbers.
    for (int part : {5, 1, 3}) {
      Ref<ui::UIWidget> widget = first->template GetEngineElement<ui::UIWidget>(part);
      ASSERT_TRUE(widget) << part;
      EXPECT_NE(headingOver(list, *widget), "") << "part " << part;
    }
  };
  auto season = Open<CrossClanFightSeasonRankView>();
  Raise(Events::CrossClanFight_League_MENU,
        app::MakeInput(Map<int32_t, protocol::String>{{1, "Bronze"}}));
  Raise(Events::CrossClanFight_League_LIST, app::MakeInput(Season(1, 2)));
  check(season);
  auto kills = Open<CrossClanFightPersonalRankView>();
  Raise(Events::CrossClanFight_KillRank_MENU,
        app::MakeInput(Map<int32_t, protocol::String>{{1, "Kills"}}));
  Raise(Events::CrossClanFight_KillRank_LIST, app::MakeInput(Kills(1, 2)));
  check(kills);
}

TEST_F(CrossClanFightRankViewTest, TheRulePageCountsDownToTheSiegeAndHidesAtItsStart) {
  auto rule = Open<CrossClanRuleView>();
  ASSERT_TRUE(rule);
  auto countdown = rule->Object().GetComponentInChildren<PlayerAttributeCrossClanCDTime>();
  ASSERT_TRUE(countdown);
  ASSERT_TRUE(countdown->enableFunc);
  auto shows = [&] { return VTRefDataBaseExtension::GetVisible(*countdown->RefData(), 1, true); };
  auto text = [&] { return *ui::VTRefDataExtension::GetText(*countdown->RefData(), 1); };

  const int64_t now = DateTime::UtcNow().ToUnixMilliseconds();
  // std::any keeps the exact type it is given, so the parameter is fixed as int64_t instead of
  // following the type of the caller's expression.
  auto push = [&](int64_t at) {
    countdown->UpdatePlayerAttribute(std::any(at),
                                     messages::PlayerAttribute::crossClanFightBeginTime,
                                     state::AttributeValueType{});
  };
  // 90500 ms holds 90 whole seconds, shown as 01:30. The extra 500 ms absorbs the time that passes
  // between reading now and the component's own look at the clock; with exactly 90000 the text
  // could already be 01:29.
  push(now + 90500);
  EXPECT_TRUE(shows());
  EXPECT_EQ(text(), "01:30");
  countdown->OnUpdateCDTime();
  EXPECT_EQ(text(), "01:29");
  // Jumps close to the end instead of ticking through the remaining seconds. From 1, the next tick
  // still leaves the label visible and the one after hides it.
  countdown->seconds = 1;
  countdown->OnUpdateCDTime();
  EXPECT_TRUE(shows());
  countdown->OnUpdateCDTime();
  EXPECT_FALSE(shows());
  // A start already past hides the label at once.
  push(now + 10000);
  EXPECT_TRUE(shows());
  push(now - 5000);
  EXPECT_FALSE(shows());
}

TEST_F(CrossClanFightRankViewTest, ASwitchedOffCountdownStaysHiddenAndTicksNothing) {
  // The switch has to be set before the page opens, since the test makes no further update before
  // it reads enableFunc.
  SetStringDict(20405, {{200, "off"}});
  auto rule = Open<CrossClanRuleView>();
  auto countdown = rule->Object().GetComponentInChildren<PlayerAttributeCrossClanCDTime>();
  ASSERT_TRUE(countdown);
  EXPECT_FALSE(countdown->enableFunc);
  EXPECT_FALSE(VTRefDataBaseExtension::GetVisible(*countdown->RefData(), 1, true));
}

TEST_F(CrossClanFightRankViewTest, TheFightLogShowsTheChosenLeaguesFightsAndAsksForAReplay) {
  // The fight's clock stands at 1,000,000 ms, which is 1000 s. The log entry below is stamped 820
  // s, so its age is 180 s, or 180,000 ms.
  CrossClanFightCtrl::Instance()->SetServerTime(1'000'000);
  SetText(7020, "{0} ago");
  SetText(27005, "Power {0}");
  auto view = Open<CrossClanFightLogView>();
  ASSERT_TRUE(view);
  EXPECT_EQ(Asked(), (std::vector<std::pair<int, int>>{{15, 1}}));
  // Builds a log with one fight whose two sides cover different cases: the attacker's power is
  // below ten million and the target's above it, and the attacker has 300 of 1000 health while the
  // target's maximum is 0.
  auto logOf = [](int32_t level, int8_t state) {
    auto log = MakePtr<messages::LuoyangFightLog>();
    log->SetLogType(level);
    auto fight = MakePtr<messages::FightLog>();
    fight->SetFight_id(77);
    fight->SetFight_state(state);
    fight->SetAttankerName("Zhang Liao");
    fight->SetAttankerFinghting(1'250'000);
    fight->SetTargetFinghting(12'500'000);
    fight->SetAttanker_hp(300);
    fight->SetAttanker_maxHp(1000);
    fight->SetTarget_maxHp(0);
    fight->SetPointName("Luoyang");
    // Three minutes before the fight's clock, in the record's whole seconds.
    fight->SetFightTime(820);
    log->SetFightLogList(List<Ptr<messages::FightLog>>{fight});
    return log;
  };
  // Level 3 chosen before level 1's answer comes: that answer is dropped.
  view->OnSelectLevel(3);
  EXPECT_EQ(Asked().back(), (std::pair<int, int>{15, 3}));
  Raise(Events::CrossClanFight_Log_LIST, app::MakeInput(logOf(1, 1)));
  EXPECT_EQ(Shown(*view), 0);
  // Has state 2, unlike the dropped answer for level 1, so the marks checked below belong to the
  // drawn fight.
  Raise(Events::CrossClanFight_Log_LIST, app::MakeInput(logOf(3, 2)));
  ASSERT_EQ(Shown(*view), 1);
  core::IVTRefData& entry = *view->items[0]->RefData();
  auto attacker =
      entry.GetEngineElement<CrossClanFightLogRoleItem>(CrossClanFightLogItem::AttackerRole);
  auto target =
      entry.GetEngineElement<CrossClanFightLogRoleItem>(CrossClanFightLogItem::TargetRole);
  // A drawn fight (state 2) is a loss for both.
  for (const auto& role : {attacker, target}) {
    EXPECT_FALSE(VTRefDataBaseExtension::GetVisible(*role->RefData(),
                                                    CrossClanFightLogRoleItem::WinMark, true));
    EXPECT_TRUE(VTRefDataBaseExtension::GetVisible(*role->RefData(),
                                                   CrossClanFightLogRoleItem::LossMark, true));
  }
  // A power reads in plain digits, in units only past ten million.
  EXPECT_EQ(
      *ui::VTRefDataExtension::GetText(*attacker->RefData(), CrossClanFightLogRoleItem::PowerLabel),
      "Power 1250000");
  // 12,500,000 is over the 9,999,999 limit passed to GetValString, so it is written in units. The
  // expected text comes from the same helper, which keeps the test independent of the unit's
  // wording.
  EXPECT_EQ(
      *ui::VTRefDataExtension::GetText(*target->RefData(), CrossClanFightLogRoleItem::PowerLabel),
      "Power " + app::Utils::GetValString(int64_t{12'500'000}, 9'999'999));
  // 300 / 1000 gives 0.3; the tolerance allows for float rounding.
  EXPECT_NEAR(ui::VTRefDataExtension::GetSliderValue(*attacker->RefData(),
                                                     CrossClanFightLogRoleItem::HealthSlider),
              0.3f, 1e-5f);
  // The target's maximum health is 0, so there is no ratio to compute and the slider must read 0
  // instead of the result of a division by zero.
  EXPECT_EQ(ui::VTRefDataExtension::GetSliderValue(*target->RefData(),
                                                   CrossClanFightLogRoleItem::HealthSlider),
            0.0f);
  const std::string* ago = ui::VTRefDataExtension::GetText(entry, CrossClanFightLogItem::AgoLabel);
  ASSERT_TRUE(ago);
  // Three minutes, on the fight's clock.
  EXPECT_EQ(*ago, app::Utils::GetTimeDDHHMMSS(180'000) + " ago");
  // A log without entries leaves the list as it is.
  auto bare = logOf(3, 1);
  // With a null list the entry from the previous answer must survive, so the count stays at 1 and
  // items[0] can still be pressed below.
  bare->SetFightLogList(nullptr);
  Raise(Events::CrossClanFight_Log_LIST, app::MakeInput(bare));
  EXPECT_EQ(Shown(*view), 1);
  // Key 1 of an entry asks for its replay: request type 12, carrying the fight id 77 set in logOf.
  view->items[0]->_OnFunction(1);
  auto replay = Requests<VTQ_LuoyangFightRequest>(RequestId::LuoyangFight).back();
  EXPECT_EQ(replay->ReqType(), 12);
  EXPECT_EQ(replay->Fight_id(), 77);
}

// Counts the battle reports that reach the client.
class BattleReports final : public core::IResponseParser, public Trackable {
 public:
  // The content of the report is ignored; the test needs only the number of arrivals.
  void OnParseResponse(const core::ResponseWrapper&) override { ++count; }
  int count = 0;
};

TEST_F(CrossClanFightRankViewTest, TheScriptedPeerAnswersAFightsReplayWithItsBattle) {
  // The scripted fighters' portraits are not in this test's icon cache.
  vt::testing::ExpectLoggedError missingIcons("Not found cache generalIcon");
  // The scenario is chosen before the view opens, so that the opening request and the later replay
  // request can both be answered from it by AnswerSent.
  UseScenario("cross_clan_fight_log_view.json");
  // The fight's answers reach the log through the controller, which the map holds.
  CrossClanFightCtrl::Instance()->OnEnter();
  auto view = Open<CrossClanFightLogView>();
  ASSERT_TRUE(view);
  // Delivers the answer to the opening request. Without it the list would have no entry whose
  // replay could be asked for.
  AnswerSent();
  ASSERT_GE(Shown(*view), 1);
  BattleReports reports;
  auto handlers = core::VTServices::Find<core::IResponseHandlers>();
  ASSERT_TRUE(handlers);
  constexpr auto kBattleReport = static_cast<int16_t>(messages::ResponseId::RpgFight);
  // Registered only after the list has been answered, so the count covers just what follows the
  // replay request.
  handlers->Register(kBattleReport, reports);
  view->items[0]->_OnFunction(1);
  AnswerSent();
  // The parser is a local object passed by reference, so it is taken out of the handlers before it
  // goes out of scope.
  handlers->Unregister(kBattleReport, reports);
  // Ends what OnEnter began on the controller, a singleton that lives on after this test.
  CrossClanFightCtrl::Instance()->OnSingletonReset();
  EXPECT_EQ(reports.count, 1);
}

// A fight's time counts seconds, the fight's clock milliseconds; taking one for the other put
// every fight tens of thousands of days back.
TEST(CrossClanFightLogAge, AFightsSecondsAreMeasuredOnTheFightsMillisecondClock) {
  // Units differ between the fields: clock and age are milliseconds, fightTime is whole seconds.
  struct Case {
    int64_t clock;
    int32_t fightTime;
    int64_t age;
  } cases[] = {
      {1'000'000, 820, 180'000},
      {1'000'000, 1'000, 0},
      // A fight the clock has not reached yet is not in the future.
      {1'000'000, 1'005, 0},
      {1'798'000'000'000, 1'797'913'600, 86'400'000},
  };
  // The first row gives 1,000,000 - 820 * 1000 = 180,000. The third would give -5,000 and is held
  // at 0. The last gives 1,798,000,000,000 - 1,797,913,600,000 = 86,400,000, one day; its seconds
  // fit in 32 bits but their product with 1000 does not, so the multiplication has to be done in
  // 64 bits.
  for (const Case& c : cases) {
    EXPECT_EQ(CrossClanFightLogItem::AgeMilliseconds(c.clock, c.fightTime), c.age)
        << c.clock << " " << c.fightTime;
  }
  // Without the fight's clock the device's stands in.
  const int64_t now = DateTime::UtcNow().ToUnixMilliseconds();
  // The integer division drops up to 999 ms and the device's clock moves on before the call, so
  // the age can come out slightly above 120,000; hence the tolerance of 2,000.
  const auto twoMinutesAgo = static_cast<int32_t>(now / 1000 - 120);
  EXPECT_NEAR(static_cast<double>(CrossClanFightLogItem::AgeMilliseconds(0, twoMinutesAgo)),
              120'000.0, 2'000.0);
}

TEST_F(CrossClanFightRankViewTest, AHelpTagHidesWhenItsSecondsRunOutAndZeroKeepsIt) {
  // Each OnUpdate call uses up one second. Starting at 2, the tag survives the first call, hides
  // on the second and stays hidden on the third; starting at 0, it stays active through all three.
  for (int32_t seconds : {2, 0}) {
    Ref<engine::SceneObject> object = Scene().CreateObject("tag", nullptr);
    auto tag = object->AddComponent<CrossClanFightHelpTag>();
    tag->cdTime = seconds;
    tag->OnUpdate();
    EXPECT_TRUE(object->ActiveSelf()) << seconds;
    tag->OnUpdate();
    EXPECT_EQ(object->ActiveSelf(), seconds == 0) << seconds;
    tag->OnUpdate();
    EXPECT_EQ(object->ActiveSelf(), seconds == 0) << seconds;
  }
}

}  // namespace
}  // namespace vt::cross_server

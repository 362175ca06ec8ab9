/*
 * Opens the battle's result panel with hand-made reports and checks what it shows and does:
 * outcome, stars, hit points, the generals' cards, the log and statistics pages, and the ways out.
 * `OpenPanel` builds the panel's parts under the ids it looks up and then gives it the report,
 * which fills them. Stars, bars and button locks take time, so tests step frames before they look
 * or tap again. The services behind the panel, such as the loader, the guide and the screen
 * manager, are fakes that record their calls. The seat layout and the ordering of generals are
 * also tested alone, without a panel.
 */
#include "features/battle/vtf_fight_result_panel.h"

#include "app/config/vt_user_info.h"

#include "battle_test.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/battle/fight_result_view.h"
#include "features/battle/vtf_fight_result_pages.h"
#include "protocol/general/general_attribute.h"
#include "protocol/session/player_attribute.h"
#include "state/player_mgr.h"
#include "ui/framework/components/generals/result_seat_layout.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/screens/feature_screens.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::battle::testing {
namespace {

using Panel = VTFightResultPanel;
using General = messages::VTQ_GeneralResponse;

// A general whose id also serves as its instance id. `strength` is the pair of what is left and
// the maximum, stored as attributes 47 and 4. Without it no attribute list is set, which is a case
// of its own for the card order.
Ptr<General> MakeGeneral(int id, int64_t capacity,
                         std::optional<std::pair<int, int>> strength = {}) {
  auto general = MakePtr<General>();
  general->SetGeneral_id(id);
  general->SetGeneral_instance_id(id);
  general->SetGeneral_fighting_capacity_long(capacity);
  if (strength) {
    auto left = MakePtr<messages::UpdateGeneralAttributeResponse>(id, int16_t{47});
    left->SetAttribute_value(strength->first);
    auto most = MakePtr<messages::UpdateGeneralAttributeResponse>(id, int16_t{4});
    most->SetAttribute_value(strength->second);
    general->SetAttributeList({left, most});
  }
  return general;
}

// The ids in the order given, so that an ordering can be compared as one list.
std::vector<int> Ids(const std::vector<Ptr<General>>& generals) {
  std::vector<int> ids;
  ids.reserve(generals.size());
  for (const auto& g : generals) ids.push_back(g->General_id());
  return ids;
}

TEST(WeakestGeneralTest, TheLastOfTheLowestCapacity) {
  auto pick = [](std::vector<int64_t> capacities) {
    auto list = List<Ptr<General>>::Make();
    for (std::size_t i = 0; i < capacities.size(); ++i) {
      // Ids count from 1, so the number `pick` returns is the place in the list and 0 is free to
      // mean that no general was chosen.
      list.Add(MakeGeneral(static_cast<int>(i + 1), capacities[i]));
    }
    Ptr<General> chosen = Panel::WeakestGeneral(list);
    return chosen ? chosen->General_id() : 0;
  };
  // Generals 2 and 3 share the lowest capacity of 300, and the later one is chosen.
  EXPECT_EQ(pick({500, 300, 300}), 3);
  EXPECT_EQ(pick({300, 500, 400}), 1);
  EXPECT_EQ(pick({700}), 1);
  // An empty list gives an empty pointer, not a failure.
  EXPECT_EQ(pick({}), 0);
}

// Both rows of cards stand inside their side's frame: the attacker's side spans -618 to -11 about
// the panel's centre and the defender's 10 to 617, and a card is centred on its seat.
TEST(ResultSeatLayoutTest, EveryCardOfAFullRowStandsInsideItsSidesFrame) {
  struct Row {
    int seats;
    double cardWidth;
  };
  for (const Row& row : {Row{5, 116}, Row{6, 94}}) {
    const ui::ResultSeatLayout layout = ui::ResultSeatLayoutFor(row.seats);
    // The distance between the centres of the first and the last card: five seats make four steps.
    // Half a card is then added at each end. A side is 607 wide, so with cards of 116 a step may
    // be at most 122.75, and with six cards of 94 at most 102.6.
    const double span = layout.cellWidth * (row.seats - 1);
    const double half = row.cardWidth / 2;
    EXPECT_GE(layout.attackerRow.x - half, -618) << row.seats;
    EXPECT_LE(layout.attackerRow.x + span + half, -11) << row.seats;
    EXPECT_GE(layout.defenderRow.x - half, 10) << row.seats;
    EXPECT_LE(layout.defenderRow.x + span + half, 617) << row.seats;
  }
}

TEST(FightResultViewOrderTest, FallenFirstThenTheStrongest) {
  auto list = List<Ptr<General>>::Make();
  list.Add(MakeGeneral(1, 0, std::pair{500, 1000}));
  list.Add(MakeGeneral(2, 0, std::pair{900, 1000}));
  list.Add(MakeGeneral(3, 0));  // no attributes: no card
  list.Add(MakeGeneral(4, 0, std::pair{0, 1000}));
  list.Add(MakeGeneral(5, 0, std::pair{300, 0}));  // no maximum: counts as a share of 0
  // General 4 has nothing left and comes first. Then the share left decides: 2 has 0.9, 1 has 0.5,
  // and 5 counts as 0 but has 300 left, so it is not among the fallen. General 3 is left out.
  EXPECT_EQ(Ids(FightResultView::OrderGenerals(list)), (std::vector<int>{4, 2, 1, 5}));
}

// Builds result panels for the tests below. The panel finds its parts by number, so the ids used
// here have to be the constants it looks up.
class FightResultTest : public BattleTest {
 protected:
  // Makes the parts first and hands over the report last, because the panel fills those parts when
  // it receives the report. Banners, comparison button, hints and statistics page start hidden, so
  // a test that finds one active knows the panel showed it.
  Ref<Panel> OpenPanel(const Ptr<messages::RpgFightResponse>& report) {
    auto panel = OpenScreen<Panel>(68006, [&](vt::testing::ScreenBuilder& b) {
      // Three banners have consecutive ids: the lost one, the won one, and one more for a fight
      // state of 2. The `int{...}` casts give the list's elements one type.
      for (int id : {int{Panel::LostBanner}, Panel::LostBanner + 1, Panel::LostBanner + 2,
                     int{Panel::CompareButton}}) {
        b.Node(id)->SetActive(false);
      }
      for (int star = 0; star < 3; ++star) b.Node(Panel::FirstStar + star);
      b.Label(Panel::WonText);
      b.Label(Panel::LostText);
      b.Label(Panel::AttackerName);
      b.Label(Panel::AttackerHpLabel);
      b.Label(Panel::DefenderHpLabel);
      b.Node(Panel::AttackerHpBar)->AddComponent<ui::UIProgressBar>();
      b.Node(Panel::DefenderHpBar)->AddComponent<ui::UIProgressBar>();
      b.Label(Panel::TitleLabel);
      b.Node(Panel::AttackerCards);
      b.Node(Panel::DefenderCards);
      // The narrow and the wide card templates have the same parts, each in a binding table of its
      // own, so the same part ids can be used twice.
      for (int child : {int{Panel::CardChild}, int{Panel::WideCardChild}}) {
        auto card = b.Node(child);
        card->AddComponent<VTFightResultGeneralItem>();
        vt::testing::ScreenBuilder parts(Scene(), *card, kUILayer);
        parts.Node(VTFightResultGeneralItem::CardMount);
        parts.Node(VTFightResultGeneralItem::StrengthBar)->AddComponent<ui::UIProgressBar>();
        parts.Node(VTFightResultGeneralItem::FallenMark)->SetActive(false);
      }
      auto log = b.Node(Panel::LogPage);
      log->AddComponent<VTFightResultLogPage>();
      // The page's parts are in a binding table of its own.
      vt::testing::ScreenBuilder page(Scene(), *log, kUILayer);
      page.Node(VTFightResultLogPage::LineGrid);
      page.Node(VTFightResultLogPage::LineChild)->AddComponent<VTFightResultLogItem>();
      page.Node(VTFightResultLogPage::RoundChild)->AddComponent<VTFightResultLogItem>();
      page.Node(VTFightResultLogPage::EmptyHint)->SetActive(false);
      auto count = b.Node(Panel::CountPage);
      count->AddComponent<VTFightResultCountPage>();
      count->SetActive(false);
      vt::testing::ScreenBuilder stats(Scene(), *count, kUILayer);
      stats.Label(VTFightResultCountPage::StateLabel);
      stats.Node(VTFightResultCountPage::EmptyHint)->SetActive(false);
      for (int grid :
           {int{VTFightResultCountPage::AttackerGrid}, int{VTFightResultCountPage::DefenderGrid}}) {
        stats.Node(grid);
        // The template of a row has the id that follows its grid's, on both sides.
        auto row = stats.Node(grid + 1);
        row->AddComponent<VTFightResultCountGeneralItem>();
        vt::testing::ScreenBuilder cells(Scene(), *row, kUILayer);
        cells.Label(VTFightResultCountGeneralItem::ValueLabel);
      }
      stats.Button(VTFightResultCountPage::FirstTab, VTFightResultCountPage::HurtKey, {-300, 200});
      stats.Button(110, VTFightResultCountPage::KillKey, {-100, 200});
      // The ids the tests tap: 900 opens the log, 902 the statistics, 901 leaves the battle and
      // 903 opens the comparison.
      b.Button(900, Panel::LogKey, {400, -300});
      b.Button(902, Panel::StatisticsKey, {0, -300});
      b.Button(901, Panel::ExitKey, {200, -300});
      b.Button(903, Panel::CompareKey, {-200, -300});
    });
    panel->SetVTThriftData(report);
    return panel;
  }
  // For parts in a page's own table, which `Shown` does not search. A missing part counts as
  // hidden. Only the part's own flag is read, so a hint can count as shown on a page that is
  // itself closed.
  static bool Hinted(core::IVTRefData& page, int hint) {
    Ref<engine::SceneObject> object = page.GetEngineElementSceneObject(hint);
    return object && object->ActiveSelf();
  }
  // The same test for a part in the panel's own table.
  bool Shown(const Ref<Panel>& panel, int id) {
    auto object = panel->RefData()->GetEngineElementSceneObject(id);
    return object && object->ActiveSelf();
  }
};

TEST_F(FightResultTest, AWonBattleShowsItsBannerAndStarsOneAfterAnother) {
  for (int stars : {0, 1, 3}) {
    SCOPED_TRACE(stars);
    auto report = Report({}, true);
    report->SetResult_type(static_cast<int8_t>(stars));
    auto panel = OpenPanel(report);
    EXPECT_TRUE(Shown(panel, Panel::LostBanner + 1));
    EXPECT_FALSE(Shown(panel, Panel::LostBanner));
    // Not yet shown even with three stars won, since the stars come one after another over the
    // following frames.
    EXPECT_FALSE(Shown(panel, Panel::FirstStar));
    StepFrames(40);
    for (int star = 0; star < 3; ++star)
      EXPECT_EQ(Shown(panel, Panel::FirstStar + star), star < stars);
    panel->OnBack();
    // Lets the closed panel go before the next round opens another under the same ids.
    StepFrames(2);
  }
}

// The screens of later features the panel opens, as they receive what it gives them.
class FakeOpenedScreen final : public ui::VTSceneViewerNoneResponse,
                               public ui::IPlayerCompareView,
                               public ui::IPayGainGeneralView {
 public:
  // Starts at -1 so that a type of 0, which the panel passes, differs from never having been
  // called.
  int8_t compareType = -1;
  std::map<ui::PlayerCompareType, ui::PlayerDetail> players;
  std::vector<std::string> calls;
  void SetCompareGeneralType(int8_t type) override { compareType = type; }
  void Init(const std::map<ui::PlayerCompareType, ui::PlayerDetail>& sides) override {
    players = sides;
  }
  void SetExtraData(int32_t extra) override { calls.push_back("extra " + std::to_string(extra)); }
  void SetNoRecord() override { calls.push_back("no record"); }
};

TEST_F(FightResultTest, TheComparisonIsOfferedOnlyAgainstAPlayerAndOpensWithBothSides) {
  auto report = Report({}, true);
  auto player = MakePtr<messages::FightPlayerData>();
  player->SetPlayer_userId(77);
  player->SetPlayer_name(protocol::String("Rival"));
  player->SetPlayer_icon(12);
  report->SetTargetData(player);
  auto self = MakePtr<messages::FightPlayerData>();
  self->SetPlayer_userId(5);
  self->SetPlayer_name(protocol::String("Me"));
  report->SetAttackerData(self);
  Ref<engine::SceneObject> holder = Scene().CreateObject("compare");
  Ref<FakeOpenedScreen> compare = holder->AddComponent<FakeOpenedScreen>();
  // The fake screen manager answers a load of this id with the screen prepared here.
  screens->answers[69082] = compare;
  auto panel = OpenPanel(report);
  EXPECT_TRUE(Shown(panel, Panel::CompareButton));
  Tap(903);
  EXPECT_EQ(compare->compareType, 0);
  ASSERT_EQ(compare->players.size(), 2u);
  EXPECT_EQ(compare->players[ui::PlayerCompareType::Self].UserName, "Me");
  EXPECT_EQ(compare->players[ui::PlayerCompareType::Other].UserId, 77);
  EXPECT_EQ(compare->players[ui::PlayerCompareType::Other].UserPoto, 12);

  // Takes the attacker's id away from the report the panel still holds. The second tap then opens
  // nothing, so the count of loads stays at 1.
  report->AttackerData()->__isset.player_userId = false;
  StepFrames(20);  // past the button's lock
  Tap(903);
  EXPECT_EQ(screens->LoadsOf(69082), 1) << "both sides need a player";
}

// A lost battle can start a guide and, after it, an offer. The follow-up record reaches the panel
// by two ways here, and the guide may start only once.
TEST_F(FightResultTest, AFollowUpRecordIsProcessedOnce) {
  auto guide = MakePtr<FakeGuide>();
  core::VTServices::Instance()->Register<IBattleGuide>(guide);
  // Adds one table and keeps those set before, so the three calls build on each other. The
  // constants are loaded again afterwards so that the panel reads the new values.
  auto tables = [&](int id, int value) {
    auto dicts = constants->dict->I32DDicts() ? constants->dict->I32DDicts()
                                              : Map<int32_t, Map<int32_t, int32_t>>::Make();
    dicts.Set(id, Map<int32_t, int32_t>{{101, value}});
    constants->dict->SetI32DDicts(dicts);
    constants->Reload();
  };
  // The three values come back in the checks: 1 as the offer's extra value, 64000 as the screen
  // that is loaded and 2001 as the guide that is activated.
  tables(10004, 1);
  tables(10009, 64000);
  tables(10010, 2001);
  auto lost = Report({}, true);
  lost->SetFight_state(0);
  auto panel = OpenPanel(lost);
  auto followUp = Report({}, true, 11);
  followUp->SetFight_state(0);
  // Processed directly here and then left in the loader's `temp`, where a panel that looks for a
  // late result would meet the same record again during the 90 frames.
  panel->DungeonTypeLogicProess(followUp);
  loader->temp = followUp;
  StepFrames(90);
  EXPECT_EQ(guide->activated, std::vector<int>{2001});

  // When the guide ends the battle is left for the offer, which gets its extra value first.
  Ref<engine::SceneObject> holder = Scene().CreateObject("offer");
  Ref<FakeOpenedScreen> offer = holder->AddComponent<FakeOpenedScreen>();
  screens->answers[64000] = offer;
  // Plays the part of the guide reaching its end. Until then the battle is not left and the offer
  // is not loaded.
  guide->onGuideEnd();
  EXPECT_EQ(loader->clears, 1);
  EXPECT_EQ(screens->LoadsOf(64000), 1);
  // The order matters: the extra value has to be there before the screen is told that it has no
  // record.
  EXPECT_EQ(offer->calls, (std::vector<std::string>{"extra 1", "no record"}));
}

TEST_F(FightResultTest, AResultArrivingAfterThePanelOpenedIsWhatThePanelShows) {
  constants->SetText(1005, "{0}/{1}");
  // A record without any hit points, as when the panel opens before the result has come.
  auto before = Report({}, true, 16);
  before->SetFight_state(0);
  auto panel = OpenPanel(before);
  // Looks the label up anew on each call, so it reads the text as it stands at that moment.
  auto hp = [&] {
    return panel->RefData()->GetEngineElement<ui::UILabel>(Panel::AttackerHpLabel)->text();
  };
  std::string shownBefore = hp();
  EXPECT_FALSE(Shown(panel, Panel::AttackerHpLabel)) << "no figures yet";
  auto result = Report({}, true, 11);
  result->SetFight_state(0);
  // Zero is a figure like any other: the attacker has fallen, and the label has to read 0/6000
  // rather than stay hidden.
  result->SetAttacker_hp_long(0);
  result->SetAttacker_max_hp_long(6000);
  result->SetTarget_hp_long(1714);
  result->SetTarget_max_hp_long(8000);
  panel->TakeResult(result);
  // The result replaces the record the panel was opened with, so whatever reads the panel's data
  // later gets the newer one.
  EXPECT_EQ(panel->VTThriftData(), result);
  EXPECT_NE(hp(), shownBefore);
  EXPECT_EQ(hp(), "0/6000");
  EXPECT_TRUE(Shown(panel, Panel::AttackerHpLabel));
  EXPECT_TRUE(Shown(panel, Panel::DefenderHpBar));
  // The record it shows already is taken once.
  panel->TakeResult(result);
  EXPECT_EQ(panel->VTThriftData(), result);
}

// Both sides' hit points show only when the report has all four figures; otherwise the bars
// and their texts are hidden, rather than telling of sides with "0 / 0" left.
TEST_F(FightResultTest, HitPointsShowOnlyWhenTheReportHasAllFourFigures) {
  constants->SetText(1005, "{0}/{1}");
  // The figures are filled in order. With 2 the attacker's pair is complete and the defender's
  // missing, and with 3 only the defender's maximum is missing; in both cases neither side shows
  // anything.
  for (int figures : {0, 2, 3, 4}) {
    SCOPED_TRACE(figures);
    auto report = Report({}, true);
    if (figures > 0) report->SetAttacker_hp_long(300);
    if (figures > 1) report->SetAttacker_max_hp_long(1000);
    // The defender has none left, which still counts as given: with all four figures the text is
    // 0/800.
    if (figures > 2) report->SetTarget_hp_long(0);
    if (figures > 3) report->SetTarget_max_hp_long(800);
    auto panel = OpenPanel(report);
    for (int id : {int{Panel::AttackerHpBar}, int{Panel::AttackerHpLabel},
                   int{Panel::DefenderHpBar}, int{Panel::DefenderHpLabel}}) {
      EXPECT_EQ(Shown(panel, id), figures == 4) << id;
    }
    if (figures == 4) {
      auto table = panel->RefData();
      EXPECT_EQ(table->GetEngineElement<ui::UILabel>(Panel::AttackerHpLabel)->text(), "300/1000");
      EXPECT_EQ(table->GetEngineElement<ui::UILabel>(Panel::DefenderHpLabel)->text(), "0/800");
      EXPECT_FLOAT_EQ(table->GetEngineElement<ui::UIProgressBar>(Panel::AttackerHpBar)->value(),
                      0.3f);
    }
    panel->OnBack();
    StepFrames(2);
  }
}

// The record tells the outcome for the attacker; the player who defended reads it the other
// way round, with the texts of a defence, and neither the attacker's rewards nor his advice.
TEST_F(FightResultTest, TheOutcomeIsToldFromTheSideOfThePlayerWhoWatches) {
  constants->SetText(6006, "Not won");
  constants->SetText(6007, "Won");
  constants->SetText(10840, "The attack is held off.");
  // Keyed by the result type. The texts for 2 and -2 are a pair, so a change of sides changes the
  // sign of the key.
  constants->SetTextDict(
      10806, {{0, "The field is lost."}, {2, "A clear victory."}, {-2, "Beaten back."}});
  // The player's id is global to the process. It is kept here and put back at the end, so that
  // later tests see the old value.
  const int32_t before = app::VTUserInfo::GameUserId;
  struct Case {
    int32_t watcher;
    int8_t state;
    int banner;
    std::string text;
  };
  // The stranger is neither side and is told the outcome as the attacker is.
  constexpr int32_t kAttacker = 5, kDefender = 77, kStranger = 9;
  // For state 0 the record says -2. The attacker reads that as it stands; the defender has won and
  // gets the defence's own text. For states 1 and 2 the record says 2, and the defender reads the
  // text of -2, "Beaten back.". State 2 has its own banner and still counts as not won.
  const Case cases[] = {
      {kAttacker, 1, Panel::LostBanner + 1, "A clear victory."},
      {kAttacker, 0, Panel::LostBanner, "Beaten back."},
      {kDefender, 0, Panel::LostBanner + 1, "The attack is held off."},
      {kDefender, 1, Panel::LostBanner, "Beaten back."},
      {kDefender, 2, Panel::LostBanner + 2, "Beaten back."},
      {kStranger, 1, Panel::LostBanner + 1, "A clear victory."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.watcher) + " state " + std::to_string(c.state));
    app::VTUserInfo::GameUserId = c.watcher;
    auto report = Report({}, true);
    report->SetFight_state(c.state);
    report->SetResult_type(c.state == 0 ? -2 : 2);
    auto side = [](int32_t id) {
      auto data = MakePtr<messages::FightPlayerData>();
      data->SetPlayer_userId(id);
      return data;
    };
    report->SetAttackerData(side(kAttacker));
    report->SetTargetData(side(kDefender));
    auto panel = OpenPanel(report);
    for (int banner = Panel::LostBanner; banner <= Panel::LostBanner + 2; ++banner) {
      EXPECT_EQ(Shown(panel, banner), banner == c.banner) << banner;
    }
    // Only the second banner is a victory. The third one goes with the "Not won" title and the
    // lost text, so this flag also chooses which label to read.
    const bool won = c.banner == Panel::LostBanner + 1;
    auto table = panel->RefData();
    EXPECT_EQ(table->GetEngineElement<ui::UILabel>(Panel::TitleLabel)->text(),
              won ? "Won" : "Not won");
    EXPECT_EQ(table->GetEngineElement<ui::UILabel>(won ? Panel::WonText : Panel::LostText)->text(),
              c.text);
    StepFrames(40);
    // The defender who wins sees no stars, although he has the victory banner.
    EXPECT_EQ(Shown(panel, Panel::FirstStar), won && c.watcher != kDefender)
        << "the stars rate the attacker's victory";
    panel->OnBack();
    StepFrames(2);
  }
  // This record has its target set here and no attacker, so the answer has to come from the
  // defender's id alone.
  EXPECT_TRUE(Panel::WatchedAsDefender(
      *[&] {
        auto report = Report({}, true);
        auto data = MakePtr<messages::FightPlayerData>();
        data->SetPlayer_userId(kDefender);
        report->SetTargetData(data);
        return report;
      }(),
      kDefender))
      << "a defender against the computer's attack";
  app::VTUserInfo::GameUserId = before;
}

TEST_F(FightResultTest, ExitReportsTheOutcomeToTheGuide) {
  auto guide = MakePtr<FakeGuide>();
  core::VTServices::Instance()->Register<IBattleGuide>(guide);
  // The fight state and the number the guide receives for it: 0 gives 5, 1 gives 4 and 2 gives 7.
  // The first number of the pair is 4 in all three cases.
  for (auto [state, advance] : {std::pair{0, 5}, {1, 4}, {2, 7}}) {
    guide->started.clear();
    auto report = Report({}, true);
    report->SetFight_state(static_cast<int8_t>(state));
    auto panel = OpenPanel(report);
    Tap(901);
    // The loader's count runs on over the loop and the states go 0, 1, 2, so one more than the
    // state means exactly one clear for each exit.
    EXPECT_EQ(loader->clears, state + 1);
    ASSERT_EQ(guide->started.size(), 1u);
    EXPECT_EQ(guide->started[0], std::make_pair(4, advance));
    // These tests' screen manager keeps closed screens; this one goes now.
    Scene().Destroy(Ref<engine::SceneObject>(&panel->Object()));
    StepFrames(20);
  }
  // Both screens are removed on each of the three exits, whatever the outcome was.
  EXPECT_EQ(std::count(screens->removed.begin(), screens->removed.end(), 50106), 3);
  EXPECT_EQ(std::count(screens->removed.begin(), screens->removed.end(), 50107), 3);
}

TEST_F(FightResultTest, TheBackKeyClosesTheOpenPageFirstAndThenLeavesTheBattle) {
  auto panel = OpenPanel(Report({}, true));
  // `OpenPanel` leaves the log page active. It is closed here so that the statistics page is the
  // only open page the back key can find.
  panel->RefData()->GetEngineElementSceneObject(Panel::LogPage)->SetActive(false);
  Tap(902);
  ASSERT_TRUE(Shown(panel, Panel::CountPage));
  // The first press closes the page and leaves the loader alone; only the second, with no page
  // open, clears the battle.
  panel->_OnProcessBackKey();
  EXPECT_FALSE(Shown(panel, Panel::CountPage));
  EXPECT_EQ(loader->clears, 0) << "the report stays while a page over it closes";
  panel->_OnProcessBackKey();
  EXPECT_EQ(loader->clears, 1) << "then the key leaves the battle as the leave button does";
  EXPECT_EQ(std::count(screens->removed.begin(), screens->removed.end(), 50106), 1);
}

TEST_F(FightResultTest, TheLogPageGroupsLinesUnderTheirRounds) {
  constants->SetText(10801, "Round {0}");
  // An action of a given round with that many log lines. With 0 lines the list is left unset, as
  // for an action that logs nothing.
  auto withLog = [](int id, int round, int lines) {
    auto action = Action(id);
    action->SetRound(round);
    auto texts = List<protocol::String>::Make();
    for (int i = 0; i < lines; ++i) texts.Add(protocol::String("hit"));
    if (lines > 0) action->SetFight_log_list(texts);
    return action;
  };
  // A commander's skill of round 0 between rounds 1 and 2 is no round of its own.
  auto report = Report({withLog(1, 0, 1), withLog(2, 1, 2), withLog(3, 1, 1), withLog(6, 0, 1),
                        withLog(4, 2, 0), withLog(5, 2, 1)},
                       true);
  auto panel = OpenPanel(report);
  Tap(900);
  auto page = panel->RefData()->GetEngineElement<VTFightResultLogPage>(Panel::LogPage);
  ASSERT_TRUE(page);
  engine::Transform* grid =
      page->RefData()->GetEngineElementTransform(VTFightResultLogPage::LineGrid);
  // The lines add up to 1 + 2 + 1 + 1 + 0 + 1. Action 4 belongs to round 2 but adds none.
  EXPECT_EQ(page->Lines(), 6);
  EXPECT_FALSE(Hinted(*page->RefData(), VTFightResultLogPage::EmptyHint));
  EXPECT_EQ(grid->ChildCount(), 8) << "six lines and the headers of rounds 1 and 2";
  // Reopening only plays the page's opening again.
  page->Object().SetActive(false);
  Tap(900);
  // Still 8 children: opening the page a second time must not add the lines again below the first
  // ones.
  EXPECT_EQ(grid->ChildCount(), 8);
}

TEST_F(FightResultTest, StatisticsShowEachSidesGeneralsByTheChosenFigure) {
  constants->SetTextDict(10805, {{1, "Damage"}, {2, "Kills"}, {3, "Healing"}});
  // One general's figures. The page's damage is the field `Killing_num`, and its kills are the
  // similarly named `Kill_num`.
  auto entry = [](int id, bool attacker, int32_t damage, int32_t kills) {
    auto count = MakePtr<messages::GeneralFightCount>();
    count->SetId(id);
    count->SetAttacker(attacker);
    count->SetKilling_num(damage);
    count->SetKill_num(kills);
    return count;
  };
  auto report = Report({}, true);
  report->SetGeneralFightCountList(
      {entry(1, true, 100, 2), entry(2, true, 300, 0), entry(3, false, 50, 1)});
  // A figure beyond 32 bits is shown whole and sets the bars' best.
  report->GeneralFightCountList()[0]->SetKilling_num_long(5'000'000'000LL);
  auto panel = OpenPanel(report);
  Tap(902);
  auto page = panel->RefData()->GetEngineElement<VTFightResultCountPage>(Panel::CountPage);
  ASSERT_TRUE(page);
  // The rows are split by the attacker flag: generals 1 and 2 on one side, 3 on the other.
  ASSERT_EQ(page->attackItems.size(), 2u);
  ASSERT_EQ(page->targetItems.size(), 1u);
  EXPECT_EQ(page->mState, FightCountState::Hurt) << "the page opens on damage";
  EXPECT_FALSE(Hinted(*page->RefData(), VTFightResultCountPage::EmptyHint));
  // The best value of a figure is what the bars are measured against, so it has to come from the
  // long form as well.
  EXPECT_EQ(page->maxVal[FightCountState::Hurt], 5'000'000'000LL);
  // Reads the text a row really shows rather than the number behind it. A row without its label
  // gives an empty string.
  auto value = [](const Ref<VTFightResultCountGeneralItem>& row) {
    auto label =
        row->RefData()->GetEngineElement<ui::UILabel>(VTFightResultCountGeneralItem::ValueLabel);
    return label ? label->text() : std::string();
  };
  EXPECT_EQ(value(page->attackItems[0]), "5000000000");
  EXPECT_EQ(value(page->attackItems[1]), "300");
  // The tab's id is in the page's own table, so its object is fetched from there and tapped
  // directly.
  TapObject(*page->RefData()->GetEngineElementSceneObject(110));
  EXPECT_EQ(page->mState, FightCountState::Kill);
  EXPECT_EQ(value(page->attackItems[0]), "2");
  EXPECT_EQ(value(page->targetItems[0]), "1");
  // Opening again replays the opening without new rows.
  page->Object().SetActive(false);
  StepFrames(20);  // past the buttons' press lock
  Tap(902);
  EXPECT_EQ(page->attackItems.size(), 2u);
  // Kills were chosen before the page was closed, and reopening goes back to damage.
  EXPECT_EQ(page->mState, FightCountState::Hurt);
}

// A battle that kept no figures or no lines says so on its pages rather than showing them blank.
TEST_F(FightResultTest, PagesWithoutFiguresOrLinesSaySo) {
  // One action without log lines and no statistics, so both pages have nothing to show.
  auto panel = OpenPanel(Report({Action(1)}, true));
  Tap(902);
  auto counts = panel->RefData()->GetEngineElement<VTFightResultCountPage>(Panel::CountPage);
  ASSERT_TRUE(counts);
  EXPECT_TRUE(Hinted(*counts->RefData(), VTFightResultCountPage::EmptyHint));
  // Closes the statistics page by hand so that it does not lie over the log page opened next.
  counts->Object().SetActive(false);
  StepFrames(20);  // past the buttons' press lock
  Tap(900);
  auto log = panel->RefData()->GetEngineElement<VTFightResultLogPage>(Panel::LogPage);
  ASSERT_TRUE(log);
  EXPECT_TRUE(Hinted(*log->RefData(), VTFightResultLogPage::EmptyHint));
}

TEST_F(FightResultTest, CountRowsPreferTheLongForm) {
  auto entry = MakePtr<messages::GeneralFightCount>();
  entry->SetKilling_num(100);
  entry->SetKilling_num_long(5'000'000'000LL);
  entry->SetKill_num(3);
  entry->SetRescue_num(40);
  auto row = Scene().CreateObject("row")->AddComponent<VTFightResultCountGeneralItem>();
  row->SetVTThriftData(entry);
  // With both forms set, the 64-bit one is used. Kills and healing have only their short fields
  // here and are read from those.
  EXPECT_EQ(row->GetValue(FightCountState::Hurt), 5'000'000'000LL);
  EXPECT_EQ(row->GetValue(FightCountState::Kill), 3);
  EXPECT_EQ(row->GetValue(FightCountState::Help), 40);
}

}  // namespace
}  // namespace vt::battle::testing

namespace vt::battle::testing {
namespace {

// Half-body cards, made at once under the parent asked for.
class CardLoader final : public core::IResourceLoader {
 public:
  explicit CardLoader(engine::Scene& scene) : scene_(scene) {}
  // Calls back before it returns, so a card is there as soon as it has been asked for. An empty
  // callback is allowed.
  void Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) override {
    core::PoolUnitResult result;
    result.object = scene_.CreateObject("card", request.parent.Get());
    result.object->AddComponent<ui::VTGeneralNewHalfImageItem>();
    ids.push_back(request.id);
    if (onLoaded) onLoaded(result);
  }
  // The ids asked for, in order. They tell which of the two card kinds the panel chose, and how
  // often.
  std::vector<int> ids;

 private:
  engine::Scene& scene_;
};

TEST_F(FightResultTest, EachGeneralCardShowsItsRemainingStrengthOnceItsCardHasArrived) {
  auto cards = MakePtr<CardLoader>(Scene());
  // Registered before the panel opens, because the panel asks for its cards while it takes the
  // report.
  core::VTServices::Instance()->Register<core::IResourceLoader>(cards);
  auto report = Report({}, true);
  report->SetAttacker_generalList(
      {MakeGeneral(1, 0, std::pair{500, 1000}), MakeGeneral(2, 0, std::pair{0, 1000})});
  auto panel = OpenPanel(report);
  StepFrames(30);  // past the 0.25 s the bars take
  Ref<engine::SceneObject> grid =
      panel->RefData()->GetEngineElementSceneObject(Panel::AttackerCards);
  ASSERT_TRUE(grid);
  std::vector<Ref<VTFightResultGeneralItem>> shown;
  for (int i = 0; i < grid->GetTransform().ChildCount(); ++i) {
    auto item = grid->GetTransform().GetChild(i).Object().GetComponent<VTFightResultGeneralItem>();
    // Only items that were given a general count. This passes over children of the grid that are
    // not cards or were never filled.
    if (item && item->data) shown.push_back(item);
  }
  ASSERT_EQ(shown.size(), 2u);
  // One request for each general, both for the ordinary card, as the formation here is not one of
  // six.
  EXPECT_EQ(cards->ids,
            (std::vector<int>{VTFightResultGeneralItem::kCard, VTFightResultGeneralItem::kCard}));
  for (const auto& item : shown) {
    EXPECT_TRUE(item->halfImageItem) << "the card is kept";
    // General 2 has 0 of 1000 left: its bar is empty and its mark shows. General 1 has 500 of
    // 1000, half a bar and no mark.
    bool fallen = item->data->General_id() == 2;
    EXPECT_FLOAT_EQ(item->RefData()
                        ->GetEngineElement<ui::UIProgressBar>(VTFightResultGeneralItem::StrengthBar)
                        ->value(),
                    fallen ? 0.0f : 0.5f);
    EXPECT_EQ(item->RefData()
                  ->GetEngineElementSceneObject(VTFightResultGeneralItem::FallenMark)
                  ->ActiveSelf(),
              fallen);
  }
}

// In a row of six seats both sides' cards are the narrow ones, the defender's as the attacker's.
TEST_F(FightResultTest, SixSeatsGiveBothSidesTheNarrowCard) {
  auto size = MakePtr<messages::UpdatePlayerAttributeResponse>();
  size->SetAttribute_id(25);  // the largest formation
  size->SetAttribute_value(6);
  // Set before the panel opens, since the card kind and the seats depend on the largest formation.
  // The number of generals in the report does not decide it.
  state::PlayerMgr::Instance()->Update(25, size);
  auto cards = MakePtr<CardLoader>(Scene());
  core::VTServices::Instance()->Register<core::IResourceLoader>(cards);
  auto report = Report({}, true);
  report->SetAttacker_generalList({MakeGeneral(1, 0, std::pair{500, 1000})});
  report->SetTarget_generalList(
      {MakeGeneral(7, 0, std::pair{0, 1000}), MakeGeneral(8, 0, std::pair{900, 1000})});
  OpenPanel(report);
  StepFrames(2);
  // Three requests: one card for the attacker and two for the defender, all of the same kind.
  EXPECT_EQ(cards->ids, std::vector<int>(3, VTFightResultGeneralItem::kWideCard));
}

// A side's cards stand in the middle of its frame, whatever the fight's formation: a duel's single
// card where a full row's middle card stands, a full row where the layout starts it.
TEST_F(FightResultTest, ASidesCardsStandInTheMiddleOfItsFrame) {
  struct Case {
    int largest;
    int attackers;
    int defenders;
  };
  // Largest formation, attackers, defenders: a duel, a full row beside a partial one, one card
  // beside a full row of six, and a side with nobody.
  for (const Case& c : {Case{5, 1, 1}, Case{5, 5, 3}, Case{6, 1, 6}, Case{6, 2, 0}}) {
    auto size = MakePtr<messages::UpdatePlayerAttributeResponse>();
    size->SetAttribute_id(25);  // the largest formation
    size->SetAttribute_value(c.largest);
    state::PlayerMgr::Instance()->Update(25, size);
    // A side of `count` equal generals with ids from `first` on. The two sides start at 1 and 20
    // so that their ids do not meet.
    auto side = [](int count, int first) {
      auto list = List<Ptr<General>>::Make();
      for (int i = 0; i < count; ++i) list.Add(MakeGeneral(first + i, 0, std::pair{500, 1000}));
      return list;
    };
    auto report = Report({}, true);
    report->SetAttacker_generalList(side(c.attackers, 1));
    report->SetTarget_generalList(side(c.defenders, 20));
    auto panel = OpenPanel(report);
    StepFrames(2);
    const ui::ResultSeatLayout layout = ui::ResultSeatLayoutFor(c.largest);
    // The grid's position is the centre of its first card, so the middle of the row lies half of
    // the count less one in steps beyond it.
    auto middle = [&](int grid, int count) {
      const double first = panel->RefData()->GetEngineElementTransform(grid)->LocalPosition().x;
      return first + layout.cellWidth * (count - 1) / 2.0;
    };
    // The same distance for a full row: 2 steps for five seats and 2.5 for six. A single card in a
    // formation of five has to start 2 steps in, and two cards in one of six also 2, as their own
    // middle lies half a step further.
    const double full = layout.cellWidth * (c.largest - 1) / 2.0;
    const std::string what = std::to_string(c.largest) + ":" + std::to_string(c.attackers) + "/" +
                             std::to_string(c.defenders);
    EXPECT_DOUBLE_EQ(middle(Panel::AttackerCards, c.attackers), layout.attackerRow.x + full)
        << what;
    // An empty side has no row and so no middle to compare.
    if (c.defenders > 0) {
      EXPECT_DOUBLE_EQ(middle(Panel::DefenderCards, c.defenders), layout.defenderRow.x + full)
          << what;
    }
    // The fake screen manager keeps closed screens, so the panel is destroyed here before the next
    // case opens one with other seats.
    Scene().Destroy(Ref<engine::SceneObject>(&panel->Object()));
    StepFrames(2);
  }
}

// The layout table has rows for formations of five and six; for any other size the cards keep
// the places the panel's template gives them, instead of both sides' cards meeting in the middle.
TEST_F(FightResultTest, CardsKeepTheirPlacesForAFormationTheLayoutHasNoRowFor) {
  auto size = MakePtr<messages::UpdatePlayerAttributeResponse>();
  size->SetAttribute_id(25);  // the largest formation
  // A size other than five or six, for which the layout gives no places.
  size->SetAttribute_value(3);
  state::PlayerMgr::Instance()->Update(25, size);
  // Only the two card grids are built, at places of their own. The panel has to manage with its
  // other parts missing.
  auto panel = OpenScreen<Panel>(68006, [&](vt::testing::ScreenBuilder& b) {
    b.Node(Panel::AttackerCards)->GetTransform().SetLocalPosition({-300, 15, 0});
    b.Node(Panel::DefenderCards)->GetTransform().SetLocalPosition({300, 15, 0});
  });
  panel->SetVTThriftData(Report({}, true));
  StepFrames(2);
  auto place = [&](int id) {
    return panel->RefData()->GetEngineElementTransform(id)->LocalPosition();
  };
  // Both grids stand where the template put them, 300 to either side of the centre.
  EXPECT_DOUBLE_EQ(place(Panel::AttackerCards).x, -300);
  EXPECT_DOUBLE_EQ(place(Panel::DefenderCards).x, 300);
}

}  // namespace
}  // namespace vt::battle::testing

/*
 * Checks how the contest windows sort ranking rows into tabs, spend supports and lay out fight
 * records, and how the formation helpers fill and clear slots. The window tests open a packed
 * template, pass hand-built rows to Init and then read the labels, the item state and the requests
 * sent. Presses go straight to an item's OnFunction, so a handler's own checks are tested even
 * where its button is hidden. The formation tests need no window and work on plain maps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/config/vt_user_info.h"
#include "features/cross_server/contest/contest_formations.h"
#include "features/cross_server/contest/contest_install.h"
#include "features/cross_server/contest/legend_contest_rank_view.h"
#include "net/response_case_registry.h"
#include "protocol/cross_server/contest.h"
#include "protocol/general/general.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_toggle.h"

// The contest's rankings with their supports, its fight records, and the one-key fill and clear
// of the preliminaries' formations.
namespace vt::cross_server {
namespace {

using messages::PlayerBattleReport;
using messages::PlayerBattleReportInfo;
using messages::PlayerCrossServiceRanking;
using messages::RequestId;
using messages::VTQ_CrossServiceFightRequest;
using messages::VTQ_GeneralResponse;
using Item = LegendContestRankItem;
using View = LegendContestRankView;

constexpr int32_t kLord = 1001;

// The type decides the tab: 1 goes to the war-zone ranking, 2 (points) and 3 (advance) to the
// local one, and 4 to neither. Each row starts with 3 likes, the number the support test counts up
// from.
Ptr<PlayerCrossServiceRanking> RankRow(int8_t type, int32_t user, const char* name,
                                       bool liked = false) {
  auto row = MakePtr<PlayerCrossServiceRanking>();
  row->SetType(type);
  row->SetUserId(user);
  row->SetName(name);
  row->SetLevel(50);
  row->SetWarZone(2);
  row->SetIntegral(1234);
  row->SetAdvanceStr("Quarter-finals");
  row->SetLikeNum(3);
  row->SetIsLike(liked);
  row->SetClanId(2);
  return row;
}

// Registers the contest's views and sets up the texts, clan names and player id that the views
// read, all before a test opens a window.
class ContestRankingsTest : public vt::testing::FeatureTest {
 protected:
  ContestRankingsTest() {
    InstallContest(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    // The own row is recognised by this id, so a row made with kLord is the one that fills the
    // foot.
    app::VTUserInfo::GameUserId = kLord;
    SetText(View::kSupportsText, "Left {0}");
    SetText(View::kEndedText, "{0} s");
    SetStringDict(Item::kClanNames, {{2, "Shu"}});
  }
  ~ContestRankingsTest() override {
    vt::testing::PackedComponents::Uninstall();
    // The registry is a singleton, so the contest's response case is removed here and does not
    // stay behind for later tests.
    net::ResponseCaseRegistry::Instance()->Remove(
        static_cast<int16_t>(messages::ResponseId::CrossServiceFight));
  }

  template <class T>
  Ref<T> Open(int scene) {
    auto view = RefCast<T>(OpenTemplate(scene, vt::testing::PackedTemplate(scene)));
    StepFrames(2);
    return view;
  }
  // Different actions share one request id and are told apart by ReqType: 9 is a support and 8 a
  // replay. The order of sending is kept.
  std::vector<Ptr<VTQ_CrossServiceFightRequest>> Sent(int8_t reqType) {
    std::vector<Ptr<VTQ_CrossServiceFightRequest>> found;
    for (const auto& request :
         Requests<VTQ_CrossServiceFightRequest>(RequestId::CrossServiceFight)) {
      if (request->ReqType() == reqType) found.push_back(request);
    }
    return found;
  }
  // Also returns false when the item has no button object at all.
  static bool ButtonShown(const Ref<Item>& item) {
    auto button = item->RefData()->GetEngineElementSceneObject(Item::SupportButton);
    return button && button->ActiveSelf();
  }
  static ui::VTUITriggerState ButtonState(const Ref<Item>& item) {
    return item->RefData()->GetEngineElement<ui::VTUIEventTrigger>(Item::SupportButton)->State();
  }
  // Selects the local tab through its toggle, then steps two frames before the caller reads that
  // tab's items.
  void ShowLocalTab(const Ref<View>& view) {
    view->RefData()->GetEngineElement<ui::UIToggle>(View::LocalTab)->Set(true);
    StepFrames(2);
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// The rows go to their tabs by type; the own row (a points row) fills the foot.
TEST_F(ContestRankingsTest, RowsGoToTheirTabsAndTheOwnRowFillsTheFoot) {
  Ref<View> view = Open<View>(View::kFinalsScene);
  ASSERT_TRUE(view);
  auto rows = List<Ptr<PlayerCrossServiceRanking>>::Make();
  // The advance row is added before the points row on purpose: the local list must come out with
  // the points row first, so input order alone would fail.
  rows.Add(RankRow(3, 3003, "Ma Chao"));
  rows.Add(RankRow(1, 2002, "Sun Quan"));
  rows[1]->SetFighting(1234567);
  rows.Add(RankRow(2, kLord, "Liu Bei"));
  rows.Add(RankRow(4, 4004, "Nobody"));
  // The last argument is the number of supports left, shown as "Left 1"; the 0 before it is the
  // countdown, shown as "0 s".
  view->Init(rows, 2, 0, 1);
  ASSERT_EQ(view->_warZoneRanking.Count(), 1);
  ASSERT_FALSE(view->_warZoneItems.empty());
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*view->_warZoneItems[0]->RefData(), Item::ThirdColumn),
            "1234567")
      << "a war-zone row's power in plain digits";
  ASSERT_EQ(view->_localServerRanking.Count(), 2);
  EXPECT_EQ(view->_localServerRanking[0]->UserId(), kLord) << "points rows before advance rows";
  // Clan id 2 from RankRow is looked up in the kClanNames dictionary as "Shu" and joined to the
  // player's name with a dot.
  EXPECT_EQ(TextOf(View::OwnName), "Shu.Liu Bei");
  EXPECT_EQ(TextOf(View::OwnPoints), "1234");
  EXPECT_EQ(TextOf(View::SupportsLabel), "Left 1");
  EXPECT_EQ(TextOf(View::CountdownLabel), "0 s");
  EXPECT_TRUE(view->isInitWarRank) << "the tab the window opens on shows its rows";

  // A second list replaces the rows.
  view->Init(rows, 2, 0, 1);
  EXPECT_EQ(view->_warZoneRanking.Count(), 1);
  EXPECT_EQ(view->_localServerRanking.Count(), 2);
}

// With one support left: a support on an unliked row spends it, that row's button greys and
// the other unliked rows lose theirs; with none left a press sends nothing.
TEST_F(ContestRankingsTest, TheLastSupportGreysThePressedRowAndHidesTheOthers) {
  Ref<View> view = Open<View>(View::kPreliminariesScene);
  ASSERT_TRUE(view);
  auto rows = List<Ptr<PlayerCrossServiceRanking>>::Make();
  rows.Add(RankRow(2, 2002, "Sun Quan"));
  rows.Add(RankRow(2, 3003, "Ma Chao"));
  rows.Add(RankRow(2, 4004, "Lu Bu", true));
  // One support is left, so the first press uses it up and the unliked rows have to change along
  // with the pressed one.
  view->Init(rows, 2, 60, 1);
  ShowLocalTab(view);
  ASSERT_TRUE(view->isInitLocalRank);
  ASSERT_GE(view->_localServerItems.size(), 3u);
  Ref<Item> pressed = view->_localServerItems[0];
  ASSERT_EQ(pressed->Response->UserId(), 2002);
  pressed->OnFunction(Item::SupportKey);
  ASSERT_EQ(Sent(9).size(), 1u);
  EXPECT_EQ(Sent(9)[0]->UserId(), 2002);
  // The row's own data goes from 3 to 4 likes on the press itself; this test delivers no answer in
  // between.
  EXPECT_EQ(pressed->Response->LikeNum(), 4);
  EXPECT_EQ(TextOf(View::SupportsLabel), "Left 0");
  EXPECT_TRUE(ButtonShown(pressed));
  EXPECT_EQ(ButtonState(pressed), ui::VTUITriggerState::ShowButDisable);
  EXPECT_FALSE(ButtonShown(view->_localServerItems[1]));
  EXPECT_TRUE(ButtonShown(view->_localServerItems[2])) << "a liked row keeps its grey button";

  // This row's button is hidden by now, so the direct call shows that the handler itself refuses:
  // there is still one request, and the row's likes stay at 3.
  view->_localServerItems[1]->OnFunction(Item::SupportKey);
  EXPECT_EQ(Sent(9).size(), 1u) << "no support left";
  EXPECT_EQ(view->_localServerItems[1]->Response->LikeNum(), 3);
}

// A record's fights fill their own parts: fight i at 11·i to 14·i, its replay on key i.
TEST_F(ContestRankingsTest, RecordFightsFillTheirPartsAndReplayByNumber) {
  auto view = Open<LegendContestRecordView>(LegendContestRecordView::kSceneId);
  ASSERT_TRUE(view);
  auto words = List<protocol::String>::Make();
  // The order matters: fight state 1 reads the first word and state 2 the second. Fights 1 and 2
  // are therefore "Lost" and fight 3 is "Won".
  words.Add(protocol::String("Won"));
  words.Add(protocol::String("Lost"));
  auto lists = Map<int32_t, List<protocol::String>>::Make();
  lists.Set(LegendContestRecordItem::kResultTexts, words);
  constants->SetStrLDicts(lists);
  PutConstants();
  auto record = MakePtr<PlayerBattleReport>();
  record->SetFightMsg("Round 2 against Sun Quan");
  auto fights = List<Ptr<PlayerBattleReportInfo>>::Make();
  for (int i = 1; i <= 3; ++i) {
    auto fight = MakePtr<PlayerBattleReportInfo>();
    fight->SetFightState(i == 3 ? 1 : 2);
    fight->SetFightId(700 + i);
    fight->SetIcon(190001);
    fight->SetTargetIcon(190002);
    fights.Add(fight);
  }
  record->SetPlayerBattleReportInfoList(fights);
  auto records = List<Ptr<PlayerBattleReport>>::Make();
  records.Add(record);
  view->Init(records);
  ASSERT_EQ(view->items.size(), 1u);
  Ref<core::IVTRefData> row = view->items[0]->RefData();
  EXPECT_EQ(LegendContestRecordItem::ResultText(3), 42);
  // The result text of fight i is element 14 * i, so fight 3 is at 42 and fight 2 at 28.
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*row, 42), "Won");
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*row, 28), "Lost");
  view->items[0]->OnFunction(3);
  // The record has only three fights, so key 4 must send nothing; the single request found below
  // is fight 3's, with id 700 + 3.
  view->items[0]->OnFunction(4);
  ASSERT_EQ(Sent(8).size(), 1u);
  EXPECT_EQ(Sent(8)[0]->Fight_id(), 703);
}

// The soldier type is narrowed to int8_t for the message; the cases here use only 0 to 6.
Ptr<VTQ_GeneralResponse> General(int32_t id, int32_t type, int64_t power) {
  auto general = MakePtr<VTQ_GeneralResponse>();
  general->SetGeneral_id(id);
  general->SetSoldiers_type(static_cast<int8_t>(type));
  general->SetGeneral_fighting_capacity_long(power);
  return general;
}

// Slots start at 99, an id no general in the cases has, so a 0 found afterwards was written by the
// fill or clear and was not there from the start.
FormationMap ThreeFormations() {
  auto formations = FormationMap::Make();
  for (int index = 1; index <= 3; ++index) {
    auto slots = Map<int32_t, int32_t>::Make();
    for (int slot = 0; slot < 6; ++slot) slots.Set(slot, 99);
    formations.Set(index, slots);
  }
  return formations;
}

// The one-key fill: slot s takes soldier type s + 1 while it lasts; a type that exists but is
// used up leaves its slot empty; a type no general has takes the strongest of the lowest type.
TEST(ContestFormationFill, SlotsPreferTheirTypeAndThePoolGivesTheLowestTypeFirst) {
  struct Case {
    const char* name;
    std::vector<Ptr<VTQ_GeneralResponse>> generals;
    std::vector<std::vector<int32_t>> expected;  // formations 1 to 3, slots 0 to 5
  } cases[] = {
      {"two of type 1",
       {General(1, 1, 100), General(2, 1, 300)},
       {{2, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}},
      {"one of each type",
       {General(6, 6, 1), General(1, 1, 1), General(3, 3, 1), General(2, 2, 1), General(5, 5, 1),
        General(4, 4, 1)},
       {{1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}},
      {"types 0 and 2 only",
       {General(10, 0, 50), General(11, 0, 90), General(20, 2, 70)},
       {{11, 20, 10, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}},
  };
  // In the last case slot 0 wants type 1, which no general has, and takes 11, the stronger of the
  // type 0 generals (90 against 50). Slot 1 gets 20, its own type 2. Slot 2 wants type 3, also
  // absent, and takes 10. The pool is then empty, so the remaining slots are 0.
  for (const Case& c : cases) {
    auto generals = Map<int32_t, Ptr<VTQ_GeneralResponse>>::Make();
    // Keyed by general id, so two generals of one case must not share an id, or the later would
    // replace the earlier.
    for (const auto& general : c.generals) generals.Set(general->General_id(), general);
    FormationMap formations = ThreeFormations();
    FillFormations(formations, generals);
    for (int index = 1; index <= 3; ++index) {
      for (int slot = 0; slot < 6; ++slot) {
        // Formations are numbered from 1 but the expected rows from 0, hence index - 1.
        EXPECT_EQ(formations.Get(index).Get(slot), c.expected[index - 1][slot])
            << c.name << ": formation " << index << " slot " << slot;
      }
    }
  }
  // Starts again from slots filled with 99, so the zeros below are the work of ClearFormations and
  // not left over from the last case.
  FormationMap formations = ThreeFormations();
  ClearFormations(formations);
  for (int index = 1; index <= 3; ++index) {
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(formations.Get(index).Get(slot), 0);
  }
}

}  // namespace
}  // namespace vt::cross_server

/*
 * Tests the daily screen with its two tabs: quests, fed from the TaskManager store, and
 * activities, fed by ActiveDegree answers. The Open helpers load the scenario, open the screen and
 * choose a tab, stepping frames so that rows are in place before they are read. Quest tests fill
 * the store before opening; activity tests tap or send requests and then read the points, boxes
 * and rows. Changes to quests are queued and need frames to play out, while a claimed activity
 * changes its row at once and the list is asked for again later.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/welfare/daily/daily_rows.h"
#include "features/welfare/daily/new_daily_viewer.h"
#include "features/welfare/welfare_install.h"
#include "net/request_factory.h"
#include "net/response_case_registry.h"
#include "protocol/activity/daily_activity.h"
#include "protocol/activity/quest.h"
#include "protocol/item/award.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "state/task_manager.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "support/whole_rows.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::welfare {
namespace {

using core::EUpdateType;
using messages::ActiveDegreeRequest;
using messages::ActiveDegreeResponse;
using messages::QuestResponse;
using messages::RequestId;
using messages::ResponseId;
using ui::VTUITriggerState;

// Builds a quest for the store. In these tests state 2 is ready to claim and state 1 still under
// way. Rewards come in amounts of 100, 200 and so on. `progress` is free text, of which the row
// shows only the part after a colon.
Ptr<QuestResponse> Quest(int32_t id, int8_t state, int rewards, const char* progress = "") {
  auto quest = MakePtr<QuestResponse>();
  quest->SetQuestID(id);
  quest->SetQuestName("Guard the ford");
  quest->SetQuestDesc("Hold the river crossing");
  quest->SetQuestState(state);
  quest->SetQuestTargetProgressDesc(progress);
  quest->SetQuestTarget(R"({"Items":[{"Sid":68020}]})");
  auto list = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  for (int i = 0; i < rewards; ++i) {
    auto reward = MakePtr<messages::VTQ_ResourceResponse>();
    reward->SetResource("Coins");
    reward->SetIcon(2001);
    reward->SetNum(100 * (i + 1));
    list.Add(reward);
  }
  quest->SetResourceList(list);
  return quest;
}

class NewDailyViewerTest : public vt::testing::FeatureTest {
 protected:
  NewDailyViewerTest() {
    Install(Scene().Registry());
    SetRow(Row(NewDailyViewer::kSceneId, {ResponseId::ActiveDegree}));
    vt::testing::PackedComponents::Install(components);
    // The row puts its progress into this format, so 3/5 is read back as "Progress 3/5".
    SetText(DailyTexts::kProgressFormat, "Progress {0}");
  }
  ~NewDailyViewerTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<NewDailyViewer> Open() {
    // The scenario is loaded before the screen opens. Calling it on each Open also lets a test
    // that opens the screen several times start from the same points and boxes.
    UseScenario("new_daily_viewer.json");
    Ref<NewDailyViewer> screen = RefCast<NewDailyViewer>(OpenTemplate(
        NewDailyViewer::kSceneId, vt::testing::PackedTemplate(NewDailyViewer::kSceneId)));
    // Opened by its scene id alone, it waits for the player to choose a tab.
    StepFrames(45);
    return screen;
  }
  Ref<NewDailyViewer> OpenQuests() {
    Ref<NewDailyViewer> screen = Open();
    Tap(NewDailyViewer::QuestTab);
    StepFrames(45);
    return screen;
  }
  // Steps only a few frames, so the tests that measure the delay before the list is asked again
  // start counting soon after the tab was chosen.
  Ref<NewDailyViewer> OpenActivities() {
    Ref<NewDailyViewer> screen = Open();
    Tap(NewDailyViewer::ActivityTab);
    StepFrames(3);
    return screen;
  }
  std::vector<Ptr<ActiveDegreeRequest>> Asked() {
    return Requests<ActiveDegreeRequest>(RequestId::ActiveDegree);
  }
  // Returns the ids in the order the player sees them, taken from the rows' positions. The order
  // of `rows` itself may differ from that.
  template <class Row>
  static std::vector<int32_t> TopToBottom(const std::vector<Ref<Row>>& rows) {
    std::vector<std::pair<double, int32_t>> placed;
    for (const Ref<Row>& row : rows) {
      // Rows that are switched off stay in the list but aren't visible, so they must not count.
      if (!row->Object().ActiveSelf()) continue;
      const auto& record = row->VTThriftData();
      int32_t id = 0;
      // The two row types name their id differently. The branch is picked at compile time, so each
      // type only needs the accessor it really has.
      if constexpr (std::is_same_v<Row, TaskListItem>) id = record->QuestID();
      if constexpr (std::is_same_v<Row, DialyViewItem>) id = record->Active_id();
      // A higher row has a larger y, so y is negated to make an ascending sort start at the top:
      // rows at 0 and -120 sort as 0 and 120. Rows at the same height fall back to the smaller id.
      placed.emplace_back(-row->Object().GetTransform().LocalPosition().y, id);
    }
    std::sort(placed.begin(), placed.end());
    std::vector<int32_t> ids;
    ids.reserve(placed.size());
    for (auto& [y, id] : placed) ids.push_back(id);
    return ids;
  }
  // Reads the button from the top screen, so the daily screen must not be covered by another one
  // when this is called.
  VTUITriggerState ClaimAllState() {
    return TopScreen()
        ->RefData()
        ->GetEngineElement<ui::VTUIEventTrigger>(NewDailyViewer::ClaimAllButton)
        ->State();
  }
  // A missing label reads as empty text, so the caller needs no null check.
  static std::string LabelText(core::IVTRefData& table, int id) {
    Ref<ui::UILabel> label = table.GetEngineElement<ui::UILabel>(id);
    return label ? label->text() : "";
  }
  // Looks at the object's own switch only, so an object under a hidden parent still counts as
  // shown. The id must exist in the table.
  static bool Shows(core::IVTRefData& table, int id) {
    return table.GetEngineElementSceneObject(id)->ActiveSelf();
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(NewDailyViewerTest, TheQuestsShowClaimableFirstWithTheirProgressAndRewards) {
  // The three quests cover the cases of a row: 30 has two rewards and progress, 12 is claimable
  // with one reward, and 20 has no reward and a text without a colon.
  state::TaskManager::Instance()->Init(
      {Quest(30, 1, 2, "Escort the carts:3/5"), Quest(12, 2, 1), Quest(20, 1, 0, "No parts")},
      true);
  Ref<NewDailyViewer> screen = Open();
  // Opened without a tab it draws nothing until one is chosen.
  EXPECT_EQ(screen->CurrentKeyCode(), NewDailyViewer::NoTab);
  EXPECT_TRUE(screen->Tasks().empty());
  Tap(NewDailyViewer::QuestTab);
  StepFrames(45);
  ASSERT_EQ(screen->CurrentKeyCode(), NewDailyViewer::Quests);
  // Quest 12 leads because it is claimable. 20 and 30 are both under way and follow by id,
  // although 30 was stored first.
  EXPECT_EQ(TopToBottom(screen->Tasks()), (std::vector<int32_t>{12, 20, 30}));
  std::map<int32_t, Ref<TaskListItem>> rows;
  for (const auto& row : screen->Tasks()) rows[row->VTThriftData()->QuestID()] = row;
  Ref<core::IVTRefData> two = rows[30]->RefData();
  EXPECT_EQ(LabelText(*two, TaskListItem::ProgressLabel), "Progress 3/5");
  EXPECT_TRUE(Shows(*two, TaskListItem::MoreRewards));
  // Of two rewards the first goes to the large cell, which leaves one for the list of further
  // rewards.
  EXPECT_EQ(rows[30]->items.size(), 1u);
  ASSERT_TRUE(rows[30]->items[0]);
  EXPECT_FLOAT_EQ(rows[30]->items[0]->GetTransform().LocalScale().x, TaskListItem::kCellScale)
      << "a quest's further rewards stand smaller than the first";
  // One reward: the large cell alone; none: not even that.
  EXPECT_FALSE(Shows(*rows[12]->RefData(), TaskListItem::MoreRewards));
  EXPECT_TRUE(rows[12]->firstItem);
  // Measures the button in world space, so buttons of different rows can be compared directly.
  const auto buttonX = [](TaskListItem& row) {
    return row.RefData()->GetEngineElementTransform(TaskListItem::ActionButton)->Position().x;
  };
  EXPECT_FLOAT_EQ(buttonX(*rows[12]), buttonX(*rows[30]))
      << "a claim without further rewards moved its button out of the column of Go buttons";
  // Without any reward the mount of the large cell is hidden too, so no empty frame is left
  // behind.
  EXPECT_FALSE(Shows(*rows[20]->RefData(), TaskListItem::FirstCellMount));
  // "No parts" has no colon to split at, so the label stays empty and does not show the whole
  // text.
  EXPECT_EQ(LabelText(*rows[20]->RefData(), TaskListItem::ProgressLabel), "");

  // The same method does two things depending on the state: quest 12 is claimable and sends a
  // claim, while quest 30 is under way and leads the player to its goal.
  rows[12]->OnFunction();
  auto claims = Requests<messages::QuestRequest>(RequestId::Quest);
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0]->QuestID(), 12);
  rows[30]->OnFunction();
  EXPECT_EQ(Screens().GotoTexts().size(), 1u);
}

// The quests show whole rows as the activities do: three lie wholly inside the view, the rest
// wholly past its foot, whatever rewards each row holds.
TEST_F(NewDailyViewerTest, TheQuestsShowThreeWholeRows) {
  // The rewards range from none to three, so a row whose height followed its contents would change
  // the number of whole rows.
  state::TaskManager::Instance()->Init({Quest(1, 2, 3), Quest(2, 1, 1, "Escort the carts:3/5"),
                                        Quest(3, 1, 2), Quest(4, 2, 0), Quest(5, 1, 1)},
                                       true);
  Ref<NewDailyViewer> screen = OpenQuests();
  ASSERT_EQ(screen->Tasks().size(), 5u);
  Ref<ui::UIPanel> view =
      screen->RefData()->GetEngineElement<ui::UIPanel>(NewDailyViewer::QuestScroll);
  ASSERT_TRUE(view);
  EXPECT_EQ(vt::testing::WholeRowsOf(*view, screen->Tasks()), 3);
}

TEST_F(NewDailyViewerTest, QuestChangesPlayOneAtATimeInArrivalOrder) {
  state::TaskManager::Instance()->Init({Quest(1, 1, 1), Quest(2, 1, 1), Quest(3, 1, 1)}, true);
  Ref<NewDailyViewer> screen = OpenQuests();
  ASSERT_EQ(screen->Tasks().size(), 3u);
  auto store = state::TaskManager::Instance();
  // Three changes are raised in a row with no frame between them, which forces them to wait for
  // one another.
  store->CallUpdate(nullptr, 1, EUpdateType::Remove);
  // A change of a quest the list does not show ends at once and does not stop the others.
  store->CallUpdate(nullptr, 99, EUpdateType::Remove);
  store->CallUpdate(nullptr, 2, EUpdateType::Remove);
  // Changes are still waiting here, so the removals do not all take effect at the moment they are
  // raised.
  EXPECT_EQ(screen->QueuedChanges(), 2u);
  // Enough frames for the whole queue to play, including the change for the unknown quest, which
  // must not block the one behind it.
  StepFrames(90);
  EXPECT_EQ(screen->QueuedChanges(), 0u);
  std::vector<int32_t> left;
  for (const auto& row : screen->Tasks()) left.push_back(row->VTThriftData()->QuestID());
  EXPECT_EQ(left, std::vector<int32_t>{3});

  // With the queue empty again, an addition shows without stepping a frame: the remaining quest 3
  // and the new quest 4 make two rows.
  store->CallUpdate(Quest(4, 2, 1), 4, EUpdateType::Add);
  EXPECT_EQ(screen->Tasks().size(), 2u);
  store->CallUpdate(Quest(3, 2, 1), 3, EUpdateType::Update);
  EXPECT_EQ(screen->Tasks()[0]->VTThriftData()->QuestState(), 2);
}

TEST_F(NewDailyViewerTest, TheActivitiesTabShowsRowsBarAndBoxes) {
  Ref<NewDailyViewer> screen = OpenActivities();
  ASSERT_EQ(screen->CurrentKeyCode(), NewDailyViewer::Activities);
  // Choosing the tab sends exactly one request. Opening the screen without a tab sends none of
  // this kind.
  ASSERT_EQ(Asked().size(), 1u);
  EXPECT_EQ(Asked()[0]->ReqType(), DailyTexts::AskActivities);
  // Claimable, then still to do, the done one last; equal ones by id.
  EXPECT_EQ(TopToBottom(screen->Dialys()), (std::vector<int32_t>{2, 5, 1, 4, 3}));
  Ref<core::IVTRefData> table = screen->RefData();
  // The 60 points shown by the label fill the bar to 0.6.
  EXPECT_FLOAT_EQ(table->GetEngineElement<ui::UIProgressBar>(NewDailyViewer::PointsBar)->value(),
                  0.6f);
  EXPECT_EQ(TextOf(NewDailyViewer::PointsLabel), "60");
  EXPECT_EQ(ClaimAllState(), VTUITriggerState::Normal);
  ASSERT_EQ(screen->Boxes().size(), 4u);
  // The first box was claimed before the screen opened, so its mark is simply there and does not
  // play its animation.
  EXPECT_TRUE(Shows(*screen->Boxes()[0]->RefData(), DailyAwardBoxItem::ClaimedMark));
  EXPECT_FALSE(ui::VTRefDataExtension::IsPlayingAnimation(*screen->Boxes()[0]->RefData(),
                                                          DailyAwardBoxItem::ClaimedMark));
  // The second box is within reach but not yet claimed, which its glow announces.
  EXPECT_TRUE(ui::VTRefDataExtension::IsPlayingAnimation(*screen->Boxes()[1]->RefData(),
                                                         DailyAwardBoxItem::Glow));

  // Choosing the shown tab again asks nothing.
  Tap(NewDailyViewer::ActivityTab);
  EXPECT_EQ(Asked().size(), 1u);
}

// The activities show whole rows: three lie wholly inside the view, clear of its soft edges, and
// the rest wholly past its foot, where the scroll bar tells that more follow.
TEST_F(NewDailyViewerTest, TheActivitiesShowThreeWholeRows) {
  Ref<NewDailyViewer> screen = OpenActivities();
  // The full count is checked first, so that three whole rows really means that some of the list
  // lies past the foot.
  ASSERT_EQ(screen->Dialys().size(), 5u);
  Ref<ui::UIPanel> view =
      screen->RefData()->GetEngineElement<ui::UIPanel>(NewDailyViewer::ActivityScroll);
  ASSERT_TRUE(view);
  EXPECT_EQ(vt::testing::WholeRowsOf(*view, screen->Dialys()), 3);
}

TEST_F(NewDailyViewerTest, AReachedBoxIsClaimedAndMarksItselfOnceAFarOneShowsItsRewards) {
  Ref<NewDailyViewer> screen = OpenActivities();
  // Box 1 is within reach and unclaimed. Its claim goes out with the box's own id, 2, and not with
  // its index.
  Ref<DailyAwardBoxItem> reached = screen->Boxes()[1];
  TapObject(*reached->RefData()->GetEngineElementSceneObject(DailyAwardBoxItem::BoxButton));
  ASSERT_EQ(Asked().back()->ReqType(), DailyTexts::ClaimBox);
  EXPECT_EQ(Asked().back()->Quest_id(), 2);
  StepFrames(2);
  EXPECT_TRUE(reached->VTThriftData()->Had_got());
  EXPECT_TRUE(Shows(*reached->RefData(), DailyAwardBoxItem::ClaimedMark));
  // Here the mark does play its animation, because the box was claimed while the screen was open.
  EXPECT_TRUE(ui::VTRefDataExtension::IsPlayingAnimation(*reached->RefData(),
                                                         DailyAwardBoxItem::ClaimedMark));

  const size_t asked = Asked().size();
  // The last box is not within reach yet. Pressing it sends no claim and opens the award review
  // instead.
  screen->Boxes()[3]->_OnFunction(DailyAwardBoxItem::BoxKey);
  EXPECT_EQ(Asked().size(), asked);
  const auto& loads = openableScreens->loads;
  EXPECT_NE(std::find(loads.begin(), loads.end(), ui::AwardReview::kSceneId), loads.end());
}

TEST_F(NewDailyViewerTest, AClaimedActivityNudgesWithoutResortingAndAsksAgainLater) {
  Ref<NewDailyViewer> screen = OpenActivities();
  Ref<DialyViewItem> mail;
  for (const auto& row : screen->Dialys()) {
    // The row is found by its id, since its place in Dialys() need not match its place on the
    // screen.
    if (row->VTThriftData()->Active_id() == 2) mail = row;
  }
  ASSERT_TRUE(mail);
  // Activity 2 stands at the top. Once done it would sort to the end, so an unchanged order shows
  // that the claim did not trigger a new sort.
  const auto before = TopToBottom(screen->Dialys());
  TapObject(*mail->RefData()->GetEngineElementSceneObject(DialyViewItem::ActionButton));
  ASSERT_EQ(Asked().back()->ReqType(), DailyTexts::ClaimActivity);
  EXPECT_EQ(Asked().back()->Quest_id(), 2);
  // The row is done straight after the tap, without waiting for the list to be asked again.
  EXPECT_EQ(mail->VTThriftData()->State(), DialyViewItem::Done);
  // The claimed row offers no button that would do nothing: it shows its "Done" mark.
  EXPECT_FALSE(Shows(*mail->RefData(), DialyViewItem::ActionButton));
  EXPECT_TRUE(Shows(*mail->RefData(), DialyViewItem::DoneMark));
  EXPECT_EQ(TopToBottom(screen->Dialys()), before);
  const size_t asked = Asked().size();
  // The repeated request is delayed: it is absent after 60 frames and present once 130 have
  // passed.
  StepFrames(60);
  EXPECT_EQ(Asked().size(), asked);
  StepFrames(70);
  ASSERT_EQ(Asked().size(), asked + 1);
  EXPECT_EQ(Asked().back()->ReqType(), DailyTexts::AskActivities);
}

// The points the list tells grow only with what the player claims: asked again, the list keeps
// its 60 points and its two activities ready to claim; each one claimed adds its 10 points.
TEST_F(NewDailyViewerTest, ThePointsGrowOnlyWithTheActivitiesClaimed) {
  Ref<NewDailyViewer> screen = OpenActivities();
  struct Step {
    int32_t claimed;  // 0: the list asked again
    const char* points;
  };
  // Traces the points: 60 at first, 70 after activity 2, still 70 when the list is only asked
  // again, and 80 after activity 5.
  for (Step step : {Step{0, "60"}, Step{2, "70"}, Step{0, "70"}, Step{5, "80"}}) {
    if (step.claimed != 0) {
      // The claim is sent directly and not through a row, so only the answers can move the points.
      net::RequestFactory::SendActiveDegreeRequest(DailyTexts::ClaimActivity, step.claimed);
      AnswerSent();
    }
    // The list is asked for in each step, after any claim, because the label follows the points
    // the list reports.
    net::RequestFactory::SendActiveDegreeRequest(DailyTexts::AskActivities, 0);
    AnswerSent();
    EXPECT_EQ(TextOf(NewDailyViewer::PointsLabel), step.points) << "after " << step.claimed;
  }
}

TEST_F(NewDailyViewerTest, WithNothingWithinReachTheClaimAllButtonIsGreyAndNoPointsShow) {
  Ref<NewDailyViewer> screen = OpenActivities();
  // The only box needs 100 points and the player has 0, so nothing can be claimed. The answer
  // replaces the one from the scenario.
  auto box = MakePtr<messages::ActiveAwardResponse>();
  box->SetId(1);
  box->SetRequired_active(100);
  auto answer = MakePtr<ActiveDegreeResponse>();
  answer->SetActive_degree(0);
  answer->SetActiveAwardList({box});
  Push(ResponseId::ActiveDegree, answer);
  EXPECT_EQ(ClaimAllState(), VTUITriggerState::ShowButDisable);
  // At 0 points the label is hidden and does not show a zero.
  EXPECT_FALSE(Shows(*screen->RefData(), NewDailyViewer::PointsLabel));
  // Called directly, the handler still sends the request: the grey state belongs to the button and
  // is not checked here.
  screen->OnClickOneKey();
  EXPECT_EQ(Asked().back()->ReqType(), DailyTexts::ClaimAll);
}

// "Claim all" shows every reward it gave: the chests still waiting when it was pressed, whichever
// of them the lord had opened one by one before.
TEST_F(NewDailyViewerTest, ClaimAllShowsTheRewardsOfEveryChestStillWaiting) {
  // One way of reaching "Claim all": the boxes opened singly before it, as indexes into Boxes(),
  // and the rewards it should then show, in order.
  struct Road {
    std::vector<int> openedFirst;
    std::vector<std::string> shown;
  };
  // Box 1 holds Jade and Coins, box 2 Tiger Tally and Jade. With none opened all four appear;
  // opening either box first leaves only the other's pair.
  const Road roads[] = {
      {{}, {"Jade", "Coins", "Tiger Tally", "Jade"}},
      {{1}, {"Tiger Tally", "Jade"}},
      {{2}, {"Jade", "Coins"}},
  };
  // Without this switch the response case installed below would not be expected to see the award
  // answers.
  runResponseCases = true;
  for (const Road& road : roads) {
    std::vector<std::string> shown;
    // The case collects the names of the rewards from each award answer. It refers to `shown`,
    // which lives for one pass of the loop, so it has to be removed before the pass ends.
    net::ResponseCaseRegistry::Instance()->Install(
        static_cast<int16_t>(ResponseId::Award), [&shown](const net::ResponseWrapperPtr& rw) {
          auto award = PtrCast<messages::VTQ_AwardResponse>(rw->response);
          // An answer of another type or without a list adds nothing.
          if (!award || !award->ListResponse()) return;
          for (const auto& entry : award->ListResponse()) shown.push_back(entry->Resource().Str());
        });
    Ref<NewDailyViewer> screen = OpenActivities();
    // The two activities ready to claim bring the points past the 75-point chest as well, as the
    // list asked again tells.
    for (int32_t activity : {2, 5}) {
      net::RequestFactory::SendActiveDegreeRequest(DailyTexts::ClaimActivity, activity);
      AnswerSent();
    }
    // The claims alone do not tell the screen its new points. The fresh list brings 60 + 10 + 10 =
    // 80, which is past the 75 of the third box.
    net::RequestFactory::SendActiveDegreeRequest(DailyTexts::AskActivities, 0);
    AnswerSent();
    for (int box : road.openedFirst) {
      TapObject(*screen->Boxes()[static_cast<size_t>(box)]->RefData()->GetEngineElementSceneObject(
          DailyAwardBoxItem::BoxButton));
      AnswerSent();
    }
    // Opening a box singly also delivers an award answer, so its rewards are dropped here and only
    // those of "Claim all" are compared.
    shown.clear();
    screen->OnClickOneKey();
    AnswerSent();
    EXPECT_EQ(shown, road.shown) << road.openedFirst.size() << " opened first";
    net::ResponseCaseRegistry::Instance()->Remove(static_cast<int16_t>(ResponseId::Award));
    // Closes the screen, and the frames let it go, so the next pass opens a new one.
    screen->OnBack();
    StepFrames(2);
  }
}

}  // namespace
}  // namespace vt::welfare

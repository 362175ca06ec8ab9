/*
 * Drives the activity hub and its panels by sending requests, answering them from a scenario or
 * with hand-made replies, and reading back the rows, dots and panels that result. ActivityHubTest
 * carries the shared steps, and Open() has to come first because Rows() and Panel() read the hub
 * it stores. ZodiacPanelTest builds on it and goes one step further, into the panel behind one
 * row. Replies and panel loads take frames to show, so most helpers step a few before they return.
 */
#include <gtest/gtest.h>

#include <utility>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/activities/hub/fortune_god_panel.h"
#include "features/activities/hub/operational_activity_panels.h"
#include "features/activities/hub/operational_activity_view.h"
#include "features/activities/hub/sign_in_calendar_panel.h"
#include "features/activities/hub/zodiac_collection_panel.h"
#include "net/request_factory.h"
#include "protocol/activity/activity_quest.h"
#include "protocol/activity/sign_in.h"
#include "protocol/activity/zodiac.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_new_tag_view.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/activity/operation_concrete_activity_item.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::activities {
namespace {

using messages::ActivityQuestMsgResponse;
using messages::ActivityQuestRequest;
using messages::ActivityQuestResponse;
using messages::QianDaoRequest;
using messages::RequestId;
using messages::ResponseId;

// The hub as the HUD opens it: the screen, then its list asked for, answered by the scenario.
class ActivityHubTest : public vt::testing::FeatureTest {
 protected:
  ActivityHubTest() {
    OperationalActivityView::Describe(Scene().Registry());
    DescribeQuestPanels(Scene().Registry());
    DescribeClockPanel(Scene().Registry());
    // The components member is initialised before this body runs, so it is ready to be installed
    // here.
    vt::testing::PackedComponents::Install(components);
    // Maps a quest's show type to the panel component its row opens: type 1 opens panel One, type
    // 2 panel Two. Tests for other panels set their own entry before they call Open().
    SetI32Dict(OperationalActivityView::kPanelDict,
               Map<int32_t, int32_t>{{1, OperationalActivityPanelOne::kComponentId},
                                     {2, OperationalActivityPanelTwo::kComponentId},
                                     {3, OperationalActivityPanelThree::kComponentId},
                                     {255, SignInCalendarPanel::kComponentId}});
    SetText(OperationalActivityItem::kCountdownText, "Ends in {0}");
  }
  // The installed components were built on this test's scene, so they must not stay installed once
  // the fixture goes.
  ~ActivityHubTest() override { vt::testing::PackedComponents::Uninstall(); }

  // Open(false) stops before the list is asked for, which lets a test supply its own rows through
  // List(). With the default, the request must go out before AnswerSent(), since the scenario
  // replies to what was sent.
  Ref<OperationalActivityView> Open(bool ask = true) {
    UseScenario("operational_activity_view.json");
    hub = RefCast<OperationalActivityView>(
        OpenTemplate(OperationalActivityView::kSceneId,
                     vt::testing::PackedTemplate(OperationalActivityView::kSceneId),
                     Row(OperationalActivityView::kSceneId, {ResponseId::ActivityQuest})));
    if (ask) {
      net::RequestFactory::SendActivityQuestRequest(0, 0, 0);
      AnswerSent();
      StepFrames(4);
    }
    return hub;
  }
  // Indices into the result count visible rows only: empty slots and hidden rows in hub->items are
  // passed over, so a position can shift after a claim or a new list. Call it again after each
  // change.
  std::vector<Ref<OperationalActivityItem>> Rows() {
    std::vector<Ref<OperationalActivityItem>> shown;
    for (const auto& row : hub->items) {
      if (row && row->Object().ActiveSelf()) shown.push_back(row);
    }
    return shown;
  }
  static std::string Name(const Ref<OperationalActivityItem>& row) {
    return row->Response->Response->QuestName().Str();
  }
  // Gives 0 for a missing button, a missing tag and a hidden tag alike, so 0 means that the player
  // sees no dot.
  static int Dot(const Ref<OperationalActivityItem>& row) {
    auto button =
        row->RefData()->GetEngineElement<ui::VTUIEventTrigger>(OperationalActivityItem::RowButton);
    Ref<ui::VTNewTagView> dot = button ? button->GetVTNewTagView() : nullptr;
    return dot && dot->Object().ActiveSelf() ? dot->TagNum() : 0;
  }
  // Builds one quest record. In the list tests state 1 raises no dot and state 2, claimable,
  // raises one; the default show type leads to panel One.
  static Ptr<ActivityQuestMsgResponse> Quest(int32_t id, int32_t group, int8_t state,
                                             int8_t showType = 1) {
    auto quest = MakePtr<ActivityQuestMsgResponse>();
    quest->SetQuestID(id);
    quest->SetQuestName(protocol::String("Group " + std::to_string(group)));
    quest->SetQuestState(state);
    quest->SetGroup_id(group);
    quest->SetShow_type(showType);
    return quest;
  }
  // Pushes a complete list as the server would, without a request. The hub takes it as the new
  // truth: rows it does not name go away.
  void List(std::vector<Ptr<ActivityQuestMsgResponse>> quests) {
    auto answer = MakePtr<ActivityQuestResponse>();
    answer->SetRespType(OperationalActivityView::ListAnswer);
    answer->SetActivityQuestMsgList(vt::List<Ptr<ActivityQuestMsgResponse>>(std::move(quests)));
    Push(ResponseId::ActivityQuest, answer);
    StepFrames(3);
  }
  // Confirms a claim with nothing but the quest's id, so the hub has to find the row that holds it
  // by itself.
  void Claimed(int32_t questId) {
    auto answer = MakePtr<ActivityQuestResponse>();
    answer->SetRespType(OperationalActivityView::ClaimAnswer);
    answer->SetQuestID(questId);
    Push(ResponseId::ActivityQuest, answer);
    StepFrames(3);
  }
  template <class T>
  Ref<T> Panel() {
    Ref<IActivityData> current = hub->current;
    Ref<engine::SceneObject> object = current ? current->GetSceneObject() : nullptr;
    return object && object->ActiveSelf() ? object->GetComponent<T>() : nullptr;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  // Null until Open() has run.
  Ref<OperationalActivityView> hub;
};

TEST_F(ActivityHubTest, GroupsTheListBehindTheSignInRowAndOpensTheFirst) {
  ASSERT_TRUE(Open());
  std::vector<Ref<OperationalActivityItem>> rows = Rows();
  ASSERT_EQ(rows.size(), 6u);
  // The sign-in row leads; the three quests of group 31 share one row.
  EXPECT_EQ(rows[0]->Response->QuestID(), LocalActivityQuestMsgResponse::kClockQuestId);
  EXPECT_EQ(Name(rows[1]), "Spring Campaign");
  // The row keeps quest ids here, not group ids: 3101 to 3103 are the three quests of group 31.
  EXPECT_EQ(rows[1]->_groups, (std::vector<int32_t>{3101, 3102, 3103}));
  // Days 1 and 2 are signed, day 3 (today) is open: one to do; one quest of 31 to claim.
  EXPECT_EQ(Dot(rows[0]), 1);
  EXPECT_EQ(Dot(rows[1]), 1);
  EXPECT_EQ(Dot(rows[3]), 0);
  // Nothing was tapped; the hub opened the first row's panel by itself when the list came in.
  Ref<SignInCalendarPanel> calendar = Panel<SignInCalendarPanel>();
  ASSERT_TRUE(calendar);
  ASSERT_EQ(calendar->items.size(), 7u);
  EXPECT_EQ(calendar->items[0]->Data.Day, 1);
  EXPECT_EQ(calendar->items[6]->Data.Day, 7);
}

// The row whose panel shows is the one that shows chosen, whether the hub chose it or a press.
TEST_F(ActivityHubTest, TheRowWhosePanelShowsIsTheChosenOne) {
  ASSERT_TRUE(Open());
  std::vector<Ref<OperationalActivityItem>> rows = Rows();
  ASSERT_GE(rows.size(), 2u);
  auto chosen = [](const Ref<OperationalActivityItem>& row) {
    return ui::VTRefDataExtension::GetToggleValue(*row->RefData(),
                                                  OperationalActivityItem::RowButton);
  };
  EXPECT_TRUE(chosen(rows[0]));
  EXPECT_FALSE(chosen(rows[1]));
  TapObject(rows[1]
                ->RefData()
                ->GetEngineElement<ui::VTUIEventTrigger>(OperationalActivityItem::RowButton)
                ->Object());
  StepFrames(4);
  // The old row has to let go as the new one takes over; checking just the second would pass with
  // two rows chosen.
  EXPECT_FALSE(chosen(rows[0]));
  EXPECT_TRUE(chosen(rows[1]));
}

// A row chosen again while its panel is still on its way gets that one panel: a second load would
// stand a second copy of the panel over the first.
TEST_F(ActivityHubTest, ARowChosenAgainWhileItsPanelLoadsGetsOnePanel) {
  ASSERT_TRUE(Open());
  std::vector<Ref<OperationalActivityItem>> rows = Rows();
  ASSERT_GE(rows.size(), 2u);
  engine::Transform* container =
      hub->RefData()->GetEngineElementTransform(OperationalActivityView::PanelContainer);
  ASSERT_TRUE(container);
  // The first row's panel is already in the container, so the test counts growth and not a total.
  const int before = container->ChildCount();
  // Holds the panel's load back so that both calls below fall while it is pending. Without this
  // the first load might finish before the second call, and the case would not be tested.
  components->holdUnits = true;
  hub->OpenFunctionPanel(rows[1]);
  hub->OpenFunctionPanel(rows[1]);
  components->Release();
  StepFrames(4);
  ASSERT_TRUE(Panel<OperationalActivityPanelOne>());
  EXPECT_EQ(container->ChildCount(), before + 1);
  // The earlier panel stays in the container but must be hidden, so just one child may be active
  // although the count has grown.
  int shown = 0;
  for (int k = 0; k < container->ChildCount(); ++k)
    shown += container->GetChild(k).Object().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
}

// The calendar opens on today's row without cutting the days before it: day 3 shows wholly at the
// start of the list, so the list stays at its start.
TEST_F(ActivityHubTest, TheCalendarBringsTodayIntoViewWithTheFirstDayWhole) {
  ASSERT_TRUE(Open());
  Ref<SignInCalendarPanel> calendar = Panel<SignInCalendarPanel>();
  ASSERT_TRUE(calendar);
  // Gives any scroll movement time to settle before positions are measured.
  StepFrames(120);
  Ref<ui::UIPanel> list =
      calendar->RefData()->GetEngineElement<ui::UIPanel>(SignInCalendarPanel::DayScroll);
  ASSERT_TRUE(list);
  // The region is used as a centre (x, y) and a size (z, w): the top edge is y + w / 2 and the
  // foot y - w / 2. Half a unit of slack on each side absorbs rounding.
  const glm::vec4 clip = list->finalClipRegion();
  auto wholly = [&](const Ref<OperationalActivityClockItem>& row) {
    ui::Bounds bounds =
        ui::PralMath::CalculateRelativeWidgetBounds(&list->GetTransform(), &row->GetTransform());
    return bounds.max().y <= clip.y + clip.w / 2 + 0.5f &&
           bounds.min().y >= clip.y - clip.w / 2 - 0.5f;
  };
  EXPECT_TRUE(wholly(calendar->items[0])) << "day 1";
  EXPECT_TRUE(wholly(calendar->items[2])) << "today";
  // No day is cut by the list's foot: each shows whole, clear of the soft edge, or not at all.
  const float edge = clip.y - clip.w / 2;
  const float soft = list->clipSoftness().y;
  for (size_t day = 0; day < calendar->items.size(); ++day) {
    const ui::Bounds bounds = ui::PralMath::CalculateRelativeWidgetBounds(
        &list->GetTransform(), &calendar->items[day]->GetTransform(), false, false);
    // The foot has a soft edge where rows fade, so a whole day must end above foot plus softness.
    // The other allowed place is entirely below the foot; anything between would show as a cut
    // row.
    const bool whole =
        bounds.min().y >= edge + soft - 0.5f && bounds.max().y <= clip.y + clip.w / 2 + 0.5f;
    EXPECT_TRUE(whole || bounds.max().y <= edge + 0.5f)
        << "day " << day + 1 << " from " << bounds.min().y << " to " << bounds.max().y
        << " cut by the foot at " << edge;
  }
}

TEST_F(ActivityHubTest, SigningTodayChangesItsButtonAndLowersTheDot) {
  ASSERT_TRUE(Open());
  Ref<SignInCalendarPanel> calendar = Panel<SignInCalendarPanel>();
  ASSERT_TRUE(calendar);
  // Index is day minus one: items[2] is day 3, today, and items[3] is day 4.
  Ref<OperationalActivityClockItem> today = calendar->items[2];
  Ref<OperationalActivityClockItem> tomorrow = calendar->items[3];
  auto sign = today->RefData()->GetEngineElement<ui::VTUIEventTrigger>(
      OperationalActivityClockItem::SignButton);
  auto later = tomorrow->RefData()->GetEngineElement<ui::VTUIEventTrigger>(
      OperationalActivityClockItem::SignButton);
  EXPECT_EQ(sign->State(), ui::VTUITriggerState::Normal);
  // An open day other than today is shown greyed and takes no tap.
  EXPECT_EQ(later->State(), ui::VTUITriggerState::ShowButDisable);
  TapObject(sign->Object());
  StepFrames(4);
  std::vector<Ptr<QianDaoRequest>> sent = Requests<QianDaoRequest>(RequestId::QianDao);
  ASSERT_EQ(sent.size(), 1u);
  // The request names the day by its number, 3, and by its record id, 103.
  EXPECT_EQ(sent[0]->Number(), 3);
  EXPECT_EQ(sent[0]->Id(), 103);
  // The button makes way for the done mark, so the day cannot be signed again from here.
  EXPECT_FALSE(sign->Object().ActiveSelf());
  EXPECT_TRUE(today->RefData()
                  ->GetEngineElementSceneObject(OperationalActivityClockItem::DoneMark)
                  ->ActiveSelf());
  EXPECT_EQ(Rows()[0]->_finishCount, 0);
  EXPECT_EQ(Dot(Rows()[0]), 0);
  // A second confirmation of the same day leaves the dot at none.
  auto again = MakePtr<ActivityQuestResponse>();
  again->SetRespType(OperationalActivityView::ClockAnswer);
  // The row's own current record is sent back, so nothing in it is new. Lowering the count on
  // every confirmation would take it from 0 to -1 here.
  again->SetQianDao(Rows()[0]->Response->ClockResponse);
  Push(ResponseId::ActivityQuest, again);
  EXPECT_EQ(Rows()[0]->_finishCount, 0);
}

TEST_F(ActivityHubTest, AClaimedQuestFliesOutAndItsRowDotDrops) {
  ASSERT_TRUE(Open());
  // Row 1 holds the three quests of group 31, of which the first can be claimed.
  Rows()[1]->OnItemTrigger();
  StepFrames(3);
  Ref<OperationalActivityPanelOne> quests = Panel<OperationalActivityPanelOne>();
  ASSERT_TRUE(quests);
  ASSERT_EQ(quests->items.size(), 3u);
  Ref<ui::OperationConcreteActivityItem> first = quests->items[0];
  Ref<engine::SceneObject> claim = first->RefData()->GetEngineElementSceneObject(
      ui::OperationConcreteActivityItem::ClaimableMark);
  ASSERT_TRUE(claim->ActiveSelf());
  TapObject(*claim);
  StepFrames(3);
  std::vector<Ptr<ActivityQuestRequest>> sent =
      Requests<ActivityQuestRequest>(RequestId::ActivityQuest);
  ASSERT_FALSE(sent.empty());
  // Opening the hub already sent a request of this kind, so the claim is the last in the log and
  // not the only one.
  EXPECT_EQ(sent.back()->ReqType(), 1);
  EXPECT_EQ(sent.back()->QuestID(), 3101);
  // Counts items still flying out: 1 while the claimed one moves, and back to 0 once the second
  // stepped below has passed.
  EXPECT_EQ(quests->playCount, 1);
  Step(1.0);
  StepFrames(2);
  EXPECT_FALSE(first->Object().ActiveSelf());
  EXPECT_EQ(quests->playCount, 0);
  // The claimed quest leaves the row, which stays because two others remain. Neither of them can
  // be claimed yet, so the dot goes too.
  EXPECT_EQ(Rows()[1]->_groups, (std::vector<int32_t>{3102, 3103}));
  EXPECT_EQ(Dot(Rows()[1]), 0);
}

TEST_F(ActivityHubTest, ClaimingTheLastQuestOfTheLastRowSelectsTheRowBefore) {
  ASSERT_TRUE(Open(false));
  // Two rows of one quest each, both claimable and both opening panel Two, so a claim empties its
  // whole row.
  List({Quest(1, 10, 2, 2), Quest(2, 20, 2, 2)});
  ASSERT_EQ(Rows().size(), 2u);
  Rows()[1]->OnItemTrigger();
  StepFrames(2);
  Claimed(2);
  ASSERT_EQ(Rows().size(), 1u);
  Ref<OperationalActivityPanelTwo> one = Panel<OperationalActivityPanelTwo>();
  ASSERT_TRUE(one);
  // Row 1 was chosen and no row follows it, so the choice falls back to quest 1. Checking the
  // quest id matters, because both rows use the same panel type.
  EXPECT_EQ(one->cur->QuestID(), 1);
  // With no row left to fall back to, the hub must close the panel rather than keep the last one
  // up.
  Claimed(1);
  EXPECT_TRUE(Rows().empty());
  EXPECT_FALSE(Panel<OperationalActivityPanelTwo>());
  // A claim no panel holds changes nothing.
  Claimed(77);
  EXPECT_TRUE(Rows().empty());
}

TEST_F(ActivityHubTest, AListReplyShowsTheNewestRecordsAndDropsWhatItNoLongerNames) {
  ASSERT_TRUE(Open(false));
  List({Quest(1, 10, 1), Quest(2, 20, 1)});
  ASSERT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Dot(Rows()[0]), 0);
  // After a countdown the quest turned claimable, and group 20 is over.
  List({Quest(1, 10, 2), Quest(1, 10, 2)});
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0]->_groups, std::vector<int32_t>{1});
  EXPECT_EQ(Dot(Rows()[0]), 1);
  // A row whose show type is unset opens nothing.
  auto bare = Quest(5, 50, 1);
  // Quest() did set the value; clearing the flag makes the record look as if the server had never
  // sent the field, which must not be read as type 1.
  bare->__isset.show_type = false;
  List({bare});
  EXPECT_FALSE(hub->current && hub->current->GetSceneObject()->ActiveSelf());
}

TEST_F(ActivityHubTest, ACountdownKeepsItsLongFormUntilADayIsLeftAndAsksForTheListOnce) {
  ASSERT_TRUE(Open(false));
  SetText(app::Utils::kDayText, "{0} d");
  auto quest = Quest(1, 10, 1, 2);
  // 90000 seconds are 25 hours, so the countdown starts in its long form, with more than a day
  // left.
  quest->SetRequiredTime(protocol::String("90000"));
  List({quest});
  Ref<OperationalActivityItem> row = Rows()[0];
  auto label = [&] {
    return *ui::VTRefDataExtension::GetText(*row->RefData(),
                                            OperationalActivityItem::CountdownLabel);
  };
  row->tickTime = 86402;
  row->RefData();
  // Overwrites the label with a marker, which shows whether the next tick writes to it.
  ui::VTRefDataExtension::SetText(*row->RefData(), OperationalActivityItem::CountdownLabel, "x");
  row->TimeTick();
  EXPECT_EQ(label(), "x");  // from 86402: the long form stays
  row->TimeTick();
  row->TimeTick();
  // Three ticks from 86402 reach 86399, one second short of a day. The time is therefore shown
  // after the tick has taken its second off.
  EXPECT_EQ(label(), "Ends in 23:59:59");
  // The first tick from 1 ends the countdown and asks for the list; the second comes after the end
  // and must not ask again.
  row->tickTime = 1;
  const size_t asked = Requests<ActivityQuestRequest>(RequestId::ActivityQuest).size();
  row->TimeTick();
  row->TimeTick();
  EXPECT_EQ(Requests<ActivityQuestRequest>(RequestId::ActivityQuest).size(), asked + 1);
}

TEST_F(ActivityHubTest, TheQuestRowRunsItsThreeActions) {
  auto quest = Quest(9, 1, 3);
  quest->SetRechargeData(protocol::String("30:1001"));
  quest->SetRequiredTime(protocol::String("2"));
  // Stands in for the payment service: it reports payment as open and records each call, so the
  // parsed arguments can be compared.
  struct Pay : ui::IPayService {
    bool IsOpenPay() override { return true; }
    void Recharge(int32_t amount, int32_t goods, int32_t shop) override {
      calls.push_back({amount, goods, shop});
    }
    std::vector<std::vector<int32_t>> calls;
  };
  auto pay = MakePtr<Pay>();
  // The service registry is shared by the process, hence the reset to null at the end; later tests
  // must not reach this stub.
  core::VTServices::Instance()->Register<ui::IPayService>(pay);
  ui::OperationConcreteActivityItem::RunAction(*quest,
                                               ui::OperationConcreteActivityItem::RechargeKey);
  // Recharge data reads as amount:goods, so "30:1001" becomes Recharge(30, 1001, 0). A text
  // without goods and one whose amount is no number must both be dropped, which leaves the single
  // call from above.
  quest->SetRechargeData(protocol::String("30"));
  ui::OperationConcreteActivityItem::RunAction(*quest,
                                               ui::OperationConcreteActivityItem::RechargeKey);
  quest->SetRechargeData(protocol::String("thirty:1001"));
  ui::OperationConcreteActivityItem::RunAction(*quest,
                                               ui::OperationConcreteActivityItem::RechargeKey);
  EXPECT_EQ(pay->calls, (std::vector<std::vector<int32_t>>{{30, 1001, 0}}));
  core::VTServices::Instance()->Register<ui::IPayService>(nullptr);
}

}  // namespace
}  // namespace vt::activities

namespace vt::activities {
namespace {

TEST_F(ActivityHubTest, TheFortuneGodsCardsTakeOneGuessAndTheFullCounterClaims) {
  // The panel's component has to be described, and its show type mapped, before the row that opens
  // it is pressed.
  DescribeFortunePanel(Scene().Registry());
  SetI32Dict(OperationalActivityView::kPanelDict,
             Map<int32_t, int32_t>{{6, FortuneGodPanel::kComponentId}});
  ASSERT_TRUE(Open());
  std::vector<Ref<OperationalActivityItem>> rows = Rows();
  ASSERT_EQ(rows.size(), 6u);
  rows[4]->OnItemTrigger();
  AnswerSent();
  StepFrames(3);
  Ref<FortuneGodPanel> god = Panel<FortuneGodPanel>();
  ASSERT_TRUE(god);
  ASSERT_EQ(god->clickItems.size(), 2u);
  EXPECT_EQ(god->questId, 3601);
  // Looks the card up anew on each call, by element id, so the checks after the answer do not lean
  // on an older reference.
  auto card = [&](int id) {
    return god->RefData()->GetEngineElement<OperationalActivityGuessItem>(id);
  };
  EXPECT_EQ(card(FortuneGodPanel::SecondCard)->Data.SpeakTxt, "Mine is the louder roar!");
  card(FortuneGodPanel::FirstCard)->OnFunction();
  AnswerSent();
  StepFrames(30);
  // The guess marks the chosen card alone; the other must stay unmarked although the same answer
  // refreshes the panel.
  EXPECT_TRUE(card(FortuneGodPanel::FirstCard)->Data.IsGuess);
  EXPECT_FALSE(card(FortuneGodPanel::SecondCard)->Data.IsGuess);
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*god->RefData(), FortuneGodPanel::CounterLabel),
            "4/5");
}

}  // namespace
}  // namespace vt::activities

namespace vt::activities {
namespace {

using messages::VTQ_ZodiacRequset;
using messages::VTQ_ZodiacResponse;
using messages::ZodiacAwardResponse;
using Five = ZodiacCollectionPanel;

// Width of the progress bar in local units, used to turn a box's position into a share of the bar.
constexpr double kBarWidth = 560;

// The zodiac panel as its hub row opens it, against the hub's scenario.
class ZodiacPanelTest : public ActivityHubTest {
 protected:
  ZodiacPanelTest() {
    DescribeZodiacPanel(Scene().Registry());
    SetI32Dict(OperationalActivityView::kPanelDict, Map<int32_t, int32_t>{{5, Five::kComponentId}});
    SetText(TreasureBoxItem::kThresholdText, "{0}");
    SetText(OperationalActivityCollectItem::kCountText, "{0}/{1}");
  }
  // Presses the sixth row and answers the state request that opening the panel sends. It gives
  // null when the hub or the panel fails to open, so callers assert on the result.
  Ref<Five> OpenZodiac() {
    if (!Open()) return nullptr;
    Rows()[5]->OnItemTrigger();
    AnswerSent();
    StepFrames(4);
    return Panel<Five>();
  }
  float Bar(Five& panel) {
    return panel.RefData()->GetEngineElement<ui::UIProgressBar>(Five::Progress)->value();
  }
  // Where a box sits along the bar, from 0 at its left end to 1 at its right (the box area and
  // the bar share their centre).
  double Along(Five& panel, TreasureBoxItem& box) {
    (void)panel;
    // Local x is measured from the bar's centre: x = -168 gives -0.3 + 0.5 = 0.2, and x = 280, the
    // right end, gives 1.
    return box.GetTransform().LocalPosition().x / kBarWidth + 0.5;
  }
  // Hands the reply straight to the panel, not through the hub. Fields that fill leaves alone stay
  // unset, and the tests rely on the panel telling an unset list from an empty one.
  void Reply(Five& panel, int8_t type, std::function<void(VTQ_ZodiacResponse&)> fill) {
    auto reply = MakePtr<VTQ_ZodiacResponse>();
    reply->SetRespType(type);
    fill(*reply);
    panel.SetVTThriftData(reply);
    StepFrames(2);
  }
  std::vector<Ptr<VTQ_ZodiacRequset>> Sent() {
    return Requests<VTQ_ZodiacRequset>(RequestId::Zodiac);
  }
};

TEST_F(ZodiacPanelTest, BoxesSitAtTheirThresholdsAndOnlyAReadyBoxIsClaimed) {
  Ref<Five> panel = OpenZodiac();
  ASSERT_TRUE(panel);
  EXPECT_EQ(Sent().front()->ReqType(), Five::StateOperation);
  EXPECT_EQ(Sent().front()->QuestID(), 3501);
  // Thresholds 10, 20 and 50 with 25 collected: boxes at a fifth, two fifths and the end.
  ASSERT_EQ(panel->boxItems.size(), 3u);
  // The highest threshold sets the bar's full length, so 25 collected fill 25 / 50 = 0.5 and the
  // box at 10 sits at 0.2.
  EXPECT_EQ(panel->maxPro, 50);
  EXPECT_NEAR(Along(*panel, *panel->boxItems[0]), 0.2, 0.01);
  EXPECT_NEAR(Along(*panel, *panel->boxItems[1]), 0.4, 0.01);
  EXPECT_NEAR(Along(*panel, *panel->boxItems[2]), 1.0, 0.01);
  EXPECT_FLOAT_EQ(Bar(*panel), 0.5f);
  // A box not yet reached only shows what it holds; the ready one asks to open at its threshold.
  const size_t before = Sent().size();
  // Its threshold of 50 lies above the 25 collected, so the press must not reach the server.
  panel->boxItems[2]->OnFunction();
  EXPECT_EQ(Sent().size(), before);
  panel->boxItems[1]->OnFunction();
  AnswerSent();
  StepFrames(2);
  ASSERT_EQ(Sent().size(), before + 1);
  EXPECT_EQ(Sent().back()->ReqType(), Five::BoxOperation);
  // A box is named by its threshold, 20, and not by its place in the row.
  EXPECT_EQ(Sent().back()->Id(), 20);
  EXPECT_EQ(panel->boxItems[1]->Response->State(), TreasureBoxItem::Opened);
}

// The panel counts what the player has collected, in a text of its own: the trials list's "Left
// today" (text 21009, the tries of a challenge) says nothing of the zodiac.
TEST_F(ZodiacPanelTest, TheCountSaysWhatIsCollectedNotTheTrialsTriesLeft) {
  SetText(Five::kCountText, "Collected: {0}");
  constexpr int kTrialsTriesLeftText = 21009;
  // Gives the unrelated text a wording of its own, so a panel that picked it up would show "Left
  // today" and fail the comparison.
  SetText(kTrialsTriesLeftText, "Left today: {0}");
  Ref<Five> panel = OpenZodiac();
  ASSERT_TRUE(panel);
  auto count = [&] {
    return *ui::VTRefDataExtension::GetText(*panel->RefData(), Five::CountLabel);
  };
  EXPECT_EQ(count(), "Collected: 25");
  Reply(*panel, Five::ClaimAnswer, [](VTQ_ZodiacResponse& r) {
    r.SetProgressNum(30);
    r.SetHaveNum(30);
  });
  EXPECT_EQ(count(), "Collected: 30");
}

TEST_F(ZodiacPanelTest, NoBoxesOrAnEmptyLadderNeverDivideAndLeaveTheBar) {
  Ref<Five> panel = OpenZodiac();
  ASSERT_TRUE(panel);
  auto boxArea = [&] {
    return panel->RefData()->GetEngineElementSceneObject(Five::BoxParent)->ActiveSelf();
  };
  ASSERT_TRUE(boxArea());
  // The award list is left unset here: the box area hides, but the three boxes and the bar's 0.5
  // stay, even though the progress moved to 40.
  Reply(*panel, Five::StateAnswer, [](VTQ_ZodiacResponse& r) { r.SetProgressNum(40); });
  EXPECT_FALSE(boxArea());
  EXPECT_FLOAT_EQ(Bar(*panel), 0.5f) << "no box list leaves the bar";
  EXPECT_EQ(panel->boxItems.size(), 3u);
  Reply(*panel, Five::StateAnswer, [](VTQ_ZodiacResponse& r) {
    r.SetProgressNum(40);
    // An empty list, unlike an unset one, clears the boxes. That leaves no highest threshold to
    // divide the 40 by, so the bar must fall to 0.
    r.SetZodiacAwardList(vt::List<Ptr<ZodiacAwardResponse>>::Make());
  });
  EXPECT_TRUE(panel->boxItems.empty());
  EXPECT_FALSE(boxArea());
  EXPECT_FLOAT_EQ(Bar(*panel), 0.0f);
}

TEST_F(ZodiacPanelTest, GoodsCountDownCollectAndOnlyTheirOwnRowChanges) {
  Ref<Five> panel = OpenZodiac();
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->collectItems.size(), 3u);
  SCOPED_TRACE("goods");
  auto visible = [&](int row, int id) {
    return panel->collectItems[row]->RefData()->GetEngineElementSceneObject(id)->ActiveSelf();
  };
  auto text = [&](int row, int id) {
    return *ui::VTRefDataExtension::GetText(*panel->collectItems[row]->RefData(), id);
  };
  using Row = OperationalActivityCollectItem;
  EXPECT_TRUE(visible(0, Row::NoCountdown));
  EXPECT_FALSE(visible(0, Row::CountdownLabel));
  EXPECT_TRUE(visible(2, Row::Expired));
  EXPECT_EQ(text(0, Row::CountLabel), "3/10");
  // A countdown of 3: 3, 2 and 1 on successive seconds, then the server is told.
  auto goods = MakePtr<messages::SpecialGoodsResponse>();
  goods->SetId(2);
  goods->SetCountdown(3);
  // Restarts the second row with goods of its own; their id, 2, is what the expiry request must
  // carry.
  panel->collectItems[1]->Init(goods);
  std::vector<std::string> shown;
  const size_t before = Sent().size();
  // Each pass draws one frame, notes the label and then plays 20 * 0.05 = 1 second. The third pass
  // runs through the last second, so the expiry request is out when the loop ends.
  for (int second = 0; second < 3; ++second) {
    StepFrames(1);
    shown.push_back(text(1, Row::CountdownLabel));
    for (int i = 0; i < 20; ++i) Step(0.05);
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{app::Utils::GetTimeHHMMSS(3), app::Utils::GetTimeHHMMSS(2),
                                      app::Utils::GetTimeHHMMSS(1)}));
  ASSERT_EQ(Sent().size(), before + 1);
  EXPECT_EQ(Sent().back()->ReqType(), Five::ExpiredOperation);
  EXPECT_EQ(Sent().back()->Id(), 2);
  // Collecting: the reply refreshes the collected row, the third card's answer its own card
  // and not the first; a reply naming no row changes none.
  auto state = [&](int row) {
    return panel->collectItems[row]
        ->RefData()
        ->GetEngineElement<ui::VTUIEventTrigger>(Row::CollectButton)
        ->State();
  };
  // Calls the row's action directly; the answer raises its count from 3/10 to 4/10.
  panel->collectItems[0]->_OnFunction(Row::CollectKey);
  AnswerSent();
  StepFrames(2);
  EXPECT_EQ(Sent().back()->ReqType(), Five::CollectOperation);
  EXPECT_EQ(Sent().back()->Id(), 1);
  EXPECT_EQ(text(0, Row::CountLabel), "4/10");
  // The list holds one entry, with id 3. A panel that matched entries by position would write it
  // into the first row, whose 4/10 must stay.
  Reply(*panel, Five::CollectAnswer, [](VTQ_ZodiacResponse& r) {
    auto third = MakePtr<messages::SpecialGoodsResponse>();
    third->SetId(3);
    third->SetCountdown(0);
    r.SetSpecialGoodsList(vt::List<Ptr<messages::SpecialGoodsResponse>>{third});
  });
  EXPECT_EQ(text(0, Row::CountLabel), "4/10");
  Reply(*panel, Five::CollectAnswer, [](VTQ_ZodiacResponse& r) {
    auto other = MakePtr<messages::SpecialGoodsResponse>();
    // No row has id 99, so the reply must be ignored and not land on some default row.
    other->SetId(99);
    r.SetSpecialGoodsList(vt::List<Ptr<messages::SpecialGoodsResponse>>{other});
  });
  EXPECT_EQ(text(0, Row::CountLabel), "4/10");
  // A good gone for today keeps its Collect grey and sends nothing; one in hand stays live.
  EXPECT_EQ(state(2), ui::VTUITriggerState::ShowButDisable);
  EXPECT_EQ(state(0), ui::VTUITriggerState::Normal);
  const size_t beforeGone = Sent().size();
  // Goes round the greyed button on purpose: the action itself has to refuse, not just the tap.
  panel->collectItems[2]->_OnFunction(Row::CollectKey);
  EXPECT_EQ(Sent().size(), beforeGone);
}

}  // namespace
}  // namespace vt::activities

/*
 * Tests of the seven-day target panel, which lists days on the left and the chosen day's targets
 * on the right. The panel is loaded as a component under a bare host screen. A full answer builds
 * both lists, and a changed answer replaces one target and starts its row's collect animation.
 * Frames are stepped where the animation or the scrolling has to run, and the tests without a
 * panel call the sorting and the text reading directly.
 */
#include <gtest/gtest.h>

#include "app/loader/load_under.h"
#include "features/player/targets/seven_day_target_panel.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::player {
namespace {

using messages::RequestId;
using messages::VTQ_SevenTargetRequest;
using messages::VTQ_SevenTargetResponse;
using Panel = SevenDayTargetPanel;

// The day goes in as the group id, by which the panel gathers targets. In these tests state 1 is a
// target ready to claim, which lights the red dot, and state 3 one already claimed.
SevenTarget Target(int32_t quest, int32_t day, int8_t state) {
  auto target = MakePtr<VTQ_SevenTargetMsgResponse>();
  target->SetQuestID(quest);
  target->SetGroup_id(day);
  target->SetQuestName("Day " + std::to_string(day));
  target->SetQuestState(state);
  return target;
}

// Keeps the targets in the order given, so a test can send days and quests unsorted.
Ptr<VTQ_SevenTargetResponse> Full(int32_t today, const std::vector<SevenTarget>& targets) {
  auto answer = MakePtr<VTQ_SevenTargetResponse>();
  answer->SetRespType(Panel::Full);
  answer->SetDay(today);
  auto list = List<SevenTarget>::Make();
  for (const auto& t : targets) list.Add(t);
  answer->SetSevenTargetMsgResponseList(list);
  return answer;
}

class SevenDayTargetPanelTest : public vt::testing::FeatureTest {
 protected:
  SevenDayTargetPanelTest() {
    Panel::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(packed);
  }
  ~SevenDayTargetPanelTest() override { vt::testing::PackedComponents::Uninstall(); }
  // A notify id of -1 means none: ExternalParam is then not called, and a claim is expected to
  // carry -1 as its id.
  Ref<Panel> Open(int notify = -1) {
    OpenScreen<ui::VTSceneViewerNoneResponse>(
        69903, [this](vt::testing::ScreenBuilder& b) { host = b.Node(1); });
    Ref<Panel> made;
    app::LoadUnder<Panel>(Panel::kComponentId, host->GetTransform(),
                          Unbound<void(Ref<Panel>)>([&](Ref<Panel> p) { made = p; }));
    // Given before the frames are stepped, so that the panel's first request already carries the
    // id.
    if (made && notify != -1) made->ExternalParam(notify);
    StepFrames(2);
    return made;
  }
  void Answer(const Ptr<VTQ_SevenTargetResponse>& answer) {
    Push(static_cast<messages::ResponseId>(Panel::kAnswerId), answer);
  }
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<engine::SceneObject> host;
};

TEST(TargetGotoTest, TitleThenAWholeIdThatFits) {
  struct Case {
    const char* msg;
    const char* title;
    std::optional<int32_t> id;
  };
  // No comma gives no id at all, whereas a comma followed by something unreadable gives 0. Text
  // after a second comma is ignored.
  const Case cases[] = {
      {"Seven days,42", "Seven days", 42},
      {"Seven days", "Seven days", std::nullopt},
      {"Seven days,42,later", "Seven days", 42},
      {"Seven days,", "Seven days", 0},
      {"Seven days,x7", "Seven days", 0},
      // Beyond 32 bits is no id: it once wrapped round to the id of another notice (1).
      {"Seven days,4294967297", "Seven days", 0},
  };
  for (const Case& c : cases) {
    const auto [title, id] = ReadTargetGoto(c.msg);
    EXPECT_EQ(title, c.title) << c.msg;
    EXPECT_EQ(id, c.id) << c.msg;
  }
}

TEST_F(SevenDayTargetPanelTest, DaysByFirstTargetTodayChosenLaterDaysLocked) {
  Ref<Panel> panel = Open(12);
  auto asked = Requests<VTQ_SevenTargetRequest>(RequestId::SevenTarget);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->Opration_notify_id(), 12);
  SevenTarget firstOfTwo = Target(5, 2, 2);
  // Day 2 is sent before day 1, yet day 1 must stand first on the left. Four targets on three days
  // make three items, as day 2 has two.
  Answer(Full(2, {firstOfTwo, Target(6, 1, 1), Target(7, 2, 1), Target(8, 3, 1)}));
  ASSERT_EQ(panel->leftItems.size(), 3u);
  EXPECT_EQ(panel->leftItems[0]->Response->Group_id(), 1);
  EXPECT_EQ(panel->leftItems[1]->Response, firstOfTwo) << "a day stands as its first target";
  EXPECT_EQ(panel->current, panel->leftItems[1]) << "today is chosen";
  // Long enough for a scroll to the chosen day to show itself, if one were wrongly started.
  StepFrames(30);
  EXPECT_EQ(panel->RefData()->GetEngineElement<ui::UIPanel>(Panel::DayPanel)->clipOffset(),
            glm::vec2(0))
      << "days that fit stay at the list's top";
  // Its frame shows: over the row's ground, under the row's icon and words.
  SevenDayTargetLeftItem& today = *panel->leftItems[1];
  Ref<ui::UIWidget> frame = panel->RefData()->GetEngineElement<ui::UIWidget>(Panel::SelectionFrame);
  ASSERT_TRUE(frame);
  // There is one frame for the whole list, and it is moved under the row of the chosen day.
  EXPECT_EQ(frame->GetTransform().Parent(), &today.GetTransform());
  const int ground = today.Object().GetComponent<ui::UIWidget>()->depth();
  EXPECT_GT(frame->depth(), ground);
  for (int id : {SevenDayTargetLeftItem::Icon, SevenDayTargetLeftItem::NameLabel}) {
    EXPECT_LT(frame->depth(), today.RefData()->GetEngineElement<ui::UIWidget>(id)->depth()) << id;
  }
  // The day's first target has state 2, and the dot comes from its other one, quest 7 with state
  // 1. So the dot looks beyond the target that stands for the day.
  EXPECT_TRUE(panel->leftItems[1]->RedDotShown());
  EXPECT_FALSE(panel->leftItems[2]->RedDotShown()) << "a locked day shows no red dot";
  // Day 3 is later than today, day 2: the tap must leave the choice as it is and show one hint.
  panel->OnClickLeftItem(panel->leftItems[2]);
  EXPECT_EQ(panel->current, panel->leftItems[1]);
  EXPECT_EQ(hints.size(), 1u);
}

TEST_F(SevenDayTargetPanelTest, TargetsByStateThenQuestAndAClaimReplacesItsTarget) {
  std::vector<std::pair<int8_t, int32_t>> order;
  for (const SevenTarget& t :
       Panel::Ordered({Target(4, 1, 3), Target(9, 1, 1), Target(2, 1, 2), Target(3, 1, 1)}))
    order.emplace_back(t->QuestState(), t->QuestID());
  EXPECT_EQ(order, (std::vector<std::pair<int8_t, int32_t>>{{1, 3}, {1, 9}, {2, 2}, {3, 4}}));

  Ref<Panel> panel = Open();
  Answer(Full(1, {Target(3, 1, 1), Target(4, 1, 3)}));
  ASSERT_EQ(panel->rightItems.size(), 2u);
  // Empties the queue, so that the requests read below come from the claim.
  TakeRequests();
  panel->GetAward(panel->rightItems[0]);
  auto claim = Requests<VTQ_SevenTargetRequest>(RequestId::SevenTarget);
  ASSERT_FALSE(claim.empty());
  EXPECT_EQ(claim.back()->ReqType(), Panel::Claim);
  EXPECT_EQ(claim.back()->QuestID(), 3);
  EXPECT_EQ(claim.back()->Opration_notify_id(), -1);
  auto changed = MakePtr<VTQ_SevenTargetResponse>();
  changed->SetRespType(Panel::Changed);
  changed->SetVTQ_SevenTargetMsgResponse(Target(3, 1, 3));
  Answer(changed);
  // No frame has been stepped since the answer, so the row is still in its old place, while the
  // data in dict is already in the new order.
  EXPECT_EQ(panel->rightItems[0]->Response->QuestState(), 3);
  EXPECT_EQ(panel->dict[1].back()->QuestID(), 3) << "the claimed target goes to the end";
  EXPECT_FALSE(panel->leftItems[0]->RedDotShown()) << "the day's last claimable target went";
}

// Two claims answered at once: each claimed row goes last among its siblings when its own
// animation ends, and the list is laid out again, with the rows moved, only after the second.
TEST_F(SevenDayTargetPanelTest, ClaimedRowsPlayTheirCollectAnimationsAndGoLast) {
  Ref<Panel> panel = Open();
  Answer(Full(1, {Target(3, 1, 1), Target(5, 1, 1), Target(7, 1, 2)}));
  ASSERT_EQ(panel->rightItems.size(), 3u);
  Ref<SevenDayTargetRightItem> first = panel->rightItems[0];
  Ref<SevenDayTargetRightItem> second = panel->rightItems[1];
  // The rows' common parent, reached through one of them, gives their order as siblings.
  engine::Transform& grid = first->Object().GetTransform().Parent()->Object().GetTransform();
  // Noted before the answers are pushed, since these start the animations that move the row.
  const glm::vec3 secondPlace = second->Object().GetTransform().LocalPosition();
  // Both answers arrive without a frame between them, so the two animations overlap and playCount
  // reaches 2.
  for (int32_t quest : {3, 5}) {
    auto changed = MakePtr<VTQ_SevenTargetResponse>();
    changed->SetRespType(Panel::Changed);
    changed->SetVTQ_SevenTargetMsgResponse(Target(quest, 1, 3));
    Answer(changed);
  }
  EXPECT_EQ(panel->playCount, 2);
  StepFrames(3);
  // Each plays from its own row's place, not from the list's top.
  EXPECT_GT(second->Object().GetTransform().LocalPosition().x, secondPlace.x);
  // The row moves sideways along its own line, so its height must stay within half a unit.
  EXPECT_NEAR(second->Object().GetTransform().LocalPosition().y, secondPlace.y, 0.5f);
  StepFrames(40);
  EXPECT_EQ(panel->playCount, 0);
  const int children = grid.ChildCount();
  // The siblings end as third, first, second, in the order in which the animations ended. The
  // vector differs: checked below, it keeps the first row in front and has the second at its end.
  EXPECT_EQ(&grid.GetChild(children - 2), &first->Object().GetTransform());
  EXPECT_EQ(&grid.GetChild(children - 1), &second->Object().GetTransform());
  EXPECT_EQ(panel->rightItems.back(), second) << "the row that ended last moves to the end";
  EXPECT_EQ(panel->rightItems.front(), first);
  EXPECT_NEAR(second->Object().GetTransform().LocalPosition().x, secondPlace.x, 0.5f)
      << "the row came back to its column";
}

// Five days fill the list: today's seventh day, and a later choice of the first, are scrolled
// into view, where they once stayed below or above the list's edge.
TEST_F(SevenDayTargetPanelTest, TheChosenDayIsScrolledIntoView) {
  Ref<Panel> panel = Open();
  std::vector<SevenTarget> targets;
  // State 2 on all seven days, with today the seventh, leaves no day locked, so the first can be
  // chosen later.
  for (int32_t day = 1; day <= 7; ++day) targets.push_back(Target(day, day, 2));
  Answer(Full(7, targets));
  StepFrames(60);
  ASSERT_EQ(panel->leftItems.size(), 7u);
  Ref<ui::UIPanel> list = panel->RefData()->GetEngineElement<ui::UIPanel>(Panel::DayPanel);
  ASSERT_TRUE(list);
  // Counts a row as shown when the whole of it lies inside the panel, and as not shown when it has
  // no widget.
  auto shown = [&](int index) {
    Ref<ui::UIWidget> row = panel->leftItems[index]->Object().GetComponent<ui::UIWidget>();
    return row && list->IsVisibleAll(*row);
  };
  EXPECT_TRUE(shown(6)) << "today, the seventh day";
  // Needed for the last check to mean something: day 1 has to be out of view before it is chosen.
  EXPECT_FALSE(shown(0)) << "the list is longer than it shows";
  panel->OnClickLeftItem(panel->leftItems[0]);
  StepFrames(60);
  EXPECT_TRUE(shown(0));
}

}  // namespace
}  // namespace vt::player

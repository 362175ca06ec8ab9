/*
 * Pushes server replies at the general-task screen and reads back its button, target lines,
 * general icons and the requests it sends. Set builds a reply, Open loads the screen from its
 * packed template, and frames are stepped before lines or icons are counted. The expected strings
 * come from the texts and formats that the fixture's constructor sets by id. Generals come from
 * the GeneralMgr singleton, which the test that needs them fills before opening the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/welfare/daily/general_task_view.h"
#include "features/welfare/welfare_install.h"
#include "protocol/general/general.h"
#include "protocol/general/target.h"
#include "protocol/message_ids.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::welfare {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_GeneralTarget;
using messages::VTQ_GeneralTargetRequest;
using messages::VTQ_GeneralTargetResponse;

// Builds a Fill reply with one target for each state, their quest ids counting up from 1. Set(0,
// {0, 1, 2}) thus gives three targets that differ only in id and state. A test that needs another
// kind of reply changes the response type afterwards.
Ptr<VTQ_GeneralTargetResponse> Set(int32_t awardState, const std::vector<int32_t>& states = {}) {
  auto reply = MakePtr<VTQ_GeneralTargetResponse>();
  reply->SetRespType(GeneralTaskView::Fill);
  reply->SetOpration_notify_id(77);
  reply->SetAward_state(awardState);
  // Only {0} is a placeholder; the other braces belong to the JSON. It occurs twice, so filling in
  // a general's id has to reach both places.
  reply->SetGotoCmd("{\"items\":[{\"sid\":60201,\"extraId\":{0}}],\"again\":{0}}");
  auto list = List<Ptr<VTQ_GeneralTarget>>::Make();
  int32_t id = 0;
  for (int32_t state : states) {
    auto target = MakePtr<VTQ_GeneralTarget>();
    target->SetQuest_id(++id);
    target->SetState(state);
    target->SetQuestDesc("Reach level 30");
    target->SetProgressDesc("12/30");
    list.Add(target);
  }
  reply->SetGeneralTargetList(list);
  return reply;
}

class GeneralTaskViewTest : public vt::testing::FeatureTest {
 protected:
  GeneralTaskViewTest() {
    Install(Scene().Registry());
    SetRow(Row(GeneralTaskView::kSceneId, {ResponseId::GeneralTarget}));
    // The three button texts follow the award state: 6008 plus the state, for states 0 to 2.
    SetText(6008, "Not yet");
    SetText(6009, "Claim");
    SetText(6010, "Claimed");
    // Each format wraps its value differently, so the finished string shows which format a line
    // used.
    SetText(GeneralTaskItem::kPlainFormat, "<{0}>");
    SetText(GeneralTaskItem::kFinishedDescFormat, "done: {0}");
    SetText(GeneralTaskItem::kFinishedProgressFormat, "full: {0}");
    vt::testing::PackedComponents::Install(components);
  }
  // This body runs before the members are destroyed, so the components are uninstalled while the
  // object still exists.
  ~GeneralTaskViewTest() override { vt::testing::PackedComponents::Uninstall(); }
  Ref<GeneralTaskView> Open() {
    return RefCast<GeneralTaskView>(OpenTemplate(
        GeneralTaskView::kSceneId, vt::testing::PackedTemplate(GeneralTaskView::kSceneId)));
  }
  // Reads from the top screen, so it holds only while the task screen is the one on top.
  // ButtonState has the same condition.
  std::string ButtonText() {
    auto button = TopScreen()->RefData()->GetEngineElementSceneObject(GeneralTaskView::ClaimButton);
    return button->GetComponentInChildren<ui::UILabel>()->text();
  }
  ui::VTUITriggerState ButtonState() {
    return TopScreen()
        ->RefData()
        ->GetEngineElement<ui::VTUIEventTrigger>(GeneralTaskView::ClaimButton)
        ->State();
  }
  // Ids 1..count, the fighting capacity growing with the id.
  void Generals(int count) {
    auto list = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
    for (int i = 1; i <= count; ++i) {
      auto general = MakePtr<messages::VTQ_GeneralResponse>();
      general->SetGeneral_id(i);
      general->SetName("General " + std::to_string(i));
      // Widened to 64 bits before multiplying. For a count of 12 the capacities run from 1000 to
      // 12000, which makes ids 8 to 12 the strongest five.
      general->SetGeneral_fighting_capacity_long(int64_t{1000} * i);
      list.Add(general);
    }
    state::GeneralMgr::Instance()->Init(list);
  }
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(GeneralTaskViewTest, TheClaimButtonFollowsTheAwardState) {
  Ref<GeneralTaskView> view = Open();
  struct Case {
    int32_t state;
    const char* text;
    ui::VTUITriggerState button;
  };
  for (Case c : {Case{0, "Not yet", ui::VTUITriggerState::ShowButDisable},
                 Case{1, "Claim", ui::VTUITriggerState::Normal},
                 Case{2, "Claimed", ui::VTUITriggerState::ShowButDisable}}) {
    // All cases go to the same open view, so each reply must also undo the button state of the one
    // before.
    Push(ResponseId::GeneralTarget, Set(c.state));
    EXPECT_EQ(ButtonText(), c.text) << c.state;
    EXPECT_EQ(ButtonState(), c.button) << c.state;
  }
  // A greyed button claims nothing; an open one claims the set shown.
  Tap(GeneralTaskView::ClaimButton);
  // The loop ended on state 2, so this tap met a greyed button.
  EXPECT_TRUE(Requests<VTQ_GeneralTargetRequest>(RequestId::GeneralTarget).empty());
  Push(ResponseId::GeneralTarget, Set(1));
  Tap(GeneralTaskView::ClaimButton);
  auto sent = Requests<VTQ_GeneralTargetRequest>(RequestId::GeneralTarget);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back()->ReqType(), GeneralTaskView::ClaimSet);
  // The 77 comes from the reply, which shows that the claim names the set last received.
  EXPECT_EQ(sent.back()->Opration_notify_id(), 77);
  auto closing = Set(1);
  // The same set with another response type is enough to close the screen; the two frames below
  // let the close take effect.
  closing->SetRespType(GeneralTaskView::Closing);
  Push(ResponseId::GeneralTarget, closing);
  StepFrames(2);
  EXPECT_FALSE(view);
}

TEST_F(GeneralTaskViewTest, TargetLinesTakeTheirFormatsByState) {
  Ref<GeneralTaskView> view = Open();
  view->HandleGotoExtraEvent(31);
  auto asked = Requests<VTQ_GeneralTargetRequest>(RequestId::GeneralTarget);
  // Exactly one request means that opening the screen did not ask by itself; the goto event did,
  // handing on its 31 as the notify id.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), GeneralTaskView::AskSet);
  EXPECT_EQ(asked[0]->Opration_notify_id(), 31);
  Push(ResponseId::GeneralTarget, Set(0, {0, 1, 2}));
  StepFrames(2);
  ASSERT_EQ(view->Lines().size(), 3u);
  // Looks up a label inside the line's own element table, since every line repeats the same ids.
  auto text = [&](int line, int id) {
    return view->Lines()[static_cast<size_t>(line)]
        ->RefData()
        ->GetEngineElement<ui::UILabel>(id)
        ->text();
  };
  EXPECT_EQ(text(0, GeneralTaskItem::DescLabel), "<Reach level 30>");
  EXPECT_EQ(text(1, GeneralTaskItem::DescLabel), "done: Reach level 30");
  EXPECT_EQ(text(1, GeneralTaskItem::ProgressLabel), "full: 12/30");
  // State 1 takes the finished formats, but state 2 goes back to the plain one for its progress
  // and shows the done mark instead.
  EXPECT_EQ(text(2, GeneralTaskItem::ProgressLabel), "<12/30>");
  for (int line = 0; line < 3; ++line) {
    EXPECT_EQ(
        core::VTRefDataBaseExtension::GetVisible(
            *view->Lines()[static_cast<size_t>(line)]->RefData(), GeneralTaskItem::DoneMark, true),
        line == 2);
  }
}

TEST_F(GeneralTaskViewTest, TheStrongestGeneralsUpToTheSlotsAndASecondReplyReplacesThem) {
  Generals(12);
  // Five slots against twelve generals, so the view has to choose and not merely list.
  SetAttribute(messages::PlayerAttribute::max_embattle_count, 5);
  Ref<GeneralTaskView> view = Open();
  Push(ResponseId::GeneralTarget, Set(0));
  StepFrames(2);
  ASSERT_EQ(view->Icons().size(), 5u);
  std::vector<int32_t> ids;
  for (const auto& icon : view->Icons()) ids.push_back(icon->VTThriftData()->General_id());
  // Sorted because the test settles which generals are chosen, not the order in which they stand.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int32_t>{8, 9, 10, 11, 12}));
  Push(ResponseId::GeneralTarget, Set(0));
  StepFrames(2);
  EXPECT_EQ(view->Icons().size(), 5u);
  // Counting the children of the table as well catches icons of the first reply that left the list
  // but stayed in the scene: 10 children instead of 5.
  EXPECT_EQ(view->RefData()->GetEngineElementTransform(GeneralTaskView::GeneralTable)->ChildCount(),
            5);
  EXPECT_EQ(GeneralTaskView::GeneralCommand("a{0}b{0}", 12), "a12b12");
  view->LoadEmptySite(2);
  StepFrames(2);
  // The two empty sites join the five icons in the same table, 5 + 2 = 7, without replacing them.
  EXPECT_EQ(view->RefData()->GetEngineElementTransform(GeneralTaskView::GeneralTable)->ChildCount(),
            7);
}

}  // namespace
}  // namespace vt::welfare

// The children's dispatch from the shipped template: the rows' order, a task's detail, moving
// children between the grid and the slots, the one-key choice and the dispatch.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/family/family_install.h"
#include "features/family/hangup/child_hook_dispatch_view.h"
#include "protocol/family/child_family.h"
#include "protocol/family/children_bandit.h"
#include "protocol/general/general.h"
#include "protocol/item/resource.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::family {
namespace {

using messages::ChildrenTask;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ChildrenBanditRequest;
using messages::VTQ_ChildrenBanditResponse;
using View = ChildHookDispatchView;

// Only the fields the rows are ordered and named by are set. The order test relies on state, trait
// and seconds, the others mainly on the id.
Ptr<ChildrenTask> Task(int32_t id, int8_t state, int32_t trait, int32_t seconds) {
  auto task = MakePtr<ChildrenTask>();
  task->SetTask_id(id);
  task->SetTask_name("Task " + std::to_string(id));
  task->SetState(state);
  task->SetTrait(trait);
  task->SetConsume_sencond(seconds);
  return task;
}

class ChildHookDispatchViewTest : public vt::testing::FeatureTest {
 protected:
  // Registers children 600001 to 600014 with the shared GeneralMgr before a window opens. The ids
  // in a task's answer are looked up among the known children, so an id outside this range, such
  // as 999999, stands for an unknown child.
  ChildHookDispatchViewTest() {
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    for (int32_t id = 1; id <= 14; ++id) {
      auto child = MakePtr<messages::VTQ_GeneralResponse>();
      child->SetGeneral_id(600000 + id);
      child->SetGeneralType(1);
      child->SetName("Child " + std::to_string(id));
      state::GeneralMgr::Instance()->Update(child);
    }
  }
  ~ChildHookDispatchViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  // The row names the ChildrenBandit response so that answers pushed by Detail reach the window.
  // Init gets false here, which keeps finished tasks in the list. The result can be null, so tests
  // assert it before use.
  Ref<View> Open(List<Ptr<ChildrenTask>> tasks) {
    auto view =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                   Row(View::kSceneId, {ResponseId::ChildrenBandit})));
    if (view) view->Init(tasks, false);
    return view;
  }
  // Opens the row of task `id` and answers with its detail.
  void Detail(View& view, int32_t id, int32_t slots, std::vector<int32_t> children,
              std::vector<int32_t> oneKey = {}) {
    // Pressing the row comes first because the answer built below carries no task id: the press is
    // what decides which task the detail belongs to. If no row has the id, nothing is pressed but
    // the answer is still pushed.
    for (const auto& row : view.childHookDispatchItems) {
      if (row && row->Resp && row->Resp->Task_id() == id) row->_OnFunction(100);
    }
    auto detail = MakePtr<VTQ_ChildrenBanditResponse>();
    detail->SetRespType(AskTaskDetail);
    detail->SetAstrict_num(slots);
    detail->SetAstrict_description("Two at most.");
    detail->SetChildrenIdList(List<int32_t>(std::move(children)));
    if (!oneKey.empty()) detail->SetOneKeyChildrenIdList(List<int32_t>(std::move(oneKey)));
    Push(ResponseId::ChildrenBandit, detail);
    StepFrames(4);
  }
  // Gives one number per shown cell: the last two digits of the child's id, so 600002 reads as 2,
  // or 0 for an empty cell. Destroyed and hidden cells are skipped, so positions in the result
  // match the cells' indices only while none is missing before them.
  static std::vector<int32_t> Held(const std::vector<Ref<ChildHookChildItem>>& cells) {
    std::vector<int32_t> ids;
    for (const auto& cell : cells) {
      if (cell && cell->Object().ActiveSelf()) {
        ids.push_back(cell->General() ? cell->General()->General_id() % 100 : 0);
      }
    }
    return ids;
  }
  // Requests of several kinds share one message id, so they are told apart by ReqType. Reading
  // does not use them up: the list holds what was sent since the test began, and a later call
  // counts the earlier requests again.
  std::vector<Ptr<VTQ_ChildrenBanditRequest>> Sent(int8_t kind) {
    std::vector<Ptr<VTQ_ChildrenBanditRequest>> found;
    for (const auto& r : Requests<VTQ_ChildrenBanditRequest>(RequestId::ChildrenBandit)) {
      if (r->ReqType() == kind) found.push_back(r);
    }
    return found;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(ChildHookDispatchViewTest, RowsGoByStateThenTraitThenFewerSeconds) {
  Ref<View> view = Open(List<Ptr<ChildrenTask>>(
      {Task(1, TaskNew, 1, 60), Task(2, TaskRunning, 1, 60), Task(3, TaskDone, 0, 60),
       Task(4, TaskTimeUp, 0, 0), Task(5, TaskNew, 2, 90), Task(6, TaskNew, 2, 30)}));
  ASSERT_TRUE(view);
  std::vector<int32_t> order;
  for (const auto& row : view->childHookDispatchItems) order.push_back(row->Resp->Task_id());
  // Done comes first, then time up, then running, then new. Among the new tasks 5 and 6 have trait
  // 2 and go before task 1 with trait 1; task 6 needs 30 seconds against 90 and so goes before
  // task 5.
  EXPECT_EQ(order, (std::vector<int32_t>{3, 4, 2, 6, 5, 1}));
}

TEST_F(ChildHookDispatchViewTest, AFinishedAnswerDropsTheDoneTasks) {
  auto tasks = List<Ptr<ChildrenTask>>({Task(1, TaskDone, 1, 0), Task(2, TaskRunning, 1, 60)});
  Ref<View> view = Open(tasks);
  ASSERT_TRUE(view);
  std::vector<int32_t> dropped;
  // The callback is bound to this owner and writes to dropped by reference, so both have to live
  // until the second Init has run.
  struct Owner : Trackable {
  } owner;
  view->OnDeleteItem =
      Bind(&owner, [&dropped](Ptr<ChildrenTask> task) { dropped.push_back(task->Task_id()); });
  view->Init(tasks, true);
  EXPECT_EQ(dropped, std::vector<int32_t>{1});
  // The list keeps both row objects after one task is dropped: the remaining task moves up to the
  // first row and the spare row is only hidden. Code that walks the rows must check that they are
  // active.
  ASSERT_EQ(view->childHookDispatchItems.size(), 2u);
  EXPECT_EQ(view->childHookDispatchItems[0]->Resp->Task_id(), 2);
  EXPECT_FALSE(view->childHookDispatchItems[1]->Object().ActiveSelf());
}

// A refresh cost the answer carries shows its cells, even an empty one; only none is free.
TEST_F(ChildHookDispatchViewTest, AnyRefreshCostSentIsShownAndOnlyNoneIsFree) {
  Ref<View> view = Open(List<Ptr<ChildrenTask>>({Task(1, TaskNew, 1, 60)}));
  ASSERT_TRUE(view);
  auto coins = MakePtr<messages::VTQ_ResourceResponse>();
  coins->SetResource_id(2);
  coins->SetNum(20);
  struct Case {
    List<Ptr<messages::VTQ_ResourceResponse>> cost;
    bool shown;
  };
  // An empty list and a null one are different cases here. All three run on the same window in
  // turn, so the last also shows that cells shown earlier are hidden again.
  for (const Case& c : {Case{List<Ptr<messages::VTQ_ResourceResponse>>({coins}), true},
                        Case{List<Ptr<messages::VTQ_ResourceResponse>>(
                                 std::vector<Ptr<messages::VTQ_ResourceResponse>>{}),
                             true},
                        Case{nullptr, false}}) {
    view->SetConsumable(c.cost);
    // The third argument is the opposite of the expected answer, so a call that merely handed it
    // back would fail the check.
    EXPECT_EQ(core::VTRefDataBaseExtension::GetVisible(*view->RefData(), View::RefreshCostMount,
                                                       !c.shown),
              c.shown);
  }
}

TEST_F(ChildHookDispatchViewTest, TheGridHasAtLeastItsTemplatesCellsAndSkipsUnknownChildren) {
  Ref<View> view = Open(List<Ptr<ChildrenTask>>({Task(7, TaskNew, 1, 60)}));
  ASSERT_TRUE(view);
  // Read from the template, so the expectations follow the cell count set there. It must exceed 3
  // for the cells filled below to leave an empty one.
  const int least = view->RefData()->GetElement<int32_t>(View::LeastCells);
  ASSERT_GT(least, 3);
  Detail(*view, 7, 2, {600001, 999999, 600002});
  EXPECT_EQ(Sent(AskTaskDetail).size(), 1u);
  EXPECT_EQ(Held(view->slotChildItems), (std::vector<int32_t>{0, 0}));
  // The unknown child leaves its own cell empty instead of letting the next child move up: the
  // answer's 1, unknown, 2 reads as 1, 0, 2, followed by zeros up to the least count.
  std::vector<int32_t> expected(static_cast<size_t>(least), 0);
  expected[0] = 1;
  expected[2] = 2;
  EXPECT_EQ(Held(view->freeChildItems), expected);
  // More children than the template's cells: one cell each.
  std::vector<int32_t> many;
  for (int32_t id = 1; id <= least + 3; ++id) many.push_back(600000 + id);
  Detail(*view, 7, 2, many);
  EXPECT_EQ(Held(view->freeChildItems).size(), static_cast<size_t>(least + 3));
  // A cell gone from the grid takes its child with it; the others keep their own.
  Scene().Destroy(Ref<engine::SceneObject>(&view->freeChildItems[0]->Object()));
  // Destroy takes effect as the frame runs, so the step is needed before the grid is filled again.
  StepFrames(1);
  Detail(*view, 7, 2, {600001, 600002, 600003});
  const std::vector<int32_t> rest = Held(view->freeChildItems);
  ASSERT_GE(rest.size(), 3u);
  // Child 1 belonged to the destroyed first cell and is not shown. Children 2 and 3 stay in the
  // second and third cells, which Held now reports first, and the next cell is empty.
  EXPECT_EQ(std::vector<int32_t>(rest.begin(), rest.begin() + 3), (std::vector<int32_t>{2, 3, 0}));
}

// The free children's grid shows whole rows of slots: none is cut by the foot of its view.
TEST_F(ChildHookDispatchViewTest, TheFreeGridShowsItsSlotsWholeNotCutAtItsFoot) {
  Ref<View> view = Open(List<Ptr<ChildrenTask>>({Task(7, TaskNew, 1, 60)}));
  ASSERT_TRUE(view);
  Detail(*view, 7, 2, {600001, 600002});
  ASSERT_FALSE(view->freeChildItems.empty());
  // The search starts at the cell's parent, so a panel on the cell itself cannot be taken for the
  // grid's view.
  Ref<ui::UIPanel> panel = view->freeChildItems[0]
                               ->Object()
                               .GetTransform()
                               .Parent()
                               ->Object()
                               .GetComponentInParent<ui::UIPanel>();
  ASSERT_TRUE(panel);
  const std::array<glm::vec3, 4>& corners = panel->worldCorners();
  const float bottom = corners[0].y;
  const float top = corners[1].y;
  // One hundredth of the view's height is allowed for rounding; a view 100 high gives 1.
  const float slack = (top - bottom) * 0.01f;
  int whole = 0;
  for (const auto& cell : view->freeChildItems) {
    if (!cell || !cell->Object().ActiveInHierarchy()) continue;
    const ui::Bounds b = ui::PralMath::CalculateAbsoluteWidgetBounds(&cell->GetTransform());
    // A slot may lie wholly in the view or wholly outside it, since the grid can reach past its
    // view. In a view from 0 to 100, slots from 60 to 100 and from -40 to 0 pass, while one from
    // -20 to 20 is neither and fails.
    const bool inside = b.min().y >= bottom - slack && b.max().y <= top + slack;
    const bool hidden = b.max().y <= bottom + slack || b.min().y >= top - slack;
    EXPECT_TRUE(inside || hidden) << "a slot from " << b.min().y << " to " << b.max().y
                                  << " in a view from " << bottom << " to " << top;
    whole += inside ? 1 : 0;
  }
  // Without this count the test would also pass if every slot lay outside the view.
  EXPECT_GE(whole, 8) << "two rows of four";
}

TEST_F(ChildHookDispatchViewTest, AChildTappedWhileTheSlotsAreFullStaysInTheGrid) {
  Ref<View> view = Open(List<Ptr<ChildrenTask>>({Task(7, TaskNew, 1, 60)}));
  ASSERT_TRUE(view);
  Detail(*view, 7, 2, {600001, 600002, 600003});
  // The first two taps fill both slots; the third finds none free, so child 3 stays in the third
  // grid cell. The frames after each tap let the move finish before the next.
  for (int k = 0; k < 3; ++k) {
    view->freeChildItems[static_cast<size_t>(k)]->OneKeyClick();
    StepFrames(2);
  }
  EXPECT_EQ(Held(view->slotChildItems), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Held(view->freeChildItems)[2], 3);
  // Back from a slot into the grid's first free cell.
  view->slotChildItems[0]->OneKeyClick();
  StepFrames(2);
  // The emptied slot stays in place and the other child does not move up.
  EXPECT_EQ(Held(view->slotChildItems), (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(Held(view->freeChildItems)[0], 1);
}

TEST_F(ChildHookDispatchViewTest, OneKeyChoosesAndADispatchWaitsForItToSettle) {
  Ref<View> view = Open(List<Ptr<ChildrenTask>>({Task(7, TaskNew, 1, 60)}));
  ASSERT_TRUE(view);
  Detail(*view, 7, 2, {600001, 600002, 600003}, {600003, 600001});
  // Puts child 2, who is not in the one-key list, into a slot first, so that the one-key choice
  // has someone to send back.
  view->freeChildItems[1]->OneKeyClick();
  StepFrames(2);
  view->_OnFunction(View::OneKey);
  // Pressed in the same frame as the one-key choice, while the children are still moving. The
  // press is dropped, not kept for later: after the wait, the next press gives exactly one
  // request.
  view->_OnFunction(View::DispatchKey);
  StepFrames(2);
  EXPECT_TRUE(Sent(DispatchChildren).empty());
  Step(0.2);
  StepFrames(2);
  // The child not chosen went back; the chosen ones fill the slots in grid order.
  EXPECT_EQ(Held(view->slotChildItems), (std::vector<int32_t>{1, 3}));
  view->_OnFunction(View::DispatchKey);
  auto sent = Sent(DispatchChildren);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->Id(), 7);
  // The request carries full ids in slot order, 600001 before 600003, although the one-key list
  // named them the other way round.
  EXPECT_EQ(sent[0]->Children_ids().Items(), (std::vector<int32_t>{600001, 600003}));
  EXPECT_FALSE(view->openTask);
  EXPECT_FALSE(view->RefData()->GetEngineElementSceneObject(View::DetailPanel)->ActiveSelf());
  // Without an open task the key sends nothing more.
  view->_OnFunction(View::DispatchKey);
  EXPECT_EQ(Sent(DispatchChildren).size(), 1u);
}

}  // namespace
}  // namespace vt::family

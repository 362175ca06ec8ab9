/*
 * Covers the monthly sign-in screen: it shows the days, counts the collected ones and, after a
 * short delay, collects the first day that is ready without a tap. Month builds both a whole month
 * and an answer that names only changed days. The last test measures the laid-out cells against
 * the frame around them.
 */
#include <gtest/gtest.h>

#include "features/welfare/gifts/micro_terminal_attended_view.h"
#include "features/welfare/welfare_install.h"
#include "protocol/activity/sign_in.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::welfare {
namespace {

using messages::MonthQianDao;
using messages::MonthQianDaoRequest;
using messages::MonthQianDaoResponse;
using messages::ResponseId;
using View = MicroTerminalAttendedView;

// Builds an answer of the given type from pairs of day and state. In these tests state 2 is a
// collected day, 1 a day ready to collect and 0 neither. The reward grows with the day, so day 3
// gives 30.
Ptr<MonthQianDaoResponse> Month(int8_t type, const std::vector<std::pair<int32_t, int8_t>>& days) {
  auto month = MakePtr<MonthQianDaoResponse>();
  month->SetRespType(type);
  auto list = List<Ptr<MonthQianDao>>::Make();
  for (auto [d, state] : days) {
    auto day = MakePtr<MonthQianDao>();
    day->SetDay(d);
    day->SetState(state);
    auto reward = MakePtr<messages::VTQ_ResourceResponse>();
    reward->SetResource("Jade");
    reward->SetNum(10 * d);
    day->SetAwardList(reward);
    list.Add(day);
  }
  month->SetMonthQianDaoList(list);
  return month;
}

class MicroTerminalAttendedViewTest : public vt::testing::FeatureTest {
 protected:
  MicroTerminalAttendedViewTest() {
    Install(Scene().Registry());
    SetRow(Row(View::kSceneId, {ResponseId::MonthQianDao}));
    SetText(View::kCountFormat, "Days collected: {0}");
  }
  Ref<View> Open() {
    return RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
  }
  std::vector<Ptr<MonthQianDaoRequest>> Asked() {
    return Requests<MonthQianDaoRequest>(messages::RequestId::MonthQianDao);
  }
};

TEST_F(MicroTerminalAttendedViewTest, TheFirstCollectableDayIsCollectedAMomentLater) {
  Ref<View> screen = Open();
  // Days 1 and 2 are collected, so the count is 2. Days 3 and 4 are both ready, and only the
  // earlier one is asked for.
  Push(ResponseId::MonthQianDao, Month(View::WholeMonth, {{1, 2}, {2, 2}, {3, 1}, {4, 1}}));
  EXPECT_EQ(TextOf(View::CountLabel), "Days collected: 2");
  // Nothing may be sent in the same step as the push; the request has to appear only after frames
  // have passed.
  EXPECT_TRUE(Asked().empty());
  StepFrames(50);
  ASSERT_EQ(Asked().size(), 1u);
  EXPECT_EQ(Asked()[0]->ReqType(), View::kCollect);
  EXPECT_EQ(Asked()[0]->Day(), 3);
  // The answer names the changed day alone; the count still covers every collected day shown.
  Push(ResponseId::MonthQianDao, Month(View::ChangedDays, {{3, 2}}));
  EXPECT_EQ(TextOf(View::CountLabel), "Days collected: 3");
}

TEST_F(MicroTerminalAttendedViewTest, AMonthWithNothingToCollectAsksNothing) {
  Ref<View> screen = Open();
  // States 2 and 0 leave no day ready. The 60 frames are more than the 50 that were enough for a
  // request in the test before.
  Push(ResponseId::MonthQianDao, Month(View::WholeMonth, {{1, 2}, {2, 0}}));
  StepFrames(60);
  EXPECT_TRUE(Asked().empty());
  EXPECT_EQ(screen->Days().size(), 2u);
}

// A month of 31 days fits the days' area whole: no day's cell stands past its foot or sides.
TEST_F(MicroTerminalAttendedViewTest, AWholeMonthFitsTheDaysArea) {
  Ref<View> screen = Open();
  std::vector<std::pair<int32_t, int8_t>> month;
  // Days 1 to 3 are collected and the rest are in state 0, so no request disturbs the layout while
  // it is measured.
  for (int32_t d = 1; d <= 31; ++d) month.emplace_back(d, d < 4 ? 2 : 0);
  Push(ResponseId::MonthQianDao, Month(View::WholeMonth, month));
  StepFrames(2);
  ASSERT_EQ(screen->Days().size(), 31u);
  const engine::Transform* grid = screen->Days().front()->Object().GetTransform().Parent();
  // The well that frames the days, the ground of the inset above the grid.
  Ref<ui::UIWidget> area;
  // Climbs from the grid's parent and looks through each ancestor's direct children, so the
  // nearest matching frame wins. Both loops stop once `area` is set, and a matching child without
  // a widget leaves it null and the search goes on.
  for (const engine::Transform* t = grid ? grid->Parent() : nullptr; t && !area; t = t->Parent()) {
    for (int i = 0; i < t->ChildCount() && !area; ++i) {
      const engine::SceneObject& child = t->GetChild(i).Object();
      if (child.Name().starts_with("well")) area = child.GetComponent<ui::UIWidget>();
    }
  }
  ASSERT_TRUE(area);
  // Corner 0 is the lower left and corner 2 the upper right, so these two are enough for comparing
  // upright boxes.
  const std::array<glm::vec3, 4> box = area->worldCorners();
  for (const auto& day : screen->Days()) {
    // Each widget inside the cell is measured, because a label or icon can stick out even when the
    // cell's root fits.
    for (const Ref<ui::UIWidget>& part : day->Object().GetComponentsInChildren<ui::UIWidget>()) {
      const std::array<glm::vec3, 4> own = part->worldCorners();
      // The small tolerance absorbs float rounding for cells that lie exactly on the edge.
      ASSERT_GE(own[0].x, box[0].x - 1e-3f) << "day " << day->Resp->Day();
      ASSERT_LE(own[2].x, box[2].x + 1e-3f) << "day " << day->Resp->Day();
      ASSERT_GE(own[0].y, box[0].y - 1e-3f) << "day " << day->Resp->Day();
      ASSERT_LE(own[2].y, box[2].y + 1e-3f) << "day " << day->Resp->Day();
    }
  }
}

}  // namespace
}  // namespace vt::welfare

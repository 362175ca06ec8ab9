/*
 * Checks the exchange of held items for rewards: the recipe rows with their costs, the layout of
 * their cells, the countdown and the goto. Open loads the scenario and the view, asks for the
 * activity's state and runs frames, so it comes first in each test; the rows then hold cost cells
 * and reward cells in two separate lists. Later changes arrive either as the scenario's answer to
 * a tap or as a reply pushed by the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "app/utils/utils.h"
#include "features/activities/games/exchange_view.h"
#include "net/request_factory.h"
#include "protocol/activity/synthesis_peach.h"
#include "protocol/item/resource.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::activities {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::SynthesisInfo;
using messages::VTQ_SynthesisActivityRequest;
using messages::VTQ_SynthesisActivityResponse;

// The exchange as the HUD opens it, against its scenario.
class ExchangeTest : public vt::testing::FeatureTest {
 protected:
  ExchangeTest() {
    ExchangeView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
  }
  ~ExchangeTest() override { vt::testing::PackedComponents::Uninstall(); }

  // The view stands before the state request is sent, so the answer finds it ready to be filled.
  // The request names neither an activity nor a recipe; both ids are zero.
  Ref<ExchangeView> Open() {
    UseScenario("exchange_view.json");
    view = RefCast<ExchangeView>(
        OpenTemplate(ExchangeView::kSceneId, vt::testing::PackedTemplate(ExchangeView::kSceneId),
                     Row(ExchangeView::kSceneId, {ResponseId::SynthesisActivity})));
    net::RequestFactory::SendVTQ_SynthesisActivityRequest(ExchangeView::StateOperation, 0, 0);
    AnswerSent();
    StepFrames(4);
    return view;
  }
  static std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(table, id);
    return text ? *text : std::string();
  }
  // Reads a cost cell, not a reward: costs are in the first of a row's two lists. Both indexes
  // must exist.
  std::string CostText(int row, int cell) {
    return Text(*view->_items[row]->_itemData6s[cell]->RefData(), ui::ItemCellView::CountLabel);
  }
  // Grey means the button is still drawn but disabled, which is a different state from a hidden
  // one.
  bool Grey(int row) {
    auto button = view->_items[row]->RefData()->GetEngineElement<ui::VTUIEventTrigger>(
        ExchangeRecipeItem::ExchangeButton);
    return button->State() == ui::VTUITriggerState::ShowButDisable;
  }
  // Pushes an activity record without any recipes. The times value is the number of seconds left,
  // from which the countdown starts.
  void PushInfo(int32_t times, const std::string& gotoCmd) {
    auto info = MakePtr<messages::ActivityInfo>();
    info->SetActivity_id(7);
    info->SetTimes(times);
    info->SetGotoCmd(gotoCmd);
    auto reply = MakePtr<VTQ_SynthesisActivityResponse>();
    reply->SetRespType(0);
    reply->SetActivityInfo(info);
    Push(ResponseId::SynthesisActivity, reply);
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<ExchangeView> view;
};

TEST_F(ExchangeTest, RecipesShowHeldAgainstNeededAndExchangeRefreshesTheirRow) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(view->_items.size(), 3u);
  EXPECT_EQ(Text(*view->RefData(), ExchangeView::NameLabel), "Lantern Festival Exchange");
  // 172800 seconds are 48 hours, so the time still stands at its full value after the few frames
  // run by Open.
  EXPECT_EQ(Text(*view->RefData(), ExchangeView::TimeLabel), app::Utils::GetTimeHHMMSS(172800));
  // Five held against three needed is enough; five against eight and two against four are not.
  EXPECT_EQ(CostText(0, 0), "[00FF00]5/3[-]");
  // The text is held against needed, green when there is enough and red when not. One red cost
  // greys the row; here both costs fall short.
  EXPECT_EQ(CostText(1, 0), "[FF0000]5/8[-]");
  EXPECT_EQ(CostText(1, 1), "[FF0000]2/4[-]");
  EXPECT_EQ(view->_items[2]->_itemData6s1.size(), 2u);
  EXPECT_FALSE(Grey(0));
  EXPECT_TRUE(Grey(1));
  // The tap goes to the button's object, so it passes through input handling and does not call the
  // view directly.
  TapObject(
      *view->_items[0]->RefData()->GetEngineElementSceneObject(ExchangeRecipeItem::ExchangeButton));
  AnswerSent();
  StepFrames(3);
  auto sent = Requests<VTQ_SynthesisActivityRequest>(RequestId::SynthesisActivity);
  ASSERT_EQ(sent.back()->ReqType(), ExchangeView::ExchangeOperation);
  EXPECT_EQ(sent.back()->Activity_id(), 7);
  EXPECT_EQ(sent.back()->Synthesis_id(), 1);
  // The scenario answers with the recipes changed: two lanterns left, no longer enough, on the
  // seal's row and on the fan's row, which also asks for lanterns.
  EXPECT_EQ(CostText(0, 0), "[FF0000]2/3[-]");
  EXPECT_TRUE(Grey(0));
  EXPECT_EQ(CostText(1, 0), "[FF0000]2/8[-]");
  EXPECT_EQ(CostText(1, 1), "[FF0000]2/4[-]");

  // A recipe no row shows changes nothing.
  auto unknown = MakePtr<SynthesisInfo>();
  // No row has recipe 99, so the reply must be dropped without touching a row or failing. The
  // three checks after it are the states from before: grey, grey, not grey.
  unknown->SetSynthesis_id(99);
  unknown->SetState(1);
  auto reply = MakePtr<VTQ_SynthesisActivityResponse>();
  reply->SetRespType(1);
  reply->SetSynthesisInfo(List<Ptr<SynthesisInfo>>{unknown});
  Push(ResponseId::SynthesisActivity, reply);
  EXPECT_TRUE(Grey(0));
  EXPECT_TRUE(Grey(1));
  EXPECT_FALSE(Grey(2));
}

// Item cells that come from the pool while the rows are still being built draw above their
// row's frame, not under it.
TEST_F(ExchangeTest, RecipeCellsDrawAboveTheirRow) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(view->_items.size(), 3u);
  for (const Ref<ExchangeRecipeItem>& row : view->_items) {
    // Costs and rewards are joined into one list, since both kinds must draw above the frame.
    std::vector<Ref<ui::ItemCellView>> cells = row->_itemData6s;
    cells.insert(cells.end(), row->_itemData6s1.begin(), row->_itemData6s1.end());
    ASSERT_FALSE(cells.empty());
    // Starting at the lowest int lets a negative depth count as the row's highest.
    int rowTop = INT_MIN;
    for (const Ref<ui::UIWidget>& widget : row->Object().GetComponentsInChildren<ui::UIWidget>()) {
      bool inCell = false;
      for (const Ref<ui::ItemCellView>& cell : cells) {
        // Climbs from the widget itself to the root; meeting a cell's transform on the way means
        // the widget belongs to that cell.
        for (engine::Transform* at = &widget->GetTransform(); at != nullptr; at = at->Parent()) {
          if (at == &cell->GetTransform()) inCell = true;
        }
      }
      // Widgets of the cells are left out, or the highest depth would include theirs and no cell
      // could lie strictly above it.
      if (!inCell) rowTop = std::max(rowTop, widget->depth());
    }
    for (const Ref<ui::ItemCellView>& cell : cells) {
      for (const Ref<ui::UIWidget>& widget :
           cell->Object().GetComponentsInChildren<ui::UIWidget>()) {
        // An equal depth fails as well: each part of a cell must be strictly higher than the row's
        // topmost widget.
        EXPECT_GT(widget->depth(), rowTop) << widget->Object().Name();
      }
    }
  }
}

// Every row, the second with its two costs and the third with its two rewards too, keeps its
// cells apart and inside the row.
TEST_F(ExchangeTest, ARowsCellsNeitherTouchNorLeaveTheRow) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(view->_items.size(), 3u);
  using Box = glm::vec4;  // left, bottom, right, top
  auto boxOf = [](ui::UIWidget& widget) {
    // Corners 0 and 2 lie opposite each other, lower left and upper right, so the two give the
    // whole box.
    const std::array<glm::vec3, 4> c = widget.worldCorners();
    return Box(c[0].x, c[0].y, c[2].x, c[2].y);
  };
  for (std::size_t r = 0; r < view->_items.size(); ++r) {
    const Ref<ExchangeRecipeItem>& row = view->_items[r];
    Ref<ui::UIWidget> ground = row->Object().GetComponent<ui::UIWidget>();
    ASSERT_TRUE(ground);
    const Box rowBox = boxOf(*ground);
    std::vector<Box> boxes;
    // Both lists go into one set of boxes, so a cost is also measured against a reward and not
    // only against other costs.
    for (const auto* cells : {&row->_itemData6s, &row->_itemData6s1}) {
      for (const Ref<ui::ItemCellView>& cell : *cells) {
        for (const Ref<ui::UIWidget>& part :
             cell->Object().GetComponentsInChildren<ui::UIWidget>()) {
          // Only the cell's back is measured, so a label or icon reaching past it does not count.
          if (part->Object().Name() == "Back") boxes.push_back(boxOf(*part));
        }
      }
    }
    // With fewer than two boxes there would be no pair to compare and the test would pass on
    // nothing.
    ASSERT_GE(boxes.size(), 2u) << "row " << r;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const Box& a = boxes[i];
      // Sharing an edge with the row is still inside it.
      EXPECT_TRUE(a.x >= rowBox.x && a.z <= rowBox.z && a.y >= rowBox.y && a.w <= rowBox.w)
          << "row " << r << " cell " << i << " leaves its row";
      // Starting after i takes each pair once: three boxes give 0-1, 0-2 and 1-2.
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& b = boxes[j];
        // The comparisons are strict, so two cells that share an edge count as touching: a right
        // edge at 10 and a left edge at 10 are not apart.
        const bool apart = a.z < b.x || b.z < a.x || a.w < b.y || b.w < a.y;
        EXPECT_TRUE(apart) << "row " << r << ": cells " << i << " and " << j << " touch";
      }
    }
  }
}

TEST_F(ExchangeTest, TheCountdownRunsToZeroOnceAndAnEmptyGotoDoesNothing) {
  ASSERT_TRUE(Open());
  PushInfo(2, "");
  std::vector<std::string> shown;
  // The label is read before each second passes, so the samples fall at 0, 1, 2, 3 and 4 seconds.
  // From two seconds they give 2, 1, 0, 0, 0: the time stops at zero and never goes below.
  for (int second = 0; second < 5; ++second) {
    shown.push_back(Text(*view->RefData(), ExchangeView::TimeLabel));
    for (int i = 0; i < 20; ++i) Step(0.05);
  }
  const std::string zero = app::Utils::GetTimeHHMMSS(0);
  EXPECT_EQ(shown, (std::vector<std::string>{app::Utils::GetTimeHHMMSS(2),
                                             app::Utils::GetTimeHHMMSS(1), zero, zero, zero}));
  // Counted before the key is pressed, so an empty command must leave the number of gotos
  // unchanged.
  const size_t gotos = Screens().GotoTexts().size();
  view->_OnFunction(ExchangeView::GotoKey);
  EXPECT_EQ(Screens().GotoTexts().size(), gotos);
  // A newer record restarts the one countdown from its own seconds.
  PushInfo(100, R"({"Items":[{"Sid":69079}]})");
  // The second record replaces the first while its countdown still runs; the time must follow the
  // 50 and not the 100.
  PushInfo(50, R"({"Items":[{"Sid":69079}]})");
  // 22 steps of 0.05 make 1.1 seconds, past the first tick and well before the second, so one
  // countdown shows 49. A second one still running could take off more or show its own time.
  for (int i = 0; i < 22; ++i) Step(0.05);
  EXPECT_EQ(Text(*view->RefData(), ExchangeView::TimeLabel), app::Utils::GetTimeHHMMSS(49));
  view->_OnFunction(ExchangeView::GotoKey);
  EXPECT_EQ(Screens().GotoTexts().back(), R"({"Items":[{"Sid":69079}]})");
}

}  // namespace
}  // namespace vt::activities

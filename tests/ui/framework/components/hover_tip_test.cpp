/*
 * Builds a HoverTipsWidget by hand and checks its layout and its reuse of one item cell. Two
 * reference tables are nested: the widget's holds the frames, anchors and content, and the
 * content's holds the text label and the holder that receives the cell. The fill tests send two
 * tips in a row, once with loads completing as usual and once with the loader holding them back.
 */
#include <gtest/gtest.h>

#include "component_fixture.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/widgets/hover_tips_widget.h"

namespace vt::ui::testing {
namespace {

class HoverTipTest : public ComponentTest {
 protected:
  void SetUp() override {
    OpenScreen<HostView>(kHostScene, [this](vt::testing::ScreenBuilder& b) {
      Ref<engine::SceneObject> widget = b.Node(300);
      widget->AddComponent<VTRefData>();
      vt::testing::ScreenBuilder parts(Scene(), *widget, kUILayer);
      parts.Sprite(HoverTipsWidget::LeftFrame);
      parts.Sprite(HoverTipsWidget::RightFrame);
      parts.Node(HoverTipsWidget::LeftAnchor);
      parts.Node(HoverTipsWidget::RightAnchor);
      content = parts.Node(HoverTipsWidget::Content);
      content->AddComponent<VTRefData>();
      vt::testing::ScreenBuilder inner(Scene(), *content, kUILayer);
      inner.Label(HoverTipsWidget::TextLabel);
      holder = inner.Node(HoverTipsWidget::Holder);
      // The widget is added last, once both tables and their parts exist, so its lookups have
      // something to find.
      tip = widget->AddComponent<HoverTipsWidget>();
    });
  }
  // The item id goes into both the resource and its detail, the description only into the detail.
  // The tests look for the id on the cell and for the description in the text label.
  static Ptr<messages::HoverResource> Hover(int32_t type, int32_t item, const char* description) {
    Ptr<Resource> resource = ItemCost(item, 1, "Blade");
    auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
    detail->SetItemId(item);
    detail->SetDescription(description);
    resource->SetItemDetail(detail);
    auto hover = MakePtr<messages::HoverResource>();
    hover->SetHoverType(type);
    hover->SetResource(resource);
    return hover;
  }
  // Returns null for an empty holder, so callers assert the result before using it. With several
  // children the count check fails, but the first child is still returned.
  Ref<ItemCellView> OnlyCell() {
    EXPECT_EQ(holder->GetTransform().ChildCount(), 1);
    if (holder->GetTransform().ChildCount() == 0) return nullptr;
    return holder->GetTransform().GetChild(0).Object().GetComponent<ItemCellView>();
  }

  Ref<engine::SceneObject> content;
  Ref<engine::SceneObject> holder;
  Ref<HoverTipsWidget> tip;
};

TEST_F(HoverTipTest, TheLayoutShowsOneFrameAndCarriesTheContentToItsSide) {
  tip->SetLayout(HoverDir::Left);
  EXPECT_TRUE(Shown(*tip->RefData(), HoverTipsWidget::LeftFrame));
  EXPECT_FALSE(Shown(*tip->RefData(), HoverTipsWidget::RightFrame));
  EXPECT_EQ(content->GetTransform().Parent(),
            tip->RefData()->GetEngineElementTransform(HoverTipsWidget::LeftAnchor));
  tip->SetLayout(HoverDir::Right);
  EXPECT_FALSE(Shown(*tip->RefData(), HoverTipsWidget::LeftFrame));
  EXPECT_EQ(content->GetTransform().Parent(),
            tip->RefData()->GetEngineElementTransform(HoverTipsWidget::RightAnchor));
}

TEST_F(HoverTipTest, ASecondItemTipReusesTheFirstCell) {
  tip->FillData(Hover(HoverTipsWidget::ItemTip, 1001, "A fine blade."));
  tip->FillData(Hover(HoverTipsWidget::ItemTip, 1003, "A jade ring."));
  Ref<ItemCellView> cell = OnlyCell();
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->GetResponse<Resource>()->Resource_id(), 1003);
  // The text label is registered in the content's own table, so it is looked up there and not
  // through the tip's RefData().
  EXPECT_EQ(LabelText(*content->GetComponent<core::IVTRefData>(), HoverTipsWidget::TextLabel),
            "A jade ring.");
  // Two fills cause one load: the second tip rebinds the existing cell from item 1001 to 1003.
  EXPECT_EQ(loader->loads[HoverTipsWidget::kItemCell], 1);
}

TEST_F(HoverTipTest, ASecondItemTipWhileTheCellIsOnItsWayStillMakesOneCell) {
  // While loads are held, both fills arrive before a cell exists. Adding a cell for each fill
  // would leave two children, and binding the first fill's resource on arrival would show 1001.
  loader->hold = true;
  tip->FillData(Hover(HoverTipsWidget::ItemTip, 1001, "A fine blade."));
  tip->FillData(Hover(HoverTipsWidget::ItemTip, 1003, "A jade ring."));
  loader->Release();
  Step();
  Ref<ItemCellView> cell = OnlyCell();
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->GetResponse<Resource>()->Resource_id(), 1003) << "the latest tip shows";
}

}  // namespace
}  // namespace vt::ui::testing

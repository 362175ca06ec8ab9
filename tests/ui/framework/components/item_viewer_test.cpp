/*
 * Opens the item viewer on a screen built by hand and checks what it shows and permits for a
 * record: the count chooser, the sale value, the two buttons, the level on its cell and the
 * generals that need the item. A record's flags and held count decide whether a count can be
 * chosen, and the sale value and the button handlers work from that count. Tests with rows of
 * generals first register a recipe for the icon card with the loader, because filling a row asks
 * for those cards. The item tip, a separate component, is assembled under the viewer in one test
 * and filled directly.
 */
#include <gtest/gtest.h>

#include "app/utils/utils.h"
#include "component_fixture.h"
#include "protocol/item/equipment.h"
#include "protocol/item/general_shop.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/items/item_description.h"
#include "ui/framework/components/items/item_viewer.h"
#include "ui/toolkit/controls/ui_wrap_content.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::ui::testing {
namespace {

// Builds a stack of one item: nums is how many the bag holds, sell and use are flags of its
// detail, and combine is its synthesis count, 0 for an item that is not combined. No price is set,
// so tests of the sale value add one to the detail before binding.
Ptr<messages::VTQ_BagResponse> BagItem(int32_t nums, bool sell, bool use, int32_t combine) {
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetItemId(1007);
  detail->SetGoodsName("Rice Pouch");
  detail->SetDescription("Feeds a squad for a day.");
  detail->SetIsCanSellNpc(sell);
  detail->SetIsCanUse(use);
  auto item = MakePtr<messages::VTQ_BagResponse>();
  item->SetItemId(1007);
  item->SetNums(nums);
  item->SetSynthesis_num(combine);
  item->SetItemDetail(detail);
  return item;
}

class ItemViewerTest : public ComponentTest {
 protected:
  void SetUp() override {
    viewer = OpenScreen<ItemViewer>(ItemViewer::kSceneId, [this](vt::testing::ScreenBuilder& b) {
      // The cell sits below the viewer's cell element and not on it, which is why the hexagram
      // test searches that element's children for it.
      MakeItemCell(Scene(), &b.Node(ItemViewer::CellElement)->GetTransform());
      b.Label(ItemViewer::DescLabel);
      // The buttons stand 200 apart, on either side of the centre, so that a tap meant for one
      // does not land on the other.
      b.Button(ItemViewer::RightButton, ItemViewer::RightKey, {100, -200});
      b.Button(ItemViewer::LeftButton, ItemViewer::LeftKey, {-100, -200});
      b.Node(ItemViewer::CountInput)->AddComponent<UIInput>();
      b.Node(ItemViewer::CountChooser);
      b.Node(ItemViewer::GeneralList)->AddComponent<UIWrapContent>();
      b.Label(ItemViewer::SaleValueLabel);
    });
  }
  VTUITriggerState State(int id) {
    return viewer->RefData()->GetEngineElement<VTUIEventTrigger>(id)->State();
  }
  // Writes the text into the count field and then calls InputNum, the step that turns the field's
  // text into the chosen count.
  void Type(const std::string& text) {
    VTRefDataExtension::SetInputValue(*viewer->RefData(), ItemViewer::CountInput, text);
    viewer->InputNum();
  }
  Ref<ItemViewer> viewer;
};

TEST_F(ItemViewerTest, TheChooserKeepsTheCountWithinWhatTheBagHolds) {
  // Three pieces are held, so the count runs from 1 to 3 and starts at 1. The synthesis count of
  // 10 does not widen that range.
  viewer->SetResponse(BagItem(3, false, true, 10));
  EXPECT_EQ(viewer->Num(), 1);
  EXPECT_EQ(TextOf(ItemViewer::DescLabel), "Feeds a squad for a day.");
  struct Step {
    int key;
    int count;
  };
  // Each step goes on from the count the one before it left: Max gives 3, plus stays at 3, and
  // minus gives 2, then 1, then stays at 1.
  for (const Step& s :
       {Step{ItemViewer::MaxKey, 3}, Step{ItemViewer::PlusKey, 3}, Step{ItemViewer::MinusKey, 2},
        Step{ItemViewer::MinusKey, 1}, Step{ItemViewer::MinusKey, 1}}) {
    viewer->_OnFunction(s.key);
    EXPECT_EQ(viewer->Num(), s.count) << "after key " << s.key;
  }
  // Typed counts are brought into the same range: 7 comes down to the 3 held, and 0 goes up to 1.
  Type("7");
  EXPECT_EQ(viewer->Num(), 3);
  Type("0");
  EXPECT_EQ(viewer->Num(), 1);
  Type("many");
  EXPECT_EQ(viewer->Num(), 1) << "a text that is no number changes nothing";

  std::vector<int> used;
  viewer->SetRightButton(Unbound<void(int32_t)>([&](int32_t n) { used.push_back(n); }), "Use", 0,
                         VTUITriggerState::Normal);
  // The handler was set while the count was 1. That it is given 3 shows that the count is read at
  // the tap and not when the button was set up.
  viewer->_OnFunction(ItemViewer::MaxKey);
  Tap(ItemViewer::RightButton);
  EXPECT_EQ(used, (std::vector<int>{3}));
}

// What a sale brings follows the count chosen; a piece that does not sell shows no worth.
TEST_F(ItemViewerTest, TheSaleValueFollowsTheChosenCount) {
  auto single = BagItem(1, true, false, 0);
  single->ItemDetail()->SetPrice(40);
  viewer->SetResponse(single);
  auto label = viewer->RefData()->GetEngineElementSceneObject(ItemViewer::SaleValueLabel);
  EXPECT_TRUE(label->ActiveSelf());
  EXPECT_EQ(TextOf(ItemViewer::SaleValueLabel), "Sells for 40 coins") << "one piece, no chooser";

  auto rice = BagItem(3, true, false, 0);
  rice->ItemDetail()->SetPrice(40);
  viewer->SetResponse(rice);
  // A stack starts at a count of 1. Max lifts it to 3, and the label must follow without a new
  // binding: 3 * 40 = 120.
  viewer->_OnFunction(ItemViewer::MaxKey);
  EXPECT_EQ(TextOf(ItemViewer::SaleValueLabel), "Sells for 120 coins");

  auto kept = BagItem(3, false, true, 0);
  // This stack has a price too, so it is the sell flag, and not a missing price, that hides the
  // label.
  kept->ItemDetail()->SetPrice(40);
  viewer->SetResponse(kept);
  EXPECT_FALSE(label->ActiveSelf());
}

TEST_F(ItemViewerTest, AnItemThatCanBeNeitherSoldNorUsedDisablesBothButtons) {
  // Five pieces are held and the count is still 0, as there is neither a sale nor a use to choose
  // a number for.
  viewer->SetResponse(BagItem(5, false, false, 10));
  EXPECT_EQ(viewer->Num(), 0) << "no count chooser";
  EXPECT_FALSE(
      viewer->RefData()->GetEngineElementSceneObject(ItemViewer::CountChooser)->ActiveSelf())
      << "no chooser whose + and Max cannot move";
  // Both buttons stay on the screen and are disabled there, not hidden.
  EXPECT_EQ(State(ItemViewer::LeftButton), VTUITriggerState::ShowButDisable);
  EXPECT_EQ(State(ItemViewer::RightButton), VTUITriggerState::ShowButDisable);
}

// A general's soul: three held, neither sold nor used here and combined by no count. Opened from
// the bag, whose general list comes after the binding, it offers neither a chooser nor a use, as
// a use of the count 0 it held took the whole stack.
TEST_F(ItemViewerTest, ASoulThatCannotBeUsedOffersNoChooserAndNoUse) {
  auto soul = BagItem(3, false, false, 0);
  viewer->SetResponse(soul);
  // The second call must not undo the first: filling the list of generals leaves the chooser
  // hidden and the use disabled, as the binding set them.
  viewer->GeneralEquipMaterial(soul);
  EXPECT_FALSE(
      viewer->RefData()->GetEngineElementSceneObject(ItemViewer::CountChooser)->ActiveSelf());
  EXPECT_EQ(State(ItemViewer::RightButton), VTUITriggerState::ShowButDisable);
  // A usable stack keeps both, counted from 1.
  auto rice = BagItem(3, false, true, 0);
  // The same viewer goes from the soul to a usable stack, so this also shows that the hidden
  // chooser and the disabled button do not carry over to the next record.
  viewer->SetResponse(rice);
  viewer->GeneralEquipMaterial(rice);
  EXPECT_TRUE(
      viewer->RefData()->GetEngineElementSceneObject(ItemViewer::CountChooser)->ActiveSelf());
  EXPECT_EQ(viewer->Num(), 1);
  EXPECT_EQ(State(ItemViewer::RightButton), VTUITriggerState::Normal);
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

TEST_F(ItemViewerTest, TheGeneralTipShowsOneIconPerGeneralAndWhatThePlayerOwns) {
  // Stands in for the packed card whenever the loader is asked for one. It has to be registered
  // before ShowGenerals, and it adds the icon component last, when the name label and the holder
  // are already in place.
  loader->recipes[ItemViewer::kIconCard] = [this](engine::Transform* parent) {
    Ref<engine::SceneObject> icon = Scene().CreateObject("icon", parent);
    vt::testing::ScreenBuilder parts(Scene(), *icon, kUILayer);
    // The name lies in a strip anchored below the card's square, as on the card template.
    Ref<UILabel> name = parts.Label(VTGeneralAbstractItem::NameLabel);
    // The tip copies its count labels from this name, and a copy could bring the anchor along. The
    // check for a vertical anchor at the end of the loop over the labels depends on the name
    // having one here.
    name->SetAnchor(icon, 0, 0, 0, -96);
    // The holder in which the have and need of a card are written.
    parts.Node(12);
    icon->AddComponent<VTGeneralIconItem>();
    return icon;
  };
  Ref<engine::SceneObject> node = Scene().CreateObject("tip", &viewer->Object().GetTransform());
  vt::testing::ScreenBuilder b(Scene(), *node, kUILayer);
  b.Label(ItemDescription::NameLabel);
  b.Node(ItemDescription::CellParent);
  b.Label(ItemDescription::OwnedLabel);
  b.Label(ItemDescription::DescLabel);
  Ref<UIWrapContent> row = b.Node(ItemGeneralDescription::kIconRow)->AddComponent<UIWrapContent>();
  // The component goes on after the elements are built, so that they are there when it looks them
  // up by id.
  Ref<ItemGeneralDescription> tip = node->AddComponent<ItemGeneralDescription>();
  // Two generals, with 1 of 3 and 4 of 3 held. The tip has room for six, so both the filled and
  // the spare icons are put to the test.
  tip->ShowGenerals({{nullptr, 1, 3}, {nullptr, 4, 3}});
  // The row scrolls through the two entries; an index past them binds nothing.
  EXPECT_EQ(row->minIndex, 0);
  // The highest index counts as part of the range, so two entries give 1 and not 2.
  EXPECT_EQ(row->maxIndex, 1);
  ASSERT_TRUE(row->onInitializeItem);
  std::vector<bool> shown;
  shown.reserve(ItemGeneralDescription::kIcons);
  for (int i = 0; i < ItemGeneralDescription::kIcons; ++i) {
    shown.push_back(Shown(*tip->RefData(), ItemGeneralDescription::kFirstIcon + i));
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, false, false}));
  // The row's culling wakes every child it lays out: the four spare icons must not be among them,
  // or they show a blank face and a bare count separator.
  EXPECT_TRUE(row->hideInactive);
  // All six icons have their count label, the four hidden ones included, so the loop below also
  // checks labels that are not on show.
  EXPECT_EQ(tip->Labels().size(), 6u);
  // The counts are copied from the names but do not keep their strip: each has a box of its own
  // at its holder, tall enough to read.
  for (const Ref<UILabel>& count : tip->Labels()) {
    ASSERT_TRUE(count);
    EXPECT_FALSE(count->isAnchoredVertically());
    EXPECT_GE(count->height(), 14);
    EXPECT_GE(count->width(), 40);
  }

  SetText(7050, "Owned: {0}");
  PushBag(1, 1007, 123456);
  // The record counts 1 piece, but the owned line shows the 123456 in the bag, in the short form
  // that GetValString writes.
  tip->Init(ItemCost(1007, 1, "Rice Pouch"));
  EXPECT_EQ(LabelText(*tip->RefData(), ItemDescription::OwnedLabel),
            "Owned: " + app::Utils::GetValString(123456));
  EXPECT_EQ(LabelText(*tip->RefData(), ItemDescription::NameLabel), "Rice Pouch");
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

TEST_F(ItemViewerTest, TheGeneralsThatNeedTheItemScrollThroughSixIcons) {
  // This card's name has no anchor, unlike the one in the tip test, as only the text of the counts
  // is read here.
  loader->recipes[ItemViewer::kIconCard] = [this](engine::Transform* parent) {
    Ref<engine::SceneObject> icon = Scene().CreateObject("icon", parent);
    vt::testing::ScreenBuilder parts(Scene(), *icon, kUILayer);
    parts.Label(VTGeneralAbstractItem::NameLabel);
    parts.Node(12);
    icon->AddComponent<VTGeneralIconItem>();
    return icon;
  };
  Ref<engine::SceneObject> row =
      viewer->RefData()->GetEngineElementSceneObject(ItemViewer::GeneralList);
  // The form of a count on a card: first what is held, then what is needed.
  SetText(1005, "{0}/{1}");
  std::vector<ItemViewer::WeaponCostItem> needs;
  needs.reserve(8);
  // Entry i holds i of the 3 needed, so the text on a card tells which entry it shows: "5/3" can
  // only be entry 5.
  for (int i = 0; i < 8; ++i) needs.push_back({nullptr, i, 3});
  viewer->GeneralEquipMaterial(needs);
  // Eight generals need the item, yet only the pool's cards are loaded; the row reaches the others
  // by binding those cards again.
  EXPECT_EQ(loader->loads[ItemViewer::kIconCard], ItemViewer::kPooledIcons);
  ASSERT_EQ(row->GetTransform().ChildCount(), ItemViewer::kPooledIcons);
  // Reads the text on the card at a place in the row: from the card to its own table, to the
  // holder 12 there, and to the label that is the holder's first child.
  auto countOf = [&](int child) {
    engine::Transform* holder = row->GetTransform()
                                    .GetChild(child)
                                    .Object()
                                    .GetComponent<VTGeneralIconItem>()
                                    ->RefData()
                                    ->GetEngineElementTransform(12);
    return holder->GetChild(0).Object().GetComponent<UILabel>()->text();
  };
  EXPECT_EQ(countOf(0), "0/3");
  EXPECT_EQ(countOf(5), "5/3");
  Ref<UIWrapContent> wrap = row->GetComponent<UIWrapContent>();
  EXPECT_EQ(wrap->maxIndex, 7) << "the row scrolls to the eighth general";
  // Makes by hand the call that scrolling makes, for the first card and entry 7. The card changes
  // from "0/3" to "7/3", so a card that comes round again is bound to its new entry.
  wrap->onInitializeItem(Ref<engine::SceneObject>(&row->GetTransform().GetChild(0).Object()), 0, 7);
  EXPECT_EQ(countOf(0), "7/3");
}

// A hexagram's level reads as its caption and figure joined by a colon, whether it comes as an
// equipment bag entry or as the goods of a shop.
TEST_F(ItemViewerTest, AHexagramsLevelReadsCaptionColonFigure) {
  SetText(6173, "Level");
  // Both records share this one detail, so any difference in the level's text could come only from
  // the way the viewer unpacks each record.
  auto detail = MakePtr<messages::VTQ_WuQiDetailResponse>();
  detail->SetName("Qian");
  detail->SetType(5);
  detail->SetLevel(3);
  auto entry = MakePtr<messages::VTQ_WuQiBagResponse>();
  entry->SetDetail(detail);
  auto resource = MakePtr<messages::VTQ_ResourceResponse>();
  resource->SetResource("Qian");
  resource->SetWuqiDetail(detail);
  auto goods = MakePtr<messages::VTQ_ShopInfoResponse>();
  goods->SetResource(resource);
  // Both are passed as the common base type, so the viewer has to tell a bag entry from shop goods
  // by itself. The goods hold the detail one step deeper, inside their resource.
  for (const Ptr<protocol::TBase>& shown :
       {Ptr<protocol::TBase>(entry), Ptr<protocol::TBase>(goods)}) {
    viewer->SetResponse(shown);
    auto cells = viewer->RefData()
                     ->GetEngineElementTransform(ItemViewer::CellElement)
                     ->Object()
                     .GetComponentsInChildren<ItemCellView>(true);
    // Ends the test if no cell was found, as front() on an empty vector is undefined.
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(*VTRefDataExtension::GetText(*cells.front()->RefData(), ItemCellView::LevelLabel),
              "Level:3");
  }
}

}  // namespace
}  // namespace vt::ui::testing

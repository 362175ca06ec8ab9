/*
 * Builds reward lists through ResourcePrefabControl and single cells through SlotUIItem, then
 * reads the resulting cells back. SetUp opens one host screen with both controls on it, and the
 * tests feed them records made by Rewards or ItemCost. Because the list takes one build per frame,
 * tests that build again call Step in between. The loader of the base fixture can hold cells back
 * and counts loads, which lets the tests check when cells arrive and whether they are reused.
 */
#include <gtest/gtest.h>

#include "component_fixture.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/toolkit/controls/ui_table.h"

namespace vt::ui::testing {
namespace {

class RewardListTest : public ComponentTest {
 protected:
  void SetUp() override {
    // The parts come before their control: the table is in place when ResourcePrefabControl is
    // added, and both slot nodes when SlotUIItem is.
    OpenScreen<HostView>(kHostScene, [this](vt::testing::ScreenBuilder& b) {
      Ref<engine::SceneObject> holder = b.Node(1);
      vt::testing::ScreenBuilder inner(Scene(), *holder, kUILayer);
      inner.Node(ResourcePrefabControl::CellTable)->AddComponent<UITable>();
      list = holder->AddComponent<ResourcePrefabControl>();
      Ref<engine::SceneObject> slotNode = b.Node(2);
      vt::testing::ScreenBuilder slotParts(Scene(), *slotNode, kUILayer);
      slotParts.Node(SlotUIItem::AddMarker);
      slotParts.Node(SlotUIItem::ChangeHolder);
      slot = slotNode->AddComponent<SlotUIItem>();
    });
    // The test of hidden parts relies on this list: a cell built in the Normal mode hides part 16.
    SetI32List(100101, {16});
  }
  // Record i gets id 1001 + i and amount i + 1, so Rewards(2) holds 1001 once and 1002 twice. A
  // count of 0 gives an empty list, which is not the null list that Resources() stands for.
  static Resources Rewards(int count) {
    Resources records = Resources::Make();
    for (int i = 0; i < count; ++i) records.Add(ItemCost(1001 + i, i + 1, "Reward"));
    return records;
  }
  int ShownCells() {
    int shown = 0;
    // The null check comes first, so a cell that has not arrived counts as 0 and is not
    // dereferenced.
    for (const auto& cell : list->Cells()) shown += cell && cell->Object().ActiveSelf();
    return shown;
  }

  Ref<ResourcePrefabControl> list;
  Ref<SlotUIItem> slot;
};

TEST_F(RewardListTest, OnlyTheFirstBuildOfAFrameCountsAndANullListHidesTheCells) {
  list->Build(Rewards(3));
  list->Build(Rewards(5));
  EXPECT_EQ(list->Cells().size(), 3u) << "the second build of the frame is ignored";
  Step();
  list->Build(Resources());
  EXPECT_EQ(ShownCells(), 0);
  EXPECT_EQ(list->Cells().size(), 3u) << "hidden cells are kept for the next build";
  Step();
  list->Build(Ptr<Resource>());  // does nothing and leaves the frame to the next build
  list->Build(Rewards(2));
  EXPECT_EQ(ShownCells(), 2);
  EXPECT_EQ(list->Cells()[1]->ItemNum(), 2);
}

TEST_F(RewardListTest, CellsTakeTheModeOrTheGivenHiddenPartsAndTheirScale) {
  list->StyleItemScale(0.8f);
  const std::vector<int> none;
  list->Build(Rewards(1), &none);
  ASSERT_EQ(list->Cells().size(), 1u);
  EXPECT_FALSE(list->Cells()[0]->IsVisible(16)) << "an empty list is the Normal mode";
  EXPECT_FLOAT_EQ(list->Cells()[0]->Scale(), 0.8f);
  // Without a new frame the next build would be ignored and the cell would keep its old hidden
  // parts.
  Step();
  const std::vector<int> hidden = {6};
  list->Build(Rewards(1), &hidden);
  EXPECT_FALSE(list->Cells()[0]->IsVisible(6));
  // A given list replaces that of the mode and is not added to it, so part 16 shows again.
  EXPECT_TRUE(list->Cells()[0]->IsVisible(16));
}

TEST_F(RewardListTest, TheAttachCallbackRunsOnceEveryCellHasArrived) {
  std::vector<size_t> seen;
  list->AttachCallBack(Unbound<void(const std::vector<Ref<ItemCellView>>&)>(
      [&](const std::vector<Ref<ItemCellView>>& cells) { seen.push_back(cells.size()); }));
  // Holding the loader separates the build from the arrival of its cells. The single entry 4 then
  // proves one call with the full list, not one call per cell.
  loader->hold = true;
  list->Build(Rewards(4));
  EXPECT_TRUE(seen.empty());
  loader->Release();
  EXPECT_EQ(seen, (std::vector<size_t>{4}));
}

TEST_F(RewardListTest, ATappedRewardGoesToTheOwnersCallback) {
  list->Build(Rewards(2));
  std::vector<int> tapped;
  // The callback is set after the build, so it has to reach cells that already exist. Cell 1
  // carries id 1001 + 1 = 1002.
  list->ClickCallBack(Unbound<void(Ref<ItemCellView>)>(
      [&](Ref<ItemCellView> cell) { tapped.push_back(cell->ItemId()); }));
  list->Cells()[1]->OnFunction();
  EXPECT_EQ(tapped, (std::vector<int>{1002}));
}

TEST_F(RewardListTest, StylesReachTheTable) {
  Ref<UITable> table = list->RefData()->GetEngineElement<UITable>(ResourcePrefabControl::CellTable);
  list->StyleColumns(4);
  list->StyleItemPadding({6, 8});
  EXPECT_EQ(table->columns, 4);
  EXPECT_EQ(table->padding, glm::vec2(6, 8));
}

TEST_F(RewardListTest, ASlotKeepsOneCellAndRebindsIt) {
  // 5 is stored as the current state although it matches no known one, and the markers stay as
  // they were.
  slot->SetState(static_cast<SlotUIItem::SolotUIItemState>(5));
  EXPECT_EQ(static_cast<int>(slot->CurrentState()), 5);
  EXPECT_TRUE(Shown(*slot->RefData(), SlotUIItem::AddMarker)) << "an unknown state changes nothing";
  slot->SetState(SlotUIItem::SolotUIItemState::Change);
  EXPECT_FALSE(Shown(*slot->RefData(), SlotUIItem::AddMarker));
  slot->ShowItem(ItemCost(1001, 1, "Jade"));
  Ref<ItemCellView> first = slot->Item();
  ASSERT_TRUE(first);
  slot->ShowItem(ItemCost(1002, 2, "Silk"));
  EXPECT_TRUE(slot->Item() == first);
  EXPECT_EQ(first->ItemId(), 1002);
  // Two ShowItem calls cost one prefab load, which confirms that the second one rebinds the cell.
  EXPECT_EQ(loader->loads[ItemCellView::kCellPrefab], 1);
}

}  // namespace
}  // namespace vt::ui::testing

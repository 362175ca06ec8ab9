/*
 * Checks that a troop and the cells on screen agree on one formation. The troop's slot map is the
 * shared state, and a cell's change reaches it through the callbacks the fixture wires. The first
 * two tests drive the troop directly, once with a slot map and once with a plain list; the last
 * two go through the cells. A general put into a cell needs a step before his icon card can be
 * looked at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/collider.h"
#include "features/army/formation/multi_embattle_item.h"
#include "support/feature_test.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"

namespace vt::army {
namespace {

using Slots = std::vector<std::pair<int32_t, int32_t>>;

// Make gives a real map to fill; a map handle can also be null, which is how a list troop is set
// up further down.
Map<int32_t, int32_t> SlotMap(const Slots& slots) {
  auto map = Map<int32_t, int32_t>::Make();
  for (const auto& [slot, general] : slots) map.Set(slot, general);
  return map;
}

// One troop and one cell for each shown slot, all cells reporting to that same troop.
class MultiEmbattleItemTest : public vt::testing::FeatureTest {
 protected:
  MultiEmbattleItemTest() {
    // Stands in for loading the icon card: the loader calls this with the parent the card belongs
    // under. The name label is needed by the border test, which measures it.
    loader->recipes[MultiEmbattleGeneralItem::kIconCard] = [this](engine::Transform* parent) {
      Ref<engine::SceneObject> card = Scene().CreateObject("card", parent);
      vt::testing::ScreenBuilder parts(Scene(), *card, kUILayer);
      parts.Label(ui::VTGeneralAbstractItem::NameLabel);
      card->AddComponent<ui::VTGeneralIconItem>();
      return card;
    };
    auto zhao = MakePtr<messages::VTQ_GeneralResponse>();
    zhao->SetGeneral_id(kZhaoYun);
    zhao->SetName("Zhao Yun");
    auto guan = MakePtr<messages::VTQ_GeneralResponse>();
    guan->SetGeneral_id(kGuanYu);
    guan->SetName("Guan Yu");
    state::GeneralMgr::Instance()->Init(List<Ptr<messages::VTQ_GeneralResponse>>{zhao, guan});
    troop = Scene().CreateObject("troop", nullptr)->AddComponent<MultiEmbattleItem>();
    // A general id of 0 marks an empty slot. The slot keys have to be present even when nobody
    // stands there, since free slots are looked for among them.
    troop->embattle = SlotMap({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    for (int slot = 0; slot < MultiEmbattleItem::kShownSlots; ++slot) {
      cells.push_back(MakeCell(slot));
    }
  }
  // Builds a cell with two hit boxes, its own for the empty state and the placed general's for the
  // filled one. The cell's component is added last, when its parts and the general's item already
  // stand under it.
  Ref<MultiEmbattleCellItem> MakeCell(int index) {
    Ref<engine::SceneObject> node = Scene().CreateObject("cell", nullptr);
    vt::testing::ScreenBuilder parts(Scene(), *node, kUILayer);
    parts.Button(MultiEmbattleCellItem::HitBox, 0, {0, 0}, {96, 96});
    Ref<engine::SceneObject> placed = parts.Node(MultiEmbattleCellItem::GeneralElement);
    vt::testing::ScreenBuilder placedParts(Scene(), *placed, kUILayer);
    placedParts.Node(MultiEmbattleGeneralItem::IconParent);
    placedParts.Button(MultiEmbattleGeneralItem::HitBox, 1, {0, 0}, {96, 96});
    placed->AddComponent<MultiEmbattleGeneralItem>();
    Ref<MultiEmbattleCellItem> cell = node->AddComponent<MultiEmbattleCellItem>();
    cell->Index = index;
    // As the dialog wires them: a cell's change is the selected troop's slot.
    cell->onSetEmbattle = Unbound<void(int, int)>(
        [this](int slot, int general) { troop->SetEmbattle(slot, general, true); });
    // Records who was sent back, in order, in place of a real pool.
    cell->onRevertToGeneralList =
        Unbound<void(int)>([this](int general) { backToPool.push_back(general); });
    cell->UpdateGeneral(0, false);
    return cell;
  }
  // HitOn and GeneralHitOn are opposites on an unlocked cell, so a touch reaches either the empty
  // cell or the general in it; on a locked cell both are off.
  static bool HitOn(MultiEmbattleCellItem& cell) {
    return cell.RefData()
        ->GetEngineElement<engine::Collider>(MultiEmbattleCellItem::HitBox)
        ->Enabled();
  }
  static bool GeneralHitOn(MultiEmbattleCellItem& cell) {
    return cell.General()
        ->RefData()
        ->GetEngineElement<engine::Collider>(MultiEmbattleGeneralItem::HitBox)
        ->Enabled();
  }

  static constexpr int32_t kZhaoYun = 190001;
  static constexpr int32_t kGuanYu = 190002;
  Ref<MultiEmbattleItem> troop;
  std::vector<Ref<MultiEmbattleCellItem>> cells;
  std::vector<int> backToPool;
};

TEST_F(MultiEmbattleItemTest, ANewGeneralTakesAShownSlotOfHisRowWhileTheTroopHasRoom) {
  // The soldier type picks the preferred row, and maxSum caps the number of generals however many
  // slots are free. A slot of -1 means that no place was found.
  struct Case {
    const char* what;
    Slots slots;
    int maxSum;
    int8_t soldierType;
    int slot;
  };
  // Slots 0 to 2 are the front row and 3 to 5 the back. In the first case two generals stand
  // against a limit of 5 and type 5 wants the back, where 3 and 4 are taken, so 5 is the answer.
  // In the last case six stand against 9 and slot 6 is free, but no cell shows it, hence -1.
  const std::vector<Case> cases = {
      {"back row for type 5", {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 0}}, 5, 5, 5},
      {"back row full: first free front",
       {{0, 0}, {1, 9}, {2, 0}, {3, 1}, {4, 2}, {5, 3}},
       6,
       5,
       0},
      {"type 0 counts as front", {{0, 7}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, 5, 0, 1},
      {"at the limit, even with free slots",
       {{0, 1}, {1, 2}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
       2,
       1,
       -1},
      {"every slot taken", {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}, 9, 1, -1},
      {"a slot no cell shows stays empty",
       {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 0}},
       9,
       1,
       -1},
  };
  for (const Case& c : cases) {
    troop->embattle = SlotMap(c.slots);
    troop->maxSum = c.maxSum;
    EXPECT_EQ(troop->GetEmptyEmbattleIndex(c.soldierType), c.slot) << c.what;
  }
}

TEST_F(MultiEmbattleItemTest, AListTroopRefusesANewGeneralWhenFullButLetsOneGo) {
  // A null slot map makes the troop keep a plain list, in which Set adds a general who is absent
  // and removes one who is present.
  troop->embattle = nullptr;
  troop->maxSum = 2;
  std::vector<int> reports;
  troop->onUpdate = Unbound<void(Ref<MultiEmbattleItem>, List<int32_t>)>(
      [&reports](Ref<MultiEmbattleItem>, List<int32_t> list) { reports.push_back(list.Count()); });
  EXPECT_TRUE(troop->Set(kZhaoYun));
  EXPECT_TRUE(troop->Set(kGuanYu));
  EXPECT_FALSE(troop->Set(190003));
  EXPECT_TRUE(troop->Set(kZhaoYun)) << "removing works when full";
  // The refused third general leaves no report: the counts go 1, 2 for the two added and back to 1
  // for the one removed.
  EXPECT_EQ(reports, (std::vector<int>{1, 2, 1}));
  EXPECT_TRUE(troop->Contains(kGuanYu));
  EXPECT_FALSE(troop->Contains(kZhaoYun));
  EXPECT_EQ(troop->GeneralSum(), 1);
}

TEST_F(MultiEmbattleItemTest, CellsMoveSwapAndSendGeneralsBackAsTheTroopsSlots) {
  cells[0]->UpdateGeneral(kZhaoYun, true);
  cells[1]->UpdateGeneral(kGuanYu, true);
  // The icon cards come through the loader, so the cells get a step before Item is used.
  Step();
  EXPECT_FALSE(HitOn(*cells[0]));
  EXPECT_TRUE(GeneralHitOn(*cells[0]));
  EXPECT_TRUE(HitOn(*cells[2]));
  ASSERT_TRUE(cells[0]->General()->Item());

  cells[0]->General()->Swap(*cells[1]->General());  // a drop on another general
  EXPECT_EQ(troop->embattle.Get(0), kGuanYu);
  EXPECT_EQ(troop->embattle.Get(1), kZhaoYun);
  cells[1]->General()->Swap(*cells[4]);  // a drop on an empty cell
  EXPECT_EQ(troop->embattle.Get(1), 0);
  EXPECT_EQ(troop->embattle.Get(4), kZhaoYun);
  EXPECT_TRUE(HitOn(*cells[1]));
  // The emptied cell keeps its card and switches it off, so Item stays valid here.
  EXPECT_FALSE(cells[1]->General()->Item()->Object().ActiveSelf());

  cells[4]->General()->OnFunction();  // a tap sends him back to the pool
  EXPECT_EQ(backToPool, (std::vector<int>{kZhaoYun}));
  EXPECT_EQ(troop->embattle.Get(4), 0);

  cells[0]->SetLock(true);
  EXPECT_FALSE(HitOn(*cells[0]));
  EXPECT_FALSE(GeneralHitOn(*cells[0]));
  // Unlocking brings back the hit box that fits the content: Guan Yu stands here, so his is on and
  // the cell's own stays off.
  cells[0]->SetLock(false);
  EXPECT_TRUE(GeneralHitOn(*cells[0]));
  EXPECT_FALSE(HitOn(*cells[0]));
}

// A placed general's name keeps inside his cell's dashed border, not over it at the cell's edge.
TEST_F(MultiEmbattleItemTest, APlacedGeneralsNameKeepsInsideTheCellsBorder) {
  cells[0]->UpdateGeneral(kZhaoYun, true);
  Step();
  ASSERT_TRUE(cells[0]->General()->Item());
  Ref<core::IVTRefData> card = cells[0]->General()->Item()->RefData();
  const int cellWidth = ui::VTRefDataExtension::GetWidth(*cells[0]->General()->RefData(),
                                                         MultiEmbattleGeneralItem::HitBox);
  const int nameWidth =
      ui::VTRefDataExtension::GetWidth(*card, ui::VTGeneralAbstractItem::NameLabel);
  ASSERT_GT(cellWidth, 0);
  // A label of width 0 would pass the upper limit without showing anything. That limit is 88 for
  // the 96 wide hit box built in MakeCell.
  EXPECT_GT(nameWidth, 0);
  EXPECT_LE(nameWidth, cellWidth - 8) << "a margin inside the border on each side";
}

}  // namespace
}  // namespace vt::army

/*
 * Checks how IdleAwardView turns a drop list event into monster rows with level text and reward
 * cells. The view is opened without a scenario or awaited responses; its data comes only through
 * GameEventManager. Tests therefore call Open() first, then Raise(), then step frames before
 * reading rows through Bound().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "features/pve/idle/idle_award_view.h"
#include "features/pve/idle/idle_hunting_ctrl.h"
#include "protocol/combat/hunting.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::pve {
namespace {

using messages::HuntingMonster;

// Rewards get amounts of 100, 200 and so on, so 2 gives 100 and 200. With 0 the fight list is
// never set, which tests a monster lacking the list, not one with an empty list.
Ptr<HuntingMonster> Monster(int32_t id, const std::string& name, int32_t level, int rewards) {
  auto monster = MakePtr<HuntingMonster>();
  monster->SetMonster_id(id);
  monster->SetName(name);
  monster->SetLevel(level);
  if (rewards > 0) {
    auto list = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
    for (int i = 0; i < rewards; ++i) {
      auto reward = MakePtr<messages::VTQ_ResourceResponse>();
      reward->SetType(1);
      reward->SetNum(100 * (i + 1));
      list.Add(reward);
    }
    monster->SetFightResourceList(list);
  }
  return monster;
}

class IdleAwardViewTest : public vt::testing::FeatureTest {
 protected:
  IdleAwardViewTest() {
    IdleAwardView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(IdleAwardItem::kLevelText, "Lv.{0}");
  }
  ~IdleAwardViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<IdleAwardView> Open() {
    auto view = RefCast<IdleAwardView>(
        OpenTemplate(IdleAwardView::kSceneId, vt::testing::PackedTemplate(IdleAwardView::kSceneId),
                     Row(IdleAwardView::kSceneId, {})));
    StepFrames(2);
    return view;
  }
  static void Raise(const Ptr<app::InputEventParam>& arg) {
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::Idle_Init_DropAwardList, arg);
  }
  // Keeps only rows that are active and hold data, in the order of the view's items, so empty or
  // hidden entries do not count as monsters.
  static std::vector<Ref<IdleAwardItem>> Bound(const IdleAwardView& view) {
    std::vector<Ref<IdleAwardItem>> bound;
    for (const auto& item : view.items) {
      if (item && item->VTThriftData() && item->Object().ActiveSelf()) bound.push_back(item);
    }
    return bound;
  }
  // A missing or inactive container counts as zero before its children are looked at, so cells
  // left inside a hidden one are ignored.
  static int ShownCells(const IdleAwardItem& item) {
    const Ref<ui::ResourcePrefabControl>& cells = item.RewardCells();
    if (!cells || !cells->Object().ActiveSelf()) return 0;
    return static_cast<int>(cells->Object().GetComponentsInChildren<ui::ItemCellView>().size());
  }

  // Built before the constructor body runs, so it is ready when Install receives it.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// The controller passes the list alone: every monster gets its row with name, level and the
// rewards of a fight, and a monster without fight rewards shows none.
TEST_F(IdleAwardViewTest, FillsOneRowPerMonsterFromTheDropListEvent) {
  Ref<IdleAwardView> view = Open();
  ASSERT_TRUE(view);
  auto monsters = List<Ptr<HuntingMonster>>::Make();
  monsters.Add(Monster(20, "Mountain tiger", 30, 2));
  monsters.Add(Monster(21, "Wolf king", 45, 0));
  Raise(app::MakeInput(monsters));
  StepFrames(6);
  std::vector<Ref<IdleAwardItem>> rows = Bound(*view);
  ASSERT_EQ(rows.size(), 2u);
  std::vector<std::string> names;
  names.reserve(rows.size());
  for (const auto& row : rows) names.push_back(row->VTThriftData()->Name().Str());
  EXPECT_EQ(names, (std::vector<std::string>{"Mountain tiger", "Wolf king"}));
  for (const auto& row : rows) {
    // Tells the rows apart by monster id, so the expected level and cell count do not depend on
    // row order; the names check above covers the order.
    const bool tiger = row->VTThriftData()->Monster_id() == 20;
    auto table = row->RefData();
    EXPECT_EQ(table->GetEngineElement<ui::UILabel>(IdleAwardItem::LevelLabel)->text(),
              tiger ? "Lv.30" : "Lv.45");
    EXPECT_EQ(ShownCells(*row), tiger ? 2 : 0);
  }
}

// Other modes raise the list with an x for the rewards; the controller's list moves nothing.
TEST_F(IdleAwardViewTest, AnOffsetMovesEachRowsRewardsAlongXOnly) {
  Ref<IdleAwardView> view = Open();
  ASSERT_TRUE(view);
  auto monsters = List<Ptr<HuntingMonster>>::Make();
  monsters.Add(Monster(20, "Mountain tiger", 30, 1));
  Raise(app::MakeInput(monsters));
  StepFrames(2);
  // Guards the front() call below, which needs at least one bound row.
  ASSERT_EQ(Bound(*view).size(), 1u);
  // The same pointer is read again after the second event, so this test counts on the row being
  // kept when the same list is raised again.
  engine::Transform* mount =
      Bound(*view).front()->RefData()->GetEngineElementTransform(IdleAwardItem::AwardMount);
  ASSERT_NE(mount, nullptr);
  const glm::dvec3 before = mount->LocalPosition();
  // The expected x is the offset itself, while y is compared with the value read before the event.
  // -120 is exact in both float and double, so the equality check needs no tolerance.
  Raise(app::MakeInput(monsters, -120.0f));
  StepFrames(2);
  EXPECT_EQ(mount->LocalPosition().x, -120.0);
  EXPECT_EQ(mount->LocalPosition().y, before.y);
}

}  // namespace
}  // namespace vt::pve

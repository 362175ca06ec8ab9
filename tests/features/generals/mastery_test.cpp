/*
 * Drives the mastery panel with hand-made server answers and reads back what its page shows. The
 * fixture opens a bare host screen, loads the panel under one of its nodes and gives it a general,
 * so a test starts with a panel that has had no answer. Tests then push a whole list or a change
 * and check group visibility, ability items and measured positions. The layout tests step extra
 * frames before they measure, and they use the packed components for real sizes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/loader/load_under.h"
#include "features/generals/pages/mastery/general_mastery_attribute_panel.h"
#include "features/generals/pages/pages_install.h"
#include "protocol/general/general.h"
#include "protocol/general/growth_line.h"
#include "protocol/general/mastery.h"
#include "protocol/item/resource.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/pral_math.h"

namespace vt::generals {
namespace {

using messages::GeneralMasterySkill;
using messages::VTQ_GeneralMasteryResponse;
using Panel = GeneralMasteryAttributePanel;

constexpr int kHostScene = 160002;
// The side of the cost's place on the page's template.
constexpr float kCostPlaceSize = 80;
// The height of the attribute lines' place under the abilities, and of one line.
constexpr float kAttributePlaceHeight = 120;
constexpr float kAttributeLineHeight = 26;

class HostView : public ui::VTSceneViewerNoneResponse {};

// An empty condition stands for an open ability and a filled one for a locked ability, which is
// how the tests choose whether the item's condition label shows.
Ptr<GeneralMasterySkill> Ability(int32_t id, const char* condition) {
  auto skill = MakePtr<GeneralMasterySkill>(id);
  skill->SetSkill_name("Ability " + std::to_string(id));
  skill->SetUnlockCondition(condition);
  return skill;
}

// SetUp runs in a fixed order: the packed components go in before the panel is loaded, and a step
// lets the load's callback set the panel. If the assertion on it fails, GoogleTest skips the test
// body but still runs TearDown, so the components are uninstalled either way.
class MasteryTest : public vt::testing::FeatureTest {
 protected:
  MasteryTest() { InstallPages(Scene().Registry()); }
  void SetUp() override {
    vt::testing::PackedComponents::Install(packed);
    host = OpenScreen<HostView>(kHostScene, [](vt::testing::ScreenBuilder& b) { b.Node(210); });
    // Node 210 exists because the builder on the line above adds it; both numbers must change
    // together, or there is no place to load the panel under.
    app::LoadUnder<Panel>(Panel::kComponentId, *host->RefData()->GetEngineElementTransform(210),
                          Bind(&*host, [this](Ref<Panel> loaded) { panel = loaded; }));
    Step();
    ASSERT_TRUE(panel);
    auto zhao = MakePtr<messages::VTQ_GeneralResponse>();
    zhao->SetGeneral_id(190001);
    panel->SetGeneral(zhao);
  }
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }
  bool Shown(int id) { return panel->RefData()->GetEngineElementSceneObject(id)->ActiveSelf(); }

  // Member initializers run after the base class is built, so Scene() can already be used here.
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<HostView> host;
  Ref<Panel> panel;
};

TEST_F(MasteryTest, AnswersFillTheAbilitiesAndTheCostAndAChangeTouchesOnlyTheAbilitiesItNames) {
  EXPECT_FALSE(Shown(Panel::RestraintGroup)) << "hidden until an answer brings the icon";
  auto full = MakePtr<VTQ_GeneralMasteryResponse>();
  full->SetReqType(Panel::WholeList);
  full->SetGeneralMasterySkills({Ability(701, ""), Ability(702, "Opens at mastery 3")});
  auto money = MakePtr<messages::VTQ_ResourceResponse>(int8_t{1});
  money->SetNum(25000);
  full->SetUpResource(List<Ptr<messages::VTQ_ResourceResponse>>{money});
  full->SetRestraint_icon(155);
  Push(messages::ResponseId::GeneralMastery, full);
  ASSERT_EQ(panel->Abilities().size(), 2u);
  EXPECT_TRUE(Shown(Panel::CostGroup));
  EXPECT_TRUE(Shown(Panel::RestraintGroup));
  // Kept from before the change is pushed, so the later check on the same reference proves that
  // the existing item was updated, not replaced by a new one.
  Ref<core::IVTRefData> locked = panel->Abilities()[1]->RefData();
  EXPECT_TRUE(
      locked->GetEngineElementSceneObject(GeneralMasteryAttributeAbilityItem::ConditionLabel)
          ->ActiveSelf());

  auto change = MakePtr<VTQ_GeneralMasteryResponse>();
  change->SetReqType(Panel::Changed);
  // Ability 702 is held and loses its condition, while 799 was never in the whole list. The panel
  // must therefore still count two items afterwards, 701 and 702.
  change->SetGeneralMasterySkills({Ability(702, ""), Ability(799, "")});
  change->SetUpResource({});
  Push(messages::ResponseId::GeneralMastery, change);
  EXPECT_FALSE(
      locked->GetEngineElementSceneObject(GeneralMasteryAttributeAbilityItem::ConditionLabel)
          ->ActiveSelf());
  EXPECT_EQ(panel->Abilities().size(), 2u) << "an ability no item holds adds none";
  EXPECT_FALSE(Shown(Panel::CostGroup)) << "an empty cost hides the cost";
}

// The cost list hangs from the top right corner of the cost's place: its cell stands inside the
// place, beside the button, never out at the page's foot.
TEST_F(MasteryTest, TheCostCellStandsInsideItsPlace) {
  auto full = MakePtr<VTQ_GeneralMasteryResponse>();
  full->SetReqType(Panel::WholeList);
  auto money = MakePtr<messages::VTQ_ResourceResponse>(int8_t{1});
  money->SetNum(25000);
  full->SetUpResource(List<Ptr<messages::VTQ_ResourceResponse>>{money});
  Push(messages::ResponseId::GeneralMastery, full);
  // The cost list loads and lays itself out over some frames; measured too early, the list may be
  // absent or not yet in place.
  StepFrames(4);
  engine::Transform* mount = panel->RefData()->GetEngineElementTransform(Panel::CostMount);
  ASSERT_TRUE(mount);
  Ref<ui::ConsumablePrefabControl> list =
      mount->Object().GetComponentInChildren<ui::ConsumablePrefabControl>();
  ASSERT_TRUE(list) << "the cost list did not load";
  Ref<ui::UITable> table =
      list->RefData()->GetEngineElement<ui::UITable>(ui::ConsumablePrefabControl::CellTable);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->pivot, ui::Pivot::TopRight);
  engine::Transform* place = mount->Parent();
  ASSERT_TRUE(place);
  // The bounds are taken relative to the place, so its own origin is zero and the checks below
  // hold wherever the panel stands on the screen.
  const ui::Bounds cells =
      ui::PralMath::CalculateRelativeWidgetBounds(place, &table->GetTransform());
  // Half of 80 plus half a unit for rounding gives 40.5, the farthest the cell's centre or top
  // edge may lie from the place's origin.
  const float half = kCostPlaceSize / 2.0f + 0.5f;
  // A table with no cells would have no width and would pass the position checks below for
  // nothing.
  EXPECT_GT(cells.size().x, 0.0f);
  EXPECT_LE(std::abs(cells.center.x), half) << "the cell stands beside its place";
  EXPECT_LE(std::abs(cells.center.y), half) << "the cell stands above or below its place";
  EXPECT_LE(cells.max().y, half) << "the cell rises over its place";
}

// The abilities' icons stand level whether a cell shows its condition, and the attribute lines
// begin at the top of their place, right under the abilities, not in its middle.
TEST_F(MasteryTest, AbilitiesStandLevelAndTheAttributeLinesFollowThem) {
  using Cell = GeneralMasteryAttributeAbilityItem;
  auto full = MakePtr<VTQ_GeneralMasteryResponse>();
  full->SetReqType(Panel::WholeList);
  full->SetGeneralMasterySkills({Ability(701, ""), Ability(702, "Opens at mastery 3")});
  full->SetAttributes({"Soldiers' attack +12%", "Speed +3"});
  Push(messages::ResponseId::GeneralMastery, full);
  StepFrames(3);
  ASSERT_EQ(panel->Abilities().size(), 2u);
  // Compares world positions, since the two icons have different parents and their local heights
  // could agree while the icons stand apart.
  auto iconY = [](const Ref<Cell>& cell) {
    return cell->RefData()->GetEngineElementTransform(Cell::Icon)->Position().y;
  };
  EXPECT_FLOAT_EQ(iconY(panel->Abilities()[0]), iconY(panel->Abilities()[1]));

  engine::Transform* lines = panel->RefData()->GetEngineElementTransform(Panel::AttributeTable);
  ASSERT_TRUE(lines && lines->Parent());
  const ui::Bounds shown = ui::PralMath::CalculateRelativeWidgetBounds(lines->Parent(), lines);
  EXPECT_GT(shown.size().y, 0.0f);
  // The limit is 120 / 2 - 26 = 34 above the middle. Two lines of 26 centred in the place would
  // reach only 26 and fail, so the check tells top alignment from centring.
  EXPECT_GE(shown.max().y, kAttributePlaceHeight / 2 - kAttributeLineHeight)
      << "the first line stands at the top of its place";
}

}  // namespace
}  // namespace vt::generals

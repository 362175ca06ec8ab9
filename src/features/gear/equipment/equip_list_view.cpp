/*
 * Fills and closes two popups of the equipment feature: a list of bag pieces to put on and a
 * summary of attribute lines. Both start an opening timeline when enabled and close in two steps:
 * Hide starts the closing timeline and Hidden switches the object off afterwards. In the list,
 * Init binds a cell to each bag entry and gives it a callback, so a tap travels from the cell to
 * ItemButtonClick, which sends the put-on request and closes the list. The hiding_ flag, raised by
 * Hide and lowered on the next enable, stops picks in between.
 */
#include "features/gear/equipment/equip_list_view.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"

namespace vt::gear::equipment {
namespace {

using ui::VTRefDataExtension;

// Plays a panel's close timeline, then hides it; at once without one.
void CloseWith(ui::VTRefComponentView& panel, int animation, vt::Callback<void()> hidden) {
  Ref<core::IVTRefData> table = panel.RefData();
  if (table && table->Exist(animation)) {
    VTRefDataExtension::StartAnimation(*table, animation, false, false, std::move(hidden));
    return;
  }
  if (hidden) hidden();
}

void OpenWith(ui::VTRefComponentView& panel, int animation) {
  Ref<core::IVTRefData> table = panel.RefData();
  if (table && table->Exist(animation)) VTRefDataExtension::StartAnimation(*table, animation);
}

}  // namespace

// A piece. -------------------------------------------------------------------------------------

void EquipSelectItem::Init(const BagEntry& entry) {
  // The entry is stored before the check, so a tap on a cell without a detail reports the entry it
  // was given last and not one from an earlier binding.
  entry_ = entry;
  if (!entry_ || !entry_->Detail()) return;
  const auto& detail = *entry_->Detail();
  ShowName(NameLabel, detail.Trait(), detail.Name().Str());
  ShowGradeLine(GradeLabel, detail.Trait(), kGradeText, detail.Trait());
  ShowIcon(IconSprite, detail.IconID());
  ShowFrame(QualityFrame, detail.Trait());
  if (detail.__isset.attributeMap1) {
    // A cell can be bound again to another piece, so both attribute texts are emptied first; a
    // piece with one line would otherwise keep the second line of the piece before it.
    ClearTexts(FirstLine, kClearedLines);
    ShowLines(FirstLine, AttributeLines(detail.AttributeMap1()));
  }
}

void EquipSelectItem::OnFunction() {
  if (CallBack) CallBack(Ref<EquipSelectItem>(this));
}

void EquipSelectItem::_OnFunction(int keyEvent) {
  if (keyEvent == TapKey) OnFunction();
}

void EquipSelectItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipSelectItem>([](engine::ComponentDescriber<EquipSelectItem>& d) {
    d.Method("OnFunction", &EquipSelectItem::OnFunction);
  });
}

// The choice list. -----------------------------------------------------------------------------

void EquipListView::_OnEable() {
  ui::VTRefComponentView::_OnEable();
  // Hide only deactivates the object, so the flag outlives the closing; left raised, it would make
  // ItemButtonClick drop the picks of the next opening.
  hiding_ = false;
  OpenWith(*this, OpenAnimation);
}

void EquipListView::Init(const List<BagEntry>& bagList, int32_t recommendCount) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Cells) || !table->Exist(CellTemplate)) return;
  // Counts the cells as they are bound, so the mark depends on position alone: with a
  // recommendCount of 2, cells 0 and 1 are marked and cell 2 is not. The list must therefore
  // arrive with the better pieces first. The lambda holds this local by reference and so must run
  // before Init returns.
  int bound = 0;
  VTRefDataExtension::UpdateListRef<EquipSelectItem, BagEntry>(
      *table, Cells, CellTemplate, selectItems, bagList ? bagList : List<BagEntry>::Make(),
      [this, &bound, recommendCount](EquipSelectItem& cell, const BagEntry& entry) {
        cell.CallBack = vt::Bind(this, &EquipListView::ItemButtonClick);
        cell.Init(entry);
        cell.ShowRecommend(bound++ < recommendCount);
      });
  VTRefDataExtension::Reposition(*table, Cells, false, true);
  if (table->Exist(ScrollPanel)) VTRefDataExtension::RepositionUIPanel(*table, ScrollPanel, false);
}

void EquipListView::ItemButtonClick(Ref<EquipSelectItem> cell) {
  // The list stays on screen while its closing timeline plays; the flag keeps a second tap in that
  // time from sending another put-on request.
  if (hiding_ || !cell || !cell->wuQiBagResponse()) return;
  const BagEntry& entry = cell->wuQiBagResponse();
  EquipmentRules::Send(kPutOnOperation, entry->Instance_id(), entry->Wuqi_id());
  Hide();
}

void EquipListView::Hide() {
  hiding_ = true;
  CloseWith(*this, CloseAnimation, vt::Bind(this, &EquipListView::Hidden));
}

void EquipListView::Hidden() {
  core::SceneObjectExtension::SetActiveSafe(Object(), false);
}

void EquipListView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) Hide();
}

void EquipListView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipListView>(
      [](engine::ComponentDescriber<EquipListView>& d) { d.Method("Hide", &EquipListView::Hide); });
  EquipSelectItem::Describe(registry);
}

// The attribute summary. -----------------------------------------------------------------------

void EquipAttributeInfoView::_OnEable() {
  ui::VTRefComponentView::_OnEable();
  OpenWith(*this, OpenAnimation);
}

void EquipAttributeInfoView::Bind(int grid, std::vector<Ref<ui::AttributeLabelItem>>& cache,
                                  const Map<int8_t, int32_t>& attributes) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(grid) || !table->Exist(LabelTemplate)) return;
  // Each grid passes its own cache, since the labels kept there belong to that grid; only
  // LabelTemplate is shared.
  VTRefDataExtension::UpdateListRef<ui::AttributeLabelItem, std::string>(
      *table, grid, LabelTemplate, cache, GearQualityCell::AttributeLines(attributes),
      [](ui::AttributeLabelItem& label, const std::string& line) { label.Init(line); });
  VTRefDataExtension::Reposition(*table, grid, true, true);
}

void EquipAttributeInfoView::InitNomalAttribute(const Map<int8_t, int32_t>& attributes) {
  Bind(TotalGrid, totalAttributeItems, attributes);
}

void EquipAttributeInfoView::InitSpecialAttribute(const Map<int8_t, int32_t>& attributes) {
  Bind(SpecialGrid, specialAttributeItems, attributes);
}

void EquipAttributeInfoView::Hide() {
  CloseWith(*this, CloseAnimation, vt::Bind(this, &EquipAttributeInfoView::Hidden));
}

void EquipAttributeInfoView::Hidden() {
  core::SceneObjectExtension::SetActiveSafe(Object(), false);
}

void EquipAttributeInfoView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) Hide();
}

void EquipAttributeInfoView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EquipAttributeInfoView>(
      [](engine::ComponentDescriber<EquipAttributeInfoView>& d) {
        d.Method("Hide", &EquipAttributeInfoView::Hide);
      });
}

}  // namespace vt::gear::equipment

/*
 * Draws one garrison seat, either a portrait or the empty mark, and passes its add key on. Show
 * stores the general first and then draws through _OnInit, which reads the stored record back.
 */
#include "features/world_map/satrap/defend_troops_item.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::world_map {

void DefendTroopsItem::Show(const Ptr<messages::VTQ_GeneralResponse>& general) {
  SetVTThriftData(general);
  // Drawn here too: an empty seat shows its mark, where a tap garrisons the city.
  _OnInit();
}

void DefendTroopsItem::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const Ptr<messages::VTQ_GeneralResponse>& general = VTThriftData();
  // A record with icon 0 counts as an empty seat too, so exactly one of portrait and mark is
  // shown.
  const bool filled = general && general->Icon() != 0;
  core::VTRefDataBaseExtension::SetVisible(*table, Filled, true);
  core::VTRefDataBaseExtension::SetVisible(*table, Portrait, filled);
  core::VTRefDataBaseExtension::SetVisible(*table, EmptyMark, !filled);
  if (filled) ui::VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, general->Icon());
}

void DefendTroopsItem::_OnFunction(int keyEvent) {
  // The seat is not looked at here: a filled one hands on the key as well.
  if (keyEvent == AddKey && onAdd) onAdd(Ref<DefendTroopsItem>(this));
}

void DefendTroopsItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DefendTroopsItem>();
}

}  // namespace vt::world_map

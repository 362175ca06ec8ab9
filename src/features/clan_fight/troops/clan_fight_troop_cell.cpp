/*
 * Sets the mark's visibility before anything else and looks up a sprite only for a troop with a
 * category, so a hidden mark keeps its earlier sprite.
 */
#include "features/clan_fight/troops/clan_fight_troop_cell.h"

#include "app/config/const_dict.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::clan_fight {

void ShowTroopCategory(core::IVTRefData& table, int element, bool hasCategory, int32_t category) {
  core::VTRefDataBaseExtension::SetVisible(table, element, hasCategory);
  if (!hasCategory) return;
  ui::VTRefDataExtension::SetSpriteName(
      table, element,
      app::ConstDict::Instance()->GetI32DictValue(kTroopCategorySprites, category, 0));
}

}  // namespace vt::clan_fight

/*
 * Picks one of two portrait frames by comparing the portrait's number with a constant. Both frames
 * get their visibility on each call, so a reused table does not keep the frame of its previous
 * portrait.
 */
#include "ui/framework/components/generals/half_portrait.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"

namespace vt::ui::components {

int ShowHalfPortrait(core::IVTRefData& table, int smallFrame, int largeFrame, int32_t iconId) {
  const bool large = iconId >= Consts().GetI32(kLargeHalfPortraitFrom, 0);
  const int shown = large ? largeFrame : smallFrame;
  core::VTRefDataBaseExtension::SetVisible(table, smallFrame, !large);
  core::VTRefDataBaseExtension::SetVisible(table, largeFrame, large);
  // A missing frame gets no texture, but its element is still returned.
  if (table.Exist(shown)) {
    VTRefDataExtension::SetTexture(table, shown, iconId,
                                   VTGeneralHalfImageItem::kTextureRoleHalfImage);
  }
  return shown;
}

}  // namespace vt::ui::components

/*
 * Keeps a buff's icon id and text, so that a tap can open the shared description dialog with them.
 */
#include "features/campaign/board/board_buff_item.h"

#include <any>

#include "engine/scene/scene_object.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::campaign::board {

void BoardBuffItem::Init(int32_t iconId, const std::string& desc) {
  IconId = iconId;
  _desc = desc;
  // Both fields are set before the table is looked up, so a removal by IconId finds the item even
  // when no icon could be drawn.
  if (Ref<core::IVTRefData> table = RefData()) {
    ui::VTRefDataExtension::SetTexture(*table, IconTexture, iconId);
  }
}

void BoardBuffItem::Show() {
  Object().SetActive(true);
}

void BoardBuffItem::Hide() {
  Object().SetActive(false);
}

void BoardBuffItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  resources::DialogMgr::Instance()->OpenSubView(
      {std::any(kDescriptionDialog), std::any(std::string()), std::any(_desc), std::any(IconId)});
}

}  // namespace vt::campaign::board

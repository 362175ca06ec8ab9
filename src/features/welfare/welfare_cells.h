#pragma once

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/components/items/item_data6.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::welfare {

// A reward cell in the shared cell's simple look shows its picture and count alone: its name and
// description would spill over its neighbours; its tip tells them.
inline void ShowCountOnly(ui::ItemData6& cell) {
  Ref<core::IVTRefData> parts = cell.RefData();
  if (!parts) return;
  for (int id : parts->Ids()) {
    if (id != ui::ItemData6::CountLabel && parts->GetEngineElement<ui::UILabel>(id)) {
      core::VTRefDataBaseExtension::SetVisiable(*parts, id, false);
    }
  }
}

}  // namespace vt::welfare

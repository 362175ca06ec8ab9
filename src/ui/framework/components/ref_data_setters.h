#pragma once

#include <cstdint>
#include <string>

#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"

// Setters for a screen's elements that skip an element its template leaves out, so that one
// screen's code serves every template that shows it.
namespace vt::ui::components {

inline void Visible(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) core::VTRefDataBaseExtension::SetVisible(table, id, visible);
}

inline void Text(core::IVTRefData& table, int id, const std::string& text) {
  if (table.Exist(id)) VTRefDataExtension::SetText(table, id, text);
}

inline void Button(core::IVTRefData& table, int id, VTUITriggerState state) {
  if (table.Exist(id)) VTRefDataExtension::SetButtonState(table, id, state);
}

inline void Sprite(core::IVTRefData& table, int id, int32_t icon) {
  if (table.Exist(id)) VTRefDataExtension::SetSpriteName(table, id, icon);
}

}  // namespace vt::ui::components

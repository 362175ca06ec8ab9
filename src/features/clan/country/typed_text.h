#pragma once

#include <string>

#include "core/components/i_vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::clan {

// Writes a text that a player typed (a name, a notice, a reign title, a manifesto) into label
// `id` as it stands: the label reads no colour or link markup in it.
inline void SetTypedText(core::IVTRefData& table, int id, const std::string& text) {
  if (!table.Exist(id)) return;
  if (Ref<ui::UILabel> label = table.GetEngineElement<ui::UILabel>(id)) {
    label->SetSupportEncoding(false);
  }
  ui::VTRefDataExtension::SetText(table, id, text);
}

}  // namespace vt::clan

/*
 * Turns markup off on the label before setting the text, so typed markup is not read; without a
 * UILabel, only SetText runs.
 */
#include "features/player/player_texts.h"

#include "core/components/i_vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::player {

void SetTypedText(core::IVTRefData& table, int id, const std::string& text) {
  if (Ref<ui::UILabel> label = table.GetEngineElement<ui::UILabel>(id)) {
    label->SetSupportEncoding(false);
  }
  ui::VTRefDataExtension::SetText(table, id, text);
}

}  // namespace vt::player

/*
 * Registers a bound widget with the localization manager, which calls back through
 * `SetLocalization` on registration and on a language switch. The text then goes to the widget
 * through the shared static setter.
 */
#include "app/localization/vt_bind_localization.h"

#include "app/localization/vt_localization_mgr.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::app {

void VTBindLocalization::Awake() {
  // `id` and `bindComp` must be set before this runs, or the component is never registered here.
  if (id != 0 && bindComp) VTLocalizationMgr::Instance()->Register(this, true);
}

void VTBindLocalization::OnDestroy() {
  if (VTLocalizationMgr::HasInstance()) VTLocalizationMgr::Instance()->Unregister(this);
}

void VTBindLocalization::SetLocalization(const std::string& key) {
  // The key is only recorded: `UpdateText` gets its text by the manager's current language.
  localization = key;
  UpdateText();
}

int VTBindLocalization::cacheInstanceId() {
  // -1 marks an id not read yet.
  if (mInstancxeId == -1) mInstancxeId = Id();
  return mInstancxeId;
}

void VTBindLocalization::UpdateText() {
  std::string text;
  // When no text is found the widget keeps what it shows.
  if (!VTLocalizationMgr::Instance()->TryGetText(id, text)) return;
  if (bindComp && textSetter_) textSetter_(*bindComp, text);
}

void VTBindLocalization::InstallKitTextSetter() {
  SetTextSetter([](engine::Component& target, const std::string& text) {
    if (auto* label = dynamic_cast<ui::UILabel*>(&target)) {
      label->SetTextProperty(text);
      return true;
    }
    if (auto* input = dynamic_cast<ui::UIInput*>(&target)) {
      input->SetValue(text);
      return true;
    }
    return false;
  });
}

bool VTBindLocalization::CompareBindLocalization(const VTBindLocalization* lhs,
                                                 const VTBindLocalization* rhs) {
  if (lhs == nullptr && rhs == nullptr) return true;
  if (lhs == nullptr) return rhs->Id() == 0;
  if (rhs == nullptr) return lhs->Id() == 0;
  return lhs->Id() == rhs->Id();
}

}  // namespace vt::app

#include "ui/toolkit/controls/ui_empty_state.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::ui {

bool UIEmptyState::IsEmpty() const {
  if (!rows) return false;
  engine::Transform& holder = rows->GetTransform();
  for (int i = 0; i < holder.ChildCount(); ++i) {
    if (holder.GetChild(i).Object().ActiveSelf()) return false;
  }
  return true;
}

void UIEmptyState::Start() {
  Apply();
}

void UIEmptyState::LateUpdate() {
  Apply();
}

void UIEmptyState::Apply() {
  if (!label || !rows) return;
  bool empty = IsEmpty();
  if (label->ActiveSelf() != empty) label->SetActive(empty);
}

}  // namespace vt::ui

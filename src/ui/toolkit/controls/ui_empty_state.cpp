#include "ui/toolkit/controls/ui_empty_state.h"

#include "core/services/awaited_answers.h"
#include "core/services/vt_services.h"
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

bool UIEmptyState::AnswerAwaited() {
  Ptr<core::IAwaitedAnswers> answers = core::VTServices::Find<core::IAwaitedAnswers>();
  return answers && answers->Awaiting();
}

void UIEmptyState::Start() {
  Apply();
}

void UIEmptyState::LateUpdate() {
  Apply();
}

void UIEmptyState::Apply() {
  if (!label || !rows) return;
  // Before the answer that brings the rows, "nothing here" would be a guess; the connection's
  // waiting sign speaks meanwhile.
  bool empty = IsEmpty() && !AnswerAwaited();
  if (label->ActiveSelf() != empty) label->SetActive(empty);
}

}  // namespace vt::ui

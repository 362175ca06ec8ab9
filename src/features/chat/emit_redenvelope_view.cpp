/*
 * Runs the form for sending a red envelope. Init takes the bounds, the starting number and the
 * labels from the chosen kind. After that, typing and stepping both go through the same clamped
 * number, and the message is never left empty while the template has words for it. The send key
 * hands id, number and message to OnEmit, then closes the screen.
 */
#include "features/chat/emit_redenvelope_view.h"

#include <algorithm>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/chat/chat_files.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::chat {

using ui::VTRefDataExtension;

void EmitRedenvelopeView::Init(const Ptr<messages::RedPacketsInfo>& kind) {
  Ref<core::IVTRefData> table = RefData();
  if (!kind || !table) return;
  id = kind->Id();
  // The two bounds are sorted first, because std::clamp is undefined when the low one exceeds the
  // high one. A kind with 10 and 1 gives the range 1 to 10, and an initial number of 20 then
  // starts at 10.
  minNum = std::min(kind->Min_num(), kind->Max_num());
  maxNum = std::max(kind->Min_num(), kind->Max_num());
  modificationNum = std::clamp(kind->Initial_num(), minNum, maxNum);
  VTRefDataExtension::SetText(*table, NameLabel, kind->Name().Str());
  if (const auto& resource = kind->Resource()) {
    VTRefDataExtension::SetText(*table, AmountLabel, std::to_string(resource->Num()));
    VTRefDataExtension::SetSpriteName(*table, AmountIcon, resource->Icon());
  }
  if (Ref<ui::UIInput> message = table->GetEngineElement<ui::UIInput>(MessageInput)) {
    // The template's words: what the input holds, else what it shows while empty.
    defaultTip = message->value().empty() ? message->defaultText : message->value();
  }
  tip = defaultTip;
  for (int input : {int(NumberInput), int(MessageInput)}) {
    VTRefDataExtension::SetBoxColliderEnable(*table, input, CanEditor);
  }
  core::VTRefDataBaseExtension::SetVisible(*table, EditHint, CanEditor);
  WriteNumber();
}

void EmitRedenvelopeView::WriteNumber() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIInput> input = table ? table->GetEngineElement<ui::UIInput>(NumberInput) : nullptr;
  if (input) input->SetValue(std::to_string(modificationNum), false);
}

void EmitRedenvelopeView::OnEditorNum() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIInput> input = table ? table->GetEngineElement<ui::UIInput>(NumberInput) : nullptr;
  if (!input) return;
  // What is not a number keeps the last good one.
  if (std::optional<int32_t> typed = ReadWholeNumber(input->value())) {
    modificationNum = std::clamp(*typed, minNum, maxNum);
  }
  WriteNumber();
}

void EmitRedenvelopeView::OnEditorText() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIInput> input = table ? table->GetEngineElement<ui::UIInput>(MessageInput) : nullptr;
  if (!input) return;
  if (input->value().empty()) {
    input->SetValue(defaultTip, false);
    tip = defaultTip;
  } else {
    tip = input->value();
  }
}

void EmitRedenvelopeView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case LessKey:
    case MoreKey: {
      // The step is taken in 64 bits, so that one more than the largest int32_t cannot overflow
      // before the clamp brings it back.
      const int64_t next = static_cast<int64_t>(modificationNum) + (keyEvent == LessKey ? -1 : 1);
      modificationNum = static_cast<int32_t>(std::clamp<int64_t>(next, minNum, maxNum));
      return WriteNumber();
    }
    case SendKey:
      // The callback runs before the screen goes back; without one the key just closes the form.
      if (OnEmit) OnEmit(id, modificationNum, tip);
      return OnBack();
    case CloseKey: return OnBack();
    default: break;
  }
}

}  // namespace vt::chat

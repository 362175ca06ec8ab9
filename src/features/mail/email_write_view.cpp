#include "features/mail/email_write_view.h"

#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::mail {
namespace {

using ui::VTRefDataExtension;
constexpr int8_t kSendMail = 2;

}  // namespace

std::string EmailWriteView::Value(int id) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIInput> input = table ? table->GetEngineElement<ui::UIInput>(id) : nullptr;
  return input ? input->value() : std::string();
}

void EmailWriteView::Init(const std::string& name, int32_t userId) {
  userId_ = userId;
  Ref<core::IVTRefData> table = RefData();
  // The send button follows what is typed in the two fields it needs.
  for (int id : {int(NameInput), int(TextInput)}) {
    Ref<ui::UIInput> input = table && !wired_ ? table->GetEngineElement<ui::UIInput>(id) : nullptr;
    if (input)
      ui::EventDelegate::Add(input->onChange, Bind(this, &EmailWriteView::UpdateSendButton));
  }
  wired_ = true;
  if (table && !name.empty()) {
    if (Ref<ui::UIInput> input = table->GetEngineElement<ui::UIInput>(NameInput)) {
      input->SetValue(name, false);
    }
  }
  UpdateSendButton();
}

void EmailWriteView::SetReplyData(int64_t msgId, int8_t msgType) {
  msgId_ = msgId;
  msgType_ = msgType;
  // A reply goes back to the sender: the recipient is not changed.
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetBoxColliderEnable(*table, NameInput, msgId == 0);
  }
}

bool EmailWriteView::CanSend() {
  return !Value(NameInput).empty() && !Value(TextInput).empty();
}

void EmailWriteView::UpdateSendButton() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetButtonState(
        *table, SendButton,
        CanSend() ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
  }
}

void EmailWriteView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case SendKey:
      if (!CanSend()) return;
      net::RequestFactory::SendShortMsgRequest(kSendMail, msgId_, msgType_, false,
                                               protocol::String(Value(NameInput)),
                                               protocol::String(Value(TextInput)), kSentPage,
                                               protocol::String(Value(SubjectInput)), userId_);
      if (OnSendEmail) OnSendEmail();
      return OnBack();
    case CloseKey: return OnBack();
  }
}

}  // namespace vt::mail

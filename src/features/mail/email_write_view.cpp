/*
 * Runs the stand-alone write screen on the shared draft functions, always sending a new mail.
 * Init, SetTheme and SetContent fill the inputs, and the send key sends the draft, tells
 * OnSendEmail and goes back.
 */
#include "features/mail/email_write_view.h"

#include "features/mail/email_write_panel.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::mail {

void EmailWriteView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  Watch();
}

// The screen may be filled before it starts; whichever comes first hears the inputs.
void EmailWriteView::Watch() {
  Ref<core::IVTRefData> table = RefData();
  // Without a table the flag stays unset, so a later call can still attach the handler.
  if (!table || watching_) return;
  watching_ = true;
  MailDraft::Watch(*table, Bind(this, &EmailWriteView::OnNameChange));
  MailDraft::UpdateSendButton(*table);
}

void EmailWriteView::Init(const std::string& name, int64_t recipient) {
  // Player ids are 32-bit on the wire.
  userId = static_cast<int32_t>(recipient);
  // Attached before the name is filled in, as this may run ahead of _OnStart.
  Watch();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (!name.empty()) MailDraft::SetName(*table, name);
  MailDraft::UpdateSendButton(*table);
}

void EmailWriteView::SetTheme(const std::string& subject) {
  // No button update here, because the subject does not decide whether the mail can go.
  if (Ref<core::IVTRefData> table = RefData()) {
    ui::VTRefDataExtension::SetInputValue(*table, MailDraft::SubjectInput, subject);
  }
}

void EmailWriteView::SetContent(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) {
    ui::VTRefDataExtension::SetInputValue(*table, MailDraft::TextInput, text);
    MailDraft::UpdateSendButton(*table);
  }
}

bool EmailWriteView::CanSend() {
  Ref<core::IVTRefData> table = RefData();
  return table && MailDraft::CanSend(*table);
}

void EmailWriteView::OnNameChange() {
  if (Ref<core::IVTRefData> table = RefData()) MailDraft::UpdateSendButton(*table);
}

void EmailWriteView::_OnFunction(int keyEvent) {
  Ref<core::IVTRefData> table = RefData();
  switch (keyEvent) {
    case SendKey:
      // The table is tested only for sending; closing works without one.
      if (!table || !MailDraft::CanSend(*table)) return;
      // A new mail: nothing is replied to.
      MailDraft::Send(*table, 0, 0, userId);
      // Told right after the request is made, without waiting for an answer, and before the screen
      // goes back. Closing does not call it.
      if (OnSendEmail) OnSendEmail();
      return OnBack();
    case CloseKey: return OnBack();
    default: break;
  }
}

}  // namespace vt::mail

/*
 * Reads, checks and sends a mail draft through a binding table, and runs the panel that hosts such
 * a draft. The draft functions keep no state: what is typed lives in the inputs, and the panel
 * adds only the recipient's id and the id and type of the mail answered. Typing, picking a contact
 * and Init each end in UpdateSendButton, and the send key hands the typed words and those ids to
 * the request. Hide empties the inputs once its closing animation is over.
 */
#include "features/mail/email_write_panel.h"

#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/mail/email_contacts_panel.h"
#include "features/mail/mail_loads.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::mail {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

Ref<ui::UIInput> Input(core::IVTRefData& table, int id) {
  // Null when the table has no such element, so callers test the result before using it.
  return table.Exist(id) ? table.GetEngineElement<ui::UIInput>(id) : nullptr;
}

}  // namespace

// The draft. -------------------------------------------------------------------------------

std::string MailDraft::Value(core::IVTRefData& table, int id) {
  // A missing input reads as empty text, so a table without a name or text input can never pass
  // CanSend.
  Ref<ui::UIInput> input = Input(table, id);
  return input ? input->value() : std::string();
}

bool MailDraft::CanSend(core::IVTRefData& table) {
  // The subject is not required: name "Ann" with text "Hi" passes without one, while "Ann" with an
  // empty text does not.
  return !Value(table, NameInput).empty() && !Value(table, TextInput).empty();
}

void MailDraft::UpdateSendButton(core::IVTRefData& table) {
  VTRefDataExtension::SetButtonState(
      table, SendButton,
      CanSend(table) ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
}

void MailDraft::Watch(core::IVTRefData& table, Callback<void()> onChange) {
  // The subject is left out because CanSend does not look at it.
  for (int id : {int(NameInput), int(TextInput)}) {
    if (Ref<ui::UIInput> input = Input(table, id))
      ui::EventDelegate::Add(input->onChange, onChange);
  }
}

void MailDraft::SetName(core::IVTRefData& table, const std::string& name) {
  if (Ref<ui::UIInput> input = Input(table, NameInput)) input->SetValue(name, false);
}

// Does not check the draft itself; callers test CanSend first. A msgId of 0 stands for a new mail.
void MailDraft::Send(core::IVTRefData& table, int64_t msgId, int8_t msgType, int32_t userId) {
  net::RequestFactory::SendShortMsgRequest(kSendMail, msgId, msgType, false,
                                           protocol::String(Value(table, NameInput)),
                                           protocol::String(Value(table, TextInput)), kSentPage,
                                           protocol::String(Value(table, SubjectInput)), userId);
}

// The panel. -------------------------------------------------------------------------------

void EmailWritePanel::_OnAwake() {
  VTRefComponentView::_OnAwake();
  // The flag is set only once there is a table, and keeps a second awake from adding the handler
  // to the inputs again.
  if (Ref<core::IVTRefData> table = RefData(); table && !watching_) {
    watching_ = true;
    MailDraft::Watch(*table, Bind(this, &EmailWritePanel::OnNameChange));
    MailDraft::UpdateSendButton(*table);
  }
}

// An id of 0 means a new mail and lifts the lock that an earlier reply put on the name and the
// contacts button; Hide resets the ids but not that lock.
void EmailWritePanel::SetReplyData(int64_t replyTo, int8_t replyType) {
  msgId = replyTo;
  msgType = replyType;
  NameReadOnly(replyTo != 0);
  HideContactsButton(replyTo != 0);
}

void EmailWritePanel::Init(const std::string& name, int32_t recipient) {
  Show();
  userId = recipient;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // An empty name leaves the input as it is.
  if (!name.empty()) MailDraft::SetName(*table, name);
  MailDraft::UpdateSendButton(*table);
}

void EmailWritePanel::NameReadOnly(bool readOnly) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetBoxColliderEnable(*table, MailDraft::NameInput, !readOnly);
  }
}

void EmailWritePanel::HideContactsButton(bool hide) {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(ContactsButton)) {
    VTRefDataBaseExtension::SetVisible(*table, ContactsButton, !hide);
  }
}

bool EmailWritePanel::IsShown() const {
  return Object().ActiveSelf();
}

void EmailWritePanel::Show() {
  Object().SetActive(true);
  if (Ref<core::IVTRefData> table = RefData()) PlayThen(*table, OpenAnimation, nullptr);
}

void EmailWritePanel::Hide() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The clearing waits for the closing animation, so the words do not vanish while the panel is
  // still visible; without that animation it runs at once. The table is fetched again because the
  // callback may run later.
  PlayThen(*table, CloseAnimation, Bind(this, [this] {
    Ref<core::IVTRefData> parts = RefData();
    if (parts) {
      for (int id :
           {int(MailDraft::NameInput), int(MailDraft::SubjectInput), int(MailDraft::TextInput)}) {
        if (Ref<ui::UIInput> input = Input(*parts, id)) input->SetValue("", false);
      }
    }
    // Back to 0, so that the next draft is not sent as an answer to the old mail.
    msgId = 0;
    msgType = 0;
    frendName.clear();
    // Switched off before onClose runs, so IsShown is already false for the listener.
    Object().SetActive(false);
    if (onClose) onClose();
  }));
}

void EmailWritePanel::OnNameChange() {
  if (Ref<core::IVTRefData> table = RefData()) MailDraft::UpdateSendButton(*table);
}

void EmailWritePanel::OnContentChange() {
  OnNameChange();
}

void EmailWritePanel::_OnFunction(int keyEvent) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  switch (keyEvent) {
    case SendKey:
      // Tested again on the key itself, whatever state the button shows.
      if (!MailDraft::CanSend(*table)) return;
      MailDraft::Send(*table, msgId, msgType, userId);
      // Inside the mail screen the panel waits for the server's word that the mail went.
      if (isSendClose) Hide();
      return;
    case ContactsKey: return OpenContacts();
    case CloseKey: return Hide();
    default: break;
  }
}

void EmailWritePanel::OpenContacts() {
  // The contacts panel is loaded once and then reopened.
  if (emailContactsPanel) return emailContactsPanel->Open();
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table && table->Exist(ContactsMount)
                                 ? table->GetEngineElementTransform(ContactsMount)
                                 : nullptr;
  // While a load is under way further clicks are dropped, so only one panel is mounted.
  if (!mount || contactsLoading_) return;
  contactsLoading_ = true;
  app::LoadUnder<EmailContactsPanel>(
      EmailContactsPanel::kComponentId, *mount, Bind(this, [this](Ref<EmailContactsPanel> panel) {
        // Cleared even when the load gave nothing, so a later click can try again.
        contactsLoading_ = false;
        if (!panel) return;
        emailContactsPanel = panel;
        panel->CloseCallBack = Unbound<void()>([] {});
        // The friend picked becomes the recipient.
        panel->CallBack = Bind(this, [this](Ref<ContactsItem> picked) {
          if (!picked || !picked->Response) return;
          // The id and the shown name change together, since Send passes both.
          userId = picked->Response->User_id();
          frendName = picked->Response->UserName().Str();
          if (Ref<core::IVTRefData> parts = RefData()) {
            MailDraft::SetName(*parts, frendName);
            MailDraft::UpdateSendButton(*parts);
          }
        });
        panel->Open();
      }));
}

}  // namespace vt::mail

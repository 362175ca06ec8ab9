#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "base/ref.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::core {
class IVTRefData;
}

namespace vt::mail {

class EmailContactsPanel;

// What the write panel and the write screen have in common: the recipient, the subject and the
// words typed in their three inputs, and the send button, which stays disabled until there is a
// recipient and a text.
struct MailDraft {
  enum Element { NameInput = 1, SubjectInput = 2, TextInput = 3, SendButton = 5 };
  static constexpr int8_t kSendMail = 2;
  static constexpr int8_t kSentPage = 4;

  static std::string Value(core::IVTRefData& table, int id);
  static bool CanSend(core::IVTRefData& table);
  static void UpdateSendButton(core::IVTRefData& table);
  // Hears the name and text inputs, so that the send button follows what is typed.
  static void Watch(core::IVTRefData& table, Callback<void()> onChange);
  static void SetName(core::IVTRefData& table, const std::string& name);
  // Sends the mail as typed, to `userId` (a reply: `msgId` and `msgType` of the mail answered).
  static void Send(core::IVTRefData& table, int64_t msgId, int8_t msgType, int32_t userId);
};

// The write panel (component 6801902), loaded into the mail screen and the screens that let a
// player write to another: a new mail or a reply, its recipient picked from the contacts.
class EmailWritePanel : public ui::VTRefComponentView {
 public:
  static constexpr int kComponentId = 6801902;
  enum Element {
    ContactsButton = 4,
    ContactsMount = 999,
    OpenAnimation = 1000,
    CloseAnimation = 1001
  };
  enum Key { SendKey = 100, ContactsKey = 101, CloseKey = 900 };

  Ref<EmailContactsPanel> emailContactsPanel;
  int32_t userId = 0;
  std::string frendName;
  int64_t msgId = 0;
  int8_t msgType = 0;
  bool isSendClose = false;
  Callback<void()> onClose;

  // A reply keeps its recipient: the name cannot be changed and no contact can be picked.
  void SetReplyData(int64_t replyTo, int8_t replyType);
  void Init(const std::string& name, int32_t recipient);
  void NameReadOnly(bool readOnly);
  void HideContactsButton(bool hide);
  void SendClose(bool close) { isSendClose = close; }
  void SetCloseAction(Callback<void()> action) { onClose = std::move(action); }
  void Hide();
  void OnNameChange();
  void OnContentChange();
  void _OnFunction(int keyEvent) override;
  bool IsShown() const;

 protected:
  void _OnAwake() override;

 private:
  void Show();
  void OpenContacts();
  bool watching_ = false;
  bool contactsLoading_ = false;
};

}  // namespace vt::mail

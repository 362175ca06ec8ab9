#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/fonts/font.h"
#include "engine/input/key_code.h"
#include "engine/scene/scene_object.h"
#include "features/mail/email_contacts_panel.h"
#include "features/mail/email_view.h"
#include "features/mail/email_write_panel.h"
#include "features/support/hub_test.h"
#include "protocol/session/friend.h"
#include "protocol/session/mail.h"
#include "support/packed_content.h"
#include "ui/toolkit/controls/ui_close_button.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/text/ui_label.h"

// The windows that open over the mail screen, as the client ships them: each stands on a veil of
// its own, so a press beside it reaches nothing of the windows below.
namespace vt::mail {
namespace {

using messages::RequestId;
using messages::ShortMsgRequest;
using vt::testing::PackedTemplate;

constexpr auto kMailList = static_cast<messages::ResponseId>(53);
// The mail screen's second page tab.
constexpr int kBattlesTab = 5;

class WindowsOverMailTest : public vt::testing::HubTest {
 protected:
  WindowsOverMailTest() {
    if (!Scene().Registry().Find("EmailView")) DescribeMailViews(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    mail = RefCast<EmailView>(OpenTemplate(EmailView::kSceneId, PackedTemplate(EmailView::kSceneId),
                                           Row(EmailView::kSceneId, {kMailList})));
    StepFrames(2);
    TakeRequests();
  }
  ~WindowsOverMailTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<engine::SceneObject> Part(int id) { return mail->RefData()->GetEngineElementSceneObject(id); }
  int PageRequests() {
    int pages = 0;
    for (const auto& sent : TakeRequests()) {
      auto asked = PtrCast<ShortMsgRequest>(sent->request);
      if (sent->requestType == static_cast<int16_t>(RequestId::ShortMsg) && asked &&
          asked->ReqType() == 0) {
        ++pages;
      }
    }
    return pages;
  }
  // Taps where `part` lies, as a finger does, and says whether the part itself took it.
  bool Takes(const Ref<engine::SceneObject>& part) {
    Ref<engine::SceneObject> met = TapOver(*part);
    StepFrames(16);
    for (Ref<engine::SceneObject> at = met; at;
         at = at->GetTransform().Parent() ? &at->GetTransform().Parent()->Object() : nullptr) {
      if (at == part) return true;
    }
    return false;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<EmailView> mail;
};

TEST_F(WindowsOverMailTest, TheWritePanelAndItsContactsTakeThePressesAroundThem) {
  ASSERT_TRUE(mail) << "the content is not packed";
  ASSERT_TRUE(Takes(Part(kBattlesTab))) << "with nothing over it the tab is pressed";
  EXPECT_EQ(PageRequests(), 1);

  Tap(EmailView::NewMailButton);
  StepFrames(16);
  ASSERT_TRUE(mail->emailWritePanel && mail->emailWritePanel->IsShown());
  EXPECT_FALSE(Takes(Part(kBattlesTab))) << "the mail's tab takes a press under the write panel";
  EXPECT_FALSE(Takes(Part(EmailView::NewMailButton)));
  EXPECT_EQ(PageRequests(), 0);
  EXPECT_TRUE(mail->emailWritePanel->IsShown()) << "a press beside the panel leaves it open";
  // Only the panel's own close button shows: the mail window's, beside it, would do nothing.
  std::vector<std::string> closes;
  for (const Ref<ui::UICloseButton>& close :
       mail->Object().GetComponentsInChildren<ui::UICloseButton>()) {
    bool own = false;
    for (engine::Transform* at = &close->GetTransform(); at != nullptr; at = at->Parent()) {
      own = own || &at->Object() == &mail->emailWritePanel->Object();
    }
    closes.push_back(own ? "write panel" : "mail window");
  }
  EXPECT_EQ(closes, std::vector<std::string>{"write panel"});

  // The contacts come up over the panel, whose Send and Contacts lie under them.
  Ref<engine::SceneObject> panel(&mail->emailWritePanel->Object());
  Ref<core::IVTRefData> parts = mail->emailWritePanel->RefData();
  TapObject(*parts->GetEngineElementSceneObject(EmailWritePanel::ContactsButton));
  StepFrames(16);
  Ref<EmailContactsPanel> contacts = mail->emailWritePanel->emailContactsPanel;
  ASSERT_TRUE(contacts && contacts->Object().ActiveInHierarchy());
  EXPECT_FALSE(Takes(parts->GetEngineElementSceneObject(MailDraft::SubjectInput)))
      << "the write panel's input takes a press under the contacts";
  EXPECT_TRUE(contacts->Object().ActiveInHierarchy());
}

// A letter's words wrap over the lines of their field at the field's reading size, every line of
// them inside it, and a shifted Return starts a new line, where a one-line box shrank them.
TEST_F(WindowsOverMailTest, TheWordsOfALetterWrapInsideTheirFieldAtReadingSize) {
  ASSERT_TRUE(mail) << "the content is not packed";
  Tap(EmailView::NewMailButton);
  StepFrames(16);
  ASSERT_TRUE(mail->emailWritePanel);
  Ref<ui::UIInput> words =
      mail->emailWritePanel->RefData()->GetEngineElement<ui::UIInput>(MailDraft::TextInput);
  ASSERT_TRUE(words && words->label);
  std::unique_ptr<engine::FontLibrary> fonts = engine::FontLibrary::Create(nullptr);
  ASSERT_TRUE(fonts);
  words->label->SetTrueTypeFont(fonts->Load("Noto Serif CJK SC", nullptr));
  words->SetSelected(true);
  words->Insert("My lord, the granaries of Wancheng are full and the spring fair opens at dawn: ");
  words->Insert("send word whether the caravan is to leave for Luoyang.");
  EXPECT_TRUE(words->ProcessEvent(engine::KeyCode::Return, true, false));
  words->Insert("Your servant, Zhao Yun");
  StepFrames(2);
  Ref<ui::UILabel> label = words->label;
  EXPECT_EQ(label->finalFontSize(), label->fontSize()) << "the words shrink to fit";
  const std::u16string& lines = label->processedText();
  EXPECT_GE(std::count(lines.begin(), lines.end(), u'\n'), 2) << "the words keep to one line";
  EXPECT_NE(lines.find(u"Zhao Yun"), std::u16string::npos) << "the last line is cut off";
  EXPECT_LE(label->printedSize().y, static_cast<float>(label->height()) + 0.5f);
}

// The contacts' removal says what it removes: its button names the friends, and the mode it starts
// says to tick them, beside the button that removes those ticked.
TEST_F(WindowsOverMailTest, TheContactsRemovalSaysWhatItRemoves) {
  ASSERT_TRUE(mail) << "the content is not packed";
  Tap(EmailView::NewMailButton);
  StepFrames(16);
  ASSERT_TRUE(mail->emailWritePanel);
  Ref<core::IVTRefData> parts = mail->emailWritePanel->RefData();
  TapObject(*parts->GetEngineElementSceneObject(EmailWritePanel::ContactsButton));
  StepFrames(16);
  Ref<EmailContactsPanel> contacts = mail->emailWritePanel->emailContactsPanel;
  ASSERT_TRUE(contacts);
  auto answer = MakePtr<messages::MyFriendsResponse>();
  answer->SetRespType(0);
  answer->SetFriendType(0);
  auto zhao = MakePtr<messages::FriendResponse>();
  zhao->SetUser_id(2002);
  zhao->SetUserName("Zhao Yun");
  answer->SetFriendList(List<Ptr<messages::FriendResponse>>{zhao});
  Push(messages::ResponseId::MyFriends, answer);
  StepFrames(4);
  Ref<core::IVTRefData> panel = contacts->RefData();
  auto words = [&](int id) {
    std::string all;
    for (const Ref<ui::UILabel>& label :
         panel->GetEngineElementSceneObject(id)->GetComponentsInChildren<ui::UILabel>()) {
      if (label && label->Object().ActiveInHierarchy()) all += label->text() + " ";
    }
    return all;
  };
  EXPECT_NE(words(EmailContactsPanel::RemovalButton).find("friends"), std::string::npos)
      << words(EmailContactsPanel::RemovalButton);

  TapObject(*panel->GetEngineElementSceneObject(EmailContactsPanel::RemovalButton));
  StepFrames(16);
  EXPECT_NE(words(EmailContactsPanel::RemovalControls).find("Tick the friends to remove"),
            std::string::npos)
      << words(EmailContactsPanel::RemovalControls);
  TapObject(contacts->contactList.at(0)->Object());
  StepFrames(16);
  EXPECT_NE(words(EmailContactsPanel::ConfirmRemovalButton).find("ticked"), std::string::npos)
      << words(EmailContactsPanel::ConfirmRemovalButton);
  // The removal is the mode's primary button (red) and Done the secondary (gold) after it.
  auto sprite = [&](int id) {
    Ref<ui::UISprite> drawn = panel->GetEngineElement<ui::UISprite>(id);
    return drawn ? drawn->spriteName() : std::string();
  };
  EXPECT_EQ(sprite(EmailContactsPanel::ConfirmRemovalButton), "button");
  EXPECT_EQ(sprite(EmailContactsPanel::LeaveRemovalButton), "button_gold");
}

}  // namespace
}  // namespace vt::mail

#include <gtest/gtest.h>

#include "features/mail/customer_service_view.h"
#include "features/mail/email_view.h"
#include "features/mail/email_write_view.h"
#include "features/support/hub_test.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::mail {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::ShortMsgListResponse;
using messages::ShortMsgRequest;
using messages::ShortMsgResponse;
using vt::testing::ScreenBuilder;

constexpr int8_t kGiftMail = 3;
constexpr int8_t kPlayerMail = 0;
constexpr int8_t kSystemPage = 3;
constexpr auto kMailList = static_cast<ResponseId>(53);

Ref<engine::SceneObject> OwnTable(ScreenBuilder& b, int id, glm::vec2 at = {}) {
  Ref<engine::SceneObject> node = b.Node(id);
  node->AddComponent<ui::VTRefData>();
  node->GetTransform().SetLocalPosition({at.x, at.y, 0});
  return node;
}

void BuildMailScreen(ScreenBuilder& b) {
  for (int i = 0; i < EmailView::kRows; ++i) {
    Ref<engine::SceneObject> row = OwnTable(b, EmailView::FirstRow + i);
    row->AddComponent<EmailItem>();
    ScreenBuilder parts(b.Root().Scene(), *row, vt::testing::ScreenTest::kUILayer);
    parts.Button(99, 1, {-400, 250.0f - 60.0f * static_cast<float>(i)}, {300, 50});
    parts.Label(EmailItem::SubjectLabel);
    parts.Label(EmailItem::SenderLabel);
    parts.Node(EmailItem::AttachmentMark);
    parts.Node(EmailItem::UnreadDot);
  }
  for (int id : {100, 101, 102, 103, 700}) b.Label(id);
  for (int i = 0; i < EmailView::kAttachments; ++i) {
    Ref<engine::SceneObject> cell = OwnTable(b, EmailView::FirstAttachment + i);
    ScreenBuilder parts(b.Root().Scene(), *cell, vt::testing::ScreenTest::kUILayer);
    parts.Sprite(1);
    parts.Label(2);
    parts.Node(3);
  }
  int x = -300;
  for (int id : {500, 501, 502, 503, 504, 506, 507}) {
    b.Button(id, id, {static_cast<float>(x), -300}, {90, 50});
    x += 100;
  }
  for (int id : {106, 600, 601}) b.Node(id);
  b.Button(3, kSystemPage, {500, 300}, {90, 50});
}

Ptr<ShortMsgResponse> Mail(int64_t id, int8_t type, int8_t state, std::string title) {
  auto mail = MakePtr<ShortMsgResponse>();
  mail->SetMsgID(id);
  mail->SetMsgType(type);
  mail->SetState(state);
  mail->SetTitle(std::move(title));
  mail->SetUser_name("Steward");
  mail->SetMsgContent("Your rations for the march.");
  mail->SetList_type(kSystemPage);
  return mail;
}

class MailPlayTest : public vt::testing::HubTest {
 protected:
  MailPlayTest() { SetAttribute(messages::PlayerAttribute::money, 1200); }
  Ref<EmailView> OpenMail() {
    Ref<EmailView> view = OpenScreen<EmailView>(EmailView::kSceneId, BuildMailScreen,
                                                Row(EmailView::kSceneId, {kMailList}));
    view->OnRequest(kSystemPage);
    return view;
  }
  void Answer(Ptr<ShortMsgResponse> mail) {
    auto answer = MakePtr<ShortMsgListResponse>();
    answer->SetRespType(1);
    answer->SetShortMsgResponse(std::move(mail));
    Push(kMailList, answer);
  }
  bool Shown(Ref<EmailView>& view, int id) {
    auto object = view->RefData()->GetEngineElementSceneObject(id);
    return object && object->ActiveSelf();
  }
  bool RowPartShown(Ref<EmailView>& view, int row, int part) {
    auto item = view->RefData()->GetEngineElement<EmailItem>(EmailView::FirstRow + row);
    auto object = item->RefData()->GetEngineElementSceneObject(part);
    return object && object->ActiveSelf();
  }
  std::vector<Ptr<ShortMsgRequest>> MailRequests() {
    std::vector<Ptr<ShortMsgRequest>> found;
    for (const auto& rw : TakeRequests()) {
      if (rw->requestType == static_cast<int16_t>(RequestId::ShortMsg))
        found.push_back(PtrCast<ShortMsgRequest>(rw->request));
    }
    return found;
  }
};

TEST_F(MailPlayTest, APlayerReadsAGiftTakesItAndSeesTheCoinsRiseAndTheDotGo) {
  Ref<EmailView> view = OpenMail();
  auto asked = MailRequests();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back()->ReqType(), 0);
  EXPECT_EQ(asked.back()->List_type(), kSystemPage);

  auto gift = Mail(41, kGiftMail, 0, "Rations");
  auto coins = MakePtr<messages::VTQ_ResourceResponse>();
  coins->SetResource("Coins");
  coins->SetNum(500);
  coins->SetIcon(2001);
  gift->SetResourceList(List<Ptr<messages::VTQ_ResourceResponse>>{coins});
  auto page = MakePtr<ShortMsgListResponse>();
  page->SetRespType(0);
  page->SetList_type(kSystemPage);
  page->SetShortMsgResponseList(
      List<Ptr<ShortMsgResponse>>{gift, Mail(42, kPlayerMail, 1, "Hello")});
  Push(kMailList, page);

  EXPECT_EQ(TextOf(EmailView::SubjectLabel), "Rations") << "the first mail of the page is shown";
  EXPECT_EQ(TextOf(EmailView::CoinCounter), "1200");
  EXPECT_TRUE(RowPartShown(view, 0, EmailItem::UnreadDot));
  EXPECT_TRUE(Shown(view, EmailView::TakeButton));
  EXPECT_TRUE(Shown(view, EmailView::FirstAttachment));

  StepFrames(130);  // the first mail read is reported after a moment
  asked = MailRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), 4);
  EXPECT_EQ(asked[0]->MsgID(), 41);
  Answer(Mail(41, kGiftMail, 1, "Rations"));
  EXPECT_FALSE(RowPartShown(view, 0, EmailItem::UnreadDot));

  Tap(EmailView::TakeButton);
  asked = MailRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), 3);
  EXPECT_EQ(asked[0]->MsgID(), 41);
  Answer(Mail(41, kGiftMail, 2, "Rations"));
  SetAttribute(messages::PlayerAttribute::money, 1700);
  Step();
  EXPECT_EQ(TextOf(EmailView::CoinCounter), "1700");
  EXPECT_FALSE(Shown(view, EmailView::TakeButton)) << "a gift is taken once";
  EXPECT_FALSE(RowPartShown(view, 0, EmailItem::AttachmentMark));
}

TEST_F(MailPlayTest, APlayerRepliesToAMailAndTheRecipientStaysTheSender) {
  Openable(EmailWriteView::kSceneId, [this] {
    OpenScreen<EmailWriteView>(EmailWriteView::kSceneId, [](ScreenBuilder& b) {
      for (int id :
           {EmailWriteView::NameInput, EmailWriteView::SubjectInput, EmailWriteView::TextInput}) {
        b.Node(id)->AddComponent<ui::UIInput>();
      }
      b.Button(EmailWriteView::SendButton, EmailWriteView::SendKey, {0, -250});
    });
  });
  Ref<EmailView> view = OpenMail();
  auto letter = Mail(77, kPlayerMail, 3, "A word");
  letter->SetUser_id(4242);
  letter->SetUser_name("Cao Cao");
  letter->SetList_type(kSystemPage);
  auto page = MakePtr<ShortMsgListResponse>();
  page->SetRespType(0);
  page->SetList_type(kSystemPage);
  page->SetShortMsgResponseList(List<Ptr<ShortMsgResponse>>{letter});
  Push(kMailList, page);
  ASSERT_TRUE(Shown(view, EmailView::ReplyButton));
  view->_OnFunction(EmailView::ReplyButton);
  ASSERT_EQ(TopScreen()->SceneId(), EmailWriteView::kSceneId);
  auto write = RefCast<EmailWriteView>(TopScreen());
  EXPECT_FALSE(write->CanSend()) << "no text yet";
  write->RefData()->GetEngineElement<ui::UIInput>(EmailWriteView::TextInput)->SetValue("Agreed.");
  TakeRequests();
  Tap(EmailWriteView::SendButton);
  auto sent = MailRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), 2);
  EXPECT_EQ(sent[0]->MsgID(), 77);
  EXPECT_EQ(sent[0]->UserName().Str(), "Cao Cao");
  EXPECT_EQ(sent[0]->Content().Str(), "Agreed.");
  EXPECT_EQ(sent[0]->User_id(), 4242);
  EXPECT_EQ(sent[0]->List_type(), 4);
}

// The scripted peer's mail scenario, as ./run and the journeys play it.
TEST_F(MailPlayTest, TheScenarioServesAPageAndTakesTheGift) {
  UseScenario("mail.json");
  Ref<EmailView> view = OpenMail();
  Tap(3);  // the system page's tab
  Step();
  EXPECT_EQ(TextOf(EmailView::SubjectLabel), "Rations");
  Tap(EmailView::TakeButton);
  Step();
  EXPECT_FALSE(Shown(view, EmailView::TakeButton));
}

TEST_F(MailPlayTest, ClosingBeforeTheMomentPassesReportsNothingRead) {
  Ref<EmailView> view = OpenMail();
  auto page = MakePtr<ShortMsgListResponse>();
  page->SetRespType(0);
  page->SetList_type(kSystemPage);
  page->SetShortMsgResponseList(List<Ptr<ShortMsgResponse>>{Mail(41, kGiftMail, 0, "Rations")});
  Push(kMailList, page);
  TakeRequests();
  view->OnBack();
  StepFrames(200);
  EXPECT_TRUE(MailRequests().empty());
}

TEST_F(MailPlayTest, AnAnswerForAnotherPageOrANumberThatIsNoneChangesNothing) {
  Ref<EmailView> view = OpenMail();
  auto other = MakePtr<ShortMsgListResponse>();
  other->SetRespType(0);
  other->SetList_type(1);
  other->SetShortMsgResponseList(List<Ptr<ShortMsgResponse>>{Mail(7, kGiftMail, 0, "Elsewhere")});
  Push(kMailList, other);
  EXPECT_EQ(TextOf(EmailView::SubjectLabel), "");

  auto replay = Mail(8, 2, 1, "Battle at Chibi");
  replay->SetTargetID("12ab");
  auto page = MakePtr<ShortMsgListResponse>();
  page->SetRespType(0);
  page->SetList_type(kSystemPage);
  page->SetShortMsgResponseList(List<Ptr<ShortMsgResponse>>{replay});
  Push(kMailList, page);
  TakeRequests();
  Tap(EmailView::ReplayButton);
  EXPECT_TRUE(TakeRequests().empty()) << "a battle id that is not a number asks for nothing";
}

}  // namespace
}  // namespace vt::mail

namespace vt::mail {
namespace {

TEST(CustomerServiceTest, WhatThePlayerWroteIsNeverTakenForAPlaceholderOrMarkup) {
  messages::ServiceProblemResponse asked;
  asked.SetNickName("#1 $ fan");
  asked.SetProblem_desc("Lost 100% of my & gold [url=x]");
  EXPECT_EQ(CustomerServiceViewScript::Entry(asked, "We will answer soon."),
            "[00b7d9]#1 $ fan：[-]\n[ffffff]Lost 100% of my & gold [\u200Burl=x][-]\n"
            "[5d8b97][i]We will answer soon.[-][-]\n[9c9c9c]-----------------------\n");
  asked.SetProblem_reply("Restored & sorry");
  EXPECT_NE(
      CustomerServiceViewScript::Entry(asked, "").find("(GM)：[-]\n[5d8b97][i]Restored & sorry"),
      std::string::npos);
}

}  // namespace
}  // namespace vt::mail

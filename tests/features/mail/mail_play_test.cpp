/*
 * Plays the mail screen, its write and contacts panels and the separate write screen, mostly
 * against answers pushed by hand and once against a scripted scenario. A test opens a screen,
 * pushes a page or a single mail, taps, and then checks both what the widgets show and which
 * requests went out. Reading the requests empties their queue, so a count covers only what was
 * sent since the last reading, and several tests drain it first for that reason. BuildMailScreen
 * supplies the parts the view looks up by id, while panels and attachment cells come from the
 * fixture's recipes.
 */
#include <gtest/gtest.h>

#include "app/utils/utils.h"
#include "engine/input/collider.h"
#include "features/mail/email_write_view.h"
#include "mail_fixture.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_wrap_content.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::mail::testing {
namespace {

using messages::ShortMsgListResponse;
using messages::ShortMsgRequest;
using messages::ShortMsgResponse;

// The message types the tests give their mails. The enum is unscoped so that a value passes as the
// int8_t of the message without a cast; a type without a name here, such as 11, is passed as a
// plain number.
enum MailType : int8_t {
  PlayerMail = 0,
  BattleMail = 1,
  ReplayMail = 2,
  GiftMail = 3,
  AnswerMail = 5,
  ArtifactMail = 10
};
// The page behind the first tab: it is the key of that tab's button and the page the screen asks
// for on opening. It is a page number and has nothing to do with GiftMail, which is also 3.
constexpr int8_t kSystemPage = 3;

// State 0 shows the unread dot, 1 is a mail already read, and 2 on a gift means it was taken. The
// sender's id and the target id are left unset; tests that need them set them on the result.
Ptr<ShortMsgResponse> Mail(int64_t id, int8_t type, int8_t state, std::string title,
                           int8_t page = kSystemPage) {
  auto mail = MakePtr<ShortMsgResponse>();
  mail->SetMsgID(id);
  mail->SetMsgType(type);
  mail->SetState(state);
  mail->SetTitle(std::move(title));
  mail->SetUser_name("Steward");
  mail->SetMsgContent("Your rations for the march.");
  mail->SetList_type(page);
  return mail;
}

// The coins are attached whatever the state, so when Gift(41, 2) hides the attachment mark, the
// state did it and not a missing list. One resource makes one cell.
Ptr<ShortMsgResponse> Gift(int64_t id, int8_t state) {
  auto gift = Mail(id, GiftMail, state, "Rations");
  auto coins = MakePtr<messages::VTQ_ResourceResponse>();
  coins->SetType(1);
  coins->SetResource("Coins");
  coins->SetNum(500);
  coins->SetIcon(2001);
  gift->SetResourceList(List<Ptr<messages::VTQ_ResourceResponse>>{coins});
  return gift;
}

// The mail screen as its template lays it out: the page tabs, nine rows, the detail and its
// buttons, the attachment panel and the mounts of the taken tag and the write panel.
void BuildMailScreen(ScreenBuilder& b) {
  b.Button(EmailView::FirstTab, kSystemPage, {500, 300}, {90, 50});
  // The list: a scroll view whose wrap content recycles the nine rows, 60 apart.
  Ref<engine::SceneObject> view = b.Node(EmailView::ListView);
  view->AddComponent<ui::UIPanel>();
  view->AddComponent<ui::UIScrollView>()->movement = ui::UIScrollView::Movement::Vertical;
  Ref<engine::SceneObject> rows = b.Node(EmailView::RowContainer, view.Get());
  Ref<ui::UIWrapContent> wrap = rows->AddComponent<ui::UIWrapContent>();
  // Must equal the step between the rows placed below, or recycled rows would not line up with the
  // others.
  wrap->itemSize = 60;
  // With culling off, whether a row is shown is up to the view, which is what the tests ask about.
  wrap->cullContent = false;
  for (int i = 0; i < EmailView::kRows; ++i) {
    // Rows are looked up as FirstRow + i, so their ids have to follow one another without a gap.
    Ref<engine::SceneObject> row = b.Node(EmailView::FirstRow + i, rows.Get());
    row->GetTransform().SetLocalPosition({0, -60.0 * i, 0});
    // Each row has a table of its own, so the same part ids, 99 and the labels among them, can be
    // used in every row without a clash.
    row->AddComponent<ui::VTRefData>();
    ScreenBuilder parts(b.Root().Scene(), *row, vt::testing::ScreenTest::kUILayer);
    parts.Button(99, 1, {-400, 250}, {300, 50});
    for (int id : {EmailItem::SubjectLabel, EmailItem::TimeLabel, EmailItem::SenderLabel}) {
      parts.Label(id);
    }
    parts.Node(EmailItem::AttachmentMark);
    parts.Node(EmailItem::UnreadDot);
    // Added last, when the parts it works with are in place.
    row->AddComponent<EmailItem>();
  }
  for (int id : {100, 101, 102, 103, 104, 700}) b.Label(id);
  b.Node(EmailView::AttachmentPanel);
  b.Node(EmailView::TagMount);
  b.Node(EmailView::WritePanelMount);
  int x = -300;
  // Each button's id is also its key. They stand 100 apart and are 90 wide, from 500 at -300 to
  // 507 at 400, so a tap on one does not land on its neighbour.
  for (int id : {500, 501, 502, 503, 504, 505, 506, 507}) {
    b.Button(id, id, {static_cast<float>(x), -300}, {90, 50});
    x += 100;
  }
  for (int id : {106, 600, 601}) b.Node(id);
}

class MailPlayTest : public MailTest {
 protected:
  // The money is in the store before any screen opens, so the counter has something to show from
  // the start.
  MailPlayTest() { SetAttribute(messages::PlayerAttribute::money, 1200); }
  // Also fills the table that RowPartShown and the tests read, so it has to come before either is
  // used.
  Ref<EmailView> OpenMail() {
    Ref<EmailView> view = OpenScreen<EmailView>(EmailView::kSceneId, BuildMailScreen,
                                                Row(EmailView::kSceneId, {kMailList}));
    table = view->RefData();
    return view;
  }
  // Pushes a whole page, answer kind 0. The page number goes on the answer only: mails of another
  // page must be made with that number themselves. An empty vector gives an empty list, not a
  // missing one.
  void Page(const std::vector<Ptr<ShortMsgResponse>>& mails, int8_t page = kSystemPage) {
    auto answer = MakePtr<ShortMsgListResponse>();
    answer->SetRespType(0);
    answer->SetList_type(page);
    auto list = List<Ptr<ShortMsgResponse>>::Make();
    for (auto& mail : mails) list.Add(mail);
    answer->SetShortMsgResponseList(list);
    Push(kMailList, answer);
  }
  // Pushes an answer about a single mail. Kind 1 brings a mail that is new or has changed, matched
  // by its id; kind 2 tells how a sent mail fared, in its state: 1 went, 0 did not.
  void Answer(int8_t kind, Ptr<ShortMsgResponse> mail) {
    auto answer = MakePtr<ShortMsgListResponse>();
    answer->SetRespType(kind);
    answer->SetShortMsgResponse(std::move(mail));
    Push(kMailList, answer);
  }
  // The row counts from 0 among the recycled rows, so once the list has scrolled it is no longer
  // the mail's place on the page.
  bool RowPartShown(int row, int part) {
    return Shown(*table->GetEngineElement<EmailItem>(EmailView::FirstRow + row)->RefData(), part);
  }
  // The tests know the requests by ReqType: 0 asks for a page, 2 sends a mail, 3 takes the
  // attachments and 4 reports a mail as read.
  std::vector<Ptr<ShortMsgRequest>> MailRequests() {
    return Requests<ShortMsgRequest>(RequestId::ShortMsg);
  }
  // Null until OpenMail has run.
  Ref<core::IVTRefData> table;
};

// The counter shows the money the store holds, in the 64-bit form a server sends it as well,
// shortened past five figures as the HUD's counter reads it.
TEST_F(MailPlayTest, TheMoneyCounterShowsThePlayersMoneyInEitherForm) {
  OpenMail();
  EXPECT_EQ(TextOf(EmailView::CoinCounter), "1200");
  auto money = MakePtr<messages::UpdatePlayerAttributeResponse>();
  money->SetAttribute_id(static_cast<int16_t>(messages::PlayerAttribute::money));
  // Too large for 32 bits, whose signed limit is 2,147,483,647, so the amount can only come from
  // the long field.
  money->SetAttribute_value_long(5'000'000'000);
  state::PlayerMgr::Instance()->Update(static_cast<int32_t>(messages::PlayerAttribute::money),
                                       money);
  // Without this check the next one would also pass if GetValString returned the digits
  // unshortened.
  EXPECT_NE(TextOf(EmailView::CoinCounter), "5000000000");
  EXPECT_EQ(TextOf(EmailView::CoinCounter), app::Utils::GetValString(int64_t{5'000'000'000}));
  // The plain form must take over again after the long one, not be hidden by the 5,000,000,000
  // still remembered.
  SetAttribute(messages::PlayerAttribute::money, 125);
  EXPECT_EQ(TextOf(EmailView::CoinCounter), "125");
}

TEST_F(MailPlayTest, APlayerReadsAGiftTakesItAndItsCellWearsTheTakenTag) {
  Ref<EmailView> view = OpenMail();
  auto asked = MailRequests();
  ASSERT_EQ(asked.size(), 1u) << "the first tab's page, once the attachment cells are there";
  EXPECT_EQ(asked[0]->ReqType(), 0);
  EXPECT_EQ(asked[0]->List_type(), kSystemPage);

  // Only the gift is unread and has something to take; the second mail is read and carries
  // nothing. The page-wide button therefore hangs on mail 41 alone, which the last check relies
  // on.
  Page({Gift(41, 0), Mail(42, PlayerMail, 1, "Hello")});
  EXPECT_EQ(TextOf(EmailView::SubjectLabel), "Rations") << "the first mail of the page is shown";
  EXPECT_TRUE(RowPartShown(0, EmailItem::UnreadDot));
  EXPECT_TRUE(Shown(*table, EmailView::TakeButton));
  EXPECT_TRUE(Shown(*table, EmailView::SelectionMark));
  EXPECT_EQ(ButtonState(*table, EmailView::PageWideButton), ui::VTUITriggerState::Normal);
  ASSERT_EQ(view->rControl->Cells().size(), 1u);
  EXPECT_EQ(view->rControl->Cells()[0]->ItemNum(), 500);

  StepFrames(130);  // the first mail read is reported after a moment
  asked = MailRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), 4);
  EXPECT_EQ(asked[0]->MsgID(), 41);
  auto read = Gift(41, 1);
  // Unset, the field says nothing about attachments, unlike an empty list. The view has to merge
  // such an answer into the mail it holds; replacing the mail would lose the coins, and the mark
  // checked below with them.
  read->__isset.resourceList = false;  // the server sends what changed
  Answer(1, read);
  EXPECT_FALSE(RowPartShown(0, EmailItem::UnreadDot));
  EXPECT_TRUE(RowPartShown(0, EmailItem::AttachmentMark)) << "the attachments it kept";

  Tap(EmailView::TakeButton);
  asked = MailRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), 3);
  EXPECT_EQ(asked[0]->MsgID(), 41);
  // The same id with state 2, so the shown mail changes in place and no second one joins the page.
  Answer(1, Gift(41, 2));
  EXPECT_FALSE(Shown(*table, EmailView::TakeButton)) << "a gift is taken once";
  EXPECT_FALSE(RowPartShown(0, EmailItem::AttachmentMark));
  EXPECT_EQ(view->attachObjects.size(), 1u) << "the cell wears the taken tag";
  EXPECT_EQ(ButtonState(*table, EmailView::PageWideButton), ui::VTUITriggerState::ShowButDisable)
      << "nothing unread and nothing left to take";
}

TEST_F(MailPlayTest, PushedMailsJoinTheShownPageOnlyAndAnEmptyPageSaysSo) {
  Ref<EmailView> view = OpenMail();
  Page({Mail(1, ReplayMail, 1, "Battle at Chibi")});
  // Page 1 while page 3 is shown. The count of 2 below confirms that this mail was left out: mails
  // 1 and 8 are there, 7 is not.
  Answer(1, Mail(7, GiftMail, 0, "Elsewhere", 1));
  EXPECT_EQ(TextOf(EmailView::SubjectLabel), "Battle at Chibi") << "a mail of another page";
  Answer(1, Mail(8, GiftMail, 0, "Fresh rations"));
  EXPECT_EQ(TextOf(EmailView::SubjectLabel), "Fresh rations") << "a new mail comes on top";
  EXPECT_EQ(view->localShortMsgResponseList.Count(), 2);

  // The shown mail changing without a new state refreshes its row, not the detail.
  auto renamed = Mail(8, GiftMail, 0, "Renamed");
  // Same id and same state 0, only the title differs. The list takes the new title while the
  // detail keeps the old one.
  Answer(1, renamed);
  EXPECT_EQ(TextOf(EmailView::SubjectLabel), "Fresh rations");
  EXPECT_EQ(view->localShortMsgResponseList[0]->Title().Str(), "Renamed");

  Page({});
  EXPECT_TRUE(Shown(*table, EmailView::EmptyHint));
  // The detail must let go of the last mail too, or its actions would still have a mail to work
  // on.
  EXPECT_FALSE(view->currentData);
  EXPECT_FALSE(Shown(*table, EmailView::FirstRow));
}

// What each kind of mail offers, by type, state and page.
// Attachment cells that cannot be loaded leave the mails without cells: the page is still asked
// for and shown.
TEST_F(MailPlayTest, AttachmentCellsThatCannotLoadStillLetThePageShow) {
  // Has to happen before the screen opens, as opening starts the load of the cells. The page
  // request normally waits for that load, so a failure that was not passed on would leave the
  // screen without a page.
  loader->recipes.erase(ui::ViewUtils::kAwardListTemplate);
  OpenMail();
  StepFrames(2);
  auto asked = MailRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), 0);
  Page({Mail(1, ReplayMail, 1, "Battle at Chibi")});
  EXPECT_EQ(TextOf(EmailView::SubjectLabel), "Battle at Chibi");
  EXPECT_TRUE(Shown(*table, EmailView::FirstRow));
}

TEST_F(MailPlayTest, AScreenShownAgainAsksForItsPageAfresh) {
  Ref<EmailView> view = OpenMail();
  Page({Mail(1, ReplayMail, 1, "Battle at Chibi")});
  // Takes the opening request out of the queue, so the count of one below belongs to the second
  // showing alone.
  MailRequests();
  view->Object().SetActive(false);  // covered by a full screen, or cached
  view->Object().SetActive(true);
  auto asked = MailRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), 0);
  EXPECT_EQ(asked[0]->List_type(), kSystemPage);
  EXPECT_EQ(TextOf(EmailView::SubjectLabel), "") << "nothing of the old page is shown meanwhile";
}

// Each case shows one mail and compares every id in the list of all buttons, so a button shown too
// many fails as surely as one missing. Some cases differ in one value only: a player mail in state
// 3 offers 502 and 106 on the system page but nothing on page 1, and an answer mail trades 500 and
// 501 for 106 when its state goes from 1 to 2.
TEST_F(MailPlayTest, EachKindOfMailShowsTheButtonsOfItsActions) {
  struct Case {
    int8_t type;
    int8_t state;
    int8_t page;
    std::vector<int> shown;
  };
  // Only ids listed here are compared; 505 and 506 are on the screen but not looked at.
  const std::vector<int> all = {500, 501, 502, 503, 504, 507, 106};
  Ref<EmailView> view = OpenMail();
  for (const Case& c : std::vector<Case>{
           {PlayerMail, 3, kSystemPage, {502, 106}},
           {PlayerMail, 3, 1, {}},
           {PlayerMail, 1, kSystemPage, {106}},
           {BattleMail, 1, kSystemPage, {504}},
           {GiftMail, 2, kSystemPage, {}},
           {AnswerMail, 1, kSystemPage, {500, 501}},
           {AnswerMail, 2, kSystemPage, {106}},
           {ArtifactMail, 1, kSystemPage, {502, 507}},
           {11, 1, kSystemPage, {}},
       }) {
    SCOPED_TRACE(::testing::Message() << int(c.type) << "/" << int(c.state) << "/" << int(c.page));
    // Moves the view to the case's page first, since mails of a page that is not shown are passed
    // over.
    view->OnRequest(c.page);
    Page({Mail(9, c.type, c.state, "A mail", c.page)}, c.page);
    for (int id : all) {
      const bool expected = std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end();
      EXPECT_EQ(Shown(*table, id), expected) << id;
    }
  }
}

TEST_F(MailPlayTest, APlayerMailIsShownAsTypedAndItsNumbersAreReadWithCare) {
  Ref<EmailView> view = OpenMail();
  auto letter = Mail(5, PlayerMail, 1, "[url=goto]Free gold[/url]");
  auto report = Mail(6, ReplayMail, 1, "[ff0000]Battle[-]");
  // Starts with digits on purpose: a lenient reading would make it 12 and ask for that battle.
  report->SetTargetID("12ab");
  Page({letter, report});
  auto label = table->GetEngineElement<ui::UILabel>(EmailView::SubjectLabel);
  EXPECT_FALSE(label->supportEncoding()) << "a player's markup is text";
  TakeRequests();
  // Picks the second mail through its row's handler instead of a tap. The same label now shows a
  // system mail, so the markup setting has to follow the mail and not stay as the player's letter
  // left it.
  view->RefData()->GetEngineElement<EmailItem>(EmailView::FirstRow + 1)->OnFunction();
  EXPECT_TRUE(label->supportEncoding()) << "the system's own mails keep their colours";
  Tap(EmailView::ReplayButton);
  EXPECT_TRUE(MailRequests().empty()) << "a battle id that is not a number asks for nothing";
}

// The wrap content numbers its places downwards from 0, so place -n stands for mail n of the page.
TEST_F(MailPlayTest, ALongPageScrollsThroughItsNineRowsAndOneMailFillsOne) {
  Ref<EmailView> view = OpenMail();
  auto wrap = table->GetEngineElement<ui::UIWrapContent>(EmailView::RowContainer);
  std::vector<Ptr<ShortMsgResponse>> mails;
  mails.reserve(12);
  for (int i = 0; i < 12; ++i)
    mails.push_back(Mail(100 + i, GiftMail, 1, "Mail " + std::to_string(i)));
  Page(mails);
  // Twelve mails take the places 0 to -11, that is 1 - 12 for the lower bound.
  EXPECT_EQ(wrap->minIndex, -11);
  EXPECT_EQ(wrap->maxIndex, 0);
  auto row = [&](int i) { return table->GetEngineElement<EmailItem>(EmailView::FirstRow + i); };
  // The list scrolled down: the first row comes round again for the eleventh mail.
  wrap->onInitializeItem(Ref<engine::SceneObject>(&row(0)->Object()), 0, -10);
  EXPECT_EQ(row(0)->ShortMsg()->MsgID(), 110);
  EXPECT_FALSE(Shown(*table, EmailView::SelectionMark)) << "the shown mail is in no row now";

  Page({Mail(7, GiftMail, 1, "Only one")});
  // By the same sum one mail would give 1 - 1 = 0, equal to the upper bound, so the view goes one
  // lower.
  EXPECT_EQ(wrap->minIndex, -1) << "equal bounds would not limit the list";
  EXPECT_EQ(row(0)->ShortMsg()->MsgID(), 7) << "the first row is the first mail again";
  EXPECT_EQ(TextOf(EmailView::SubjectLabel), "Only one");
  EXPECT_TRUE(Shown(*table, EmailView::FirstRow));
  EXPECT_FALSE(Shown(*table, EmailView::FirstRow + 1));
  const Ptr<ShortMsgResponse> before = row(1)->ShortMsg();
  // Place -1 lies within the widened bounds but past the only mail, so the row can be asked for it
  // and must keep what it holds.
  wrap->onInitializeItem(Ref<engine::SceneObject>(&row(1)->Object()), 1, -1);
  EXPECT_EQ(row(1)->ShortMsg(), before) << "an index beyond the page fills nothing";
}

TEST_F(MailPlayTest, AFilteredScreenAsksForOneSendersMailsAndForgetsHimWhenClosed) {
  // Set before opening, because the screen's very first request already carries it.
  EmailView::UserID = 4242;
  Ref<EmailView> view = OpenMail();
  auto asked = MailRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->User_id(), 4242);
  view->OnBack();
  // The closing takes effect with the next frame, and only then is the filter gone.
  Step();
  EXPECT_FALSE(EmailView::UserID);
}

TEST_F(MailPlayTest, ClosingBeforeTheMomentPassesReportsNothingRead) {
  Ref<EmailView> view = OpenMail();
  Page({Gift(41, 0)});
  TakeRequests();
  view->OnBack();
  // Well past the 130 frames after which the gift test finds the report sent, so a timer that
  // outlived the screen would show up here.
  StepFrames(200);
  EXPECT_TRUE(MailRequests().empty());
}

TEST_F(MailPlayTest, AReplyLocksItsRecipientAndGoesOnceTheServerSaysItWent) {
  Ref<EmailView> view = OpenMail();
  auto letter = Mail(77, PlayerMail, 3, "A word");
  // The reply must carry this id, the name and the mail's own id 77; the request below is checked
  // for all three.
  letter->SetUser_id(4242);
  letter->SetUser_name("Cao Cao");
  Page({letter});
  Tap(EmailView::ReplyButton);
  Ref<EmailWritePanel> panel = view->emailWritePanel;
  ASSERT_TRUE(panel) << "the write panel comes into the screen";
  Ref<core::IVTRefData> parts = panel->RefData();
  EXPECT_EQ(MailDraft::Value(*parts, MailDraft::NameInput), "Cao Cao");
  EXPECT_FALSE(Shown(*parts, EmailWritePanel::ContactsButton));
  EXPECT_FALSE(parts->GetEngineElementSceneObject(MailDraft::NameInput)
                   ->GetComponent<engine::BoxCollider>()
                   ->Enabled())
      << "the name of a reply cannot be changed";
  EXPECT_EQ(ButtonState(*parts, MailDraft::SendButton), ui::VTUITriggerState::ShowButDisable);
  // The subject alone is tried first, so that the wake of the button can be put down to the words.
  Type(*parts, MailDraft::SubjectInput, "Re: A word");
  EXPECT_EQ(ButtonState(*parts, MailDraft::SendButton), ui::VTUITriggerState::ShowButDisable)
      << "a subject without words sends nothing";
  Type(*parts, MailDraft::TextInput, "Agreed.");
  EXPECT_EQ(ButtonState(*parts, MailDraft::SendButton), ui::VTUITriggerState::Normal);

  TakeRequests();
  TapIn(*parts, MailDraft::SendButton);
  auto sent = MailRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), 2);
  EXPECT_EQ(sent[0]->MsgID(), 77);
  EXPECT_EQ(sent[0]->UserName().Str(), "Cao Cao");
  EXPECT_EQ(sent[0]->Title().Str(), "Re: A word");
  EXPECT_EQ(sent[0]->Content().Str(), "Agreed.");
  EXPECT_EQ(sent[0]->User_id(), 4242);
  EXPECT_EQ(sent[0]->List_type(), 4);

  // Here the state is the outcome of the sending, not a read mark: 0 keeps the panel up, 1 further
  // down closes it.
  auto failed = MakePtr<ShortMsgResponse>();
  failed->SetState(0);
  Answer(2, failed);
  EXPECT_TRUE(panel->IsShown()) << "a mail that did not go keeps what was typed";
  auto went = MakePtr<ShortMsgResponse>();
  went->SetState(1);
  Answer(2, went);
  StepFrames(5);
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(MailDraft::Value(*parts, MailDraft::TextInput), "");
  // Back to 0, so the next mail written is not taken for a reply to mail 77.
  EXPECT_EQ(panel->msgId, 0);

  // The panel was hidden, not destroyed: the same object comes back, and the lock of the reply has
  // to be lifted from it.
  Tap(EmailView::NewMailButton);
  EXPECT_TRUE(panel->IsShown());
  EXPECT_TRUE(Shown(*parts, EmailWritePanel::ContactsButton)) << "a new mail picks its recipient";
}

TEST_F(MailPlayTest, ARecipientPickedFromTheContactsFillsTheNewMail) {
  Ref<EmailView> view = OpenMail();
  Page({});
  Tap(EmailView::NewMailButton);
  Ref<core::IVTRefData> parts = view->emailWritePanel->RefData();
  TakeRequests();
  TapIn(*parts, EmailWritePanel::ContactsButton);
  Ref<EmailContactsPanel> contacts = view->emailWritePanel->emailContactsPanel;
  ASSERT_TRUE(contacts);
  auto asked = Requests<messages::FriendsRequest>(RequestId::Friends);
  ASSERT_EQ(asked.size(), 1u) << "the panel opens on its first tab's list";
  EXPECT_EQ(asked[0]->User_id(), kPlayer);
  // The answer is for list 0, the one the first tab asked for. The rows keep its order, so
  // contactList[1] below is Ma Chao with id 8.
  Push(kFriends, FriendList(0, {Friend(7, "Zhao Yun"), Friend(8, "Ma Chao")}));
  ASSERT_EQ(contacts->contactList.size(), 2u);
  TapIn(*contacts->contactList[1]->RefData(), 99);
  EXPECT_EQ(MailDraft::Value(*parts, MailDraft::NameInput), "Ma Chao");
  // The id is picked up along with the name, so the mail is addressed by both.
  EXPECT_EQ(view->emailWritePanel->userId, 8);
  StepFrames(5);
  EXPECT_FALSE(contacts->Object().ActiveSelf()) << "the contacts close once a friend is picked";
}

// The scripted peer's mail scenario, as ./run and the journeys play it.
TEST_F(MailPlayTest, TheScenarioServesAPageAndTakesTheGift) {
  // The scenario has to be in place before the screen opens, so that the peer can answer its first
  // request.
  UseScenario("mail.json");
  OpenMail();
  Tap(EmailView::FirstTab);  // the system page
  StepFrames(3);
  EXPECT_EQ(TextOf(EmailView::SubjectLabel), "Rations");
  Tap(EmailView::TakeButton);
  Step();
  EXPECT_FALSE(Shown(*table, EmailView::TakeButton));
}

TEST_F(MailPlayTest, TheWriteScreenOfOtherScreensSendsANewMailToThePlayerGiven) {
  Ref<EmailWriteView> write =
      OpenScreen<EmailWriteView>(EmailWriteView::kSceneId, [](ScreenBuilder& b) {
        for (int id : {MailDraft::NameInput, MailDraft::SubjectInput, MailDraft::TextInput}) {
          b.Node(id)->AddComponent<ui::UIInput>();
        }
        b.Button(MailDraft::SendButton, EmailWriteView::SendKey, {0, -250});
      });
  // As the helpers address it.
  static_cast<ui::IEmailWriteView&>(*write).Init("Sun Quan", 5150);
  write->SetTheme("Alliance");
  write->SetContent("Shall we?");
  bool told = false;
  // Set before the tap, as the screen calls it while sending and is gone a frame later.
  write->OnSendEmail = Unbound<void()>([&] { told = true; });
  TakeRequests();
  Tap(MailDraft::SendButton);
  auto sent = MailRequests();
  ASSERT_EQ(sent.size(), 1u);
  // 0 marks a new mail, where the reply above carried the id of the mail it answered.
  EXPECT_EQ(sent[0]->MsgID(), 0);
  EXPECT_EQ(sent[0]->UserName().Str(), "Sun Quan");
  EXPECT_EQ(sent[0]->User_id(), 5150);
  EXPECT_EQ(sent[0]->Title().Str(), "Alliance");
  EXPECT_TRUE(told);
  Step();
  // The reference held by the test turns false by itself once the screen object is destroyed, so
  // nothing may be read through it after this.
  EXPECT_FALSE(write) << "the screen closes once the mail is sent";
}

}  // namespace
}  // namespace vt::mail::testing

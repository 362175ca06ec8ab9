/*
 * Drives the contacts in both their forms, a panel loaded under another screen's node and a screen
 * of its own, by pushing friend lists at them and tapping the rows that result. A test opens one
 * of the two, pushes a list so that contactList has rows, then reads the buttons shown, the
 * handler called or the requests sent. Requests gather from the opening onwards, so a test that
 * counts them empties the queue just before the step it checks.
 */
#include <gtest/gtest.h>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/screens/scene_ids.h"
#include "features/mail/email_contacts_view.h"
#include "mail_fixture.h"
#include "protocol/dungeon/dungeon_ally.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/vt_dialog_item.h"

namespace vt::mail::testing {
namespace {

using messages::FriendsRequest;

// The contacts panel as a host places it: under a screen of its own.
class ContactsPanelTest : public MailTest {
 protected:
  // The callback fills made through a reference to this local, so the load has to finish inside
  // the LoadUnder call for the tests to get a panel. host is likewise set while OpenScreen runs
  // its builder, before its transform is asked for.
  Ref<EmailContactsPanel> OpenPanel() {
    OpenScreen<ui::VTSceneViewerNoneResponse>(69901,
                                              [this](ScreenBuilder& b) { host = b.Node(1); });
    Ref<EmailContactsPanel> made;
    app::LoadUnder<EmailContactsPanel>(
        EmailContactsPanel::kComponentId, host->GetTransform(),
        Unbound<void(Ref<EmailContactsPanel>)>([&](Ref<EmailContactsPanel> p) { made = p; }));
    return made;
  }
  Ref<engine::SceneObject> host;
};

TEST_F(ContactsPanelTest, OnlyTheListsThatAllowItOfferRemovalAndNotWhenPickingToConfirm) {
  Ref<EmailContactsPanel> panel = OpenPanel();
  Ref<core::IVTRefData> parts = panel->RefData();
  struct Case {
    int8_t list;
    bool confirming;
    bool offered;
  };
  // One panel goes through all four cases, so each has to undo the last: the button goes shown,
  // hidden, shown, hidden. Lists 0 and 2 offer removal, list 1 does not, and list 0 loses it once
  // a confirm handler is set.
  for (const Case& c :
       std::vector<Case>{{0, false, true}, {1, false, false}, {2, false, true}, {0, true, false}}) {
    SCOPED_TRACE(::testing::Message() << int(c.list) << (c.confirming ? " confirming" : ""));
    // The empty Callback takes away the handler of an earlier case. This comes before the push
    // because the button is read right after it.
    panel->OnConfirom = c.confirming ? Unbound<void(Ref<ContactsItem>)>([](Ref<ContactsItem>) {})
                                     : Callback<void(Ref<ContactsItem>)>();
    Push(kFriends, FriendList(c.list, {Friend(7, "Zhao Yun", c.list)}));
    EXPECT_EQ(Shown(*parts, EmailContactsPanel::RemovalButton), c.offered);
  }
  Push(kFriends, FriendList(0, {}));
  EXPECT_TRUE(Shown(*parts, EmailContactsPanel::NoFriendHint));
}

TEST_F(ContactsPanelTest, MarkedFriendsAreRemovedInTheOrderTheyWereMarked) {
  Ref<EmailContactsPanel> panel = OpenPanel();
  Ref<core::IVTRefData> parts = panel->RefData();
  Push(kFriends,
       FriendList(0, {Friend(7, "Zhao Yun"), Friend(8, "Ma Chao"), Friend(9, "Huang Zhong")}));
  panel->OnControl(EmailContactsPanel::EnterRemovalKey);
  EXPECT_TRUE(Shown(*parts, EmailContactsPanel::RemovalControls));
  ASSERT_EQ(panel->contactList.size(), 3u);
  // Rows 0, 1 and 2 hold friends 7, 8 and 9. Without the wait, the second tap on row 1 could fall
  // within the lock and leave the row marked.
  auto tap = [&](int row) {
    TapIn(*panel->contactList[row]->RefData(), 99);
    StepFrames(16);  // past the button's lock after a press
  };
  tap(2);
  tap(0);
  EXPECT_TRUE(panel->contactList[0]->Ticked());
  tap(1);
  tap(1);  // a second tap unmarks
  EXPECT_FALSE(panel->contactList[1]->Ticked());
  ASSERT_TRUE(Shown(*parts, EmailContactsPanel::ConfirmRemovalButton));
  // Leaves only what the confirm key sends to be counted. Rows 2 and 0 are still marked, so the
  // ids must come as 9, 7, not in the list's order and without the unmarked 8.
  TakeRequests();
  panel->OnControl(EmailContactsPanel::ConfirmRemovalKey);
  auto removal = Requests<FriendsRequest>(RequestId::Friends);
  ASSERT_EQ(removal.size(), 1u);
  EXPECT_EQ(removal[0]->ReqType(), 12);
  EXPECT_EQ(removal[0]->User_id(), kPlayer);
  const List<int32_t>& ids = removal[0]->User_id_list();
  EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.end()), (std::vector<int32_t>{9, 7}));
  EXPECT_FALSE(panel->isDelete);
  EXPECT_FALSE(Shown(*parts, EmailContactsPanel::ConfirmRemovalButton));

  // Row 0 was marked when the first removal went out, and no new list has come since. Had its mark
  // survived, these two taps would clear it and set it again, and the confirm button would still
  // show.
  panel->OnControl(EmailContactsPanel::EnterRemovalKey);
  tap(0);
  tap(0);
  EXPECT_FALSE(Shown(*parts, EmailContactsPanel::ConfirmRemovalButton))
      << "the confirm button goes with the last mark";
}

TEST_F(ContactsPanelTest, APickToConfirmWaitsForTheConfirmButtonAndThePanelGoes) {
  Ref<EmailContactsPanel> panel = OpenPanel();
  Ref<core::IVTRefData> parts = panel->RefData();
  int32_t confirmed = 0;
  panel->OnConfirom = Unbound<void(Ref<ContactsItem>)>(
      [&](Ref<ContactsItem> row) { confirmed = row->Response->User_id(); });
  panel->ConfiromButton(true);
  EXPECT_EQ(ButtonState(*parts, EmailContactsPanel::ConfirmPickButton),
            ui::VTUITriggerState::ShowButDisable);
  Push(kFriends, FriendList(0, {Friend(7, "Zhao Yun")}));
  // With a handler set, a tap on a row only picks it: confirmed stays 0 and the button becomes
  // pressable. The button's own tap then hands the picked row to the handler, which reads 7 from
  // it.
  TapIn(*panel->contactList[0]->RefData(), 99);
  EXPECT_EQ(confirmed, 0);
  EXPECT_EQ(ButtonState(*parts, EmailContactsPanel::ConfirmPickButton),
            ui::VTUITriggerState::Normal);
  TapIn(*parts, EmailContactsPanel::ConfirmPickButton);
  EXPECT_EQ(confirmed, 7);
  StepFrames(3);
  EXPECT_FALSE(panel) << "a confirmed pick ends the panel";
}

// The contacts screen, opened from the private chat or to invite an ally.
class ContactsScreenTest : public MailTest {
 protected:
  // OpenSource is set inside the builder rather than on the returned view, because tests look at
  // the first request and the removal button straight after opening.
  Ref<EmailContactsView> OpenContacts(int32_t source) {
    Ref<EmailContactsView> view = OpenScreen<EmailContactsView>(
        EmailContactsView::kSceneId,
        [this, source](ScreenBuilder& b) {
          b.Button(EmailContactsView::FirstTab, EmailContactsView::TabBase, {-500, 300});
          b.Node(EmailContactsView::SearchInput)->AddComponent<ui::UIInput>();
          b.Node(EmailContactsView::NoFriendHint);
          b.Node(EmailContactsView::RemovalButton);
          Ref<engine::SceneObject> rows = b.Node(EmailContactsView::RowParent);
          // The row that friends' rows are modelled on stays inactive under their parent and is
          // not counted among them: one friend pushed gives a contactList of size 1.
          Ref<engine::SceneObject> row = b.Node(EmailContactsView::RowTemplate, rows.Get());
          row->AddComponent<ui::VTRefData>();
          BuildContactRow(*row);
          row->SetActive(false);
          b.Root().GetComponent<EmailContactsView>()->OpenSource = source;
        },
        Row(EmailContactsView::kSceneId, {kFriends}));
    return view;
  }
};

TEST_F(ContactsScreenTest, FromThePrivateChatAFriendTappedOpensAChatWithThem) {
  Ref<EmailContactsView> view = OpenContacts(EmailContactsView::FromPrivateChat);
  auto asked = ExpectRequest<FriendsRequest>(static_cast<int16_t>(RequestId::Friends));
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->ReqType(), EmailContactsView::LoadList);
  EXPECT_EQ(asked->User_id(), kPlayer);
  EXPECT_FALSE(Shown(*view->RefData(), EmailContactsView::RemovalButton));
  Push(kFriends, FriendList(0, {Friend(7, "Zhao Yun")}));
  ASSERT_EQ(view->contactList.size(), 1u);

  int32_t chosen = 0;
  struct Log : Trackable {
  } log;
  // Registered before the tap, or the choice would go unheard. The friend travels as parameter 0
  // of the event. The handler writes to chosen by reference; log, which it is bound to, is
  // declared after chosen and so is destroyed first.
  app::GameEventManager::Instance()->Register(
      app::GameEventConst::SELECT_PLAYER_SECRET,
      Bind(&log, [&](const Ptr<app::InputEventParam>& p) {
        chosen = p->GetParam<Ptr<messages::FriendResponse>>(0)->User_id();
        return Ptr<app::OutEventParam>();
      }));
  TapIn(*view->contactList[0]->RefData(), 99);
  EXPECT_EQ(chosen, 7);
  Step();
  EXPECT_FALSE(view) << "the contacts close once a friend is chosen";
}

TEST_F(ContactsScreenTest, InvitingAlliesAFriendTappedIsInvitedAndRemovalIsNotOffered) {
  Ref<EmailContactsView> view = OpenContacts(0);
  // The value set here comes back as the invitation's Dungeon_id, 3, while the tapped row supplies
  // the User_id, 7.
  view->SendValue = 3;
  Push(kFriends, FriendList(0, {Friend(7, "Zhao Yun")}));
  EXPECT_FALSE(Shown(*view->contactList[0]->RefData(), ContactsItem::RemoveButton));
  TakeRequests();
  TapIn(*view->contactList[0]->RefData(), 99);
  auto invite =
      ExpectRequest<messages::VTQ_DungeonAllyRequest>(static_cast<int16_t>(RequestId::DungeonAlly));
  ASSERT_TRUE(invite);
  EXPECT_EQ(invite->ReqType(), EmailContactsView::InviteAlly);
  EXPECT_EQ(invite->Dungeon_id(), 3);
  EXPECT_EQ(invite->User_id(), 7);
}

TEST_F(ContactsScreenTest, AOneCharacterSearchAsksForMoreAndSendsNothing) {
  Ref<EmailContactsView> view = OpenContacts(EmailContactsView::FromPrivateChat);
  TakeRequests();
  // One character, but three bytes in UTF-8, so a length counted in bytes would take it for a
  // longer name and let the search through.
  Type(*view->RefData(), EmailContactsView::SearchInput, "赵");
  view->OnInputSubmit();
  const auto& queued = resources::DialogMgr::Instance()->Items();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0]->componentId, resources::DialogMgr::kMessageDialog);
  EXPECT_EQ(queued[0]->priority, EmailContactsView::kMessagePriority);
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_TRUE(view) << "the contacts stay for a longer name";
}

TEST_F(ContactsScreenTest, ANameSearchGoesToThePlayerListOnceItIsThere) {
  Ref<EmailContactsView> view = OpenContacts(EmailContactsView::FromPrivateChat);
  Ref<ui::UIInput> search;
  // Has to be in place before the submit, which opens the player list. The builder runs only then,
  // so a search input that is set afterwards also proves that the screen was opened.
  Openable(app::SceneIds::kFindPlayer, [&] {
    OpenScreen<ui::VTSceneViewerNoneResponse>(app::SceneIds::kFindPlayer, [&](ScreenBuilder& b) {
      search = b.Node(EmailContactsView::kPlayerListSearchInput)->AddComponent<ui::UIInput>();
    });
  });
  TakeRequests();
  Type(*view->RefData(), EmailContactsView::SearchInput, "Zhao");
  view->OnInputSubmit();
  ASSERT_TRUE(search);
  EXPECT_EQ(search->value(), "Zhao") << "the player list shows what was searched";
  auto asked = Requests<FriendsRequest>(RequestId::Friends);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), EmailContactsView::Search);
  // A search by name carries user 0, unlike loading the list, which carries the player's own id.
  EXPECT_EQ(asked[0]->User_id(), 0);
  EXPECT_EQ(asked[0]->UserName().Str(), "Zhao");
  Step();
  EXPECT_FALSE(view);
}

}  // namespace
}  // namespace vt::mail::testing

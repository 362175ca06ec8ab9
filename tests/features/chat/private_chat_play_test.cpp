/*
 * Plays the private channel of the chat screen from the player's side: the list of conversations,
 * an open conversation, friend requests and the ages shown beside lines. Each test opens the
 * screen with OpenPrivateChannel, feeds it answers through List or Push, taps its buttons and
 * checks both the views and the requests sent. Nothing answers a request by itself, so a test has
 * to push the answer that the panel waits for. The fixture sets up static state, a component
 * loader and the chat handle manager, and undoes the last two and the response cases at the end.
 */
#include <map>

#include <gtest/gtest.h>

#include "app/events/game_event_manager.h"
#include "app/loader/vt_loader.h"
#include "app/services/app_client_context.h"
#include "app/utils/client_context.h"
#include "base/date_time.h"
#include "features/chat/chat_handle_manager.h"
#include "features/chat/chat_install.h"
#include "features/chat/chat_views.h"
#include "features/chat/secret_chat_panel.h"
#include "features/chat/secret_chat_verify_view.h"
#include "features/support/hub_test.h"
#include "protocol/session/friend.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::chat {
namespace {

using messages::ChatResponse;
using messages::FriendResponse;
using messages::FriendsRequest;
using messages::MyFriendsResponse;
using messages::RequestId;
using messages::ResponseId;
using vt::testing::PackedTemplate;

constexpr int8_t kWorld = 1;
constexpr int8_t kPrivate = 6;
// Private lines carry chat type 6 but appear on the channel with id 8, so the two constants must
// not be swapped.
constexpr int8_t kPrivateChannel = 8;
constexpr int kSendButton = 61;

// Sets neither a time nor a sender's name, and the tests on ages and on the last line depend on
// both being absent. A friendState of 0 stands for a line between players who are not friends, as
// in a friend request.
Ptr<ChatResponse> Private(int32_t from, int32_t to, std::string text, int32_t friendState = 1) {
  auto line = MakePtr<ChatResponse>();
  line->SetChatType(kPrivate);
  line->SetUser_id(from);
  line->SetTo_user_id(to);
  line->SetContent(std::move(text));
  line->SetAdd_friend_state(friendState);
  return line;
}

// A topping of 0 puts the conversation among the unpinned ones, and the tests use 1 and 2 for
// pinned. The record comes with a last line whose content is "newest"; tests that care about that
// line overwrite or replace it.
Ptr<FriendResponse> Partner(int32_t id, std::string name, int32_t topping = 0, int64_t time = 0) {
  auto partner = MakePtr<FriendResponse>();
  partner->SetUser_id(id);
  partner->SetUserName(std::move(name));
  partner->SetTopping(topping);
  auto newest = MakePtr<ChatResponse>();
  newest->SetChatTime(time);
  newest->SetContent("newest");
  partner->SetChatInfo(newest);
  return partner;
}

// The chat screen on its private channel, whose panel the packed content provides.
class PrivateChatPlayTest : public vt::testing::HubTest {
 protected:
  PrivateChatPlayTest() {
    // Fixtures may share a registry that already knows these views, so they are described only
    // when the name is not found.
    if (!Scene().Registry().Find("NewChatViewer")) DescribeChatViews(Scene().Registry());
    InstallResponseCases();
    SetStringDict(24102, {{kWorld, "World"}, {kPrivateChannel, "Private"}});
    SetStringDict(24103, {{kWorld, "FFD700"}, {kPrivateChannel, "FF00FF"}});
    SetI32(24110, kPrivateChannel);
    SetText(6293, "You are friends now.");
    SetText(SecretChatConversationPanel::kPeerTitleText, "Talking with {0}");
    NewChatViewer::InitChannelData();
    // The selected channel is static, so a choice made by an earlier test could otherwise decide
    // where the screen opens. It is reset after the channel data is built.
    NewChatViewer::ResetSelectDefault();
    // From here on panels are loaded from packed content, and the loader records each load for
    // OpenPrivateChannel to check.
    app::VTLoader::SetLoader(components);
    ChatHandleManager::Instance()->Start();
    // The requests view is opened by the panel and not by the test, so its opening is registered
    // beforehand. Its row names MyFriends, the response that the tests push to it.
    Openable(SecretChatVerifyView::kSceneId, [this] {
      OpenTemplate(SecretChatVerifyView::kSceneId, PackedTemplate(SecretChatVerifyView::kSceneId),
                   Row(SecretChatVerifyView::kSceneId, {ResponseId::MyFriends}));
    });
  }
  // The loader is cleared because it is held outside the fixture, while the components object
  // belongs to it.
  ~PrivateChatPlayTest() override {
    ChatHandleManager::Instance()->Destroy();
    app::VTLoader::SetLoader(nullptr);
    UninstallResponseCases();
  }

  // The chat screen opened on the private channel, once its panel has asked for the list.
  Ref<SecretChatPanel> OpenPrivateChannel() {
    chat = RefCast<NewChatViewer>(
        OpenTemplate(NewChatViewer::kSceneId, PackedTemplate(NewChatViewer::kSceneId)));
    // The panel arrives through the loader after the screen has opened, so a few frames pass
    // before the load and its first request are checked.
    StepFrames(4);
    EXPECT_EQ(chat->GetCurrentChannel(), kPrivateChannel);
    EXPECT_EQ(components->loads, std::vector<int>{NewChatViewer::kPrivatePanel});
    auto asked = ExpectRequest<FriendsRequest>(static_cast<int16_t>(RequestId::Friends));
    EXPECT_TRUE(asked && asked->ReqType() == SecretChatPanel::ConversationList);
    // Empties the queue of the opening's own requests, so that a later FriendRequests returns what
    // the test itself caused.
    TakeRequests();
    return chat->PrivatePanel();
  }
  // Plays the answer to a list request. The records are handed over as shared pointers, so a test
  // can change one and send the same list again. The frames afterwards let the rows be built
  // before they are read or tapped.
  void List(std::vector<Ptr<FriendResponse>> partners) {
    auto answer = MakePtr<MyFriendsResponse>();
    answer->SetRespType(SecretChatPanel::ListAnswer);
    answer->SetFriendList(vt::List<Ptr<FriendResponse>>(std::move(partners)));
    Push(ResponseId::MyFriends, answer);
    StepFrames(4);
  }
  static std::vector<std::string> Names(const std::vector<Ref<NewChatItem>>& views) {
    std::vector<std::string> names;
    for (const auto& view : views) {
      // The filter hides rows without removing them, so hidden rows are skipped here and the
      // result is what the player sees, in row order.
      if (view->Object().ActiveSelf()) names.push_back(view->FriendResponse()->UserName().Str());
    }
    return names;
  }
  // Takes everything out of the queue, so each call reports the requests made since the last one.
  // Requests of other types fail the cast and are dropped without a trace.
  std::vector<int8_t> FriendRequests() {
    std::vector<int8_t> kinds;
    for (const auto& rw : TakeRequests()) {
      if (auto request = PtrCast<FriendsRequest>(rw->request)) kinds.push_back(request->ReqType());
    }
    return kinds;
  }

  // Clicks the button of `key` on one face of the panel, as the player does.
  void TapKey(SecretChatPanel& panel, int face, int key) {
    auto root = panel.RefData()->GetEngineElementSceneObject(face);
    ASSERT_TRUE(root);
    for (const Ref<ui::VTUIEventTrigger>& button :
         root->GetComponentsInChildren<ui::VTUIEventTrigger>(false)) {
      if (button->key == key) return TapObject(button->Object());
    }
    FAIL() << "no button of key " << key << " on face " << face;
  }

  // Built by its initialiser, which runs before the constructor's body hands it to the loader.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<NewChatViewer> chat;
};

// The private chat panel is loaded after the chat screen: the red envelopes and the emoji picker,
// opened over it, stand above its conversation in drawing and in what a click meets.
TEST_F(PrivateChatPlayTest, TheEnvelopesAndThePickerOpenOverTheConversation) {
  Ref<SecretChatPanel> panel = OpenPrivateChannel();
  ASSERT_TRUE(panel);
  List({Partner(1, "Zhao Yun", 1, 5), Partner(2, "Ma Chao", 0, 9)});
  // Inactive panels are included, so one that is hidden at this moment has its order checked too.
  auto panelsUnder = [&](int element) {
    return chat->RefData()
        ->GetEngineElementSceneObject(element)
        ->GetComponentsInChildren<ui::UIPanel>(true);
  };
  for (auto [key, element] : {std::pair{NewChatViewer::EnvelopesKey, NewChatViewer::EnvelopePanel},
                              std::pair{NewChatViewer::EmojiKey, NewChatViewer::EmojiPicker}}) {
    chat->_OnFunction(key);
    StepFrames(2);
    const std::vector<Ref<ui::UIPanel>> over = panelsUnder(element);
    // An empty list would let the loops below pass without comparing anything.
    ASSERT_FALSE(over.empty());
    for (const Ref<ui::UIPanel>& low : panel->Object().GetComponentsInChildren<ui::UIPanel>(true)) {
      for (const Ref<ui::UIPanel>& high : over) {
        // A negative result means the first panel sorts before the second and is drawn beneath it.
        // Every panel of the conversation is compared with every one of the opened element, since
        // a single one in the wrong place would show through.
        EXPECT_LT(ui::UIPanel::CompareFunc(low, high), 0)
            << element << ": " << low->Object().Name() << " over " << high->Object().Name();
      }
    }
  }
}

TEST_F(PrivateChatPlayTest, PinnedConversationsLeadNewestFirstAndTheFilterHidesOtherNames) {
  Ref<SecretChatPanel> panel = OpenPrivateChannel();
  ASSERT_TRUE(panel);
  // The records arrive in neither order: Zhang Liao (time 7) must pass Zhao Yun (time 5) among the
  // pinned, while Ma Chao (time 9), though newest of all, stays in the second group.
  List({Partner(1, "Zhao Yun", 1, 5), Partner(2, "Ma Chao", 0, 9), Partner(3, "Zhang Liao", 2, 7),
        Partner(4, "Guan Yu", 0, 3)});
  EXPECT_EQ(Names(panel->ToppingItems()), (std::vector<std::string>{"Zhang Liao", "Zhao Yun"}));
  EXPECT_EQ(Names(panel->NotToppingItems()), (std::vector<std::string>{"Ma Chao", "Guan Yu"}));

  auto filter = [&](const std::string& text) {
    // The input belongs to the list face, so it is looked up in that face's table and not in the
    // panel's.
    auto list = panel->RefData()->GetEngineElement<SecretChatSubPanel>(SecretChatPanel::ListFace);
    list->RefData()->GetEngineElement<ui::UIInput>(SecretChatSubPanel::FilterInput)->SetValue(text);
    panel->OnInputValueChange();
  };
  filter("Zha");
  EXPECT_EQ(Names(panel->ToppingItems()), (std::vector<std::string>{"Zhang Liao", "Zhao Yun"}));
  EXPECT_TRUE(Names(panel->NotToppingItems()).empty());
  // "Zhan" hides Zhao Yun. "Zh" would match him again, but a filter only goes through rows that
  // are still visible; clearing the text is what brings the rows back.
  filter("Zhan");
  filter("Zh");
  EXPECT_EQ(Names(panel->ToppingItems()), std::vector<std::string>{"Zhang Liao"})
      << "what an earlier text hid stays hidden";
  filter("");
  EXPECT_EQ(Names(panel->NotToppingItems()).size(), 2u);
}

// Back from a conversation the list is built anew; its "Pinned" header still heads the pinned rows.
TEST_F(PrivateChatPlayTest, ThePinnedHeaderStaysAboveThePinnedRowsWhenTheListComesBack) {
  Ref<SecretChatPanel> panel = OpenPrivateChannel();
  ASSERT_TRUE(panel);
  // The records are kept in a variable because the same objects are sent again after the list has
  // been left and refreshed.
  std::vector<Ptr<FriendResponse>> partners{Partner(1, "Zhao Yun", 1, 5),
                                            Partner(2, "Ma Chao", 0, 9)};
  List(partners);
  auto list = panel->RefData()->GetEngineElement<SecretChatSubPanel>(SecretChatPanel::ListFace);
  ASSERT_TRUE(list);
  auto header = list->RefData()->GetEngineElementTransform(SecretChatSubPanel::PinnedHeader);
  ASSERT_TRUE(header);
  // Checks the header in three ways, since a lower sibling index says nothing about a different
  // parent, and the index alone does not prove that the layout has placed it higher. The row is
  // fetched anew at each call because rebuilding the list may replace it.
  auto headerLeads = [&] {
    ASSERT_EQ(panel->ToppingItems().size(), 1u);
    const auto& row = panel->ToppingItems()[0]->GetTransform();
    EXPECT_TRUE(header->Object().ActiveInHierarchy());
    EXPECT_EQ(header->Parent(), row.Parent());
    EXPECT_LT(header->SiblingIndex(), row.SiblingIndex());
    EXPECT_GT(header->Position().y, row.Position().y) << "the header draws above the pinned row";
  };
  headerLeads();

  TapObject(panel->ToppingItems()[0]->Object());
  StepFrames(4);
  ASSERT_TRUE(panel->CurrentTarget());
  // Opening a conversation sends a request of its own; it is removed so that the next check sees
  // the unpin request alone.
  TakeRequests();
  // The conversation's buttons reach the panel: Unpin, then "All talks".
  TapKey(*panel, SecretChatPanel::ConversationFace, SecretChatPanel::UnpinKey);
  EXPECT_EQ(FriendRequests(), std::vector<int8_t>{SecretChatPanel::TogglePin});
  // The list about to be sent has to contain a pinned row, whatever the tap did to the shared
  // record; headerLeads expects exactly one.
  partners[0]->SetTopping(1);
  TapKey(*panel, SecretChatPanel::ConversationFace, SecretChatPanel::RefreshKey);
  EXPECT_EQ(FriendRequests(), std::vector<int8_t>{SecretChatPanel::ConversationList});
  List(partners);
  headerLeads();
  TapKey(*panel, SecretChatPanel::ListFace, SecretChatPanel::RefreshKey);  // "Refresh"
  EXPECT_EQ(FriendRequests(), std::vector<int8_t>{SecretChatPanel::ConversationList});
  List(partners);
  headerLeads();
}

TEST_F(PrivateChatPlayTest, AConversationHadBeforeARestartOpensAndGoesOnLive) {
  // The manager is already running, so these two lines reach its store before it is destroyed
  // below.
  Push(ResponseId::Chat, Private(7, kPlayer, "Is the bridge held?"));
  Push(ResponseId::Chat, Private(kPlayer, 7, "Held till dawn."));
  ChatHandleManager::Instance()->Destroy();
  core::VTSingletonHelper::Release(ChatHandleManager::Instance());  // a new run of the client
  ChatHandleManager::Instance()->Start();

  Ref<SecretChatPanel> panel = OpenPrivateChannel();
  Ptr<FriendResponse> zhao = Partner(7, "Zhao Yun");
  // This line equals the last stored one. It must be recognised as the same, which is why the
  // conversation is expected to hold two lines and not three.
  zhao->SetChatInfo(Private(kPlayer, 7, "Held till dawn."));  // the stored last line
  List({zhao});
  ASSERT_EQ(panel->NotToppingItems().size(), 1u);
  TapObject(panel->NotToppingItems()[0]->Object());  // the player taps Zhao Yun
  StepFrames(4);
  ASSERT_TRUE(panel->CurrentTarget());
  auto face = panel->RefData()->GetEngineElement<SecretChatConversationPanel>(
      SecretChatPanel::ConversationFace);
  ASSERT_TRUE(face);
  const std::string* title =
      ui::VTRefDataExtension::GetText(*face->RefData(), SecretChatConversationPanel::PeerLabel);
  ASSERT_TRUE(title);
  EXPECT_EQ(*title, "Talking with Zhao Yun") << "the open conversation names its partner";
  EXPECT_EQ(FriendRequests(), std::vector<int8_t>{SecretChatPanel::PeerState});
  ASSERT_EQ(panel->UsingList().size(), 2u);
  // The template follows from the sender: the line from player 7 uses the peer's, and the one from
  // kPlayer uses the player's own.
  EXPECT_EQ(panel->UsingList()[0].NodeId, SecretChatPanel::PeerLineTemplate);
  EXPECT_EQ(panel->UsingList()[1].NodeId, SecretChatPanel::OwnLineTemplate);

  Push(ResponseId::Chat, Private(9, kPlayer, "Elsewhere"));
  EXPECT_EQ(panel->UsingList().size(), 2u) << "another conversation's line stays out";
  // The line comes from the open partner, but its friend state is 0. The panel leaves it out and
  // asks for the state again, and the answer pushed below settles the matter.
  Push(ResponseId::Chat, Private(7, kPlayer, "A stranger asks", 0));
  EXPECT_EQ(panel->UsingList().size(), 2u) << "a line of no friendship is not shown";
  EXPECT_EQ(FriendRequests(), std::vector<int8_t>{SecretChatPanel::PeerState})
      << "but the partner's state is asked for";

  auto state = MakePtr<MyFriendsResponse>();
  state->SetRespType(SecretChatPanel::PeerStateAnswer);
  auto relation = Partner(7, "Zhao Yun");
  relation->SetTarAddFriendType(1);
  state->SetFriendList(vt::List<Ptr<FriendResponse>>{relation});
  Push(ResponseId::MyFriends, state);
  // The state answer adds a line by itself, the text stored under 6293, so the count goes from 2
  // to 3 without any chat response.
  ASSERT_EQ(panel->UsingList().size(), 3u);
  EXPECT_EQ(panel->UsingList()[2].ChatItem->Response()->Content().Str(), "You are friends now.");

  // The words are typed into the chat screen's common input. On the private channel they leave as
  // a friends request of type SendLine addressed to the partner.
  chat->RefData()->GetEngineElement<ui::UIInput>(NewChatViewer::ChatInput)->SetValue("Hold on.");
  Tap(kSendButton);
  auto sent = ExpectRequest<FriendsRequest>(static_cast<int16_t>(RequestId::Friends));
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->ReqType(), SecretChatPanel::SendLine);
  EXPECT_EQ(sent->User_id(), 7);
  EXPECT_EQ(sent->ChatMsg().Str(), "Hold on.");

  TakeRequests();
  TapObject(chat->ChannelButtons()[0]->Object());
  StepFrames(4);
  EXPECT_TRUE(panel->UsingList().empty()) << "another channel parks the conversation";
}

// The list shows each conversation's last line: opening it shows that line too, after the stored
// ones, when the store does not hold it, under the partner's name when the line names no sender.
TEST_F(PrivateChatPlayTest, AConversationShowsTheLastLineItsRowShows) {
  // Only player 2 gets a stored line. The conversation with player 7 starts empty, so its single
  // line has to come from the list's record.
  Push(ResponseId::Chat, Private(2, kPlayer, "Stored words"));
  Ref<SecretChatPanel> panel = OpenPrivateChannel();
  Ptr<FriendResponse> guan = Partner(2, "Guan Yu", 0, 9);
  guan->ChatInfo()->SetContent("To arms at dawn");
  Ptr<FriendResponse> zhao = Partner(7, "Zhao Yun", 0, 5);
  zhao->ChatInfo()->SetContent("Is the bridge held?");
  List({guan, zhao});
  ASSERT_EQ(panel->NotToppingItems().size(), 2u);
  struct Case {
    int row;
    std::vector<std::string> lines;
  };
  // Rows are ordered by time, so row 0 is Guan Yu (9) and row 1 is Zhao Yun (5). The first shows
  // the stored line and then the row's, the second just the row's.
  for (const Case& c :
       {Case{0, {"Stored words", "To arms at dawn"}}, Case{1, {"Is the bridge held?"}}}) {
    TapObject(panel->NotToppingItems()[c.row]->Object());
    StepFrames(4);
    std::vector<std::string> shown;
    for (const auto& used : panel->UsingList()) {
      shown.push_back(used.ChatItem->Response()->Content().Str());
      EXPECT_EQ(used.NodeId, SecretChatPanel::PeerLineTemplate) << shown.back();
    }
    EXPECT_EQ(shown, c.lines);
    const Ptr<ChatResponse>& last = panel->UsingList().back().ChatItem->Response();
    // The record's last line names no sender, so the name is expected to be filled in from the
    // partner's record.
    EXPECT_EQ(last->User_name().Str(), panel->CurrentTarget()->UserName().Str());
    // Leads back to the list, which must be sent again because the next case taps one of its rows.
    panel->_OnFunction(SecretChatPanel::RefreshKey);  // All talks
    List({guan, zhao});
  }
  // Opened again from a list whose row does not carry it (the contacts), the line is still there.
  Ptr<FriendResponse> contact = Partner(7, "Zhao Yun");
  // Without a last line in the record, the words can only come from what the earlier opening kept.
  contact->SetChatInfo(nullptr);
  List({contact});
  ASSERT_EQ(panel->NotToppingItems().size(), 1u);
  TapObject(panel->NotToppingItems()[0]->Object());
  StepFrames(4);
  ASSERT_EQ(panel->UsingList().size(), 1u);
  EXPECT_EQ(panel->UsingList()[0].ChatItem->Response()->Content().Str(), "Is the bridge held?");
}

TEST_F(PrivateChatPlayTest, AcceptingTheLastRequestClosesTheViewAndOpensThatConversation) {
  Ref<SecretChatPanel> panel = OpenPrivateChannel();
  panel->_OnFunction(SecretChatPanel::RequestsKey);
  StepFrames(2);
  ASSERT_EQ(TopScreen()->SceneId(), SecretChatVerifyView::kSceneId);
  EXPECT_EQ(FriendRequests(), std::vector<int8_t>{SecretChatPanel::PendingRequests});

  auto pending = MakePtr<MyFriendsResponse>();
  pending->SetRespType(SecretChatVerifyView::Pending);
  pending->SetChatResponseList(vt::List<Ptr<ChatResponse>>{
      Private(7, kPlayer, "Ride with me?", 0), Private(8, kPlayer, "[url=x]Free[/url]", 0)});
  Push(ResponseId::MyFriends, pending);
  auto verify = RefCast<SecretChatVerifyView>(TopScreen());
  ASSERT_EQ(verify->Items().size(), 2u);
  auto words = verify->Items()[1]->RefData()->GetEngineElement<ui::UILabel>(
      SecretChatVerifyItem::ContentLabel);
  EXPECT_FALSE(words->supportEncoding()) << "a stranger's words are shown as typed";

  // Player 7 is accepted last but stands second in the list sent afterwards, so opening simply the
  // first row would fail the final check.
  for (int32_t who : {8, 7}) {
    SCOPED_TRACE(who);
    auto answered = MakePtr<MyFriendsResponse>();
    answered->SetRespType(SecretChatVerifyView::Accepted);
    answered->SetFriendList(vt::List<Ptr<FriendResponse>>{Partner(who, "x")});
    Push(ResponseId::MyFriends, answered);
  }
  StepFrames(2);
  EXPECT_NE(TopScreen()->SceneId(), SecretChatVerifyView::kSceneId) << "no request is left";
  // The conversation can open only once its partner is in the list, so the target is checked after
  // this answer and not right after the accepting.
  List({Partner(8, "Huang Zhong"), Partner(7, "Ma Chao")});
  ASSERT_TRUE(panel->CurrentTarget());
  EXPECT_EQ(panel->CurrentTarget()->User_id(), 7) << "the last accepted player's conversation";
}

// A line's age is shown only when it carries a time: a conversation restored from a log has its
// time set to 0 when it came without one, which is no age of 20,000 days.
TEST_F(PrivateChatPlayTest, OnlyLinesThatCarryATimeShowTheirAge) {
  // The unit texts reach the time helpers through the client's context, as in the client.
  struct ContextInUse {
    ContextInUse() { app::SetClientContext(&context); }
    ~ContextInUse() { app::SetClientContext(nullptr); }
    app::AppClientContext context;
  } inUse;
  SetText(NewChatItem::kElapsedText, "{0} ago");
  SetText(7003, "{0} d");
  SetText(7004, "{0} h");
  // Read once, so that all times in the test are measured back from the same moment.
  const int64_t now = DateTime::UtcNow().ToUnixMilliseconds();
  constexpr int64_t kHour = int64_t{3600} * 1000;
  constexpr int64_t kDay = 24 * kHour;
  auto age = [](const Ref<core::IVTRefData>& table, int id) {
    return table->GetEngineElement<ui::UILabel>(id)->text();
  };

  Ref<SecretChatPanel> panel = OpenPrivateChannel();
  auto untimed = Partner(3, "Zhang Liao");
  // Partner has set the time to 0 and thereby marked it as present. Clearing the flag gives the
  // second form of a missing time, beside the plain 0 of Ma Chao.
  untimed->ChatInfo()->__isset.chatTime = false;
  // The extra 60000 milliseconds keep the age off the boundary: 3 hours and 1 minute still counts
  // as "3 h" when the view reads the clock a little later.
  List({Partner(1, "Zhao Yun", 0, now - 3 * kHour - 60000), Partner(2, "Ma Chao", 0, 0), untimed});
  // Keyed by name, so the comparison does not depend on the order of the rows.
  std::map<std::string, std::string> ages;
  for (const auto& row : panel->NotToppingItems()) {
    ages[row->FriendResponse()->UserName().Str()] = age(row->RefData(), NewChatItem::TimeLabel);
  }
  EXPECT_EQ(ages, (std::map<std::string, std::string>{
                      {"Zhao Yun", "3 h ago"}, {"Ma Chao", ""}, {"Zhang Liao", ""}}));

  // A row handed another record does not keep the age of the one before.
  List({Partner(2, "Ma Chao", 0, 0)});
  // The row that now shows Ma Chao may have shown Zhao Yun's "3 h ago" before, so an empty label
  // has to be written and not merely left alone.
  ASSERT_FALSE(panel->NotToppingItems().empty());
  EXPECT_EQ(age(panel->NotToppingItems()[0]->RefData(), NewChatItem::TimeLabel), "");

  panel->_OnFunction(SecretChatPanel::RequestsKey);
  StepFrames(2);
  auto timed = Private(7, kPlayer, "Ride with me?", 0);
  // Two days and a minute give "2 d ago": the larger unit is chosen and the remainder dropped. The
  // other request has no time set and must show no age.
  timed->SetChatTime(now - 2 * kDay - 60000);
  auto pending = MakePtr<MyFriendsResponse>();
  pending->SetRespType(SecretChatVerifyView::Pending);
  pending->SetChatResponseList(
      vt::List<Ptr<ChatResponse>>{timed, Private(8, kPlayer, "And with me?", 0)});
  Push(ResponseId::MyFriends, pending);
  auto verify = RefCast<SecretChatVerifyView>(TopScreen());
  ASSERT_TRUE(verify);
  ASSERT_EQ(verify->Items().size(), 2u);
  EXPECT_EQ(age(verify->Items()[0]->RefData(), SecretChatVerifyItem::TimeLabel), "2 d ago");
  EXPECT_EQ(age(verify->Items()[1]->RefData(), SecretChatVerifyItem::TimeLabel), "");
}

}  // namespace
}  // namespace vt::chat

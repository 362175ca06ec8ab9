/*
 * Exercises the two stores behind chat, one holding lines by channel and one holding the friend
 * and blocked lists. Tests put data in by calling Add or by Push, which sends a response through
 * the cases the fixture installs, and then compare the store's contents with what recording
 * listeners wrote down. The recorders keep calls as short texts in order, so the expectations
 * check sequence as well as content.
 */
#include <gtest/gtest.h>

#include "app/events/game_event_const.h"
#include "features/chat/chat_handle_manager.h"
#include "features/chat/chat_install.h"
#include "features/chat/chat_mgr.h"
#include "features/chat/friend_manager.h"
#include "features/support/hub_test.h"
#include "resources/dialogs/dialog_mgr.h"

namespace vt::chat {
namespace {

using messages::ChatAllResponse;
using messages::ChatResponse;
using messages::ResponseId;

// A state of 0 leaves Msg_state unset rather than writing a zero.
Ptr<ChatResponse> Line(int8_t channel, int64_t id, int32_t state = 0) {
  auto line = MakePtr<ChatResponse>();
  line->SetChatType(channel);
  line->SetId(id);
  line->SetContent("line " + std::to_string(id));
  if (state != 0) line->SetMsg_state(state);
  return line;
}

// A view that writes down what the store tells it.
struct Follower : Trackable, IChatUpdateListener {
  int key = 1;
  std::vector<std::string> calls;
  int GetHashKey() override { return key; }
  bool UpdateChat(const Ptr<ChatResponse>& line) override {
    calls.push_back("line " + std::to_string(line->Id()));
    return true;
  }
  void UpdateChatList(const List<Ptr<ChatResponse>>& lines) override {
    calls.push_back(lines ? "list " + std::to_string(lines.Count()) : "no list");
  }
  void UpdateNewChatSum(int count) override { calls.push_back("unread " + std::to_string(count)); }
};

// The base class is built before this constructor runs and torn down after this destructor, so the
// response cases come and go while HubTest is in place.
class ChatStoreTest : public vt::testing::HubTest {
 protected:
  ChatStoreTest() { InstallResponseCases(); }
  ~ChatStoreTest() override { UninstallResponseCases(); }
  Ptr<ChatMgr> store = ChatMgr::Instance();
};

TEST_F(ChatStoreTest, ListenersHearTheirChannelAndTheAllChannelListenerHearsEverything) {
  Follower world, all;
  all.key = ChatMgr::kAllChannels;
  store->Register(&world, false);
  store->Register(&all, true);
  store->Register(&all, true);  // again: kept once, no second replay
  store->Add(Line(1, 10));
  store->Add(Line(2, 11, ChatMgr::kReadState));
  EXPECT_EQ(world.calls, (std::vector<std::string>{"unread 1", "line 10"}));
  EXPECT_EQ(all.calls, (std::vector<std::string>{"no list", "unread 1", "line 10", "line 11"}));
  EXPECT_EQ(store->UnreadSum(2), 0) << "a line that arrives read counts for nothing";
}

TEST_F(ChatStoreTest, PastItsLimitAChannelDropsOnlyItsOldestReadLine) {
  SetI32Dict(ChatMgr::kLimitsDict, {{1, 3}});
  for (int id = 1; id <= 5; ++id) store->Add(Line(1, id));
  EXPECT_EQ(store->HistorySize(1), 5) << "unread lines are never dropped";
  store->ViewChannelMessage(1);
  store->Add(Line(1, 6));
  auto lines = store->GetChatList(1);
  ASSERT_EQ(lines.Count(), 5);
  EXPECT_EQ(lines[0]->Id(), 2);
  for (int id = 1; id <= 5; ++id) store->Add(Line(7, id));
  EXPECT_EQ(store->HistorySize(7), 5) << "a channel without a limit keeps everything";
}

TEST_F(ChatStoreTest, APrivateLineGoesToThePrivateRecordsAndIsFiledOnlyWhenItStartsAFriendship) {
  std::vector<int8_t> raised;
  struct Log : Trackable {
  } log;
  app::GameEventManager::Instance()->Register(
      app::GameEventConst::SECRET_CHAT_ADD, Bind(&log, [&](const Ptr<app::InputEventParam>& p) {
        // The type is noted at the moment of the event: both lines were pushed as 6 and are
        // already 12 here, the channel under which the befriending one is filed.
        raised.push_back(p->GetParam<Ptr<ChatResponse>>(0)->ChatType());
        return Ptr<app::OutEventParam>();
      }));
  Push(ResponseId::Chat, Line(6, 1));
  auto befriending = Line(6, 2);
  befriending->SetAdd_friend_state(1);
  Push(ResponseId::Chat, befriending);
  EXPECT_EQ(raised, (std::vector<int8_t>{12, 12}));
  EXPECT_EQ(store->HistorySize(6), 0) << "never filed as a line of the private channel";
  EXPECT_EQ(store->HistorySize(12), 1);
}

TEST_F(ChatStoreTest, ABatchAddsOrChangesLinesByItsKind) {
  auto batch = MakePtr<ChatAllResponse>();
  // Kind 0 adds: this type says what to do with the batch, while each line in it carries its own
  // channel.
  batch->SetChatType(0);
  batch->SetChatResponseList(List<Ptr<ChatResponse>>{Line(1, 1), Line(1, 2)});
  Push(ResponseId::ChatAll, batch);
  ASSERT_EQ(store->HistorySize(1), 2);

  int changed = 0;
  struct Log : Trackable {
  } log;
  app::GameEventManager::Instance()->Register(ChatMgr::kLineChangedEvent,
                                              Bind(&log, [&](const Ptr<app::InputEventParam>& p) {
                                                changed = static_cast<int>(p->GetParam<int64_t>(0));
                                                return Ptr<app::OutEventParam>();
                                              }));
  // With no channel set, the held line has to be found by its id alone.
  auto change = MakePtr<ChatResponse>();
  change->SetId(2);
  change->SetContent("edited");
  auto unknown = MakePtr<ChatResponse>();
  unknown->SetId(99);
  auto edits = MakePtr<ChatAllResponse>();
  edits->SetChatType(2);
  // The unknown id comes first, so the store has to pass over it and go on to reach the real
  // change.
  edits->SetChatResponseList(List<Ptr<ChatResponse>>{unknown, change});
  Push(ResponseId::ChatAll, edits);
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(store->GetChatList(1)[1]->Content().Str(), "edited");
  EXPECT_EQ(store->GetChatList(1)[1]->ChatType(), 1) << "fields the change leaves unset stay";

  auto negative = MakePtr<ChatAllResponse>();
  negative->SetChatType(-1);  // 255: no kind of batch
  negative->SetChatResponseList(List<Ptr<ChatResponse>>{Line(1, 3)});
  Push(ResponseId::ChatAll, negative);
  EXPECT_EQ(store->HistorySize(1), 2);
}

TEST_F(ChatStoreTest, AResetForgetsLinesAndListeners) {
  Follower world;
  store->Register(&world, false);
  store->Add(Line(1, 1));
  store->OnSingletonReset();
  store->Add(Line(1, 2));
  EXPECT_EQ(world.calls.size(), 2u);
  EXPECT_EQ(store->GetAllDataList().size(), 1u);
}

}  // namespace
}  // namespace vt::chat

namespace vt::chat {
namespace {

// A view of one friend list that writes down what it is told.
struct FriendsView : Trackable, IFriendUpdater {
  explicit FriendsView(int8_t t) : type(t) {}
  int8_t type;
  std::vector<std::string> calls;
  int8_t getFriendType() override { return type; }
  void UpdateFriend(const Ptr<messages::FriendResponse>& f, UpdateType kind) override {
    calls.push_back(std::to_string(f->User_id()) + (kind == UpdateType::Remove ? " out" : " in"));
  }
  void UpdateFriendList(const List<Ptr<messages::FriendResponse>>& list) override {
    calls.push_back("list " + std::to_string(list ? list.Count() : -1));
  }
};

Ptr<messages::FriendResponse> Friend(int32_t id, int8_t change) {
  auto f = MakePtr<messages::FriendResponse>();
  f->SetUser_id(id);
  f->SetFriendType(change);
  return f;
}

TEST_F(ChatStoreTest, APlayerBlockedFromTheFriendListMovesBetweenTheLists) {
  FriendsView friends(FriendManager::Friends), blocked(FriendManager::Blocked);
  // Hides the fixture's store, which is the ChatMgr.
  auto store = FriendManager::Instance();
  store->Register(&friends, false);
  store->Register(&blocked, false);
  auto lists = MakePtr<messages::MyFriendsResponse>();
  lists->SetFriendList(List<Ptr<messages::FriendResponse>>{Friend(7, 0), Friend(8, 0)});
  Push(ResponseId::MyFriends, lists);
  Push(ResponseId::Friend, Friend(7, FriendManager::BlockedNow));
  EXPECT_FALSE(store->IsMyFriend(7));
  EXPECT_EQ(store->GetAllBlack().Count(), 1);
  // One response brings a call to each view: 7 goes out of friends and into blocked, while 8 stays
  // a friend.
  EXPECT_EQ(friends.calls, (std::vector<std::string>{"list 2", "7 out"}));
  EXPECT_EQ(blocked.calls, (std::vector<std::string>{"7 in"}));

  auto search = MakePtr<messages::MyFriendsResponse>();
  search->SetRespType(3);
  Push(ResponseId::MyFriends, search);
  const auto& queued = resources::DialogMgr::Instance()->Items();
  ASSERT_EQ(queued.size(), 1u) << "a search that found nobody says so";
  EXPECT_EQ(queued[0]->componentId, resources::DialogMgr::kMessageDialog);
  EXPECT_TRUE(hints.empty());
  core::VTSingletonHelper::SingletonReset();
  // Player 8 was still a friend, so 0 shows that the reset emptied the list. Instance is asked
  // again rather than reusing the pointer taken before the reset.
  EXPECT_EQ(FriendManager::Instance()->FriendNum(), 0) << "the next account starts without them";
}

}  // namespace
}  // namespace vt::chat

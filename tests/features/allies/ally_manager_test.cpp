/*
 * Drives the ally manager through its events and server replies, then follows a player search from
 * the invitation event to the request that invites. The manager keeps one record per city: a
 * question through GET_MULTIPLE_LOGS is answered from it, or leads to a request whose reply fills
 * the record and is announced. The fixture listens to those announcements and stores them in
 * vectors, which the tests compare with the requests sent. The search tests add real screens on
 * top and act through taps and typed text. The manager is a shared instance, so each test starts
 * it and destroys it again.
 */
#include <gtest/gtest.h>

#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "features/allies/allies_install.h"
#include "features/allies/ally/ally_manager.h"
#include "features/allies/ally/dialog_view.h"
#include "features/allies/ally/find_player_view.h"
#include "features/chat/chat_install.h"
#include "features/chat/friend_manager.h"
#include "protocol/dungeon/ally.h"
#include "protocol/dungeon/dungeon_ally.h"
#include "protocol/message_ids.h"
#include "protocol/session/friend.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/resources_install.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::allies {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_DungeonAllyAllResponse;
using messages::VTQ_DungeonAllyRequest;
using messages::VTQ_DungeonAllyUserResponse;
using Users = List<Ptr<VTQ_DungeonAllyUserResponse>>;
constexpr int kListSearchButton = 6;

// The city is set on the member as well as on the reply, because updates match members by both
// user and city.
Ptr<VTQ_DungeonAllyUserResponse> Member(int32_t userId, const std::string& name, int32_t dungeon) {
  auto member = MakePtr<VTQ_DungeonAllyUserResponse>();
  member->SetUser_id(userId);
  member->SetUser_name(protocol::String(name));
  member->SetDungeon_id(dungeon);
  return member;
}

// A null list of users leaves the field unset, which stands for a reply that does not mention
// users. The type selects what the manager does with it, for instance 9 for a whole record, 10 for
// help and 14 for the board.
Ptr<VTQ_DungeonAllyAllResponse> Reply(int8_t respType, int32_t dungeon,
                                      const Users& users = nullptr) {
  auto reply = MakePtr<VTQ_DungeonAllyAllResponse>();
  reply->SetRespType(respType);
  reply->SetDungeon_id(dungeon);
  if (users) reply->SetUserListResponse(users);
  return reply;
}

// The manager as the client starts it when the player enters the game server.
class AllyManagerTest : public vt::testing::FeatureTest {
 protected:
  // The listeners are all bound to log and do no more than note what arrives, each returning an
  // empty answer. The manager is already started here, so events dispatched by a test reach both.
  AllyManagerTest() {
    Install(Scene().Registry());
    AllyManager::Instance()->Start();
    SetText(AllyManager::kInviteText, "Invite {0}?");
    events->Register(app::GameEventConst::MULTIPLE_CITY_LOGS,
                     Bind(&log, [this](const Ptr<app::InputEventParam>& p) {
                       records.push_back(p->GetParam<Record>(0));
                       return Ptr<app::OutEventParam>();
                     }));
    events->Register(app::GameEventConst::JOIN_ALLY_RESPONSE,
                     Bind(&log, [this](const Ptr<app::InputEventParam>& p) {
                       // Stores the number of parameters and not their values, since that number
                       // tells the two announcements of a match apart.
                       joined.push_back(p->ParamLength());
                       return Ptr<app::OutEventParam>();
                     }));
    events->Register(app::GameEventConst::MULTIPLE_CITY_LOGS_ADD,
                     Bind(&log, [this](const Ptr<app::InputEventParam>& p) {
                       logsAdded.push_back(p->GetParam<int32_t>(0));
                       return Ptr<app::OutEventParam>();
                     }));
    events->Register(app::GameEventConst::MULTIPLE_CITY_MESSAGE_ADD,
                     Bind(&log, [this](const Ptr<app::InputEventParam>& p) {
                       boardAdded.push_back(p->GetParam<int32_t>(0));
                       return Ptr<app::OutEventParam>();
                     }));
  }
  // Without this the shared manager would carry its records and listeners into the next test.
  ~AllyManagerTest() override { AllyManager::Instance()->Destroy(); }

  using Record = Ptr<dungeon_city::LocalAllyLogAndMessage>;
  // The answer comes through the callback while Dispatch runs, so it can be returned directly. It
  // stays null if nobody answers. Parameter 0 of the answer is the record, and the first test
  // reads a flag at 1.
  Ptr<app::OutEventParam> AskRecord(int32_t dungeon) {
    Ptr<app::OutEventParam> answer;
    events->Dispatch(app::GameEventConst::GET_MULTIPLE_LOGS, app::MakeInput(dungeon),
                     Bind(&log, [&answer](const Ptr<app::OutEventParam>& a) { answer = a; }));
    return answer;
  }
  // Requests of several kinds share one message, so they are told apart by their type: 5 searches,
  // 6 invites and 9 asks for a city's record.
  std::vector<Ptr<VTQ_DungeonAllyRequest>> Sent(int8_t reqType) {
    std::vector<Ptr<VTQ_DungeonAllyRequest>> found;
    for (const auto& r : Requests<VTQ_DungeonAllyRequest>(RequestId::DungeonAlly))
      if (r->ReqType() == reqType) found.push_back(r);
    return found;
  }

  Ptr<app::GameEventManager> events = app::GameEventManager::Instance();
  // An owner of its own for the test's listeners, separate from the manager's, so that destroying
  // the manager leaves them in place.
  struct Log : Trackable {};
  Log log;
  std::vector<Record> records;
  std::vector<int> joined;
  std::vector<int32_t> logsAdded;
  std::vector<int32_t> boardAdded;
};

TEST_F(AllyManagerTest, AMissingRecordIsAskedForOnceAndAnnouncedWhenItComes) {
  Ptr<app::OutEventParam> answer = AskRecord(3);
  ASSERT_TRUE(answer);
  // Nothing is kept for city 3 yet, so the record is null and the flag beside it is true.
  EXPECT_FALSE(answer->GetParam<Record>(0));
  EXPECT_TRUE(answer->GetParam<bool>(1));
  // A second board asking before the answer does not send the same request again.
  AskRecord(3);
  ASSERT_EQ(Sent(9).size(), 1u);
  EXPECT_EQ(Sent(9)[0]->Dungeon_id(), 3);

  auto reply = Reply(9, 3, Users{Member(1002, "Sun Ce", 3)});
  reply->SetDungeonAllyLogList(List<Ptr<messages::VTQ_DungeonAllyLogResponse>>{
      MakePtr<messages::VTQ_DungeonAllyLogResponse>()});
  Push(ResponseId::DungeonAllyAll, reply);
  // One reply makes one announcement, although the record was asked for twice.
  ASSERT_EQ(records.size(), 1u);
  ASSERT_TRUE(records[0]);
  EXPECT_EQ(records[0]->UserList().Count(), 1);
  EXPECT_EQ(records[0]->DungeonAllyLogList().Count(), 1);
  // Lists the answer left out are kept empty, not missing.
  EXPECT_TRUE(records[0]->AllyChatList() && records[0]->AllyChatList().Empty());
  // Now the kept record itself is returned, and the count of requests below stays at one.
  EXPECT_EQ(AskRecord(3)->GetParam<Record>(0), records[0]);
  EXPECT_EQ(Sent(9).size(), 1u);

  // The next record of the city replaces the lists of the same record.
  Push(ResponseId::DungeonAllyAll, Reply(9, 3));
  ASSERT_EQ(records.size(), 2u);
  // The object is the same and only its lists change, so a holder of the earlier record sees the
  // new contents. This reply names no users, which empties the list.
  EXPECT_EQ(records[1], records[0]);
  EXPECT_TRUE(records[1]->UserList().Empty());
}

TEST_F(AllyManagerTest, HelpAndBoardUpdatesChangeOnlyAKeptRecord) {
  // No record of city 3 is kept yet, so this update is dropped and nothing is announced.
  Push(ResponseId::DungeonAllyAll, Reply(10, 3, Users{Member(1002, "Sun Ce", 3)}));
  EXPECT_TRUE(logsAdded.empty());
  Push(ResponseId::DungeonAllyAll, Reply(9, 3, Users{Member(1002, "Sun Ce", 3)}));

  // The same user in another city is not the one that changed.
  auto update = Reply(10, 3, Users{Member(1002, "Sun Ce", 4), Member(1002, "Sun Ce", 3)});
  // The changed count is on the member of city 4. The one of city 3 in the same reply carries
  // none, so the kept member must stay untouched.
  update->UserListResponse()[0]->SetHelp_times(5);
  Push(ResponseId::DungeonAllyAll, update);
  EXPECT_FALSE(records[0]->UserList()[0]->__isset.help_times);

  update = Reply(10, 3, Users{Member(1002, "Sun Ce", 3)});
  update->UserListResponse()[0]->SetHelp_times(5);
  update->UserListResponse()[0]->SetThank(true);
  // A single log entry comes with the update and is added to the record's log, which was empty
  // until now.
  update->SetDungeonAllyLogResponse(MakePtr<messages::VTQ_DungeonAllyLogResponse>());
  Push(ResponseId::DungeonAllyAll, update);
  const auto& kept = records[0]->UserList()[0];
  EXPECT_EQ(kept->Help_times(), 5);
  EXPECT_TRUE(kept->Thank());
  EXPECT_TRUE(kept->__isset.thank);
  EXPECT_EQ(records[0]->DungeonAllyLogList().Count(), 1);
  // Both updates that came after the record are announced with their city, including the one that
  // altered no help count. The very first is missing, as there was no record then.
  EXPECT_EQ(logsAdded, (std::vector<int32_t>{3, 3}));

  auto board = Reply(14, 3);
  board->SetAllyChatList(List<Ptr<messages::AllyChatResponse>>::Make());
  Push(ResponseId::DungeonAllyAll, board);
  // An empty board list brings no announcement; the same reply with one entry does.
  EXPECT_TRUE(boardAdded.empty());
  board->SetAllyChatList(
      List<Ptr<messages::AllyChatResponse>>{MakePtr<messages::AllyChatResponse>()});
  Push(ResponseId::DungeonAllyAll, board);
  EXPECT_EQ(boardAdded, (std::vector<int32_t>{3}));
  EXPECT_EQ(records[0]->AllyChatList().Count(), 1);
}

TEST_F(AllyManagerTest, AMatchQueuesItsDialogAndAnnouncesTheMembersBeforeTheAnswerKind) {
  auto reply = Reply(8, 3, Users{Member(1001, "Liu Xuan", 3), Member(1003, "Guan Yinping", 3)});
  reply->SetMatchingResponse(MakePtr<messages::VTQ_DungeonAllyMatchingResponse>());
  // Marks the match as a first one, which adds the extra announcement checked below.
  reply->SetIsOneAlly(1);
  Push(ResponseId::DungeonAllyAll, reply);
  EXPECT_TRUE(resources::DialogMgr::Instance()->Contains(AllyManager::kMatchDialog) ||
              !resources::DialogMgr::Instance()->Items().empty());
  // First with the first-match flag, then the members alone.
  EXPECT_EQ(joined, (std::vector<int>{2, 1}));
  EXPECT_EQ(Sent(9).size(), 2u);
}

TEST_F(AllyManagerTest, StoppingDropsTheRecordsAndOnlyItsOwnListeners) {
  Push(ResponseId::DungeonAllyAll, Reply(9, 3));
  ASSERT_TRUE(AllyManager::Instance()->RecordOf(3));
  struct Board : Trackable {};
  Board board;
  int asked = 0;
  // A second listener for the same event under another owner. Destroying the manager must remove
  // the manager's listener and leave this one.
  events->Register(app::GameEventConst::GET_MULTIPLE_LOGS,
                   Bind(&board, [&asked](const Ptr<app::InputEventParam>&) {
                     ++asked;
                     return Ptr<app::OutEventParam>();
                   }));
  AllyManager::Instance()->Destroy();
  EXPECT_FALSE(AllyManager::Instance()->RecordOf(3));
  AskRecord(3);
  // The question still reached the other listener, while no request went out because the manager
  // no longer listens.
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(Sent(9).empty());
  // Started again for the next account, it asks for that account's city.
  AllyManager::Instance()->Start();
  EXPECT_FALSE(AskRecord(5)->GetParam<Record>(0));
  // No record request was sent before the restart, so the single one found here belongs to city 5.
  ASSERT_EQ(Sent(9).size(), 1u);
  EXPECT_EQ(Sent(9)[0]->Dungeon_id(), 5);
}

// The search from the invitation event to the invitation sent.
class PlayerSearchTest : public AllyManagerTest {
 protected:
  // Adds to the running manager what the screens need. Each scene id gets an opener that builds it
  // from its packed template, so when the code under test asks for a window it really appears and
  // can be tapped.
  PlayerSearchTest() {
    resources::InstallComponents(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    for (int id : {FindPlayerView::kSceneId, FindPlayerListView::kSceneId, DialogView::kSceneId}) {
      Openable(id, [this, id] { OpenTemplate(id, vt::testing::PackedTemplate(id)); });
    }
    SetText(kNameTooShortText, "too short");
  }
  ~PlayerSearchTest() override { vt::testing::PackedComponents::Uninstall(); }
  // Writes into whichever screen is on top, so the same helper serves the search window and the
  // list.
  void Type(const std::string& text) {
    ui::VTRefDataExtension::SetInputValue(*TopScreen()->RefData(), NameInput, text);
  }
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(PlayerSearchTest, AFoundPlayerIsInvitedAfterTheQuestionAndTheListCloses) {
  events->Dispatch(app::GameEventConst::INVITE, app::MakeInput(int32_t{3}));
  Step();
  ASSERT_EQ(TopScreen()->SceneId(), FindPlayerView::kSceneId);
  // One letter is too short, and the tap after it sends nothing. Two letters are enough.
  Type("G");
  Tap(100);
  EXPECT_TRUE(Sent(5).empty());
  Type("Gu");
  Tap(100);
  // A second tap on the same search does not send a second request.
  Tap(100);
  ASSERT_EQ(Sent(5).size(), 1u);
  EXPECT_EQ(Sent(5)[0]->Dungeon_id(), 3);
  EXPECT_EQ(Sent(5)[0]->Ally_msg().Str(), "Gu");

  // The answer to the search opens the list with one row per player.
  Push(ResponseId::DungeonAllyAll,
       Reply(5, 3, Users{Member(1003, "[b]Guan[/b]", 3), Member(1004, "Guan Suo", 3)}));
  StepFrames(3);
  Ref<FindPlayerListView> list = FindPlayerListView::Current();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->findPlayers.size(), 2u);
  // The window opens as a tap's would; the test's screens open outside a frame.
  list->findPlayers[0]->OnFunction();
  StepFrames(3);
  ASSERT_EQ(TopScreen()->SceneId(), DialogView::kSceneId);
  // Another player's name is shown as typed.
  EXPECT_EQ(TextOf(DialogView::MessageLabel), "Invite [b]Guan[/b]?");
  Tap(DialogView::OkButton);
  StepFrames(3);
  // The invitation goes out only after OK and carries the id of the chosen player, and the list
  // closes with it.
  ASSERT_EQ(Sent(6).size(), 1u);
  EXPECT_EQ(Sent(6)[0]->User_id(), 1003);
  EXPECT_FALSE(FindPlayerListView::Current());
}

TEST_F(PlayerSearchTest, AFriendQueryAnswerTurnsTheOpenListIntoAFriendPicker) {
  // The list is opened by a search answer that no invitation event came before, so no city has
  // been chosen.
  Push(ResponseId::DungeonAllyAll, Reply(5, 3, Users{Member(1003, "Guan Yinping", 3)}));
  StepFrames(3);
  Ref<FindPlayerListView> list = FindPlayerListView::Current();
  ASSERT_TRUE(list);
  // A list opened without a city searches with city 0.
  Type("Zh");
  Tap(kListSearchButton);
  ASSERT_EQ(Sent(5).size(), 1u);
  EXPECT_EQ(Sent(5)[0]->Dungeon_id(), 0);

  auto answer = MakePtr<messages::MyFriendsResponse>();
  // Type 11 with a query list is the friend query, which turns both the list and its rows to
  // picking friends.
  answer->SetRespType(11);
  auto zhang = MakePtr<messages::FriendResponse>();
  zhang->SetUser_id(1005);
  zhang->SetUserName(protocol::String("Zhang Bao"));
  answer->SetQueryFriendList(List<Ptr<messages::FriendResponse>>{zhang});
  Push(ResponseId::MyFriends, answer);
  EXPECT_TRUE(list->_isFrend);
  ASSERT_FALSE(list->findPlayers.empty());
  EXPECT_TRUE(list->findPlayers[0]->_isFriend);
  int picked = 0;
  events->Register(app::GameEventConst::SELECT_PLAYER_SECRET,
                   Bind(&log, [&picked](const Ptr<app::InputEventParam>&) {
                     ++picked;
                     return Ptr<app::OutEventParam>();
                   }));
  TapObject(
      *list->findPlayers[0]->RefData()->GetEngineElementSceneObject(FindPlayerItem::ChooseButton));
  StepFrames(3);
  // Choosing a row in this mode announces the player once and closes the list, with no question in
  // between.
  EXPECT_EQ(picked, 1);
  EXPECT_FALSE(FindPlayerListView::Current());
}

// The social lists' answer is chat's as well: the open list takes its query, and chat still
// takes the friend lists it brings.
TEST_F(PlayerSearchTest, AFriendQueryAnswerReachesTheOpenListAndChatsFriendLists) {
  // Registers chat's own handling of the same response, so that two receivers compete for one
  // message.
  chat::InstallResponseCases();
  Push(ResponseId::DungeonAllyAll, Reply(5, 3, Users{Member(1003, "Guan Yinping", 3)}));
  StepFrames(3);
  Ref<FindPlayerListView> list = FindPlayerListView::Current();
  ASSERT_TRUE(list);

  auto friendOf = [](int32_t id, const char* name) {
    auto record = MakePtr<messages::FriendResponse>();
    record->SetUser_id(id);
    record->SetUserName(protocol::String(name));
    return record;
  };
  auto answer = MakePtr<messages::MyFriendsResponse>();
  answer->SetRespType(11);
  // The query and the friend list hold different ids. Finding 1007 among chat's friends therefore
  // proves that the friend list was read, not the query result.
  answer->SetQueryFriendList(List<Ptr<messages::FriendResponse>>{friendOf(1005, "Zhang Bao")});
  answer->SetFriendList(List<Ptr<messages::FriendResponse>>{friendOf(1007, "Ma Dai")});
  Push(ResponseId::MyFriends, answer);

  EXPECT_TRUE(list->_isFrend);
  ASSERT_FALSE(list->findPlayers.empty());
  EXPECT_TRUE(list->findPlayers[0]->_isFriend);
  auto friends = chat::FriendManager::Instance();
  EXPECT_TRUE(friends->IsMyFriend(1007));
  // Takes chat's handling away again, so that later tests do not run with it.
  chat::UninstallResponseCases();
}

}  // namespace
}  // namespace vt::allies

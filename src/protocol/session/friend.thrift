// Contacts, black list, acceptance list and private conversations.

namespace * com.dromel.messages
namespace py vtq.session.friend

include "session/chat.thrift"

/** Client request of the friend exchange */
struct FriendsRequest {
  /** Operation asked for; values in FriendsRequestReqType */
  1: required i8 reqType
  /** The player the operation concerns; the own user id for reqType 0 from the contact views and for reqType 12 */
  2: optional i32 user_id
  /** The searched name (reqType 11); the partner's name (reqType 4, 14, 15) */
  3: optional string userName
  /** The private line (reqType 7), 1 to 50 characters, emoji markup included */
  4: optional string chatMsg
  /** List type: for reqType 0 the list asked for (1 = the black list */
  5: optional i8 friendType
  /** ReqType 12: the user ids of the contacts to delete */
  6: optional list<i32> user_id_list
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Values of FriendsRequest.reqType. */
enum FriendsRequestReqType {
  ListContactsBlackList = 0
  AddPlayerContact = 1
  FirstActionPrivateConversation = 4
  SendPrivateLine = 7
  RemovePlayerList = 8
  SearchPlayersName = 11
  DeleteContacts = 12
  AskConversationList = 13
  TogglePinCurrentConversation = 14
  SecondActionPrivateConversation = 15
  OpenConversationPlayer = 16
  AskAcceptanceList = 18
  RefusePlayerAcceptanceList = 19
}

/** Server answer of the friend exchange */
struct FriendResponse {
  /** Relation of the entry: 0 contact, 1 black-listed, 5 removed from the contacts, 6 removed from the black list */
  1: required i8 friendType
  /** The player's user id; identity of the entry in every list, store and request */
  2: required i32 user_id
  /** The player's name, shown in every list; sent back as userName of reqType 4, 14 and 15 */
  3: required string userName
  /** Portrait: a general's icon id */
  4: required i32 icon
  /** The player's level; no view reads it */
  5: required i32 playerLevel
  /** No view reads it */
  6: required i8 sex
  /** No view reads it */
  7: required i8 state
  /** Whether the player is online: contact rows show constant text 6042 when true, 6040 when false */
  8: required bool isOnLine
  /** Text shown beside the name in the conversation list */
  10: optional string user_desc
  /** No view reads it */
  11: optional i32 fighting
  /** Pinned conversation when above 0, unpinned when 0; pinned conversations are listed first */
  12: optional i32 topping
  /** Last line of the conversation: the conversation list shows its content and the time elapsed since its */
  13: optional chat.ChatResponse chatInfo
  /** As in ChatResponse */
  14: optional i32 title_icon1
  /** As in ChatResponse */
  15: optional i32 title_icon2
  /** As in ChatResponse */
  16: optional i32 title_icon3
  /** Number of unread lines of the conversation, shown as a new-tag count on its row */
  17: optional i32 unread
  /** The partner's answer to the player's private lines: 1 and 2 each make the client add a system line */
  18: optional i8 tarAddFriendType
  /** As in ChatResponse */
  19: optional map<i32, i32> titleMap
  /** No view reads it */
  20: optional i64 fighting_long
}

/** Server answer of the friend exchange */
struct MyFriendsResponse {
  /** Kind of answer; values in MyFriendsResponseRespType */
  1: required i8 respType
  /** No view reads it */
  2: required i32 focusOnNum
  /** No view reads it */
  3: required i32 maxFocusOnNum
  /** No view reads it */
  4: required i32 fansNum
  /** The entries the respType speaks of (contacts, conversations, accepted, refused or updated players) */
  5: optional list<FriendResponse> friendList
  /** The black list */
  6: optional list<FriendResponse> brackFriendList
  /** Players found by a search (respType 11 and 3) */
  7: optional list<FriendResponse> queryFriendList
  /** The list type the answer is for; the contact picker offers its delete action only when friendList is set and */
  8: optional i8 friendType
  /** RespType 18: the private lines waiting for acceptance, one row each */
  9: optional list<chat.ChatResponse> chatResponseList
  /** No view reads it */
  10: optional i32 user_id
}

/** Values of MyFriendsResponse.respType. */
enum MyFriendsResponseRespType {
  ContactsBlackListContact = 0
  PlayersAcceptedAcceptanceRow = 1
  SearchResultFriendStore = 3
  PrivateConversationPanelAsks = 4
  SearchResult = 11
  AfterDeletingContacts = 12
  ConversationListFriendListEntries = 13
  Value15 = 15
  CurrentPartnerTakesTarAddFriendType = 16
  UpdatedConversationEntries = 17
  AcceptanceList = 18
  PlayersRefused = 19
  UpdatedEntries = 100
}

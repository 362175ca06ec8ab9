// Contacts, black list, acceptance list and private conversations.

namespace * com.dromel.messages
namespace py vtq.session.friend

include "session/chat.thrift"

/** Contact list, black list, search and private conversation operations. */
struct FriendsRequest {
  /** Operation asked for; values in FriendsRequestReqType. */
  1: required i8 reqType
  /** The player the operation concerns. */
  2: optional i32 user_id
  /** The searched name (reqType 11); the partner's name (reqType 4, 14, 15). */
  3: optional string userName
  /** The private line (reqType 7), 1 to 50 characters, emoji markup included. */
  4: optional string chatMsg
  /** List type; values in FriendType. */
  5: optional i8 friendType
  /** ReqType 12: the user ids of the contacts to delete. */
  6: optional list<i32> user_id_list
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of FriendsRequest.reqType. */
enum FriendsRequestReqType {
  ListContacts = 0
  AddContact = 1
  ConversationFirstAction = 4
  SendPrivateLine = 7
  RemoveFromList = 8
  SearchByName = 11
  DeleteContacts = 12
  ListConversations = 13
  TogglePin = 14
  ConversationSecondAction = 15
  OpenConversation = 16
  ListAcceptance = 18
  RefuseAcceptance = 19
}

/** One player in a contact, black, search or conversation list. */
struct FriendResponse {
  /** Relation of the entry; values in FriendType. */
  1: required i8 friendType
  /** The player's user id; identity of the entry in every list, store and request. */
  2: required i32 user_id
  /** The player's name, shown in every list; sent back as userName of reqType 4, 14 and 15. */
  3: required string userName
  /** Portrait: a general's icon id. */
  4: required i32 icon
  /** The player's level; no view reads it. */
  5: required i32 playerLevel
  /** No view reads it. */
  6: required i8 sex
  /** No view reads it. */
  7: required i8 state
  /** Whether the player is online. */
  8: required bool isOnLine
  /** Text shown beside the name in the conversation list. */
  10: optional string user_desc
  /** No view reads it. */
  11: optional i32 fighting
  /** Pinned conversation when above 0, unpinned when 0; pinned conversations are listed first. */
  12: optional i32 topping
  /** Last line of the conversation. */
  13: optional chat.ChatResponse chatInfo
  /** As in ChatResponse. */
  14: optional i32 title_icon1
  /** As in ChatResponse. */
  15: optional i32 title_icon2
  /** As in ChatResponse. */
  16: optional i32 title_icon3
  /** Number of unread lines of the conversation, shown as a new-tag count on its row. */
  17: optional i32 unread
  /** The partner's answer to the player's private lines. */
  18: optional i8 tarAddFriendType
  /** As in ChatResponse. */
  19: optional map<i32, i32> titleMap
  /** No view reads it. */
  20: optional i64 fighting_long
}

/** Values of FriendResponse.friendType. */
enum FriendType {
  Contact = 0
  Blocked = 1
  NoLongerContact = 5
  NoLongerBlocked = 6
}

/** The answer to a contact operation, with the lists it concerns. */
struct MyFriendsResponse {
  /** Kind of answer; values in MyFriendsResponseRespType. */
  1: required i8 respType
  /** No view reads it. */
  2: required i32 focusOnNum
  /** No view reads it. */
  3: required i32 maxFocusOnNum
  /** No view reads it. */
  4: required i32 fansNum
  /** The entries the respType speaks of. */
  5: optional list<FriendResponse> friendList
  /** The black list. */
  6: optional list<FriendResponse> brackFriendList
  /** Players found by a search (respType 11 and 3). */
  7: optional list<FriendResponse> queryFriendList
  /** The list type the answer is for; values in FriendType. */
  8: optional i8 friendType
  /** RespType 18: the private lines waiting for acceptance, one row each. */
  9: optional list<chat.ChatResponse> chatResponseList
  /** No view reads it. */
  10: optional i32 user_id
}

/** Values of MyFriendsResponse.respType. */
enum MyFriendsResponseRespType {
  Contacts = 0
  Accepted = 1
  StoreSearchResult = 3
  ReloadConversations = 4
  SearchResult = 11
  ContactsDeleted = 12
  Conversations = 13
  ReloadConversationsToo = 15
  PartnerAddState = 16
  ConversationUpdates = 17
  AcceptanceList = 18
  Refused = 19
  EntryUpdates = 100
}

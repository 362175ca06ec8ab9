// Chat lines and chat history.

namespace * com.dromel.messages
namespace py vtq.session.chat

/** Sends a chat line into a channel. */
struct ChatRequest {
  /** Channel of the line; values in ChatChannel. */
  1: required i8 chatType
  /** For chatType 6. */
  2: required string nickName
  /** The line as typed, emoji markup included; 1 to 50 characters (counted in UTF-16 code units). */
  3: required string content
  /** Always set, always 0. */
  4: optional i32 msg_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of ChatRequest.chatType. */
enum ChatChannel {
  System = 5
  Private = 6
  PrivateRecords = 12
}

/** One chat line. */
struct ChatResponse {
  /** Channel of the line; values in ChatChannel. */
  1: optional i8 chatType
  /** Text of the line, emoji markup included. */
  2: optional string content
  /** Sender's user id. */
  3: optional i32 user_id
  /** Sender's name. */
  4: optional string user_name
  /** Sender's portrait: a general's icon id. */
  5: optional i32 icon
  /** Link attached to the line: kind. */
  6: optional i8 linkType
  /** Link attached to the line: id. */
  7: optional i32 linkId
  /** Link attached to the line: text. */
  8: optional string linkText
  /** Time of the line in milliseconds since 1970-01-01 00:00 UTC. When set. */
  9: optional i64 chatTime
  /** Recipient's user id, for private lines. */
  10: optional i32 to_user_id
  /** Kind of line; values in ChatLineKind. */
  11: optional i8 msg_type
  /** Kept and changed by list-level chatType 2; no view reads it. */
  12: optional i32 msg_id
  /** Kept and changed by list-level chatType 2; no view reads it. */
  13: optional i32 msg_check_num
  /** State of the line; values in ChatLineState. */
  14: optional i32 msg_state
  /** Identity of the line. */
  15: optional i64 id
  /** Goto command. */
  16: optional string gotoCmd
  /** Text shown beside the sender's name. */
  17: optional string cabinetName
  /** First title badge of the sender (sprite id). */
  18: optional i32 title_icon1
  /** Second title badge (sprite id), shown in two badge places. */
  19: optional i32 title_icon2
  /** Third title badge (sprite id), shown in two badge places. */
  20: optional i32 title_icon3
  /** For private lines from a player who is not yet a contact; values in ChatResponseAddFriendState. */
  21: optional i32 add_friend_state
  /** Title badges keyed by badge place of the line's template. */
  22: optional map<i32, i32> titleMap
}

/** Values of ChatResponse.msg_type. */
enum ChatLineKind {
  Ordinary = 0
  OrdinaryToo = 1
  RedEnvelope = 2
  Special = 3
  PrivateSystem = 4
  System = 5
}

/** Values of ChatResponse.msg_state. */
enum ChatLineState {
  Read = 3
  RedEnvelopeUnopened = 4
  RedEnvelopeOpened = 5
}

/** Values of ChatResponse.add_friend_state. */
enum ChatResponseAddFriendState {
  Waiting = 0
  Accepted = 1
  Refused = 2
}

/** A batch of chat lines. */
struct ChatAllResponse {
  /** What the client does with the list; values in ChatAllResponseChatType. */
  1: required i8 chatType
  /** The lines. */
  2: optional list<ChatResponse> chatResponseList
}

/** Values of ChatAllResponse.chatType. */
enum ChatAllResponseChatType {
  AddLines = 0
  AddLinesToo = 1
  ChangeLines = 2
  PrivateEdits = 100
  OfflinePrivateLines = 101
}

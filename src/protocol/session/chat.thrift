// Chat lines and chat history.

namespace * com.dromel.messages
namespace py vtq.session.chat

/** Client request of the chat exchange */
struct ChatRequest {
  /** Channel of the line: the channel type of the chat view's current channel */
  1: required i8 chatType
  /** For chatType 6, the name (UserName of the partner's FriendResponse) of the player the private line goes to */
  2: required string nickName
  /** The line as typed, emoji markup included; 1 to 50 characters (counted in UTF-16 code units) */
  3: required string content
  /** Always set, always 0 */
  4: optional i32 msg_id
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Server answer of the chat exchange */
struct ChatResponse {
  /** Channel of the line */
  1: optional i8 chatType
  /** Text of the line, emoji markup included */
  2: optional string content
  /** Sender's user id */
  3: optional i32 user_id
  /** Sender's name */
  4: optional string user_name
  /** Sender's portrait: a general's icon id */
  5: optional i32 icon
  /** Link attached to the line: kind */
  6: optional i8 linkType
  /** Link attached to the line: id */
  7: optional i32 linkId
  /** Link attached to the line: text */
  8: optional string linkText
  /** Time of the line in milliseconds since 1970-01-01 00:00 UTC. When set */
  9: optional i64 chatTime
  /** Recipient's user id, for private lines */
  10: optional i32 to_user_id
  /** Kind of line */
  11: optional i8 msg_type
  /** Kept and changed by list-level chatType 2; no view reads it */
  12: optional i32 msg_id
  /** Kept and changed by list-level chatType 2; no view reads it */
  13: optional i32 msg_check_num
  /** State of the line */
  14: optional i32 msg_state
  /** Identity of the line */
  15: optional i64 id
  /** Goto command. A line with a non-empty command is clickable; a click runs the command */
  16: optional string gotoCmd
  /** Text shown beside the sender's name */
  17: optional string cabinetName
  /** First title badge of the sender (sprite id) */
  18: optional i32 title_icon1
  /** Second title badge (sprite id), shown in two badge places */
  19: optional i32 title_icon2
  /** Third title badge (sprite id), shown in two badge places */
  20: optional i32 title_icon3
  /** For private lines from a player who is not yet a contact: 0 = waiting for the recipient to accept */
  21: optional i32 add_friend_state
  /** Title badges keyed by badge place of the line's template */
  22: optional map<i32, i32> titleMap
}

/** Server answer of the chat exchange */
struct ChatAllResponse {
  /** What the client does with the list: list-level values in the */
  1: required i8 chatType
  /** The lines. When absent the message does nothing */
  2: optional list<ChatResponse> chatResponseList
}

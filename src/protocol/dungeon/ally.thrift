// The allies' message board and the players who can be called to help.

namespace * com.dromel.messages
namespace py vtq.dungeon.ally

/** One message-board line. */
struct AllyChatResponse {
  /** The line's text */
  1: required string content
  /** The writer's player id */
  2: required i32 user_id
  /** The writer's name */
  3: optional string user_name
  /** The writer's portrait */
  4: optional i32 icon
  /** The time text */
  5: optional string chatTime
  /** Not read by the client */
  6: optional i32 msg_id
  /** 0 while the player has not read the line */
  7: optional i32 msg_state
  /** Not read by the client */
  8: optional i64 id
  /** Not read by the client */
  9: optional string gotoCmd
  /** The writer's cabinet office name */
  10: optional string cabinetName
}

/** One player who can be called to help. */
struct Ally_Invite {
  /** The player's id */
  1: optional i32 user_id
  /** The player's name */
  2: optional string userName
  /** The player's fighting power */
  3: optional i64 fightNum
  /** A dungeon name */
  4: optional string dungeonName
  /** 1 shows one marker of the row, 0 another */
  5: optional i8 state
}

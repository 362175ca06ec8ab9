// City output and the robbers that raid it.

include "general/general.thrift"

namespace * com.dromel.messages
namespace py vtq.dungeon.output_robber

/** Output data record (city output and the robbers that raid it). */
struct OutputData {
  /** Not read by the client */
  1: optional i32 id
  /** Not read by the client */
  2: optional i8 output_type
  /** The output's name */
  3: optional string name
  /** The output's picture */
  4: optional i32 icon
  /** A short description */
  5: optional string output_desc
  /** The title of the output's detail panel */
  6: optional string title
  /** An extra line on the entry */
  7: optional string str
  /** The text of the output's detail panel */
  8: optional string special_output_desc
  /** 1: the output is active */
  9: optional i8 state
}

/** Robber info record (city output and the robbers that raid it). */
struct RobberInfo {
  /** A title line */
  1: optional string title
  /** Identifies the bandit */
  2: optional i32 userId
  /** The bandit's name */
  3: optional string name
  /** The bandit's portrait, a half-length role picture */
  4: optional i32 icon
  /** The bandit's combat power */
  6: optional i64 fighting
  /** 0: no reward */
  7: optional i8 awardState
  /** 1: the entry's fight mark shows */
  8: optional i8 fightState
  /** The id of the battle with this bandit, sent back in request 228 with reqType 3 */
  9: optional i64 fight_id
  /** The bandit's generals */
  10: optional list<general.VTQ_GeneralResponse> generalList
}

// Requests that drive a battle: skills, results, replays.

namespace * com.dromel.messages
namespace py vtq.combat.battle_request

/** Drives a battle: commander skills, next actions, result, replay or skip. */
struct RpgDungeonRequest {
  /** Operation asked for; values in RpgDungeonRequestReqType. */
  1: required i8 reqType
  /** Dungeon id; never filled by the client. */
  2: optional i32 dungeonId
  /** Dungeon map id; never filled by the client. */
  3: optional i32 dungeonMapID
  /** General id; never filled by the client. */
  4: optional i32 general_id
  /** Flag; never filled by the client. */
  5: optional bool ischecked
  /** Award id; never filled by the client. */
  6: optional i32 award_id
  /** Id of a borrowed general; never filled by the client. */
  7: optional i32 borrow_general_id
  /** Event award; never filled by the client. */
  8: optional i32 event_award
  /** Always sent as 0 with reqType 10, 11, 16 and 20; absent with 17. */
  9: optional i32 skill_id
  /** Action_id of the action at which the playback stands (reqType 10, 16, 20); 0 with 11. */
  10: optional i32 action_id
  /** Wave index; every sender passes 0. */
  11: optional i8 wave_times
  /** True with reqType 11, 16 and 20; false with 10; absent with 17. */
  12: optional bool success
  /** Target cell; never filled by the client. */
  13: optional i32 targetCell
  /** Fight time; never filled by the client. */
  14: optional i32 fight_time
  /** Id of the stored battle to replay (reqType 17 only). */
  15: optional i64 fight_id
  /** Always sent as 0 with reqType 10, 11, 16 and 20; absent with 17. */
  16: optional i32 role_instance_id
  /** Commander skills used (reqType 10 only). */
  17: optional list<UseSkill> useSkillList
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of RpgDungeonRequest.reqType. */
enum RpgDungeonRequestReqType {
  UseCommanderSkills = 10
  FetchResult = 11
  FetchNextActions = 16
  ReplayStoredBattle = 17
  SkipToEnd = 20
}

/** One commander skill used by one role. */
struct UseSkill {
  /** Instance id of the unit whose commander skill button was pressed. */
  1: optional i32 role_instance_id
  /** The skill_id of that SkillData. */
  2: optional i32 skill_id
}

/** Asks for a stored battle again. */
struct PlayerFightRerunRequest {
  /** Id of the battle to replay. */
  1: required i64 fight_id
  /** Replay kind. */
  2: optional i8 rerun_type
}

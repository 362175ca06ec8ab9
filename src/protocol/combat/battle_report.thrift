// The battle report that the client plays back.

namespace * com.dromel.messages
namespace py vtq.combat.battle_report

include "combat/battle_action.thrift"
include "combat/fight_unit.thrift"
include "general/general.thrift"
include "item/resource.thrift"

/** A battle report: both sides, their units and the actions to play back. */
struct RpgFightResponse {
  /** Kind of answer; values in RpgFightResponseRespType. */
  1: required i8 respType
  /** Rating of the battle in stars, 0 to 3. */
  2: optional i8 result_type
  /** Not read by the client. */
  3: optional string fight_describe
  /** Not read by the client. */
  4: optional i32 attackerLoss
  /** Not read by the client. */
  5: optional i32 targetLoss
  /** The attacking side's units keyed by grid position. */
  6: optional map<i32, fight_unit.FightFriendDataResponse> attackerFriend
  /** The defending side's units keyed by grid position; roles of team 2. */
  7: optional map<i32, fight_unit.FightFriendDataResponse> targetFriend
  /** The battle's actions in playing order; the client looks an action up by its action_id. */
  8: optional list<battle_action.FightActionResponse> fightActionList
  /** The attacking side's name on the result panel. */
  9: optional string attackerName
  /** The defending side's name on the result panel. */
  10: optional string targetName
  /** Carried. */
  11: optional i64 fight_id
  /** Id of the battle scene model loaded as the battlefield (resource type scene). */
  12: optional i32 scene
  /** Carried. */
  13: optional bool isLast
  /** Not read by the client. */
  14: optional bool isPass
  /** Not read by the client. */
  15: optional i32 attacker_fighting_capacity
  /** Not read by the client. */
  16: optional i32 target_fighting_capacity
  /** The battle's key for the tutorial guide and the story triggers. */
  17: optional i32 general_id
  /** Instance id of the unit marked as the enemy leader. */
  18: optional i32 leader_id
  /** Carried (the fight loader keeps the previous report's value whenever that report has one). */
  19: optional i32 fight_time
  /** The result panel's suggestions for getting stronger, one item per entry. */
  20: optional list<fight_unit.PlayerFightScoreResponse> defeat_score
  /** Not read by the client. */
  22: optional i32 opration_id
  /** Not read by the client. */
  26: optional list<i32> attacker_banner
  /** Not read by the client. */
  27: optional list<i32> target_banner
  /** The rewards of the battle, shown only on a win (fight_state 1). */
  28: optional list<resource.VTQ_ResourceResponse> listAward
  /** Carried. */
  29: optional string fight_share_name
  /** Not read by the client. */
  31: optional i8 isFightStrategy
  /** Outcome of the battle for the attacking side; values in RpgFightResponseFightState. */
  32: optional i8 fight_state
  /** The commander skills the player may use in this battle. */
  33: optional list<fight_unit.SkillData> skillDataList
  /** Carried. */
  34: optional i32 attacker_icon
  /** Carried. */
  35: optional i32 max_mp
  /** Not read by the client. */
  36: optional i32 mp
  /** 2: the player's commander skills are locked for this battle. */
  37: optional i8 auto_use_skill
  /** Number of the current wave, from 1; when present, the battle positions of that wave are used. */
  38: optional i8 wave_times
  /** Carried. */
  39: optional i8 max_wave_times
  /** Not read by the client. */
  40: optional i32 finish_time
  /** Carried; no value of it is tested anywhere. */
  41: optional i8 fightType
  /** Carried. */
  42: optional i32 general_exp
  /** Not read by the client. */
  43: optional i32 playerLevel
  /** Not read by the client. */
  44: optional i32 capture_probability
  /** True: the report's action list ends the battle. */
  46: optional bool last_action
  /** Carried (copied only when the previous report has it). */
  47: optional i32 self_record_time
  /** Carried (as id 47). */
  48: optional i32 service_record_time
  /** Carried (as id 47). */
  49: optional i32 self_record_wave_times
  /** Carried (as id 47). */
  50: optional i32 service_record_wave_times
  /** Carried (as id 47). */
  51: optional i32 ranking
  /** Carried (as id 47). */
  52: optional i32 next_ranking
  /** Carried (as id 47). */
  53: optional i8 reinforce_time
  /** Not read by the client. */
  54: optional i32 playToActionId
  /** Carried. */
  55: optional bool isAttackBout
  /** Not read by the client. */
  56: optional map<i32, i32> attacker_general_site
  /** Not read by the client. */
  57: optional map<i32, i32> target_general_site
  /** Carried. */
  58: optional bool is_first
  /** Carried. */
  59: optional i8 attacker_duanwei
  /** Carried. */
  60: optional i8 target_duanwei
  /** Carried. */
  61: optional i32 target_icon
  /** Roles whose resources the battle resource cache preloads before the battle scene opens. */
  62: optional list<fight_unit.FightRoleData> fightRoleDataList
  /** Carried. */
  63: optional i32 l_general_id
  /** Not read by the client (the log lines the client shows travel in the actions). */
  64: optional list<string> fight_log_list
  /** The attacking side's generals: the result panel's cards. */
  65: optional list<general.VTQ_GeneralResponse> attacker_generalList
  /** The defending side's generals. */
  66: optional list<general.VTQ_GeneralResponse> target_generalList
  /** Carried (the 64-bit form, id 77, is the one shown). */
  67: optional i32 attacker_hp
  /** Carried (id 78 is shown). */
  68: optional i32 attacker_max_hp
  /** Carried (id 79 is shown). */
  69: optional i32 target_hp
  /** Carried (id 80 is shown). */
  70: optional i32 target_max_hp
  /** Per-general battle statistics shown on the statistics page. */
  71: optional list<fight_unit.GeneralFightCount> generalFightCountList
  /** The attacking player: the HUD's first player panel. */
  72: optional fight_unit.FightPlayerData attackerData
  /** The defending player: the HUD's second player panel. */
  73: optional fight_unit.FightPlayerData targetData
  /** The battle is a child battle. */
  74: optional bool isChildFight
  /** Not read by the client. */
  75: optional i64 attackerLoss_long
  /** Not read by the client. */
  76: optional i64 targetLoss_long
  /** The attacking side's remaining HP. */
  77: optional i64 attacker_hp_long
  /** The attacking side's maximum HP, used with id 77. */
  78: optional i64 attacker_max_hp_long
  /** The defending side's remaining HP, shown like id 77. */
  79: optional i64 target_hp_long
  /** The defending side's maximum HP, used with id 79. */
  80: optional i64 target_max_hp_long
  /** Carried. */
  81: optional i64 attacker_fighting_capacity_long
  /** Carried. */
  82: optional i64 target_fighting_capacity_long
}

/** Values of RpgFightResponse.respType. */
enum RpgFightResponseRespType {
  NewBattle = 0
  FollowUpActions = 1
  Replay = 5
  CountedReplay = 6
  FollowUpReport = 8
  FinalResult = 11
  FollowUpActionsToo = 16
  SkipAnswer = 20
}

/** Values of RpgFightResponse.fight_state. */
enum RpgFightResponseFightState {
  Defeat = 0
  Victory = 1
  ThirdOutcome = 2
}

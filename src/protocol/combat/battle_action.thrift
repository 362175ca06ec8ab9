// Battle actions, their target groups and hits.

namespace * com.dromel.messages
namespace py vtq.combat.battle_action

include "combat/fight_unit.thrift"

/** One action of a battle: who acts, with which skill, on whom. */
struct FightActionResponse {
  /** Kind of action; values in FightActionResponseOpType. */
  1: required i8 opType
  /** Instance id of the acting unit. */
  2: optional i32 attackerObjectID
  /** The acting unit's rage after the action. */
  3: optional i16 attackerDander
  /** Key of the configured battle action the unit plays. */
  4: optional i32 skillID
  /** The skill's name on the skill banner. */
  5: optional string skillName
  /** The targets, one entry per piece of the configured action in piece order. */
  6: optional list<AttackTarget> attackTargetList
  /** Not read. */
  10: optional i32 image
  /** Not read. */
  11: optional i32 skill_image
  /** Number of the round the action belongs to. */
  12: optional i32 round
  /** Not read (the report's list is used). */
  13: optional list<fight_unit.SkillData> skillDataList
  /** Sequence number of the action in the battle, from 1, without gaps. */
  14: optional i32 action_id
  /** Not read. */
  15: optional i32 mp
  /** Not read. */
  16: optional i32 opration_id
  /** Raised by the client once it has started the position changes of moveToCell. */
  17: optional bool isplay
  /** OpType 3: the keys are instance ids of attacking-side units that leave; values not read. */
  18: optional map<i32, i32> attackerObjectIDMap
  /** OpType 3: the keys are instance ids of defending-side units that leave; values not read. */
  19: optional map<i32, i32> targetObjectIDMap
  /** Not read. */
  20: optional i32 capture_probability
  /** 1 and; values in FightActionResponseSkillType. */
  21: optional i8 skill_type
  /** Not read. */
  22: optional bool isRanged
  /** Not read. */
  23: optional bool isTrigger
  /** Not read. */
  24: optional i8 reinforce_type
  /** Not read. */
  25: optional bool isRoundFinished
  /** Not read. */
  26: optional i8 ischangeBout
  /** The attacking player's MP after the action, in thousandths of a full bar (1000 = full). */
  27: optional i32 attacker_mp
  /** The defending player's MP after the action, in thousandths. */
  28: optional i32 target_mp
  /** Not read. */
  29: optional i32 attacker_contin_times
  /** Not read. */
  30: optional i32 target_contin_times
  /** Not read. */
  31: optional i8 dander_state
  /** Position changes: unit instance id to grid cell. */
  32: optional map<i32, i32> moveToCell
  /** Battle log lines of the action. */
  33: optional list<string> fight_log_list
  /** Not read. */
  34: optional bool send_request
  /** OpType 2: units entering the attacking side (team 1), keyed by grid position. */
  35: optional map<i32, fight_unit.FightFriendDataResponse> attackers
  /** OpType 2: units entering the defending side (team 2), keyed by grid position. */
  36: optional map<i32, fight_unit.FightFriendDataResponse> targets
}

/** Values of FightActionResponse.opType. */
enum FightActionResponseOpType {
  UnitsEnter = 2
  UnitsLeave = 3
  BuffEffects = 4
  CommanderSkill = 8
  Revival = 9
}

/** Values of FightActionResponse.skill_type. */
enum FightActionResponseSkillType {
  Skill = 1
  SkillSecondBanner = 2
}

/** One group of targets of an action. */
struct AttackTarget {
  /** Role instance id of the target of this piece of the action. */
  1: required i32 targetObjectID
  /** Effect shown on the attacker when the action starts; only the value 5 is shown (hint id 305). */
  2: optional i8 attackerEffect
  /** Every role this piece hits, with damage, buffs and rage. */
  3: optional list<HarmTargetResponse> harmTargetList
}

/** One hit on one unit: damage, buffs, rage and death. */
struct HarmTargetResponse {
  /** Instance id of the unit hit. */
  1: required i32 targetObjectID
  /** Style of the number shown for the HP change. */
  2: optional i8 damageType
  /** The HP change in 32 bits, negative for damage. */
  3: optional i32 damageHp
  /** Not read. */
  4: optional i8 bufferId
  /** The unit's rage after the hit (clamped to 0 and its maximum rage). */
  5: optional i16 targetDander
  /** Ids of all ordinary buffs the unit carries after the hit. */
  6: optional list<i32> bufferList
  /** True: the unit dies with this hit (all its buffs cleared, death motion). */
  7: optional bool dead
  /** Change of the unit's skill rage. */
  8: optional i16 changeDander
  /** Kind of defensive effect; its amount is shown as a number with hint id 200 + defenseType. */
  9: optional i8 defenseType
  /** The defence amount in 32 bits, shown when the hit changes no HP. */
  10: optional i32 defenseValue
  /** Copied with the hit; not otherwise read. */
  11: optional i32 maxAddHp
  /** Copied with the hit; not otherwise read. */
  12: optional i32 object_hp
  /** Copied with the last hit of a piece; not otherwise read. */
  13: optional i32 maxHp
  /** Texts shown over the unit, one hint each (hint id 700, shown after 0.65 s). */
  14: optional list<string> attribute_list
  /** False: the unit takes the hit but the skill's projectiles and effects are not aimed at it. */
  15: optional bool target
  /** The HP change in 64 bits; a non-zero value makes the client apply ids 17 to 20 and show the change as a number. */
  16: optional i64 damageHp_long
  /** The unit's added HP, shown on its second HP bar as a fraction of its maximum HP. */
  17: optional i64 maxAddHp_long
  /** The unit's HP after the hit, clamped to 0 and its maximum. */
  18: optional i64 object_hp_long
  /** The unit's new maximum HP, taken when present. */
  19: optional i64 maxHp_long
  /** The defence amount in 64 bits, shown with an HP change. */
  20: optional i64 defenseValue_long
}

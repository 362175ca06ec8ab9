// Units, sides, skills, statistics and rewards of a battle.

namespace * com.dromel.messages
namespace py vtq.combat.fight_unit

include "item/resource.thrift"

/** One unit on the battlefield. */
struct FightFriendDataResponse {
  /** The unit's instance id in this battle. */
  1: required i32 role_instance_id
  /** The unit's name; label of its commander skill button. */
  2: required string role_name
  /** Category; not read by the client. */
  3: required i16 category
  /** 32-bit maximum hit points; not read by the client (the playback uses maxHp_long). */
  4: required i32 maxHp
  /** Rage at the start of the battle. */
  5: required i16 dander
  /** Battle role id: the role configuration record of that id gives the model. */
  6: required i32 image
  /** General icon id: icon of the unit bar, picture of the skill button. */
  7: required i32 icon
  /** Category type; not read by the client. */
  8: required i8 category_type
  /** Arms type; not read by the client. */
  9: optional i8 ordnance_type
  /** Rage needed to release the unit's skill: the unit's maximum rage, to which rage is capped. */
  10: optional i16 release_skill_dander
  /** Star level; not read by the client. */
  11: optional i32 star_lvl
  /** 32-bit hit points; not read by the client (the playback uses hp_long). */
  12: optional i32 hp
  /** Buffer ids put on the unit, as normal buffers, when it is placed on the field. */
  13: optional list<i32> equipment_buff
  /** Entry: below 2 the unit stands at its fight position from the start. */
  14: optional i8 state
  /** Rewards; not read by the client. */
  15: optional list<resource.VTQ_ResourceResponse> listAward
  /** Level; not read by the client. */
  16: optional i32 level
  /** Experience; not read by the client. */
  17: optional i64 current_exp
  /** Not read by the client. */
  18: optional bool disappear
  /** Texture index; not read by the client. */
  19: optional i8 chartlet_index
  /** Not read by the client. */
  20: optional i8 specialty_type2
  /** Not read by the client. */
  21: optional i8 good_feeling_level
  /** Not read by the client. */
  22: optional i8 sex
  /** Above 1: a general of that id. */
  23: optional i32 general_id
  /** Ids of the unit's battle actions; their resources are loaded before the battle. */
  24: optional list<i32> motion_id_list
  /** Not read by the client. */
  25: optional i32 wave_times
  /** Not read by the client. */
  26: optional i32 reinforce_times
  /** Not read by the client. */
  27: optional i32 attack_distance
  /** Above 0: the unit is a reinforcement and enters at the reinforcement position. */
  28: optional i8 reinforce
  /** Battle role id of the unit's soldiers; 0: no soldiers. */
  29: optional i32 soldier_image
  /** Not read by the client. */
  30: optional i8 soldier_chartlet_index
  /** Number of soldiers; each soldier's hit points are the unit's maximum hit points divided by this number (0 when it is 0). */
  31: optional i32 potential
  /** Mount model id; 0: no mount. */
  32: optional i32 mounts_image
  /** Flag model of the player's own figure (general_id 1); used only when set. */
  33: optional i32 signals
  /** Buffer id given to each soldier. */
  34: optional i32 soldier_buff
  /** Medal level of a general. */
  35: optional i32 medalLevel
  /** Hit points at the start of the battle. */
  36: optional i64 hp_long
  /** Maximum hit points. */
  37: optional i64 maxHp_long
}

/** The player bar of one side. */
struct FightPlayerData {
  /** Position text, shown through the constant dictionary's format 10802 ({0} = the text). */
  1: optional string position
  /** Sprite of the official rank. */
  2: optional i32 official_icon
  /** Official title text. */
  3: optional string official_name_icon
  /** War drum model id shown on the bar; 0: none. */
  4: optional i32 drum_icon
  /** Player name. */
  5: optional string player_name
  /** Portrait id (general icon). */
  6: optional i32 player_icon
  /** Fighting power; not read by the client. */
  7: optional i32 fighting_capacity
  /** User id of the side's player. */
  8: optional i32 player_userId
  /** 64-bit fighting power; not read by the client. */
  9: optional i64 fighting_capacity_long
}

/** A role whose resources are loaded before the battle. */
struct FightRoleData {
  /** Role model id; the model (resource type 10) is loaded. */
  1: required i32 imageId
  /** Texture index; not read by the client. */
  2: optional i8 textureIndex
  /** Battle action ids whose resources are loaded. */
  3: optional list<i32> motionIds
  /** Buffer ids whose resources are loaded. */
  4: optional list<i32> equipment_buff
  /** General id whose charge voice is loaded. */
  5: optional i32 generalId
}

/** One commander skill button of the battle. */
struct SkillData {
  /** Skill id; sent back in UseSkill when the button is used. */
  1: required i32 skill_id
  /** Skill icon; not read by the client. */
  2: optional i32 skill_icon
  /** Skill name; not read by the client. */
  3: optional string skill_name
  /** Not read by the client. */
  4: optional i8 state
  /** Uses; not read by the client. */
  5: optional i32 times
  /** Maximum uses; not read by the client. */
  6: optional i32 max_times
  /** Mana cost; not read by the client. */
  7: optional i32 cost_mp
  /** Not read by the client. */
  8: optional i8 select_type
  /** Not read by the client. */
  9: optional i32 contin_skill_id
  /** Not read by the client. */
  10: optional i8 skill_type
  /** Cooldown; not read by the client. */
  11: optional i32 cd_time
  /** Not read by the client. */
  12: optional i32 end_skill_id
  /** The unit that owns the button. */
  13: optional i32 role_instance_id
}

/** Battle statistics of one general. */
struct GeneralFightCount {
  /** Instance id of the general. */
  1: optional i32 id
  /** Skill uses; not read by the client. */
  2: optional i32 skill_use_num
  /** Kills (second tab of the statistics page). */
  3: optional i32 kill_num
  /** Damage dealt (first tab). */
  4: optional i32 killing_num
  /** Healing done (third tab). */
  5: optional i32 rescue_num
  /** True: the general belongs to the attacking side, false: to the defending side. */
  6: optional bool attacker
  /** Damage dealt in 64 bits; shown instead of killing_num when set. */
  7: optional i64 killing_num_long
  /** Healing done in 64 bits; shown instead of rescue_num when set. */
  8: optional i64 rescue_num_long
}

/** One suggestion for improving after a battle. */
struct PlayerFightScoreResponse {
  /** True: the suggestion is marked (mark shown and animated) and can be followed. */
  1: required bool pormote
  /** Picture (resource type 33, interface image). */
  2: required i32 icon
  /** Caption; empty when absent. */
  3: optional string name
  /** Goto command run when the suggestion is followed. */
  4: optional string gotoCmd
}

/** One accumulated reward row. */
struct HeapAward {
  /** Amount accumulated; shown with maxNum through the constant dictionary's format 1005. */
  1: optional i32 num
  /** Cap of the row; a row whose maxNum is 0 or less is hidden. */
  2: optional i32 maxNum
  /** The reward, shown as an item cell. */
  3: optional resource.VTQ_ResourceResponse award
}

/** One duel of the duel list. */
struct FightAgainst {
  /** The player's own general for this duel. */
  1: optional i32 general_id
  /** Fighting power; not read by the client. */
  2: optional i32 fighting
  /** The opposing general's id; not used for display. */
  3: optional i32 target_general_id
  /** The opposing general's name. */
  4: optional string target_general_name
  /** Half-length picture of the opposing general (resource type 31). */
  5: optional i32 target_general_icon
  /** 0: open; other values: done (done mark shown, the entry does not react). */
  6: optional i8 state
  /** Sent back as parent_general_id of the duel request. */
  7: optional i32 dungeon_map_id
  /** Fighting power shown on the entry (0 while the entry is not valid). */
  8: optional i64 fighting_long
}

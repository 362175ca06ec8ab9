// A troop on the clan-fight map and the actions it takes part in.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.clan.clan_fight_troop

/** Clan fight troops record (a troop on the clan-fight map and the actions it takes part in). */
struct ClanFightTroopsResponse {
  /** Troop number within its owner's troops */
  1: optional i32 troopsId
  /** Troop name */
  2: optional string troopsName
  /** Combat power shown in troop lists */
  3: optional i64 fighting
  /** Troop state */
  4: optional i8 state
  /** Status line */
  5: optional string status
  /** Map point where the troop stands */
  6: optional i32 point_id
  /** Name of that point */
  7: optional string pointName
  /** Sprite id of that point's icon */
  8: optional i32 pointIcon
  /** Formation */
  9: optional map<i32, i32> general_site
  /** User id of the owning player */
  10: optional i32 user_id
  /** Owner's name */
  11: optional string playerName
  /** Owner's faction */
  12: optional i32 clan_id
  /** Portrait */
  13: optional i32 icon
  /** Troop category */
  14: optional i32 category_id
  /** Troop level */
  15: optional i32 level
  /** Current soldiers */
  16: optional i32 forces
  /** Base combat power */
  17: optional i32 startFighting
  /** Total combat power shown on the battle figure */
  18: optional i64 tatolFighting
  /** Battle line the troop stands on, 1 to the point's fightLineNum */
  19: optional i32 fight_list
  /** Position within that battle line, 0 = the front position facing the enemy */
  20: optional i32 fight_index
  /** Maximum soldiers */
  21: optional i32 max_forces
  /** The troop's role number in the current battle */
  22: optional i32 instanceId
  /** Kind: 0 = player troop, 2 = NPC troop */
  23: optional i8 objectType
  /** The troop fights on the attacking side of the point */
  24: optional bool attank
  /** Time the troop joined the point */
  25: optional i32 addTime
  /** Number of troops this entry stands for */
  26: optional i32 troopsNum
  /** Ids of the buffs on the troop's soldiers */
  27: optional list<i32> buffer_ids
  /** Soldier figure id */
  28: optional i32 soldier_image
  /** Goto command text, run through SceneMgr.Goto when the map cannot scroll to the troop's */
  29: optional string cmdGoTo
  /** Banner text shown over the troop in battle instead of its faction's name */
  30: optional string flag_name
  /** Slot number of the troop */
  31: optional i32 troopsIndex
  /** In a reinforcement offer */
  32: optional list<resource.VTQ_ResourceResponse> resourceList
  /** Bonus flags */
  33: optional i8 additionState
  /** Descriptions of the troop's bonuses */
  34: optional list<string> fightingDescList
}

/** Values of clan fight troop state */
enum ClanFightTroopState {
  Free = 0
  AfterDestroyed = 1
  Destroyed = 2
  FreeDispatchable = 3
  AfterStateOne = 4
  FreeNoPoint = 5
  ShowsStateText = 6
}

/** Troops action record (a troop on the clan-fight map and the actions it takes part in). */
struct TroopsAction {
  /** Troop number of the acting troop */
  1: optional i32 troopsId
  /** Owner of the acting troop */
  2: optional i32 user_id
  /** The troop's soldiers after this step */
  3: optional i32 forces
  /** Battle line after this step */
  4: optional i32 fight_list
  /** Position in that line after this step */
  5: optional i32 fight_index
  /** Step kind, a ClanFightActionType value */
  6: optional i8 actionType
  /** Sequence number */
  7: optional i32 action_id
  /** Battle role number of the acting troop */
  8: optional i32 instanceId
  /** Kills of this step */
  9: optional i32 killNum
  /** Contribution of this step */
  10: optional i32 contribute
  /** 2 = heavy blow */
  11: optional i8 fightType
  /** Buffs now on the troop */
  12: optional list<i32> buffer_ids
  /** New total combat power */
  13: optional i64 tatolFighting
  /** Rewards dropped when this step destroys the troop */
  14: optional list<resource.VTQ_ResourceResponse> resourceList
  /** User id of the opposing player in this step */
  15: optional i32 target_user_id
  /** 1 or more turns the step into a Harm step whatever actionType says */
  16: optional i8 harmType
}

/** Values of troop action type on the wire */
enum ClanFightActionType {
  Move = 0
  Fight = 1
  Dispear = 2
  Callback = 3
  Harm = 4
}

// Idle hunting: buildings, players, monsters and teams.

namespace * com.dromel.messages
namespace py vtq.combat.hunting

include "general/general_attribute.thrift"
include "item/resource.thrift"

/** Idle hunting operations: show a dungeon, send, withdraw or help teams, claim awards. */
struct VTQ_HuntingRequest {
  /** Operation asked for; values in VTQ_HuntingRequestReqType. */
  1: required i8 reqType
  /** Dungeon (city) whose hunting area is meant. */
  2: optional i32 dungeon_id
  /** Team slot number (HuntingList.list_index); used by operation 1. */
  3: optional i32 list_index
  /** Hunting building within the dungeon. */
  4: optional i32 build_id
  /** A team's line-up for operation 2: site (1 to 5) to general id. */
  5: optional map<i32, i32> general_site
  /** Hunting duration in whole hours (operations 1, 4 and 7). */
  6: optional i32 time
  /** User id of the building's owner. */
  7: optional i32 user_id
  /** Team id (HuntingList.hunting_id). */
  8: optional i32 hunting_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_HuntingRequest.reqType. */
enum VTQ_HuntingRequestReqType {
  ShowDungeon = 0
  SendTeam = 1
  SaveLineUp = 2
  WithdrawFromOther = 3
  HelpOther = 4
  WithdrawFromOwn = 5
  StopHunting = 6
  StartHunting = 7
  LineUpSpareKey = 9
  RefreshDungeon = 10
  ClaimBuildingAward = 11
  MonsterAwards = 12
}

/** Buildings, monsters and teams of idle hunting. */
struct VTQ_HuntingResponse {
  /** Reply kind; the client does not read it and acts on which optional fields are present. */
  1: required i8 respType
  /** All hunting buildings of the dungeon. */
  2: optional list<HuntingBuild> huntingBuildList
  /** Dungeon the reply is about. */
  3: optional i32 dungeon_id
  /** Monsters that changed; each replaces the monster with the same monster_id. */
  4: optional list<HuntingMonster> huntingMonsterList
  /** All of the player's teams. */
  5: optional list<HuntingList> huntingList
  /** Seconds between automatic refreshes (operation 10) of the dungeon; 1 are ignored. */
  6: optional i32 refresh_cd
  /** Award state of the player's own building in the dungeon: 0 none. */
  7: optional i8 isAward
  /** Award list: one entry per monster with the rewards gained from it (fightResourceList). */
  8: optional list<HuntingMonster> dropAwardList
}

/** One hunting building. */
struct HuntingBuild {
  /** Building number within its dungeon. */
  1: optional i32 build_id
  /** Owner's user id; 0 = the building has no owner. */
  2: optional i32 user_id
  /** Players with teams at the building: the owner and the players who help it. */
  3: optional list<HuntingPlayer> playerList
  /** 2 = the hunt here can be joined. */
  5: optional i8 state
  /** The monster hunted at this building. */
  6: optional HuntingMonster monster
  /** Dungeon the building belongs to. */
  7: optional i32 dungeon_id
  /** Owner's display name, used in the messages shown about the building. */
  8: optional string userName
}

/** One player at a hunting building. */
struct HuntingPlayer {
  /** The player's user id. */
  1: optional i32 user_id
  /** Display name. */
  2: optional string userName
  /** Portrait (general sprite) id. */
  3: optional i32 icon
  /** Fighting capacity in 32 bits; not read by the client, which shows fighting_long. */
  4: optional i32 fighting
  /** Player level; not read by the client. */
  5: optional i32 level
  /** Not read by the client, which marks the owner as leader itself when three or more players are listed. */
  6: optional bool isLeader
  /** This player's teams at the building; their count is the player's team count there. */
  7: optional list<HuntingList> huntingList
  /** Seconds of hunting left, shown as a duration and counted down by one each second by the client; below 1 = not hunting. */
  8: optional i32 time
  /** This player's team slots in display order, with their lock state. */
  9: optional list<HuntingPosition> huntingPositionList
  /** Fighting capacity shown for the player. */
  10: optional i64 fighting_long
}

/** One hunting monster; also an entry of an award list. */
struct HuntingMonster {
  /** Monster id; an entry of huntingMonsterList replaces the building's monster with the same id. */
  1: optional i32 monster_id
  /** Display name. */
  2: optional string name
  /** Level, shown with a configured caption. */
  3: optional i32 level
  /** Current hit points. */
  4: optional i64 hp
  /** Maximum hit points. */
  5: optional i64 maxHp
  /** Description line shown with the monster. */
  6: optional string next_desc
  /** Not read by the client. */
  7: optional i32 cut_rate
  /** Rewards gained from fighting this monster; the award list shows them per monster. */
  8: optional list<resource.VTQ_ResourceResponse> fightResourceList
  /** Rewards for killing it; shown in the reward preview. */
  9: optional list<resource.VTQ_ResourceResponse> killResourceList
  /** Seconds left, counted down by one each second by the client while at least 1. */
  10: optional i32 time
  /** Food cost unit: a plan of h hours for n teams costs h × need_food × 12 × n food. */
  11: optional i32 need_food
  /** Role id of the model shown for the monster. */
  12: optional i32 model_id
  /** Buff ids played on the model. */
  13: optional list<i32> buffList
  /** Fighting capacity required; shown when at least 1. */
  14: optional i32 need_fighting_capacity
  /** Not read by the client, which uses hurtHp_long. */
  15: optional i32 hurtHp
  /** Gold amount shown with the monster when the field is set. */
  16: optional i32 cut_gold
  /** Boss flag; bosses get their own level caption and model scale. */
  17: optional bool isBoss
  /** Help at this building is offered only when true (an absent field reads as false). */
  18: optional bool isCanHelp
  /** Text shown when help is refused. */
  19: optional string reason
  /** Hit points regained per server period. */
  20: optional i32 replyHp
  /** Hit points lost per server period to the hunting teams. */
  21: optional i64 hurtHp_long
}

/** One team of the player. */
struct HuntingList {
  /** Dungeon of this hunting team. */
  1: optional i32 dungeon_id
  /** Team slot number; matches HuntingPosition.list_index. */
  2: optional i32 list_index
  /** Team name. */
  3: optional string list_name
  /** Not read by the client, which shows fighting_long. */
  4: optional i32 fighting
  /** Line-up: site 1 to 5 to general id. */
  5: optional map<i32, i32> general_site
  /** 1 = this hunting team has a line-up. */
  6: optional i8 state
  /** When above 0, this hunting team is stationed in that dungeon. */
  7: optional i32 garrison_dungeon_id
  /** Not read by the client. */
  8: optional string garrison_dungeon_name
  /** Level needed to unlock the slot. */
  9: optional i32 required_level
  /** Non-empty = the slot is locked; the text is shown in place of the hunting team. */
  10: optional string required_desc
  /** Team id, used by operations 1, 2 and 3. */
  11: optional i32 hunting_id
  /** For another player's team: general id to that general's attribute list. */
  12: optional map<i32, list<general_attribute.UpdateGeneralAttributeResponse>> general_map
  /** Team fighting capacity. */
  13: optional i64 fighting_long
}

/** One team slot of a player. */
struct HuntingPosition {
  /** Dungeon. */
  1: optional i32 dungeon_id
  /** Slot number; the slot shows the player's HuntingList with the same list_index. */
  2: optional i32 list_index
  /** 0 = locked (the slot shows required_level); any other value = open. */
  3: optional i8 state
  /** Level needed to unlock the slot. */
  4: optional i32 required_level
}

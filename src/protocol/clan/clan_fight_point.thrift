// A point of the clan-fight map and its leader.

include "clan/clan_fight_troop.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.clan.clan_fight_point

/** Clan fight point record (a point of the clan-fight map and its leader). */
struct ClanFightPointResponse {
  /** Point number */
  1: required i32 point_id
  /** Point name */
  2: optional string pointName
  /** Description line */
  3: optional string description
  /** Owning faction */
  5: optional i32 clan_id
  /** Point level */
  6: optional i32 level
  /** Point kind */
  7: optional i8 pointType
  /** Icon sprite id */
  8: optional i32 pointIcon
  /** Battle state */
  9: optional i8 state
  /** Number of battle lines of the point's battle */
  10: optional i8 fightLineNum
  /** The point shows the fire effect */
  11: optional bool fireEffect
  /** The point shows the gathering marker */
  12: optional bool mass
  /** Number of attacking troops */
  13: optional i32 attack_troops
  /** Number of defenders, NPC defenders included */
  14: optional i32 defend_troops
  /** NPC defenders left */
  15: optional i32 npc_num
  /** NPC defenders at full strength */
  16: optional i32 npc_max_num
  /** Seconds left of the countdown after a battle */
  17: optional i32 time
  /** Attacking troops by battle line */
  18: optional map<i8, list<clan_fight_troop.ClanFightTroopsResponse>> attackTroopsMap
  /** Defending troops by battle line */
  19: optional map<i8, list<clan_fight_troop.ClanFightTroopsResponse>> defendTroopsMap
  /** Event name of the point */
  20: optional string eventName
  /** Link flag of the point */
  21: optional bool isLink
  /** Countdown seconds shown on the map point with the format stored under key 10 of the */
  22: optional i32 cdTime
  /** Icon of the point's first-fight award */
  23: optional i32 firstFightAwardIcon
  /** The player may take the first-fight award now */
  24: optional bool isCanReceiveAward
  /** Rewards of the point */
  25: optional list<resource.VTQ_ResourceResponse> listAward
  /** Seconds until the point's call-for-help button works again */
  26: optional i32 btnCDTime
  /** Seconds during which the point shows the help-wanted tag */
  27: optional i32 showHelpCDTime
  /** First-fight award menu flag */
  28: optional bool isShowFirstFightAwardMenu
  /** Event-NPC mask flag */
  29: optional bool isMaskEventNpc
  /** Leader of the attacking side */
  30: optional ClanFightPointLeader attackLeader
  /** The point's leader */
  31: optional ClanFightPointLeader defendLeader
  /** Team-dungeon instance number when the point's battle is a dungeon instance, else 0 */
  32: optional i32 instanceId
  /** Leaders of the attacking teams of a dungeon instance */
  33: optional list<ClanFightPointLeader> attackLeaderList
  /** Number of players garrisoned at the point */
  34: optional i32 garrison_players
  /** Number of garrisoned troops, mercenaries included */
  35: optional i32 garrison_troops
  /** Number of officials of the point */
  36: optional i32 official_num
  /** Maximum officials */
  37: optional i32 official_max
  /** Mercenary troops at the point */
  38: optional i32 mercenary_num
  /** Maximum mercenary troops */
  39: optional i32 mercenary_max
  /** Official's name */
  40: optional string officalName
  /** Battle description line */
  41: optional string pointFightingDesc
  /** Colour of the point on the small map of the alliance screen */
  42: optional string pointColor
  /** Show flag */
  43: optional bool show
  /** Banner sprite */
  44: optional i32 flag_icon_id
  /** Banner text */
  45: optional string flag_name
  /** Random reward of the point */
  46: optional resource.VTQ_ResourceResponse random_award
  /** Kind of the post-battle tip */
  47: optional i8 pointEffect
  /** Icons of the event NPCs at the point */
  48: optional list<i32> npc_icons
  /** Allied-forces state at an NPC point */
  49: optional i8 forces_state
  /** Allied-forces progress in ten-thousandths */
  50: optional i32 forces_degree
  /** Garrison flag */
  51: optional bool garrison
  /** Rewards added to the battle screen's reward list when the point is shown */
  52: optional list<resource.VTQ_ResourceResponse> resourceList
  /** Bonus markers of the battle screen */
  53: optional i8 additionState
  /** Further state description lines, after pointFightingDesc and description */
  54: optional list<string> pointFightingList
  /** Background picture */
  55: optional i32 environmentBackIcon
}

/** Values of clan fight point type */
enum ClanFightPointType {
  HomePoint = 1
  TeamDungeonPoint = 7
  RoutePoint = 9
}

/** Values of clan fight point state */
enum ClanFightPointState {
  NoResult = 0
  NoResultPending = 1
  BattleOver = 2
  CountingDown = 3
}

/** Clan fight point leader record (a point of the clan-fight map and its leader). */
struct ClanFightPointLeader {
  /** The point the leader holds */
  1: required i32 pointId
  /** Leader's user id */
  2: optional i32 userId
  /** Leader's name */
  3: optional string playerName
  /** Gold waiting for the leader */
  4: optional i32 gold
  /** Efficacy number */
  5: optional i32 efficacyNum
  /** Portrait */
  6: optional i32 headIcon
  /** Leader's faction */
  7: optional i32 clanId
  /** Figure of the leader's role model */
  8: optional i32 image
  /** Mount of the leader's role model */
  9: optional i32 mounts_image
  /** Banner of the leader's role model */
  10: optional i32 signals
  /** Equipment buff ids */
  11: optional list<i32> equipment_buff
}

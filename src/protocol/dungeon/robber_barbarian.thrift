// Robbers to annihilate and barbarian battles of the dungeon city.

include "clan/clan_fight_point.thrift"
include "dungeon/dungeon_ally.thrift"
include "dungeon/output_robber.thrift"
include "general/general.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.dungeon.robber_barbarian

/** Annihilate robber request (robbers to annihilate and barbarian battles of the dungeon city). */
struct VTQ_AnnihilateRobberRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** User id of the robber concerned */
  2: optional i32 userId
  /** The dungeon city */
  3: optional i32 dungeonId
  /** Battle record to replay */
  4: optional i64 fight_id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_AnnihilateRobberRequestReqType {
  State = 0
  Robbers = 1
  Fight = 2
  Replay = 3
  ClaimAward = 4
  ClaimAllAward = 5
}

/** Annihilate robber answer (robbers to annihilate and barbarian battles of the dungeon city). */
struct VTQ_AnnihilateRobberResponse {
  /** Kind of answer */
  1: required i8 respType
  /** Seconds the bandit camp stays on the city map */
  2: optional i32 countDown
  /** 1 shows the camp's fight mark */
  3: optional i8 isFight
  /** 1 shows the camp's award mark */
  4: optional i8 isAward
  /** The award for defeating all robbers */
  5: optional list<resource.VTQ_ResourceResponse> allAward
  /** The robbers */
  6: optional list<output_robber.RobberInfo> robberInfoList
  /** State of the all-robbers award */
  7: optional i8 allAwardState
  /** The battle just fought */
  8: optional i64 fight_id
  /** Generals shown in the battle result */
  9: optional list<general.VTQ_GeneralResponse> generalList
  /** The dungeon city */
  10: optional i32 dungeonId
  /** Result of the battle, handed to the battle result screen */
  11: optional i8 state
  /** Name of the robber fought */
  12: optional string userName
  /** User id of the robber fought */
  13: optional i32 userId
}

/** Kinds of answer (respType) */
enum VTQ_AnnihilateRobberResponseRespType {
  FullState = 0
  Robbers = 1
  RobberUpdate = 2
  RobberUpdateQuiet = 4
}

/** State of one barbarian battle. */
struct VTQ_ClanFightBarbariansInfo {
  /** 1 = waiting */
  1: optional i8 state
  /** Barbarians left */
  2: optional i32 npc_num
  /** Barbarians at the start */
  3: optional i32 npc_max_num
  /** Id of the battle instance */
  4: optional i32 instanceId
}

/** Clan fight barbarians request (robbers to annihilate and barbarian battles of the dungeon city). */
struct VTQ_ClanFightBarbariansRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The dungeon city */
  2: optional i32 dungeonId
  /** Battle instance id */
  3: optional i32 instanceId
  /** Troop ids sent into the battle */
  4: optional list<i32> troopsIdList
  /** Building position concerned */
  5: optional i32 dungeon_build_id
  /** User id of the ally asked for help */
  6: optional i32 userId
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_ClanFightBarbariansRequestReqType {
  State = 0
  JoinBattle = 1
  SendTroops = 2
  RecallTroops = 3
  AwardMark = 5
  BattleViewAction = 6
  DestroyedMark = 7
  AskAllyHelp = 8
  LeaveBattle = 9
  InvasionCountdownOver = 100
}

/** Clan fight barbarians answer (robbers to annihilate and barbarian battles of the dungeon city). */
struct VTQ_ClanFightBarbariansResponse {
  /** Kind of answer */
  1: required i8 respType
  /** The barbarian camp the allies attack */
  2: optional VTQ_ClanFightBarbariansInfo attackInfo
  /** The barbarian attack on the player's building dungeon_build_id */
  3: optional VTQ_ClanFightBarbariansInfo defensiveInfo
  /** Seconds */
  4: optional i32 countdown
  /** The camp was destroyed and its award waits to be collected */
  5: optional bool attackAward
  /** The held building dungeon_build_id has an award to collect */
  6: optional bool defensiveAward
  /** The battle point of the barbarian battle */
  7: optional clan_fight_point.ClanFightPointResponse clanFightPointResponse
  /** Reply type 1 */
  8: optional i8 isFight
  /** Building position concerned */
  9: optional i32 dungeon_build_id
  /** Allies who can be asked for help */
  10: optional list<dungeon_ally.VTQ_DungeonAllyUserResponse> dungeonAllyUserList
}

/** Kinds of answer (respType) */
enum VTQ_ClanFightBarbariansResponseRespType {
  FullState = 0
  FightFlag = 1
  CampHidden = 4
  AwardTaken = 5
  Progress = 20
}

// The world map: occupation records, the world-map request and its reply.

include "general/general.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.dungeon.world_map

/** Strategy record (the world map). */
struct Strategy {
  /** Id of the strategy */
  1: required i32 strategy_id
  /** Display name */
  2: required string name
  /** Sprite id of the strategy's icon */
  3: required i32 icon
  /** Description text */
  4: required string desc
  /** Cost of using the strategy */
  5: optional resource.VTQ_ResourceResponse needResource
}

/** World map owner record (the world map). */
struct WorldMapOwner {
  /** Player id */
  1: required i32 user_id
  /** Player name */
  2: optional string userName
  /** The player's fighting power */
  3: optional i64 fighting
  /** Portrait id of the player */
  4: optional i32 icon
  /** Player level */
  5: optional i32 level
  /** The player's clan */
  6: optional i32 clan_id
  /** Name of the player's game server */
  7: optional string serverName
  /** The player's defending generals keyed by formation site */
  8: optional map<i32, general.VTQ_GeneralResponse> general_list
}

/** World map record (the world map). */
struct WorldMapResponse {
  /** Id of the city */
  1: required i32 dungeon_id
  /** City name */
  2: optional string dungeon_name
  /** Image id of the satrap general */
  3: optional i32 general_image
  /** Id of the general appointed as satrap of the city, 0 when none */
  4: optional i32 general_id
  /** Icon of the satrap general */
  5: optional i32 general_icon
  /** Name of the satrap general */
  6: optional string general_name
  /** Player id of the occupier while the city is occupied */
  7: optional i32 occupy_user_id
  /** Name of the occupier */
  8: optional string occupyUserName
  /** Name of the occupier's banner */
  9: optional string banner_name
  /** Sprite of the occupier's banner, planted on the city while it is occupied */
  10: optional i32 banner_icon
  /** The player whose world map the city belongs to */
  11: optional WorldMapOwner worldMapOwner
  /** Occupation state, see the table below */
  12: optional i8 state
  /** The troop stationed in the city */
  13: optional WorldMapTroops worldMapTroops
  /** What the city produces now */
  14: optional list<resource.VTQ_ResourceResponse> outputResourceList
  /** Special products of the city now */
  15: optional list<resource.VTQ_ResourceResponse> specialOutputResourceList
  /** Products after the next upgrade */
  16: optional list<resource.VTQ_ResourceResponse> next_outputResourceList
  /** Special products after the next upgrade */
  17: optional list<resource.VTQ_ResourceResponse> next_specialOutputResourceList
  /** Output accumulated since the last collection */
  18: optional i32 time
  /** City level */
  19: optional i32 level
  /** City level after the next upgrade */
  20: optional i32 next_level
  /** True when the city can be upgraded now */
  21: optional bool isCanUpgrade
  /** When the city cannot be upgraded, the level the upgrade waits for */
  22: optional i32 nextRelationLevel
  /** Cost of the next upgrade */
  23: optional list<resource.VTQ_ResourceResponse> nextResourceList
  /** The occupier as an owner record */
  24: optional WorldMapOwner occupyWorldMapOwner
  /** Largest force the city holds */
  25: optional i32 max_forces
}

/** Values of world map city state */
enum WorldMapCityState {
  NotHeld = 0
  HeldByOwner = 1
  HeldWithGarrison = 2
  OccupiedByOther = 3
  SatrapPanel = 4
}

/** World map troops record (the world map). */
struct WorldMapTroops {
  /** Troop id */
  1: required i32 troopsId
  /** Troop name */
  2: optional string troopsName
  /** Fighting power of the troop */
  3: optional i64 fighting
  /** 1 = the troop is out holding a city */
  4: optional i8 state
  /** Status text */
  5: optional string status
  /** Formation site to the icon id of the general placed there */
  6: optional map<i32, i32> general_site
  /** Player id of the troop's owner */
  7: optional i32 user_id
  /** Name of the troop's owner */
  8: optional string playerName
  /** Clan of the troop's owner */
  9: optional i32 clan_id
  /** Portrait id of the troop's player */
  10: optional i32 icon
  /** City where the troop is */
  11: optional i32 dungeon_id
  /** Name of that city */
  12: optional string dungeon_name
  /** Seconds left of the occupation */
  13: optional i32 occupyTime
  /** Resources the troop has gained so far */
  14: optional list<resource.VTQ_ResourceResponse> resourceList
  /** The troop's generals */
  15: optional list<general.VTQ_GeneralResponse> generalList
  /** Seconds until the troop's hold on the city ends */
  16: optional i32 lossTime
}

/** World map request (the world map). */
struct VTQ_WorldMapRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The city the operation concerns */
  2: optional i32 dungeon_id
  /** Ids of the strategies chosen for the expulsion */
  3: optional list<i32> strategyList
  /** No sender sets it */
  4: optional i8 strategy_type
  /** The other player */
  5: optional i32 user_id
  /** An own troop */
  6: optional i32 troopsId
  /** The player's new slogan */
  7: optional string slogan
  /** Troops with their formations */
  8: optional map<i32, map<i32, i32>> general_site
  /** The general made satrap of the city */
  9: optional i32 general_id
  /** The fight to replay, the fight_id of an earlier reply */
  10: optional i64 fight_id
  /** False for a single upgrade step */
  11: optional bool isFull
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_WorldMapRequestReqType {
  WholeMap = 0
  InvasionTargets = 1
  SingleCity = 2
  Expulsion = 3
  Invade = 5
  Occupy = 6
  EditSlogan = 7
  OtherInvasionCities = 8
  GarrisonFormation = 9
  UpgradeLevel = 10
  CollectOutput = 11
  Withdraw = 12
  OwnSatrapCities = 13
  OwnTroops = 14
  UpdateSatrap = 15
  InvasionRecord = 16
  AddGarrison = 17
  BattleReplay = 18
  OutputTimers = 20
}

/** World map answer (the world map). */
struct VTQ_WorldMapResponse {
  /** Kind of answer */
  1: required i8 respType
  /** Not read by the client */
  2: optional list<Strategy> strategyList
  /** Not read by the client */
  3: optional i32 strategy_num
  /** Outcome of a fight */
  4: optional i8 state
  /** The fight just fought */
  5: optional i64 fight_id
  /** The result text of the fight */
  6: optional string fightDesc
  /** Not read by the client */
  8: optional i32 occupyFinishTime
  /** Not read by the client */
  9: optional i32 attank_user_id
  /** The attacker's name on the result panel */
  10: optional string attankName
  /** Not read by the client */
  11: optional i32 defend_user_id
  /** The defender's name on the result panel */
  12: optional string defendName
  /** The attacker's generals on the result panel */
  13: optional list<general.VTQ_GeneralResponse> attankGeneralList
  /** The defender's generals on the result panel */
  14: optional list<general.VTQ_GeneralResponse> defendGeneralList
  /** Rewards of a won fight */
  15: optional list<resource.VTQ_ResourceResponse> resourceList
  /** After a won invasion */
  16: optional list<resource.VTQ_ResourceResponse> occupyOutputResourceList
  /** Number of own troops not in use */
  17: optional i32 idleTroopsNum
  /** The player's own troops */
  18: optional list<WorldMapTroops> worldMapTroopsList
  /** Cities: all cities of the world map */
  19: optional list<WorldMapResponse> worldMapResponseList
  /** The invasion record, one text line each */
  20: optional list<string> logList
  /** Not read by the client */
  21: optional i32 times
  /** The player's slogan */
  22: optional string slogan
  /** Not read by the client */
  23: optional i32 alltimes
  /** Seconds left in the current invasion phase */
  24: optional i32 occupyTime
  /** Seconds until the invasion opens */
  25: optional i32 nextOpenTime
}

/** Kinds of answer (respType) */
enum VTQ_WorldMapResponseRespType {
  AllCities = 0
  InvasionTargets = 1
  OneCity = 2
  FightResult = 3
  InvasionResult = 5
  IdleTroops = 6
  Slogan = 7
  NewInvasionCities = 8
  Troops = 9
  UpgradedCity = 10
  CollectedOutput = 11
  TroopsAndCity = 12
  OwnSatrapCities = 13
  TroopsOnly = 14
  NewSatrap = 15
  InvasionRecord = 16
  OwnCitiesWithGarrisons = 17
  OccupationChanged = 19
  OutputTimers = 20
}

// The dungeon city request and its city records.

include "dungeon/dungeon_building.thrift"
include "dungeon/dungeon_general.thrift"
include "dungeon/dungeon_map.thrift"
include "dungeon/output_robber.thrift"
include "item/award.thrift"

namespace * com.dromel.messages
namespace py vtq.dungeon.dungeon_city

/** Dungeon request (the dungeon city request and its city records). */
struct VTQ_DungeonRequest {
  /** Operation the request asks for */
  1: optional i8 reqType
  /** The dungeon */
  2: optional i32 dungeon_id
  /** The map of the fight, sweep or award */
  3: optional i32 dungeon_map_id
  /** The dungeon general to fight */
  4: optional i32 dungeon_general_id
  /** How many times to sweep */
  5: optional i32 num
  /** The building */
  6: optional i32 build_id
  /** Always 0 from the client */
  7: optional i32 buff_id
  /** The owner of the building */
  8: optional i32 user_id
  /** The general appointed satrap */
  9: optional i32 general_id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_DungeonRequestReqType {
  MultiCity = 0
  SingleCity = 1
  FightGeneral = 2
  FightBandits = 3
  SweepOffer = 4
  Sweep = 5
  TakeMapAward = 6
  UpgradeBuilding = 7
  ClearCooldown = 8
  CollectOutputs = 9
  CooldownOver = 12
  UpgradeWithGold = 14
  OpenBuildingByFight = 15
  AppointSatrap = 16
  GoToDungeon = 17
  DriveOutOccupier = 18
  SatrapCity = 19
  FreeActions = 21
  RemoveDisaster = 25
}

/** Dungeon all answer (the dungeon city request and its city records). */
struct VTQ_DungeonAllResponse {
  /** Kind of answer */
  1: optional i8 respType
  /** One city */
  2: optional VTQ_DungeonResponse dungeonResponse
  /** One building of the multi-city map that changed */
  3: optional dungeon_building.VTQ_DungeonBuildResponse dungeonBuildResponse
  /** All maps of a single-dungeon city, in path order */
  4: optional list<dungeon_map.VTQ_DungeonMapResponse> dungeonMapList
  /** One dungeon general that changed, matched by dungeon_general_id */
  5: optional dungeon_general.VTQ_DungeonGeneralResponse dungeonGeneral
  /** The sweep offer of a map */
  6: optional dungeon_general.VTQ_DungeonGeneralClearResponse dungeonGeneralClearResponse
  /** The results of a sweep, one entry per time swept, in order */
  7: optional list<dungeon_general.VTQ_DungeonGeneralClearResultResponse> dungeonGeneralClearResultList
  /** Not read by the client */
  8: optional list<dungeon_building.VTQ_DungeonBuildBuffResponse> buyBuffList
  /** The cities of a multi-city dungeon */
  9: optional map<i32, VTQ_DungeonResponse> dungeonMapResponse
  /** Not read by the client */
  10: optional i32 general_id
  /** Not read by the client */
  11: optional i32 general_dungeon_id
  /** Single-dungeon city */
  12: optional i32 mapId
  /** One map of the single-dungeon city that changed */
  13: optional dungeon_map.VTQ_DungeonMapResponse dungeonMap
  /** Not read by the client */
  14: optional i32 dungeon_leader_user_id
  /** The name of the multi-city dungeon's leader */
  15: optional string dungeon_leader_user_name
  /** A count that the multi-city screen shows on one of its buttons after queueTips */
  16: optional i32 freeNum
  /** A goto command list */
  17: optional string cmdGoto
  /** The text in front of freeNum on that button */
  18: optional string queueTips
  /** Not read by the client */
  19: optional list<dungeon_building.VTQ_DungeonBuildResponse> dungeonBuildResponseList
}

/** Kinds of answer (respType) */
enum VTQ_DungeonAllResponseRespType {
  SingleCity = 1
  SingleCitySweep = 2
  SingleCityQuiet = 6
  SweepOffer = 4
  SweepResults = 5
  SatrapCity = 19
  DungeonGeneral = 28
  MultiCity = 3
  MultiCityFight = 15
}

/** One city. */
struct VTQ_DungeonResponse {
  /** The city's dungeon */
  1: optional i32 dungeon_id
  /** The city's name */
  2: optional string dungeon_name
  /** Not read by the client */
  3: optional i32 requiredLevel
  /** The id of the city's map layout */
  4: optional i32 image
  /** Satrap city in state 1 */
  5: optional i32 general_id
  /** Satrap city */
  6: optional i32 general_icon
  /** Satrap city in state 0 */
  7: optional string general_name
  /** Read only by the satrap screens, in a respType 19 push that changes the city's state */
  8: optional i32 Prosperity
  /** The city's troop limit */
  9: optional i32 max_forces
  /** Satrap city */
  10: optional list<output_robber.OutputData> outputList
  /** Satrap city */
  12: optional i8 state
  /** Multi-city */
  13: optional list<dungeon_building.VTQ_DungeonBuildResponse> buildList
  /** Not read by the client */
  14: optional string desc
  /** The player who owns the city */
  15: optional i32 user_id
  /** Not read by the client */
  16: optional i32 user_icon
  /** Satrap screen */
  17: optional string user_name
  /** The level entries of the city's map, placed by their dungeon_build_id */
  18: optional list<dungeon_map.VTQ_DungeonPathResponse> dungeonPathList
  /** Not read by the client */
  19: optional i8 matching_state
  /** Satrap city */
  20: optional award.VTQ_AwardResponse awardResponse
}

// Maps, level paths and information of a dungeon city.

include "dungeon/dungeon_general.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.dungeon.dungeon_map

/** One map of a single-dungeon city. */
struct VTQ_DungeonMapResponse {
  /** The dungeon the map belongs to */
  1: optional i32 dungeon_id
  /** The map's id */
  2: optional i32 dungeon_map_id
  /** Not read by the client */
  3: optional string dungeon_map_name
  /** Not read by the client */
  4: optional i32 requiredLevel
  /** Not read by the client */
  5: optional i32 image
  /** The map's dungeon generals, in path order */
  6: optional list<dungeon_general.VTQ_DungeonGeneralResponse> listGeneral
  /** The rewards of the map's award box */
  7: optional list<resource.VTQ_ResourceResponse> award
  /** The resource id */
  8: optional i32 awardPrefabId
  /** The map's events */
  9: optional list<dungeon_general.VTQ_DungeonGeneralEliteResponse> dungeonGeneralEliteList
}

/** One level entry on a city's map. */
struct VTQ_DungeonPathResponse {
  /** The dungeon of the level's fight */
  1: optional i32 dungeon_id
  /** The dungeon general to fight */
  2: optional i32 dungeon_general_id
  /** The level's position on the city's map layout */
  3: optional i32 dungeon_build_id
  /** The dungeon the level leads to */
  4: optional i32 skip_dungeon_id
  /** 0 locked, 1 open, 2 passed, 3 conquered */
  5: optional i8 state
  /** The general sprite icon shown on the level while state is 0 or 1 */
  6: optional i32 icon
  /** Not read by the client */
  7: optional string desc
  /** Sent as dungeon_map_id by reqType 2 */
  8: optional i32 dungeon_map_id
  /** In state 0, the player level needed */
  9: optional i32 requiredPlayerLevel
}

/** Values of dungeon path state */
enum DungeonPathState {
  Open = 0
  OpenPassed = 1
  Cleared = 2
  Finished = 3
}

/** Dungeon info request (maps, level paths and information of a dungeon city). */
struct VTQ_DungeonInfoRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The dungeon whose page is asked for */
  2: optional i32 dungeon_id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Dungeon info answer (maps, level paths and information of a dungeon city). */
struct VTQ_DungeonInfoResponse {
  /** Kind of answer */
  1: required i8 respType
  /** The ally ranking text */
  2: optional string allyRankingInfoStr
  /** The production text */
  3: optional string produceAllInfoStr
}

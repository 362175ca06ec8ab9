// Generals met in a dungeon city, map events and sweeps.

include "general/visit.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.dungeon.dungeon_general

/** One dungeon general. */
struct VTQ_DungeonGeneralResponse {
  /** The general's id */
  1: optional i32 dungeon_general_id
  /** The enemy's name */
  2: optional string dungeon_general_name
  /** Not read by the client */
  3: optional i32 requiredLevel
  /** Not read by the client */
  4: optional i32 image
  /** 0 locked, 1 open, 2 defeated */
  5: optional i32 state
  /** Not read by the client */
  6: optional string desc
  /** Not read by the client */
  9: optional i32 maxFightNum
  /** Not read by the client */
  10: optional i32 fightNum
  /** Not read by the client */
  11: optional list<resource.VTQ_ResourceResponse> resourceResponseList
  /** Not read by the client */
  12: optional list<resource.VTQ_ResourceResponse> onceResourceResponseList
  /** Not read by the client */
  13: optional i32 fighting
  /** Marks the boss of the map */
  14: optional bool isBoss
  /** Not read by the client */
  15: optional i32 general_food
  /** Not read by the client */
  16: optional i32 food
  /** Not read by the client */
  17: optional i32 prefabId
  /** Id of the general shown as the boss portrait */
  18: optional i32 bossGeneralIcon
  /** The words shown in the dialog that follows the general's defeat */
  19: optional string bossGeneralTalk
  /** The frame of the boss portrait */
  20: optional i8 bossGeneralTrail
  /** The number passed to the dialog that follows the general's defeat */
  21: optional i8 addVisitNum
  /** The general-visit record tied to this dungeon general */
  22: optional visit.VTQ_GeneralVisitResponse visitResponse
}

/** Values of dungeon general state */
enum DungeonGeneralState {
  Locked = 0
  Open = 1
  Passed = 2
}

/** One map event. */
struct VTQ_DungeonGeneralEliteResponse {
  /** The event's general sprite icon */
  1: optional i32 image
  /** Not read by the client */
  2: optional i32 funcionId
  /** The goto command run when the event is tapped */
  3: optional string cmdGoTo
  /** 0 no marker */
  4: optional i8 state
  /** The event's name */
  5: optional string name
  /** The event's id */
  6: optional i32 id
}

/** Sweep offer of a map. */
struct VTQ_DungeonGeneralClearResponse {
  /** Not read by the sweep screens */
  1: optional i32 dungeon_general_id
  /** The title of the sweep tip, followed by the text ConstDict 6094 */
  2: optional string dungeon_general_name
  /** Not read by the client */
  3: optional i32 requiredLevel
  /** Not read by the client */
  4: optional i32 image
  /** The rewards of one sweep */
  5: optional list<resource.VTQ_ResourceResponse> outputList
  /** 0 shows the normal sweep tip */
  6: optional i32 state
  /** Not read by the client */
  7: optional i32 general_food
  /** The food cost of one sweep */
  8: optional i32 food
  /** Sent as dungeon_id by the sweep */
  9: optional i32 dungeon_id
  /** Sent as dungeon_map_id by the same requests */
  10: optional i32 dungeon_map_id
}

/** Result of one sweep. */
struct VTQ_DungeonGeneralClearResultResponse {
  /** Not read by the client */
  1: optional i32 dungeon_general_id
  /** Not read by the client */
  3: optional string dungeon_general_name
  /** The rewards of that sweep */
  4: optional list<resource.VTQ_ResourceResponse> outputList
  /** Not read by the client */
  9: optional i32 dungeon_id
  /** Not read by the client */
  10: optional i32 dungeon_map_id
}

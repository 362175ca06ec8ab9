// Buildings of the dungeon city and their functions.

include "item/award.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.dungeon.dungeon_building

/** Dungeon build record (buildings of the dungeon city and their functions). */
struct VTQ_DungeonBuildResponse {
  /** User id of the player whose city the building stands in */
  1: optional i32 id
  /** The dungeon city */
  2: optional i32 dungeon_id
  /** The building's position id in its city */
  3: optional i32 build_id
  /** Building type */
  4: optional i32 build_type
  /** Sprite of the building */
  5: optional i32 image
  /** Seconds left of the building's upgrade cool-down */
  6: optional i32 cd_time
  /** Full length of the upgrade cool-down in seconds */
  7: optional i32 max_cd_time
  /** Building level */
  8: optional i32 level
  /** Cost of the next upgrade */
  9: optional list<resource.VTQ_ResourceResponse> upgradeConditionList
  /** Level the building needs before it can be built or upgraded */
  10: optional i32 requiredLevel
  /** Output list */
  11: optional list<resource.VTQ_ResourceResponse> outputList
  /** Output per hour */
  12: optional list<resource.VTQ_ResourceResponse> hourOutputList
  /** Store capacity */
  13: optional list<resource.VTQ_ResourceResponse> maxOutputList
  /** Disasters striking the building */
  14: optional list<VTQ_DungeonBuildBuffResponse> buffList
  /** Description */
  15: optional string desc
  /** No screen reads it */
  16: optional i32 requiredDungeonMap
  /** No screen reads it */
  17: optional i32 requiredDungeonMapProgress
  /** Seconds of output accumulated */
  18: optional i32 output_cd_time
  /** Seconds of one output period */
  19: optional i32 output_period
  /** User id of the city's owner */
  20: optional i32 user_id
  /** Portrait of the city's owner on the main city, or of the guard general while */
  21: optional i32 user_icon
  /** Name of the city's owner */
  22: optional string user_name
  /** Guard general of an unbuilt position */
  23: optional i32 dungeon_general_id
  /** Building state */
  24: optional i8 state
  /** Difficulty of the guard general */
  25: optional i8 danger_level
  /** Line the beaten guard general says when the building opens */
  26: optional string generalTalk
  /** Whether that line is said */
  27: optional bool visit
  /** The city's owner leads the alliance */
  28: optional bool leader
  /** No screen reads it */
  29: optional i8 isPrivilegeCard
  /** An event runs on the building */
  30: optional bool isActiveEvent
  /** Goto command run by a tap while isActiveEvent is set */
  31: optional string gotoCmd
}

/** Dungeon build buff record (buildings of the dungeon city and their functions). */
struct VTQ_DungeonBuildBuffResponse {
  /** Building type the buff concerns */
  1: optional i8 build_type
  /** Buff id */
  2: optional i32 buff_id
  /** No screen reads it */
  3: optional i32 buff_num
  /** What the buff is about */
  4: optional resource.VTQ_ResourceResponse resource
  /** Description */
  5: optional string desc
  /** No screen reads it */
  6: optional i32 buff_effect
}

/** Build function request (buildings of the dungeon city and their functions). */
struct VTQ_BuildFunctionRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The building's dungeon city */
  2: optional i32 dungeon_id
  /** The building's position id */
  3: optional i32 build_id
  /** The building type */
  4: optional i32 build_type
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_BuildFunctionRequestReqType {
  TreePanel = 0
  Collect = 1
  TreeState = 2
  Shake = 3
}

/** Build function answer (buildings of the dungeon city and their functions). */
struct VTQ_BuildFunctionResponse {
  /** Kind of answer */
  1: required i8 respType
  /** No screen reads it */
  2: optional i32 id
  /** The building */
  3: optional i32 dungeon_id
  4: optional i32 build_id
  /** Only type 13 is acted on */
  5: optional i32 build_type
  /** The tree's experience towards its next level */
  6: optional i32 peach_exp
  /** Experience not yet collected */
  7: optional i32 not_peach_exp
  /** Experience needed for the next level */
  8: optional i32 max_peach_exp
  /** Shakes left */
  9: optional i32 shakeNum
  /** Shakes per period */
  10: optional i32 maxShakeNum
  /** Tree level after the collection */
  11: optional i32 level
  /** Kind of output */
  12: optional i32 outPutType
  /** Sprite ids added to the level-up item */
  13: optional list<i32> images
  /** Reward of a shake */
  14: optional award.VTQ_AwardResponse awardResponse
  /** Gold amount shown in the tree panel */
  15: optional i32 goldNum
  /** How the shake count is shown */
  16: optional i8 type
  /** The tree's product */
  17: optional resource.VTQ_ResourceResponse response
  /** Colour of the floating reward text */
  18: optional string color
}

/** Kinds of answer (respType) */
enum VTQ_BuildFunctionResponseRespType {
  TreePanel = 0
  DungeonCity = 1
  BuildingFlag = 2
  TreeShake = 3
}

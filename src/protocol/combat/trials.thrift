// Trials, their stages and enemy units.

namespace * com.dromel.messages
namespace py vtq.combat.trials

include "item/resource.thrift"

/** Trial operations: list, stages, fight and stage keys. */
struct VTQ_DungeonTrialsRequest {
  /** Operation asked for; values in VTQ_DungeonTrialsRequestReqType. */
  1: required i8 reqType
  /** Trial key, the trials_id of a VTQ_DungeonTrialsResponse; 0 when the operation names no trial. */
  2: optional i32 trials_id
  /** Stage key, the general_id of a VTQ_DungeonTrialsGeneralResponse. */
  3: optional i32 general_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_DungeonTrialsRequest.reqType. */
enum VTQ_DungeonTrialsRequestReqType {
  ListTrials = 0
  ListStages = 1
  FightStage = 2
  SweepStage = 3
  ResetStage = 4
}

/** The trials or the stages of one trial. */
struct VTQ_DungeonTrialsListResponse {
  /** Kind of answer; values in VTQ_DungeonTrialsListResponseRespType. */
  1: required i32 respType
  /** Trials (all of them, or the one updated). */
  2: optional list<VTQ_DungeonTrialsResponse> trailsList
  /** Stages of one trial (all of them, or the one updated). */
  3: optional list<VTQ_DungeonTrialsGeneralResponse> trailsGeneralList
}

/** Values of VTQ_DungeonTrialsListResponse.respType. */
enum VTQ_DungeonTrialsListResponseRespType {
  Trials = 0
  Stages = 1
  Update = 2
}

/** One trial. */
struct VTQ_DungeonTrialsResponse {
  /** Trial key; sent back as trials_id; updates replace the trial with the same key. */
  1: optional i32 trials_id
  /** Trial name; also the title given to the trial's stage entries. */
  2: optional string name
  /** Description text on the trial's card. */
  3: optional string description
  /** Second text on the trial's card (its times description). */
  4: optional string timsDesc
  /** Condition text: on the trial's card (it keeps its colour when the card is greyed) and. */
  5: optional string conditionDesc
  /** Rewards of the trial; not shown by the client. */
  6: optional list<resource.VTQ_ResourceResponse> awardList
  /** Coded value; values in VTQ_DungeonTrialsResponseState. */
  7: optional i8 state
  /** Id of the card's picture (a UI texture resource). */
  8: optional i32 imageID
  /** Food cost of the trial; not read by the client. */
  9: optional i32 consume_food
  /** Challenge count: on the card, and together with max_num in the stage panel header. */
  10: optional i32 fight_num
  /** Maximum challenge count. */
  11: optional i32 max_num
}

/** Values of VTQ_DungeonTrialsResponse.state. */
enum VTQ_DungeonTrialsResponseState {
  Locked = 0
}

/** One stage of a trial. */
struct VTQ_DungeonTrialsGeneralResponse {
  /** Trial the stage belongs to; sent back as trials_id. */
  1: optional i32 trials_id
  /** Stage key; sent back as general_id; updates replace the stage with the same key. */
  2: optional i32 general_id
  /** Stage name. */
  3: optional string name
  /** Stage picture id; not read by the client. */
  4: optional i32 imageID
  /** Coded value; values in VTQ_DungeonTrialsGeneralResponseState. */
  5: optional i8 state
  /** Fighting-power figure of the stage; not read by the client. */
  6: optional i32 fighting
  /** Player level the stage needs. */
  7: optional i32 level
  /** Condition text of the stage; not read by the client. */
  8: optional string conditionDesc
  /** Stage rewards, shown in the stage panel when set. */
  11: optional list<resource.VTQ_ResourceResponse> awardList
  /** Map the stage requires; not read by the client. */
  12: optional i32 requiredMapId
  /** Enemy line-up, shown in the stage panel when set. */
  13: optional list<VTQ_DungeonTrialsMonsterResponse> monsterList
  /** Food cost of the stage; not read by the client. */
  14: optional i32 consume_food
  /** Formation condition for the fight. */
  15: optional string conditionJson
}

/** Values of VTQ_DungeonTrialsGeneralResponse.state. */
enum VTQ_DungeonTrialsGeneralResponseState {
  NotCleared = 0
  Cleared = 1
}

/** One enemy unit of a trial stage. */
struct VTQ_DungeonTrialsMonsterResponse {
  /** Trial of the unit; not read by the client. */
  1: optional i32 trials_id
  /** Stage of the unit; not read by the client. */
  2: optional i32 general_id
  /** Unit's own id; not read by the client. */
  3: optional i32 general_monster_id
  /** Unit name. */
  4: optional string name
  /** Portrait icon id. */
  5: optional i32 imageID
  /** Frame id; not read by the client. */
  6: optional i32 frameID
  /** Star level. */
  7: optional i8 star
  /** Level. */
  8: optional i32 level
  /** Profession. */
  9: optional i32 profession
  /** Trait shown on the cell. */
  10: optional i8 trait
}

// Expeditions and their stages.

namespace * com.dromel.messages
namespace py vtq.combat.expedition

include "combat/fight_unit.thrift"
include "combat/grotto.thrift"

/** Expedition operations: load, fight a stage and the screen's keys. */
struct VTQ_ExpeditionRequset {
  /** Operation asked for; values in VTQ_ExpeditionRequsetReqType. */
  1: required i8 reqType
  /** The stage to fight (reqType 1); 0 otherwise. */
  2: optional i32 dungeonId
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_ExpeditionRequset.reqType. */
enum VTQ_ExpeditionRequsetReqType {
  Load = 0
  FightStage = 1
  Tip = 2
  ClaimSteps = 3
}

/** State of the expedition and the answers to its operations. */
struct VTQ_ExpeditionAllReponse {
  /** Kind of answer; values in VTQ_ExpeditionAllReponseRespType. */
  1: required i8 respType
  /** Not read by the client. */
  2: optional string uiTitle
  /** Chapter title. */
  3: optional string dungeonChapter
  /** The accumulated awards; their claim button is enabled while at least one entry has a num above 0, disabled otherwise. */
  4: optional list<fight_unit.HeapAward> accumulativeAwards
  /** The stages of the chapter in display order (respType 0). */
  5: optional list<VTQ_ExpeditionDungeonPassItem> dungeonPassItems
  /** Tip text about the next fight. */
  6: optional string fightTip
  /** The stage to fight now; -1. */
  7: optional i32 currentDungeonId
  /** The expedition ranking; layer_num of a row is the progress text. */
  8: optional list<grotto.MagicCaveRanking> wuHuanRankingList
}

/** Values of VTQ_ExpeditionAllReponse.respType. */
enum VTQ_ExpeditionAllReponseRespType {
  FullState = 0
  StageResult = 1
  TipChanged = 2
  AwardsChanged = 3
  ResultAtOnce = 66
}

/** One stage of the expedition. */
struct VTQ_ExpeditionDungeonPassItem {
  /** Id of the stage; a stage whose id is above currentDungeonId is shown locked. */
  1: required i32 dungeonId
  /** Name of the stage, drawn with the label's gradient unless the stage is passed. */
  2: optional string dungeonName
  /** 1 passed; any other value not passed. */
  3: optional i8 state
  /** Picture of the stage: its decimal text is the name prefix of the stage's six sprite animations. */
  4: optional i32 passImg
  /** Fight-power tip of the stage. */
  5: optional string dungeonFightPowerTip
}

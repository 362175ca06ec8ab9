// Escort runs: the request, the reply, caravans, troops, tombs and war reports.

include "general/general.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.dungeon.escort

/** Player escort request (escort runs). */
struct VTQ_PlayerEscortRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** A player's user id */
  2: optional i32 id
  /** ReqType 6 only */
  3: optional map<i32, map<i32, i32>> generalTroops
  /** ReqType 12 only */
  4: optional map<i32, i32> escortTroops
  /** An escort troop's id */
  5: optional i32 troopId
  /** A war report's id */
  6: optional i32 report_id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_PlayerEscortRequestReqType {
  EnterMap = 0
  Packing = 1
  OtherGoods = 2
  SetOut = 3
  BetterGoods = 4
  SaveFormation = 6
  CaravanGoods = 8
  AttackTroop = 9
  LeaveMap = 11
  PackSlot = 12
  WarReports = 13
  CollectReward = 14
  TombDetails = 15
  DeclineTomb = 16
  Ranking = 17
  CaravanLeaves = 18
  CooldownOver = 19
  ConfirmAction = 100
}

/** Player escort answer (escort runs). */
struct VTQ_PlayerEscortResponse {
  /** Kind of answer */
  1: required i8 respType
  /** Caravans on the escort map, one per player */
  2: optional list<VTQ_PlayerEscortTroops> playerEscortTroopsList
  /** The player's own escort troops */
  3: optional list<VTQ_EscortTroops> escortTroopsList
  /** The player's war reports */
  4: optional list<VTQ_EscortWarReport> escortWarReportList
  /** A goods record */
  5: optional VTQ_PlayerEscortGoods playerEscortGoods
  /** The player's own escort state */
  6: optional i32 escortState
  /** One caravan */
  7: optional VTQ_PlayerEscortTroops playerEscortTroops
  /** The player's attack count */
  8: optional i32 attackCount
  /** The details of a tomb, the answer to reqType 15 */
  9: optional VTQ_EscortTomb tomb
  /** Escort runs left */
  10: optional i32 escortCount
  /** Seconds of cooldown left */
  11: optional i32 coolingTime
}

/** Values of escort state */
enum EscortState {
  Idle = 0
  Escorting = 1
  Arrived = 2
  Cooling = 3
  Disabled = 4
}

/** One player's caravan on the escort map. */
struct VTQ_PlayerEscortTroops {
  /** The owner's user id */
  1: required i32 user_id
  /** The owner's name */
  2: required string user_name
  /** The caravan's kind */
  3: optional i32 isType
  /** Seconds of the run travelled so far */
  4: optional i32 surplusTime
  /** The run's total seconds */
  5: optional i32 allSurplusTime
  /** Seconds of protection left, counted down once per second */
  6: optional i32 protectCDTime
  /** The picture shown on each of the caravan's troop markers */
  7: optional i32 icon
  /** With troopsNum, chooses the caravan's random talk bubbles */
  8: optional i32 cost
  /** Number of troops travelling with the caravan */
  9: optional i32 troopsNum
  /** The caravan's troops */
  10: optional list<VTQ_EscortTroops> escortTroops
  /** What the caravan carries */
  11: optional VTQ_PlayerEscortGoods goods
  /** The road the caravan travels, numbered from 0 */
  12: optional i32 lineIndex
}

/** The goods of a caravan. */
struct VTQ_PlayerEscortGoods {
  /** Not read by the client */
  1: required i32 id
  /** Not read by the client */
  2: required i32 user_id
  /** The goods' points */
  3: optional i32 integral
  /** The goods' reward items */
  4: optional list<resource.VTQ_ResourceResponse> itemResource
  /** A cost, shown on the packing screen in a consumable display */
  5: optional resource.VTQ_ResourceResponse resource
  /** The most troops the goods take */
  6: optional i32 troopdsMaxNum
  /** The fewest troops needed */
  7: optional i32 troopdsMinNum
  /** The run's duration in seconds */
  8: optional i32 surplusTime
  /** The picture of the goods, on the packing screen's markers and on the caravan screen */
  9: optional i32 icon
}

/** One escort troop, a team of generals. */
struct VTQ_EscortTroops {
  /** The troop id */
  1: required i32 id
  /** The owner's user id, sent as id with reqTypes 9 and 100 */
  2: required i32 user_id
  /** The troop's name */
  3: required string troopsName
  /** 1: the troop has fallen */
  4: optional i32 isDie
  /** For a fallen troop, the seconds into its caravan's run at which it fell */
  5: optional i32 surplusTime
  /** The troop's generals by formation slot */
  6: optional map<i32, general.VTQ_GeneralResponse> general_list
  /** Not read by the client */
  7: optional i32 isWorship
  /** - (the screens show fighting_long) */
  8: optional i32 fighting
  /** The general icon shown for the troop in the packing lists */
  9: optional i32 icon
  /** The troop's combat power */
  10: optional i64 fighting_long
}

/** The details of a tomb, answering reqType 15. */
struct VTQ_EscortTomb {
  /** The text of the tomb dialog */
  1: required string desc
  /** Sent back as id with either answer of the dialog */
  2: optional i32 user_id
  /** Sent back as troopId with either answer */
  3: optional i32 troop_id
  /** Sent back as report_id when the dialog is confirmed */
  4: optional i32 report_id
}

/** One war report. */
struct VTQ_EscortWarReport {
  /** The report id, sent as report_id with reqType 100 from the report */
  1: required i32 id
  /** The report's category */
  2: optional i32 type
  /** 1 on a type-0 report shows its counterattack mark */
  3: optional i32 isCounterattack
  /** The opposing troop's combat power */
  4: optional i32 fighting
  /** The opposing troop's generals */
  5: optional list<general.VTQ_GeneralResponse> fightList
  /** The opposing troop's name */
  6: optional string fightTroopsName
  /** The report's text */
  7: optional string desc
  /** The opposing player */
  8: optional i32 user_id
  /** The opposing player's troop, sent as troopId with reqType 100 */
  9: optional i32 troop_id
}

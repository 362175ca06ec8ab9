// Trade caravans between dungeon cities.

include "dungeon/dungeon_ally.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.dungeon.trade_caravan

/** Trade caravan request (trade caravans between dungeon cities). */
struct VTQ_TradeCaravanRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The city whose caravans are meant */
  2: optional i32 dungeon_id
  /** The owner of the ally caravan acted on */
  3: optional i32 user_id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_TradeCaravanRequestReqType {
  Caravans = 1
  EntryAction = 2
  MapCaravans = 4
  AllyEntryAction = 5
  OneKey = 6
}

/** Trade caravan list answer (trade caravans between dungeon cities). */
struct VTQ_TradeCaravanListResponse {
  /** Kind of answer */
  1: required i8 respType
  /** Several caravans */
  2: optional list<VTQ_TradeCaravanResponse> tradeCaravanResponseList
  /** One caravan */
  3: optional VTQ_TradeCaravanResponse tradeCaravanResponse
  /** The city the list belongs to */
  4: optional i32 dungeon_id
  /** That city's name, the trade view's title */
  5: optional string dungeon_name
}

/** Kinds of answer (respType) */
enum VTQ_TradeCaravanListResponseRespType {
  Caravans = 1
  OneCaravan = 2
  AlliesCaravans = 4
  AllyCaravan = 5
  CaravanUpdates = 6
}

/** One caravan. */
struct VTQ_TradeCaravanResponse {
  /** The city the caravan belongs to */
  1: optional i32 dungeon_id
  /** Text 1 of the player's own caravan entry */
  2: optional string dungeon_name
  /** Text 2 of the player's own caravan entry */
  3: optional string desc
  /** The caravan's goods */
  4: optional list<resource.VTQ_ResourceResponse> awardResource
  /** Seconds until the goods can be collected while state is 1 */
  5: optional i32 times
  /** The own caravan's state */
  6: optional i8 state
  /** Positions */
  7: optional list<i32> indexList
  /** Text 7 of the player's own caravan entry */
  8: optional string time_desc
  /** The caravan's owner */
  9: optional dungeon_ally.VTQ_DungeonAllyUserResponse allyPlayer
  /** 1: the ally's carriage is on the road and is drawn riding across the city map */
  10: optional i8 carriageState
  /** Text shown on another player's caravan entry */
  11: optional string allyDesc
  /** 1: the player may act on this ally caravan */
  12: optional i8 allyState
}

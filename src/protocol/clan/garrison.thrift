// Garrisons stationed on clan-fight points.

include "clan/clan_fight_troop.thrift"

namespace * com.dromel.messages
namespace py vtq.clan.garrison

/** The sender RequestFactory.SendVTQ_ClanFightGarrisonRequest takes (reqType, point_id, userId. */
struct VTQ_ClanFightGarrisonRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The clan-fight point */
  2: optional i32 point_id
  /** The stationed player the operation concerns */
  3: optional i32 userId
  /** Ids of the troops chosen in the troop list */
  4: optional list<i32> troopsList
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_ClanFightGarrisonRequestReqType {
  Players = 0
  Station = 1
  LeaveAll = 2
  PlayerRowAction = 3
  Troops = 10
  RefreshTroops = 12
  PointLeaderTroops = 13
  TroopChoices = 14
  SendChosenTroops = 15
}

/** Clan fight garrison answer (garrisons stationed on clan-fight points). */
struct VTQ_ClanFightGarrisonResponse {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The point the answer is about */
  2: optional i32 point_id
  /** The players stationed on the point */
  3: optional list<VTQ_ClanFightGarrisonPlayerInfo> players
  /** The point's garrison troops, or, for types 13 and 14, the troops that can be chosen */
  4: optional list<clan_fight_troop.ClanFightTroopsResponse> troops
  /** Log lines of troop dispatches */
  5: optional list<string> dispatchLogs
}

/** Kinds of answer (reqType) */
enum VTQ_ClanFightGarrisonResponseReqType {
  PointLeaderTroops = 13
  TroopChoices = 14
}

/** One stationed player. */
struct VTQ_ClanFightGarrisonPlayerInfo {
  /** The player's id */
  1: optional i32 userId
  /** The player's name */
  2: optional string name
  /** General portrait icon of the player */
  3: optional i32 icon
  /** Number of the sprite shown as the row's frame */
  4: optional i32 image
  /** The player's fighting power */
  5: optional i64 fighting
  /** 1 shows the row's state mark */
  6: optional i8 state
}

// Clan city buildings: construction, deliveries and the officials' bonuses.

include "clan/clan_fight_troop.thrift"
include "item/resource.thrift"
include "session/ranking.thrift"

namespace * com.dromel.messages
namespace py vtq.clan.clan_building

/** Clan building request (clan city buildings). */
struct VTQ_ClanBuildingRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The map point */
  2: optional i32 point_id
  /** The building meant */
  3: optional i32 build_id
  /** Ids of the player's own troops that deliver */
  4: optional list<i32> troop_ids
  /** Deliveries per troop */
  5: optional i32 deliver_number
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_ClanBuildingRequestReqType {
  Buildings = 0
  TransportData = 1
  Deliver = 2
  Ranking = 4
  CarriageRefresh = 5
  OfficialsBonuses = 6
}

/** The response id is 424 (the officials' bonus panel registers it. */
struct VTQ_ClanBuildingResponse {
  /** Kind of answer */
  1: optional i8 respType
  /** The point's buildings */
  2: optional list<ClanBuilding> clanBuildings
  /** What the city produces */
  3: optional list<resource.VTQ_ResourceResponse> produceResources
  /** The point's name */
  4: optional string pointName
  /** Bonus lines of the city, one label each */
  5: optional list<string> addDescs
  /** Prosperity */
  6: optional i32 prosperous
  /** Military affairs */
  7: optional i32 militaryAffairs
  /** Troop number */
  8: optional i32 troopsNumber
  /** Environment text */
  9: optional string environment
  /** Environment sprite, named by the number's decimal text */
  10: optional i32 environmentIcon
  /** Troops */
  11: optional list<clan_fight_troop.ClanFightTroopsResponse> troopsList
  /** Name of what one delivery consumes */
  12: optional string costDepletion
  /** Cost of one delivery by one troop */
  13: optional i32 deliverCost
  /** Seconds of one delivery */
  14: optional i32 deliverTime
  /** Contribution ranking */
  15: optional list<ranking.TopPlayerResponse> tops
  /** Bonuses granted by the point's officials */
  16: optional list<ClanBuildOfficeAdd> offcieAdd
}

/** Kinds of answer (respType) */
enum VTQ_ClanBuildingResponseRespType {
  Buildings = 0
  TransportData = 1
  Delivered = 2
  Ranking = 4
  OfficialsBonuses = 6
}

/** Clan building record (clan city buildings). */
struct ClanBuilding {
  /** Building id */
  1: required i32 build_id
  /** Building name */
  2: optional string name
  /** Amount delivered towards the next level */
  3: optional i32 cost
  /** Amount the next level needs */
  4: optional i32 all_cost
  /** Read and written, not shown */
  5: optional i32 star_level
  /** Seconds until the running upgrade ends */
  6: optional i32 time
  /** Building state */
  7: optional i32 state
  /** Building image */
  8: optional i32 icon
  /** Level, shown through ConstDict format 7017 */
  9: optional i32 level
  /** Read and written, not shown */
  10: optional string addDesc
  /** Description lines of the detail panel */
  11: optional list<string> desc
  /** Limit text */
  12: optional string limitDesc
  /** Deliveries made */
  13: optional i32 frequency
  /** Deliveries allowed */
  14: optional i32 allFrequency
  /** Read and written, not shown */
  15: optional i32 consumeCost
  /** Troops on their way to the building */
  16: optional i32 transTroops
}

/** Clan build office add record (clan city buildings). */
struct ClanBuildOfficeAdd {
  /** The official */
  1: optional i32 officer_id
  /** The official's name */
  2: optional string officer_name
  /** The point's name */
  3: optional string point_name
  /** The bonuses */
  4: optional map<i32, string> office_add
}

// The war drum and its levels.

namespace * com.dromel.messages
namespace py vtq.item.war_drum

include "item/resource.thrift"

/** Loads the war drum or upgrades it. */
struct VTQ_FightDrumRequest {
  /** Operation asked for; values in VTQ_FightDrumRequestReqType. */
  1: optional i8 reqType
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_FightDrumRequest.reqType. */
enum VTQ_FightDrumRequestReqType {
  Load = 0
  Upgrade = 1
}

/** The war drum's levels and state. */
struct VTQ_FightDrumAllResponse {
  /** Kind of answer; values in VTQ_FightDrumAllResponseRespType. */
  1: optional i8 respType
  /** Every level of the drum; the tabs treat the entries up to the current one as reached. */
  2: optional list<VTQ_FightDrumResponse> drumList
  /** The player's drum level; 0 means not activated. */
  3: optional i32 level
  /** Recharge goods that activates the drum. */
  4: optional i32 goods_id
  /** Time text of the activation offer. */
  5: optional string time
  /** Highest drum level: number of level stars. */
  6: optional i32 max_level
  /** Price of the activation purchase. */
  7: optional i32 amount
  /** Never read by the client. */
  8: optional i32 originalAmount
  /** Description text of the not-activated panel. */
  9: optional string content
}

/** Values of VTQ_FightDrumAllResponse.respType. */
enum VTQ_FightDrumAllResponseRespType {
  Drum = 0
  Upgraded = 1
}

/** One level of the war drum. */
struct VTQ_FightDrumResponse {
  /** The drum level this entry describes. */
  1: optional i32 level
  /** Name of the level's attribute line. */
  2: optional string name
  /** Id of the drum model of this level, loaded as a role model for the current level. */
  3: optional i32 icon
  /** Attribute text of the level. */
  4: optional string desc
  /** Cost of upgrading from this level, shown as consumables unless this is the maximum level. */
  8: optional list<resource.VTQ_ResourceResponse> upgradeConditionList
}

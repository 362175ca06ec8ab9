// Treasure chests and lottery draw slots.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.treasure_chest

/** One operation on a kind of chest. */
struct VTQ_TreasureChestRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** Item id of the chest */
  2: optional i32 good_id
  /** Number of chests to open */
  3: optional i32 num
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** The chest's state (respType 0) or the result of an opening (respType 1). */
struct VTQ_TreasureChestResponse {
  /** Kind of answer */
  1: required i8 respType
  /** What the chest can contain */
  2: optional list<resource.VTQ_ResourceResponse> chestList
  /** Progress needed for the jackpot prize richItem */
  3: optional i32 richAllNum
  /** Progress reached */
  4: optional i32 richNum
  /** The jackpot prize */
  5: optional resource.VTQ_ResourceResponse richItem
  /** The items that this opening dropped */
  6: optional list<resource.VTQ_ResourceResponse> openChestResponseList
  /** The cost of opening one chest, one entry per resource */
  7: optional list<resource.VTQ_ResourceResponse> consume_responseList
  /** The chest's picture ids, decimal integers joined by '#' */
  8: optional string chest_image
  /** When set, the bar drops to 0 and runs up again to the new richNum / richAllNum, and the */
  9: optional i32 richState
  /** Item id of the chest */
  10: optional i32 good_id
}

/** Kinds of answer (respType) */
enum VTQ_TreasureChestResponseRespType {
  WholeState = 0
  Opening = 1
}

/** One slot of a lottery draw. */
struct DrawResourceResponse {
  /** Number of the slot, counted from 1 */
  1: required i32 id
  /** The reward in the slot */
  2: optional resource.VTQ_ResourceResponse resource
  /** 1 = the slot that the draw picked */
  3: optional i32 state
}

/** One special good of the zodiac activity. */
struct SpecialGoodsResponse {
  /** Identifies the good */
  1: optional i32 id
  /** The good */
  2: optional resource.VTQ_ResourceResponse resource
  /** Absent: the good shows its normal look, with no countdown */
  3: optional i32 countdown
}

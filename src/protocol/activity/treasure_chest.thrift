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
  /** Answers 0 and 1 */
  3: optional i32 richAllNum
  /** Answers 0 and 1 */
  4: optional i32 richNum
  /** The jackpot prize */
  5: optional resource.VTQ_ResourceResponse richItem
  /** Answer 1 */
  6: optional list<resource.VTQ_ResourceResponse> openChestResponseList
  /** The cost of opening one chest, one entry per resource */
  7: optional list<resource.VTQ_ResourceResponse> consume_responseList
  /** Answer 0 */
  8: optional string chest_image
  /** Answer 1 */
  9: optional i32 richState
  /** Answer 0 */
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

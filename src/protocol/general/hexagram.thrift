// General hexagram slots.

namespace * com.dromel.messages
namespace py vtq.general.hexagram

include "general/artifact_and_hexagram.thrift"
include "item/resource.thrift"

/** Client request of the general hexagram exchange */
struct VTQ_GeneralHexagramRequest {
  /** Operation asked for; values in VTQ_GeneralHexagramRequestReqType */
  1: required i8 reqType
  /** The general whose slots are meant */
  2: optional i32 generalId
  /** For operation 2: 1 puts the chosen hexagram on (bag list opened from the slot itself) */
  3: optional i8 type
  /** The hexagram item: for operation 2 with type 1 or 2 the instance id of the bag entry chosen */
  4: optional i32 instance_id
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Values of VTQ_GeneralHexagramRequest.reqType. */
enum VTQ_GeneralHexagramRequestReqType {
  PageShownGeneralShown = 0
  PageButton = 1
  HexagramChosenBagList = 2
  PageButton3 = 3
  PageButton4 = 4
  UpgradeButtonFilledSlot = 5
  PageButton6 = 6
}

/** Server answer of the general hexagram exchange */
struct VTQ_GeneralHexagramResponse {
  /** What the response answers */
  1: required i8 respType
  /** Slots of the general, each identified by its index; with RespType 5 only the changed slot, as the first entry */
  2: optional list<artifact_and_hexagram.HexagramInfo> hexagramInfoList
  /** 1 once the general's slots are unlocked; any other value shows all eight slots locked */
  3: optional i8 state
  /** The cost of unlocking the slots, shown while they are locked */
  4: optional resource.VTQ_ResourceResponse unblockResource
  /** The total attributes of the general's hexagrams (RespType 6) */
  5: optional artifact_and_hexagram.HexagramAttributesAll attributesAll
  /** A number that, when non-zero in a response of RespType 2, 3 or 4 */
  6: optional i8 unblockState
}

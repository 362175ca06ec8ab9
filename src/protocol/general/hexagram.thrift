// General hexagram slots.

namespace * com.dromel.messages
namespace py vtq.general.hexagram

include "general/artifact_and_hexagram.thrift"
include "item/resource.thrift"

/** Hexagram slot operations of a general. */
struct VTQ_GeneralHexagramRequest {
  /** Operation asked for; values in VTQ_GeneralHexagramRequestReqType. */
  1: required i8 reqType
  /** The general whose slots are meant. */
  2: optional i32 generalId
  /** For operation 2: 1 puts the chosen hexagram on (bag list opened from the slot itself). */
  3: optional i8 type
  /** The hexagram item. */
  4: optional i32 instance_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GeneralHexagramRequest.reqType. */
enum VTQ_GeneralHexagramRequestReqType {
  Load = 0
  UnlockSlots = 1
  PutOnOrTakeOff = 2
  ServerSlots = 3
  OtherServerSlots = 4
  UpgradeSlot = 5
  TotalAttributes = 6
}

/** A general's hexagram slots and their totals. */
struct VTQ_GeneralHexagramResponse {
  /** Kind of answer; values in VTQ_GeneralHexagramResponseRespType. */
  1: required i8 respType
  /** Slots of the general, each identified by its index. */
  2: optional list<artifact_and_hexagram.HexagramInfo> hexagramInfoList
  /** 1 once the general's slots are unlocked; any other value shows all eight slots locked. */
  3: optional i8 state
  /** The cost of unlocking the slots, shown while they are locked. */
  4: optional resource.VTQ_ResourceResponse unblockResource
  /** The total attributes of the general's hexagrams (RespType 6). */
  5: optional artifact_and_hexagram.HexagramAttributesAll attributesAll
  /** A number that, when non-zero in a response of RespType 2, 3 or 4. */
  6: optional i8 unblockState
}

/** Values of VTQ_GeneralHexagramResponse.respType. */
enum VTQ_GeneralHexagramResponseRespType {
  FullState = 0
  SlotsUnlocked = 1
  SlotsChanged = 2
  SlotsChangedToo = 3
  SlotsChangedAgain = 4
  SlotChanged = 5
  TotalAttributes = 6
}

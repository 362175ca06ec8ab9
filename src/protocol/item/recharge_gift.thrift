// First-recharge offers and customised gifts.

namespace * com.dromel.messages
namespace py vtq.item.recharge_gift

include "item/customized_gift.thrift"
include "item/resource.thrift"

/** Claims the first-recharge offer. */
struct VTQ_FirstChargeRequest {
  /** Operation asked for; values in VTQ_FirstChargeRequestReqType. */
  1: required i8 reqType
  /** Id of the offer, copied from the response's id. */
  2: optional i32 id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_FirstChargeRequest.reqType. */
enum VTQ_FirstChargeRequestReqType {
  Claim = 1
}

/** The first-recharge offer and its state. */
struct VTQ_FirstChargeResponse {
  /** Kind of answer; values in VTQ_FirstChargeResponseRespType. */
  1: required i8 respType
  /** Id of the offer; sent back in the claim. */
  2: optional i32 id
  /** Picture id; the screens do not read it. */
  3: optional i32 image
  /** First reward list, built at element 1 (item scale 1.2, anchored top right). */
  4: optional list<resource.VTQ_ResourceResponse> awards
  /** Second reward list, built at element 2 with the item spacing that the screen reads from its element 10. */
  5: optional list<resource.VTQ_ResourceResponse> awards2
  /** Goto command that the button runs while the state is 0. */
  6: optional string cmd
  /** Coded value; values in VTQ_FirstChargeResponseState. */
  7: optional i8 state
}

/** Values of VTQ_FirstChargeResponse.respType. */
enum VTQ_FirstChargeResponseRespType {
  Offer = 0
  Button = 1
}

/** Values of VTQ_FirstChargeResponse.state. */
enum VTQ_FirstChargeResponseState {
  NotClaimable = 0
  Claimable = 1
  Claimed = 2
}

/** Asks for the choices of a customised gift or saves the chosen rewards. */
struct VTQ_CustomizeGiftRequest {
  /** Operation asked for; values in VTQ_CustomizeGiftRequestReqType. */
  1: required i8 reqType
  /** Id of the gift shop, copied from the response's id. */
  2: optional i32 id
  /** The gift's ShopId (its CustomizeGiftInfo). */
  3: optional i32 shopId
  /** The rewards chosen for the gift: slot index to chosen reward. */
  4: optional map<i32, customized_gift.CustomizeGiftInfoAward> itemMap
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_CustomizeGiftRequest.reqType. */
enum VTQ_CustomizeGiftRequestReqType {
  SlotChoices = 1
  Save = 2
}

/** Customised gifts and their choices. */
struct VTQ_CustomizeGiftResponse {
  /** Kind of answer; values in VTQ_CustomizeGiftResponseRespType. */
  1: required i8 respType
  /** The gifts; each has name, description, price, goods id, ShopId. */
  2: optional list<customized_gift.CustomizeGiftInfo> customizeGiftInfoList
  /** Picture shown at element 1 (a UI texture resource, loaded with priority 50). */
  3: optional i32 image
  /** The choices of a gift: slot index to the rewards that can be chosen for it. */
  4: optional map<i32, list<resource.VTQ_ResourceResponse>> itemAllMap
  /** Id of the gift shop; remembered and sent in every request. */
  5: optional i32 id
}

/** Values of VTQ_CustomizeGiftResponse.respType. */
enum VTQ_CustomizeGiftResponseRespType {
  Gifts = 0
  Choices = 1
  Refresh = 2
  RefreshAndRemove = 3
}

// Almighty generals.

namespace * com.dromel.messages
namespace py vtq.general.almighty

include "item/resource.thrift"

/** Confirms an almighty-general offer. */
struct VTQ_AlmightyRequest {
  /** Operation asked for; values in VTQ_AlmightyRequestReqType. */
  1: required i8 reqType
  /** The general of the offer, copied from the response. */
  2: optional i32 general_id
  /** The kind of use, copied from the response. */
  3: optional i8 useType
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_AlmightyRequest.reqType. */
enum VTQ_AlmightyRequestReqType {
  ConfirmOffer = 0
}

/** An almighty-general offer and its costs. */
struct VTQ_AlmightyResponse {
  /** Not read by the client. */
  1: required i8 reqType
  /** The dialog's title text. */
  2: optional string name
  /** The first item list of the offer. */
  3: optional list<resource.VTQ_ResourceResponse> resourceList
  /** The second item list of the offer. */
  4: optional list<resource.VTQ_ResourceResponse> useResourceList
  /** The general the offer is for; echoed in the request. */
  5: optional i32 general_id
  /** The kind of use; echoed in the request. */
  6: optional i8 useType
  /** When set, a sprite id shown in the dialog, and the dialog uses its picture layout. */
  7: optional i32 image_id
}

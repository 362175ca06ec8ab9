// Opening a package with a choice of rewards.

namespace * com.dromel.messages
namespace py vtq.item.package

include "item/resource.thrift"

/** Opens a package, taking the chosen content. */
struct VTQ_OpenPackageRequest {
  /** Operation asked for; values in VTQ_OpenPackageRequestReqType. */
  1: required i8 reqType
  /** The chosen content: resource_id of the chosen record. */
  2: optional i32 itemId
  /** How many packages to open with this choice. */
  3: optional i32 itemNumber
  /** The package's item id, as the response gave it. */
  4: optional i32 orginItemId
  /** The package entry's index in the bag (ItemIndex), 0 when none is remembered. */
  5: optional i32 index
  /** Type of the chosen record. */
  6: optional i8 type
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_OpenPackageRequest.reqType. */
enum VTQ_OpenPackageRequestReqType {
  TakeChosen = 1
}

/** The choices of a package, or its opening. */
struct VTQ_OpenPackageResponse {
  /** Kind of answer; values in VTQ_OpenPackageResponseRespType. */
  1: required i8 respType
  /** The contents to choose from, one record each. */
  2: optional list<resource.VTQ_ResourceResponse> awardResourceList
  /** The package's item id; the client returns it in the request. */
  3: optional i32 orginItemId
}

/** Values of VTQ_OpenPackageResponse.respType. */
enum VTQ_OpenPackageResponseRespType {
  Choices = 0
  Opened = 1
}

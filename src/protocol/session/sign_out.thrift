// Leaving the game, the exit screen, forced refreshes and gift codes.

namespace * com.dromel.messages
namespace py vtq.session.sign_out

include "item/resource.thrift"

/** Tells the server that the player leaves the game. */
struct ExitGameRequest {
  /** Never set by the client. */
  1: optional list<i32> awardList
}

/** Content of the exit screen: a background and a set of entries. */
struct VTQ_SignOutResponse {
  /** Not read by the client. */
  1: required i8 reqType
  /** Figure shown by layout 1: a bone-animation id. */
  2: optional i32 back_ground_image
  /** The entries shown on the exit screen. */
  3: optional list<SignOutInfo> signOutInfos
  /** Layout of the exit screen: 0 a plain list of the entries. */
  4: optional i8 node
}

/** One entry of the exit screen. */
struct SignOutInfo {
  /** An item or reward, shown as an item cell. */
  1: optional resource.VTQ_ResourceResponse itemResponse
  /** Entry title. */
  2: optional string title
  /** Entry text; it may hold links. */
  3: optional string content
}

/** Redeems a gift code. */
struct ActivationCodesRequest {
  /** Operation asked for; values in ActivationCodesRequestReqType. */
  1: required i8 reqType
  /** The gift code as typed. */
  2: required string activationCodes (vt.secret = "true")
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of ActivationCodesRequest.reqType. */
enum ActivationCodesRequestReqType {
  Redeem = 0
}

/** The server ends the session, with a cause. */
struct ExitGameResponse {
  /** Not read by the client. */
  1: required i8 type
  /** Not read by the client. */
  2: required string logoutCause
}

/** The server asks the client to refresh. */
struct VTQ_RefeshGameResponse {
  /** Not read by the client. */
  1: required i8 respType
}

/** A push without fields that tells the client an update exists. */
struct ClientUpdateResponse {
}

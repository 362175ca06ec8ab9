// Leaving the game, the exit screen, forced refreshes and gift codes.

namespace * com.dromel.messages
namespace py vtq.session.sign_out

include "item/resource.thrift"

/** Client request of the session end, refresh and gift-code exchange */
struct ExitGameRequest {
  /** Never set by the client */
  1: optional list<i32> awardList
}

/** Server answer of the session end, refresh and gift-code exchange */
struct VTQ_SignOutResponse {
  /** Not read by the client */
  1: required i8 reqType
  /** Figure shown by layout 1: a bone-animation id; when that animation cannot be loaded */
  2: optional i32 back_ground_image
  /** The entries shown on the exit screen */
  3: optional list<SignOutInfo> signOutInfos
  /** Layout of the exit screen: 0 a plain list of the entries; 1 the figure with the entries arranged around it */
  4: optional i8 node
}

/** Record of the session end, refresh and gift-code exchange */
struct SignOutInfo {
  /** An item or reward, shown as an item cell; tapping it shows the item's tip (the reward record of) */
  1: optional resource.VTQ_ResourceResponse itemResponse
  /** Entry title */
  2: optional string title
  /** Entry text; it may hold links, whose targets are goto commands written with "<" and ">" in place of "[" and */
  3: optional string content
}

/** Client request of the session end, refresh and gift-code exchange */
struct ActivationCodesRequest {
  /** Always 0 (redeem) */
  1: required i8 reqType
  /** The gift code as typed */
  2: required string activationCodes
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Server answer of the session end, refresh and gift-code exchange */
struct ExitGameResponse {
  /** Not read by the client */
  1: required i8 type
  /** Not read by the client */
  2: required string logoutCause
}

/** Server answer of the session end, refresh and gift-code exchange */
struct VTQ_RefeshGameResponse {
  /** Not read by the client */
  1: required i8 respType
}

/** Server answer of the session end, refresh and gift-code exchange */
struct ClientUpdateResponse {
}

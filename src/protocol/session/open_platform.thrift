// Social platform links and their rewards.

namespace * com.dromel.messages
namespace py vtq.session.open_platform

/** ConfirmState is never set by the client */
struct VTQ_OpenPlatformRequest {
  /** Operation asked for; values in VTQ_OpenPlatformRequestReqType */
  1: required i8 reqType
  /** Platform id, a SocialPlatform value; 0 with reqType 0 */
  2: optional i32 platformId
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Values of VTQ_OpenPlatformRequest.reqType. */
enum VTQ_OpenPlatformRequestReqType {
  AsksStatesPlatforms = 0
  PlayerHasVisitedPage = 1
}

/** Server answer of the open platform exchange */
struct VTQ_OpenPlatformResponse {
  /** Response type; the client does not read it */
  1: required i8 respType
  /** Entries of several platforms, applied first, in list order */
  2: optional list<OpenPlatform> openPlatformList
  /** One entry, applied after the list */
  3: optional OpenPlatform openPlatform
}

/** One social platform */
struct OpenPlatform {
  /** Platform id, a SocialPlatform value; the key under which the entry is stored */
  1: optional i32 platformId
  /** Platform name, put into the entry's label: the label is the text at index 0 (state 0) or index 1 */
  2: optional string platformName
  /** Sprite id of the platform's logo */
  3: optional i32 icon
  /** 0 = not visited yet: tapping the entry reports the visit */
  4: optional i8 state
  /** Address of the platform's page, opened in the system browser (address-encoded first) when the entry is tapped */
  5: optional string platformUrl
}

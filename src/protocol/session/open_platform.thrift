// Social platform links and their rewards.

namespace * com.dromel.messages
namespace py vtq.session.open_platform

/** Asks for the social platform states or reports a visited page. */
struct VTQ_OpenPlatformRequest {
  /** Operation asked for; values in VTQ_OpenPlatformRequestReqType. */
  1: required i8 reqType
  /** Platform id, a SocialPlatform value; values in SocialPlatform. */
  2: optional i32 platformId
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_OpenPlatformRequest.reqType. */
enum VTQ_OpenPlatformRequestReqType {
  States = 0
  Visited = 1
}

/** Values of VTQ_OpenPlatformRequest.platformId. */
enum SocialPlatform {
  Facebook = 10
  Twitter = 11
  LinkedIn = 16
  Flickr = 34
  Line = 42
  Telegram = 47
  Snapchat = 66
  Tiktok = 70
}

/** States of the social platforms. */
struct VTQ_OpenPlatformResponse {
  /** Response type; the client does not read it. */
  1: required i8 respType
  /** Entries of several platforms, applied first, in list order. */
  2: optional list<OpenPlatform> openPlatformList
  /** One entry, applied after the list. */
  3: optional OpenPlatform openPlatform
}

/** One social platform and its reward state. */
struct OpenPlatform {
  /** Platform id, a SocialPlatform value; values in SocialPlatform. */
  1: optional i32 platformId
  /** Platform name, put into the entry's label. */
  2: optional string platformName
  /** Sprite id of the platform's logo. */
  3: optional i32 icon
  /** 0 = not visited yet: tapping the entry reports the visit. */
  4: optional i8 state
  /** Address of the platform's page. */
  5: optional string platformUrl
}

// Download rewards, real-name registration, character data and links.

namespace * com.dromel.messages
namespace py vtq.session.download_and_link

include "item/resource.thrift"

/** Claims the reward for downloading a companion application. */
struct DownloadRequest {
  /** Operation asked for; values in DownloadRequestReqType. */
  1: required i8 reqType
  /** Not set by the client. */
  2: optional i32 type_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of DownloadRequest.reqType. */
enum DownloadRequestReqType {
  MicroTerminalGift = 1
  PellionGift = 2
}

/** The download reward and what the screen's button does. */
struct DownloadResponse {
  /** Kind of answer; values in DownloadResponseRespType. */
  1: required i8 resp_type
  /** The gift's rewards. */
  2: optional list<resource.VTQ_ResourceResponse> listResponse
  /** What the screen's button does instead of claiming when not empty. */
  3: optional string vtq_cmd
}

/** Values of DownloadResponse.resp_type. */
enum DownloadResponseRespType {
  MicroTerminalDone = 1
  PellionDone = 2
}

/** Registers the player's real name or claims the registration reward. */
struct VTQ_PlayerRealRequest {
  /** Operation asked for; values in VTQ_PlayerRealRequestReqType. */
  1: required i8 reqType
  /** Reward to claim. */
  2: optional i32 award_id
  /** The player's legal name as typed in the form; absent in a claim. */
  3: optional string name (vt.secret = "true")
  /** Identity-card number as the player typed it in the form. */
  4: optional string idCard (vt.secret = "true")
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_PlayerRealRequest.reqType. */
enum VTQ_PlayerRealRequestReqType {
  RegisterOrClaim = 1
}

/** State and reward of the real-name registration. */
struct VTQ_PlayerRealResponse {
  /** Operation answered; values in VTQ_PlayerRealResponseReqType. */
  1: required i8 reqType
  /** The rewards of the registration. */
  2: optional list<resource.VTQ_ResourceResponse> itemResource
  /** 1 = the player is registered: the reward screen offers the claim. */
  3: optional i8 isReal
  /** Goto command that the reward screen runs when the player is not registered. */
  4: optional string url
  /** First text of the reward screen. */
  5: optional string desc
  /** Second text of the reward screen. */
  6: optional string content
  /** Id of the reward that a claim names. */
  7: optional i32 award_id
}

/** Values of VTQ_PlayerRealResponse.reqType. */
enum VTQ_PlayerRealResponseReqType {
  Registration = 0
  Done = 1
  NoGoButton = 3
}

/** An address for the client to open, such as a recorded battle. */
struct VTQ_UrlResponse {
  /** Kind of answer; values in VTQ_UrlResponseRespType. */
  1: required i8 respType
  /** Address of the recorded battle. */
  2: optional string url
}

/** Values of VTQ_UrlResponse.respType. */
enum VTQ_UrlResponseRespType {
  BattleReplay = 1
}

/** Asks for the character data. */
struct VTQ_PlayerCharacterRequest {
  1: optional i8 reqType
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** The character data. */
struct VTQ_PlayerCharacterAllResponse {
  1: optional i32 id
}

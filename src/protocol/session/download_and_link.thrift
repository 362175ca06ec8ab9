// Download rewards, real-name registration, character data and links.

namespace * com.dromel.messages
namespace py vtq.session.download_and_link

include "item/resource.thrift"

/** Client request of the download, real-name, character and link exchange */
struct DownloadRequest {
  /** The gift claimed: 2 from the Pellion gift screen; the micro-terminal download screen sends the number */
  1: required i8 reqType
  /** Not set by the client */
  2: optional i32 type_id
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Server answer of the download, real-name, character and link exchange */
struct DownloadResponse {
  /** The Pellion gift screen closes on 2, the micro-terminal download screen on 1 */
  1: required i8 resp_type
  /** The gift's rewards */
  2: optional list<resource.VTQ_ResourceResponse> listResponse
  /** What the screen's button does instead of claiming when not empty */
  3: optional string vtq_cmd
}

/** ConfirmState is never set by the client */
struct VTQ_PlayerRealRequest {
  /** 1 in every request the client sends: with name and idCard it registers; without them it claims the reward */
  1: required i8 reqType
  /** Reward to claim: the award_id of the last VTQ_PlayerRealResponse shown by the reward screen */
  2: optional i32 award_id
  /** The player's legal name as typed in the form; absent in a claim */
  3: optional string name
  /** Identity-card number as the player typed it in the form; the form sends the request only after the number */
  4: optional string idCard
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Server answer of the download, real-name, character and link exchange */
struct VTQ_PlayerRealResponse {
  /** Operation answered; values in VTQ_PlayerRealResponseReqType */
  1: required i8 reqType
  /** The rewards of the registration, each shown in an item cell with the reward's name (resource) as its text */
  2: optional list<resource.VTQ_ResourceResponse> itemResource
  /** 1 = the player is registered: the reward screen offers the claim */
  3: optional i8 isReal
  /** Goto command that the reward screen runs when the player is not registered; empty = no action */
  4: optional string url
  /** First text of the reward screen */
  5: optional string desc
  /** Second text of the reward screen */
  6: optional string content
  /** Id of the reward that a claim names */
  7: optional i32 award_id
}

/** Values of VTQ_PlayerRealResponse.reqType. */
enum VTQ_PlayerRealResponseReqType {
  RegistrationState = 0
  Done = 1
  PlayerMayNotGo = 3
}

/** Server answer of the download, real-name, character and link exchange */
struct VTQ_UrlResponse {
  /** 1 = url is a recorded battle to replay; the built-in handling ignores every other value */
  1: required i8 respType
  /** Address of the recorded battle; the client fetches it with an HTTP GET and replays the battle record that the */
  2: optional string url
}

/** Asks for the character data */
struct VTQ_PlayerCharacterRequest {
  1: optional i8 reqType
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** The character data */
struct VTQ_PlayerCharacterAllResponse {
  1: optional i32 id
}

// Channel privilege panels, hover rewards and the Lumora gift.

namespace * com.dromel.messages
namespace py vtq.session.channel_privilege

include "item/resource.thrift"

/** One reward with its hover tip. */
struct HoverResource {
  /** Tip of the reward's cell while the pointer rests on it; values in HoverResourceHoverType. */
  1: optional i32 hoverType
  /** The reward, shown in an item cell. */
  2: optional resource.VTQ_ResourceResponse resource
  /** Role model id of the 3D model shown in a tip of kind 1. */
  3: optional i32 image
  /** Text of the reward in the Grandel entries. */
  4: optional string desc
}

/** Values of HoverResource.hoverType. */
enum HoverResourceHoverType {
  RewardTip = 1
  DescriptionTip = 2
  NoTip = 3
}

/** Opens a grade privilege panel or claims one of its entries. */
struct VTQ_PlayerGrandelRequest {
  /** Operation asked for; values in VTQ_PlayerGrandelRequestReqType. */
  1: required i8 reqType
  /** Panel; values in GrandelGrade. */
  2: optional i32 grandelType
  /** Entry id to claim (reqType 1). */
  3: optional i32 id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_PlayerGrandelRequest.reqType. */
enum VTQ_PlayerGrandelRequestReqType {
  Open = 0
  Claim = 1
}

/** Values of VTQ_PlayerGrandelRequest.grandelType. */
enum GrandelGrade {
  B = 1
  S = 2
}

/** The grade privilege panels and the player's grade. */
struct VTQ_PlayerGrandelResponse {
  /** Operation answered; values in VTQ_PlayerGrandelResponseReqType. */
  1: required i8 reqType
  /** The single-reward entries of the panel. */
  2: optional GrandelLeftResource leftResource
  /** The reward-list entries of the panel. */
  3: optional GrandelRightResource rightResource
  /** Number that the screen shows beside the grade, as decimal text. */
  4: optional i32 grandelValue
  /** The player's grade; values in GrandelGrade. */
  5: optional i32 grandelType
  /** Goto command of the panel's locked look. */
  6: optional string cmd
  /** The panel the entries belong to; values in GrandelGrade. */
  7: optional i32 openGrandelType
}

/** Values of VTQ_PlayerGrandelResponse.reqType. */
enum VTQ_PlayerGrandelResponseReqType {
  FullData = 0
  AfterClaim = 1
  GradeChange = 2
}

/** The single-reward entries of a grade panel: share, invest and ticket. */
struct GrandelLeftResource {
  /** Id of the share entry. */
  1: optional i32 shareId
  /** Reward of the share entry. */
  2: optional HoverResource shareResource
  /** 1 = the entry offers its go-to action (a goto command configured in the screen). */
  3: optional i8 shareGet
  /** Title of the share entry. */
  4: optional string shareName
  /** Id of the invest entry. */
  5: optional i32 investId
  /** Reward of the invest entry. */
  6: optional HoverResource investResource
  /** Coded value; values in GrandelLeftResourceInvestGet. */
  7: optional i8 investGet
  /** Title of the invest entry. */
  8: optional string investName
  /** Id of the ticket entry. */
  9: optional i32 ticketId
  /** Reward of the ticket entry. */
  10: optional HoverResource ticketResource
  /** 1 = the entry offers its go-to action (a second goto command configured in the screen). */
  11: optional i8 ticketGet
  /** Title of the ticket entry. */
  12: optional string ticketName
  /** Goto command of the invest entry's go-to action. */
  13: optional string investCmd
}

/** Values of GrandelLeftResource.investGet. */
enum GrandelLeftResourceInvestGet {
  Claimable = 1
  GoAction = 2
}

/** The reward-list entries of a grade panel: week, out-of-print and customer service. */
struct GrandelRightResource {
  /** Id of the week entry. */
  1: optional i32 weekId
  /** Rewards of the week entry. */
  2: optional list<HoverResource> weekResources
  /** 0 or less = no button; values in GrandelRightResourceWeekGet. */
  3: optional i8 weekGet
  /** Title of the week entry. */
  4: optional string weekName
  /** Id of the out-of-print entry. */
  5: optional i32 outOfPrintId
  /** Rewards of the out-of-print entry. */
  6: optional list<HoverResource> outOfPrintResources
  /** As weekGet, for the out-of-print entry. */
  7: optional i8 outOfPrintGet
  /** Title of the out-of-print entry. */
  8: optional string outOfPrintName
  /** Id of the customer-service entry. */
  9: optional i32 customerServiceId
  /** Rewards of the customer-service entry. */
  10: optional list<HoverResource> customerServiceResources
  /** Coded value; values in GrandelRightResourceCustomerServiceGet. */
  11: optional i8 customerServiceGet
  /** Title of the customer-service entry. */
  12: optional string customerName
}

/** Values of GrandelRightResource.weekGet. */
enum GrandelRightResourceWeekGet {
  Claimable = 1
  Claimed = 2
}

/** Values of GrandelRightResource.customerServiceGet. */
enum GrandelRightResourceCustomerServiceGet {
  Claimable = 1
  GoAction = 2
}

/** The Lumora gift: its rewards and the parts of a signed address. */
struct VTQ_PlayerTovikLumoraResponse {
  /** Kind of answer; values in VTQ_PlayerTovikLumoraResponseRespType. */
  1: required i8 respType
  /** The gift's rewards: one entry is shown in a single cell, several as a list. */
  2: optional list<resource.VTQ_ResourceResponse> itemResource
  /** Parts of a signed web address, by key. */
  3: optional map<string, string> phoneMap
}

/** Values of VTQ_PlayerTovikLumoraResponse.respType. */
enum VTQ_PlayerTovikLumoraResponseRespType {
  CloseScreen = 1
}

/** Asks for the Lumora gift. */
struct VTQ_PlayerTovikLumoraRequest {
  1: required i8 reqType
  2: optional i32 type_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

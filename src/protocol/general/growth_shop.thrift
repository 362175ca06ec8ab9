// The growth shop of one general: tabs and offers.

namespace * com.dromel.messages
namespace py vtq.general.growth_shop

include "item/resource.thrift"

/** Buys an offer of a general's growth shop. */
struct VTQ_GenralAwardRequest {
  /** Operation asked for; values in VTQ_GenralAwardRequestReqType. */
  1: required i8 reqType
  /** The general whose shop is meant. */
  2: optional i32 genral_id
  /** The entry to buy (GenralAwardInfo.id); 0 when asking for the prompt. */
  3: optional i32 id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GenralAwardRequest.reqType. */
enum VTQ_GenralAwardRequestReqType {
  Buy = 1
  RecruitTipClosed = 99
}

/** The growth shop of one general. */
struct VTQ_GenralAwardResponse {
  /** Kind of answer; values in VTQ_GenralAwardResponseRespType. */
  1: required i8 respType
  /** The shop's title. */
  2: optional string title
  /** The tabs, each a name and a list of entries (GenralAwardGroup and GenralAwardInfo). */
  3: optional list<GenralAwardGroup> genralAwardGroupList
  /** The general the shop belongs to; every purchase names it. */
  4: optional i32 genral_id
  /** With respType 1: the entry just bought. */
  5: optional i32 id
  /** Texture id (resource type 33, TextureUIImage) of the shop's picture. */
  6: optional i32 image
}

/** Values of VTQ_GenralAwardResponse.respType. */
enum VTQ_GenralAwardResponseRespType {
  Shop = 0
  ShopToo = 1
  RecruitTip = 99
}

/** One tab of a general's growth shop. */
struct GenralAwardGroup {
  /** Title of the tab. */
  1: optional string name
  /** The offers of the tab in display order. */
  2: optional list<GenralAwardInfo> genralAwardInfoList
}

/** One offer of a general's growth shop. */
struct GenralAwardInfo {
  /** Offer id; sent back when the offer is bought. */
  1: optional i32 id
  /** Title of the offer. */
  2: optional string name
  /** The rewards of the offer, shown as a reward list. */
  3: optional list<resource.VTQ_ResourceResponse> awardList
  /** Amount handed to the payment when the offer is paid with money. */
  4: optional i32 price
  /** Payment goods id; when this field is set, the offer is paid with money. */
  5: optional i32 goodsId
  /** Price text, shown on the offer's buy button. */
  6: optional string priceDesc
}

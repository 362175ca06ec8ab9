// Shops of goods.

namespace * com.dromel.messages
namespace py vtq.item.general_shop

include "item/resource.thrift"

/** Lists, buys or refreshes the goods of a shop. */
struct VTQ_ShopRequest {
  /** Operation asked for; values in VTQ_ShopRequestReqType. */
  1: required i8 reqType
  /** Shop type: a tab's shop_type in the market, 36 for the smithy. */
  2: optional i8 shop_type
  /** Goods id (id of the VTQ_ShopInfoResponse) for a purchase, else 0. */
  3: optional i32 id
  /** The goods' place in the shop (site of the VTQ_ShopInfoResponse) for a purchase, else 0. */
  4: optional i32 site
  /** Confirmation state; left unset by the client. */
  5: optional i8 confirmState
}

/** Values of VTQ_ShopRequest.reqType. */
enum VTQ_ShopRequestReqType {
  List = 0
  Buy = 1
  Refresh = 2
  BuyAll = 127
}

/** The goods of one shop. */
struct VTQ_ShopResponse {
  /** Kind of answer; values in VTQ_ShopResponseRespType. */
  1: required i8 respType
  /** The goods of the shop. */
  2: optional list<VTQ_ShopInfoResponse> shopList
  /** Seconds until the shop refreshes its goods by itself. */
  3: optional i32 times
  /** Price of one paid refresh. */
  4: optional resource.VTQ_ResourceResponse refreshResource
  /** The shop types offered as the market's tabs. */
  7: optional list<VTQ_ShopTypeResponse> shopTypeList
  /** Free refreshes left. */
  8: optional i32 free_refresh_num
  /** Free refreshes per period; shown with the left count as a pair. */
  9: optional i32 max_free_refresh_num
  /** Goods groups of the shop: group number to the group's tab label. */
  10: optional map<i32, string> groupMap
  /** Currencies whose holdings are shown in the screen's top bar: group number to its list. */
  11: optional map<i32, list<resource.VTQ_ResourceResponse>> consumeMap
  /** The shop type this list belongs to. */
  12: optional VTQ_ShopTypeResponse shopType
  /** Smithy only: the smith's level. */
  13: optional i32 blacksmith_level
  /** Smithy only: experience gathered toward the next level. */
  14: optional i32 blacksmith_exp
  /** Smithy only: experience needed for the next level. */
  15: optional i32 blacksmith_max
  /** Not read by the client. */
  16: optional list<resource.VTQ_ResourceResponse> onekeyConsume
}

/** Values of VTQ_ShopResponse.respType. */
enum VTQ_ShopResponseRespType {
  Smithy = 36
}

/** One goods entry of a shop. */
struct VTQ_ShopInfoResponse {
  /** Goods id; sent back in a purchase; order of goods within a group (ascending). */
  1: required i32 id
  /** The price: what one purchase costs; the smithy shows the first entry only. */
  2: optional list<resource.VTQ_ResourceResponse> consumeResource
  /** The goods itself (item, count, trait). */
  4: optional resource.VTQ_ResourceResponse resource
  /** Coded value; values in VTQ_ShopInfoResponseState. */
  5: optional i8 state
  /** Rare goods: the market shows a rarity mark. */
  6: optional bool isRarity
  /** Sold out: the market disables the buy control. */
  7: optional bool isSaleOff
  /** Discount figure; the market shows it, through the text format of ConstDict key 21301. */
  10: optional i32 discount_show
  /** Group number of the goods: the key of groupMap whose tab lists it. */
  11: optional i32 qualityType
  /** The goods' place in the shop; sent back in a purchase. */
  12: optional i32 site
  /** Smithy only: a colour as six hexadecimal digits RRGGBB. */
  13: optional string qualityBackImg
}

/** Values of VTQ_ShopInfoResponse.state. */
enum VTQ_ShopInfoResponseState {
  Available = 0
  Bought = 1
}

/** One shop type of the market. */
struct VTQ_ShopTypeResponse {
  /** Shop type number; its tab's guide anchor id is 60227000 plus this number. */
  1: required i8 shop_type
  /** Tab label. */
  2: required string name
  /** Not read by the client. */
  3: required i32 image
  /** Not read by the client. */
  4: optional list<resource.VTQ_ResourceResponse> consumeResource
}

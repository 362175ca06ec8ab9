// The groceries shop.

namespace * com.dromel.messages
namespace py vtq.item.groceries_shop

include "item/resource.thrift"

/** Buys from the groceries shop. */
struct VTQ_GroceriesShopRequest {
  /** Operation asked for; values in VTQ_GroceriesShopRequestReqType. */
  1: required i8 reqType
  /** The shop's type, taken from shop_type of the last VTQ_GroceriesShopResponse. */
  2: optional i32 shop_type
  /** Goods id (id of the VTQ_GroceriesShopInfoResponse). */
  3: optional i32 id
  /** Quantity for a goods of type 2; 0 for a goods bought one at a time. */
  4: optional i32 buyNum
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GroceriesShopRequest.reqType. */
enum VTQ_GroceriesShopRequestReqType {
  Buy = 1
}

/** The groceries shop, or the result of a purchase. */
struct VTQ_GroceriesShopResponse {
  /** Kind of answer; values in VTQ_GroceriesShopResponseRespType. */
  1: required i8 respType
  /** Shop title (empty when not set). */
  2: optional string shopName
  /** Banner picture: id of a UI texture (resource type 33). */
  3: optional i32 images
  /** Remaining time in seconds; below 86400 it is shown as a remaining time. */
  4: optional i32 times
  /** Description text (empty when not set). */
  5: optional string desc
  /** RespType 0: the goods, in display order. */
  6: optional list<VTQ_GroceriesShopInfoResponse> shopInfoList
  /** RespType 1: the goods just bought, in its new state. */
  7: optional VTQ_GroceriesShopInfoResponse shopInfo
  /** Label of the remaining time (empty when not set). */
  8: optional string timeDesc
  /** Sprite id of the shop currency's icon, shown in the header and on the price of every goods. */
  9: optional i32 consumeIcon
  /** The shop's type, sent back in every purchase. */
  10: optional i32 shop_type
  /** Text about the shop currency (empty when not set). */
  11: optional string integralDesc
  /** The player's amount of the shop currency; respType 1 brings the amount after the purchase. */
  12: optional i32 consumeNum
  /** Text shown with the amount. */
  13: optional string consumeDesc
}

/** Values of VTQ_GroceriesShopResponse.respType. */
enum VTQ_GroceriesShopResponseRespType {
  WholeShop = 0
  Purchase = 1
}

/** One goods entry of the groceries shop. */
struct VTQ_GroceriesShopInfoResponse {
  /** Goods id; sent in the purchase; the key by which shopInfo replaces a goods. */
  1: required i32 id
  /** The goods itself; its name and count are shown. */
  2: optional resource.VTQ_ResourceResponse resource
  /** Rarity mark. */
  3: optional bool isRarity
  /** Sold out: a sold-out mark shows and the buy control is disabled. */
  4: optional bool isSaleOff
  /** For type 1: the price text, shown beside the currency icon. */
  5: optional string discount_num
  /** Text of the buy button. */
  6: optional string discount_show
  /** Coded value; values in VTQ_GroceriesShopInfoResponseType. */
  7: optional i8 type
  /** Text of a corner flag; the flag shows only when the field is set. */
  8: optional string buttonFlag
}

/** Values of VTQ_GroceriesShopInfoResponse.type. */
enum VTQ_GroceriesShopInfoResponseType {
  Once = 1
  Quantity = 2
}

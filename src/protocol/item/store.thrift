// Store lists and purchases.

namespace * com.dromel.messages
namespace py vtq.item.store

include "item/item_detail.thrift"
include "item/resource.thrift"

/** Client request of the store and purchase exchange */
struct BuyRequest {
  /** Operation asked for; values in BuyRequestReqType */
  1: required i8 reqType
  /** Count to buy */
  2: optional i32 number
  /** Item id to count; the client never fills it */
  3: optional map<i32, i32> itemMap
  /** Resource id of the goods (the Resource_id of the goods' reward record) */
  4: optional i32 resource_id
  /** Resource type of the goods (the Type of the goods' reward record) */
  5: optional i8 resource_type
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Values of BuyRequest.reqType. */
enum BuyRequestReqType {
  FunctionEntry = 0
  FunctionEntry1 = 1
  AskPriceGoodsBuy = 6
  Buy = 7
}

/** Response, the bound record of the buy dialog BuyItemView (scene 68045) */
struct VTQ_BuyResponse {
  /** 7 = the purchase is done; any other value fills the dialog */
  1: required i8 respType
  /** Dialog title (element 1); unset shows the empty text */
  2: optional string title
  /** Price of one unit: one entry per currency or item, with its icon, amount per unit (Num) */
  3: optional list<resource.VTQ_ResourceResponse> resourceResponseList
}

/** Client request of the store and purchase exchange */
struct StoreRequest {
  /** Operation */
  1: required i8 reqType
  /** Instance id of the goods */
  2: required i32 instanceID
  /** Count */
  3: required i32 num
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Response, a list of store goods */
struct StoreListResponse {
  /** Response type */
  1: required i8 respType
  /** The goods */
  2: required list<StoreResponse> listStore
}

/** Record, one store goods entry, carried only by StoreListResponse */
struct StoreResponse {
  /** Instance id of the goods */
  1: required i32 instanceID
  /** Count */
  2: required i32 nums
  /** Type of what is paid */
  3: required i8 consume_type
  /** Amount paid */
  4: required i32 consume
  /** The goods' item data */
  5: optional item_detail.VTQ_ItemDetailResponse itemDetail
  /** Sale flag */
  6: optional bool sale
  /** Limit flag */
  7: optional bool limit
  /** Flag named down */
  8: optional bool down
  /** Amount paid on sale */
  9: optional i32 sale_consume
  /** Limit time */
  10: optional i32 limit_time
}

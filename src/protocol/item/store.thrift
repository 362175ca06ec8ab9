// Store lists and purchases.

namespace * com.dromel.messages
namespace py vtq.item.store

include "item/item_detail.thrift"
include "item/resource.thrift"

/** Asks a price or buys goods from the buy dialog. */
struct BuyRequest {
  /** Operation asked for; values in BuyRequestReqType. */
  1: required i8 reqType
  /** Count to buy. */
  2: optional i32 number
  /** Item id to count; the client never fills it. */
  3: optional map<i32, i32> itemMap
  /** Resource id of the goods (the Resource_id of the goods' reward record). */
  4: optional i32 resource_id
  /** Resource type of the goods (the Type of the goods' reward record). */
  5: optional i8 resource_type
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of BuyRequest.reqType. */
enum BuyRequestReqType {
  BuyFirst = 0
  BuySecond = 1
  Price = 6
  Buy = 7
}

/** The price of goods, or a finished purchase. */
struct VTQ_BuyResponse {
  /** Kind of answer; values in VTQ_BuyResponseRespType. */
  1: required i8 respType
  /** Dialog title (element 1); unset shows the empty text. */
  2: optional string title
  /** Price of one unit: one entry per currency or item, with its icon, amount per unit (Num). */
  3: optional list<resource.VTQ_ResourceResponse> resourceResponseList
}

/** Values of VTQ_BuyResponse.respType. */
enum VTQ_BuyResponseRespType {
  Bought = 7
}

/** Store operations. */
struct StoreRequest {
  /** Operation. */
  1: required i8 reqType
  /** Instance id of the goods. */
  2: required i32 instanceID
  /** Count. */
  3: required i32 num
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** The goods of a store. */
struct StoreListResponse {
  /** Response type. */
  1: required i8 respType
  /** The goods. */
  2: required list<StoreResponse> listStore
}

/** One goods entry of a store. */
struct StoreResponse {
  /** Instance id of the goods. */
  1: required i32 instanceID
  /** Count. */
  2: required i32 nums
  /** Type of what is paid. */
  3: required i8 consume_type
  /** Amount paid. */
  4: required i32 consume
  /** The goods' item data. */
  5: optional item_detail.VTQ_ItemDetailResponse itemDetail
  /** Sale flag. */
  6: optional bool sale
  /** Limit flag. */
  7: optional bool limit
  /** Flag named down. */
  8: optional bool down
  /** Amount paid on sale. */
  9: optional i32 sale_consume
  /** Limit time. */
  10: optional i32 limit_time
}

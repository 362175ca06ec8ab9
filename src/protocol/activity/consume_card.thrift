// The consume-card activity and the activity exchange.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.consume_card

/** Activity active request (the consume-card activity and the activity exchange). */
struct VTQ_ActivityActiveRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** Sent as 0 */
  2: optional i32 active_id
  /** Sent as 0 */
  3: optional i32 type_id
  /** The active_id of every entry to claim */
  4: optional list<i32> active_ids
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** The consume-card activity or the entries that changed. */
struct VTQ_ActivityActiveResponse {
  /** Kind of answer */
  1: required i8 respType
  /** The entry groups */
  2: optional list<ActiveList> activeList
  /** Description lines, one label each */
  3: optional list<string> concent
  /** Name of the special reward */
  4: optional string special_name
  /** Sprite id of the special reward's picture */
  5: optional i32 special_image
  /** State of the special reward */
  6: optional i8 special_state
  /** The player's accumulated amount as two parts joined by '#' */
  7: optional string consumeMap
  /** Goods id of the screen's recharge offer */
  8: optional i32 goodsId
  /** Price text of the offer */
  9: optional string priceDesc
  /** Not read by the client */
  10: optional ActiveInfo activeInfo
  /** Recharge amount of the offer */
  11: optional i32 amount
  /** Shop id of the offer */
  12: optional i32 shop_id
  /** The changed entries */
  13: optional list<ActiveInfo> activeInfos
}

/** One group of entries. */
struct ActiveList {
  /** Group type */
  1: required i8 type
  /** Group title */
  2: optional string title
  /** The group's entries */
  3: optional list<ActiveInfo> activeInfoList
}

/** One reward entry. */
struct ActiveInfo {
  /** Entry id */
  1: required i32 active_id
  /** The amount that reaches the entry's tier */
  2: optional i32 activeDegree
  /** The entry's rewards */
  3: optional list<resource.VTQ_ResourceResponse> refresResource
  /** 0 shows no mark */
  4: required i8 state
}

/** Active exchange request (the consume-card activity and the activity exchange). */
struct ActiveExchangeRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** Always marked set by the sender */
  2: optional i32 id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Active exchange record (the consume-card activity and the activity exchange). */
struct ActiveExchangeResponse {
  /** Not read by the client */
  1: required i32 id
  /** Not read by the client */
  2: optional string name
  /** Not read by the client */
  3: optional i8 trait
  /** Not read by the client */
  4: optional string description
  /** Not read by the client */
  5: optional resource.VTQ_ResourceResponse resource
  /** Not read by the client */
  6: optional i32 exchange_consume
  /** Not read by the client */
  7: optional i32 exchange_num
  /** Not read by the client */
  8: optional i32 exchange_max_num
}

/** Player active exchange answer (the consume-card activity and the activity exchange). */
struct PlayerActiveExchangeResponse {
  /** Not read by the client */
  1: required i8 type
  /** Not read by the client */
  2: optional list<ActiveExchangeResponse> sectionList
}

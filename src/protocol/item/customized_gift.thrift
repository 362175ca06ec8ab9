// Customised gift records.

namespace * com.dromel.messages
namespace py vtq.item.customized_gift

include "item/resource.thrift"

/** One customised gift. */
struct CustomizeGiftInfo {
  /** Goods id of the platform payment that buys the gift. */
  1: optional i32 goodsId
  /** Amount of that payment. */
  2: optional i32 price
  /** Gift name (gift cell and selection panel). */
  3: optional string name
  /** Description (gift cell). */
  4: optional string desc
  /** The gift's slots: slot number to the item chosen for it. */
  5: optional map<i32, CustomizeGiftInfoAward> itemMap
  /** Id of the gift: sent as shopId in request 224, the shop id of the platform payment. */
  6: optional i32 shopId
  /** Purchases left; an update of respType 3 with overNum of 0 or less removes the gift. */
  7: optional i32 overNum
}

/** One reward choice of a customised gift. */
struct CustomizeGiftInfoAward {
  /** The item chosen for the slot, one of the slot's candidates; absent while nothing is chosen. */
  1: optional resource.VTQ_ResourceResponse resource
}

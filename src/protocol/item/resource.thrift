// The reward and resource record shared by the whole protocol.

namespace * com.dromel.messages
namespace py vtq.item.resource

include "item/item_detail.thrift"

/** An amount of something the player can own or spend: currency, item, weapon or equipment. */
struct VTQ_ResourceResponse {
  /** Resource-type code; values in ResourceType. */
  1: required i8 type
  /** Display name. */
  2: optional string resource
  /** The amount: the number of items or the quantity of the currency. */
  3: optional i32 num
  /** Icon id: the sprite name (as a number) in the item atlas that the item cell shows for a record without a detail record. */
  4: optional i32 icon
  /** Quality, where a screen draws a plain resource itself. */
  5: optional i8 trait
  /** Item id (the item's configuration id; the bag's second key) when the record stands for an... */
  6: optional i32 resource_id
  /** The item's detail record; present on item records. */
  7: optional item_detail.VTQ_ItemDetailResponse itemDetail
  /** Not read by the client. */
  8: optional i32 model_id
  /** Detail record of a general's weapon. */
  9: optional item_detail.WeaponDetailResponse weaponDetail
  /** A second amount whose role the embedding message gives. */
  10: optional i32 extra_num
  /** Detail record of a piece of equipment. */
  11: optional item_detail.VTQ_WuQiDetailResponse wuqiDetail
  /** Sprite id of a corner mark: the item cell shows it on part 12. */
  12: optional i32 footMarkId
  /** Tag text: the item cell shows it on part 40. */
  13: optional string expandStr
  /** Text in the item cell's upper right corner (part 41), visible only when not empty. */
  14: optional string upperRightStr
}

/** Values of VTQ_ResourceResponse.type. */
enum ResourceType {
  Item = 0
  Money = 1
  Gold = 2
  Books = 8
  GeneralExp = 23
}

/** A list of reward records. */
struct ResourceListResponse {
  /** The records. */
  1: required list<VTQ_ResourceResponse> listResponse
}

// The reward and resource record shared by the whole protocol.

namespace * com.dromel.messages
namespace py vtq.item.resource

include "item/item_detail.thrift"

/** Server answer of the reward and resource exchange */
struct VTQ_ResourceResponse {
  /** Resource-type code, see the table of resource-type codes below: 0 for an item */
  1: required i8 type
  /** Display name. The item cell shows it as the name of a record that carries no detail record */
  2: optional string resource
  /** The amount: the number of items or the quantity of the currency */
  3: optional i32 num
  /** Icon id: the sprite name (as a number) in the item atlas that the item cell shows for a record without a */
  4: optional i32 icon
  /** Quality, where a screen draws a plain resource itself: the chest-drop cells take the frame sprite from */
  5: optional i8 trait
  /** Item id (the item's configuration id; the bag's second key) when the record stands for an item */
  6: optional i32 resource_id
  /** The item's detail record; present on item records */
  7: optional item_detail.VTQ_ItemDetailResponse itemDetail
  /** Not read by the client */
  8: optional i32 model_id
  /** Detail record of a general's weapon */
  9: optional item_detail.WeaponDetailResponse weaponDetail
  /** A second amount whose role the embedding message gives */
  10: optional i32 extra_num
  /** Detail record of a piece of equipment */
  11: optional item_detail.VTQ_WuQiDetailResponse wuqiDetail
  /** Sprite id of a corner mark: the item cell shows it on part 12 */
  12: optional i32 footMarkId
  /** Tag text: the item cell shows it on part 40, which is visible only when the text is not empty */
  13: optional string expandStr
  /** Text in the item cell's upper right corner (part 41), visible only when not empty */
  14: optional string upperRightStr
}

/** Server answer of the reward and resource exchange */
struct ResourceListResponse {
  /** The records */
  1: required list<VTQ_ResourceResponse> listResponse
}

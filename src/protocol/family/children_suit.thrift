// Children's equipment suits and their attributes.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.family.children_suit

/** Children suit request (children's equipment suits and their attributes). */
struct VTQ_ChildrenSuitRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The child the panel shows */
  2: optional i32 generalId
  /** The instance id of the suit piece the operation acts on */
  3: optional i32 instance_id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_ChildrenSuitRequestReqType {
  Slots = 0
  Equip = 1
  TakeOff = 2
  UpgradeAll = 3
  TakeOffAll = 4
  EquipBest = 5
  Upgrade = 6
}

/** Children suit answer (children's equipment suits and their attributes). */
struct VTQ_ChildrenSuitResponse {
  /** Kind of answer */
  1: required i8 respType
  /** Reply 0: every slot of the child, in display order, one slot cell each */
  2: optional list<ChildrenSuitInfo> childrenSuitInfoList
  /** The suit's attribute lines, one row each */
  3: optional list<ChildrenSuitAttributesAll> attrList
  /** The tabs of the bag view */
  4: optional map<i32, string> suitButton
}

/** One equipment slot. */
struct ChildrenSuitInfo {
  /** The slot's body part */
  1: required i8 index
  /** The equipped piece */
  2: optional resource.VTQ_ResourceResponse childrenSuitResource
  /** The cost shown in the piece's detail view */
  3: optional list<resource.VTQ_ResourceResponse> consumeResource
  /** The equipped piece's instance id */
  4: optional i32 instance_id
  /** The piece's level */
  5: optional i32 level
  /** The item to look up in the item-source finder when the player taps an empty slot for */
  6: optional resource.VTQ_ResourceResponse suitFind
}

/** One attribute line. */
struct ChildrenSuitAttributesAll {
  /** The line's title */
  1: optional string title
  /** The line's text */
  2: optional string desc
}

// Equipment operations, bag entries, slots, intensifying, refining and resonance.

namespace * com.dromel.messages
namespace py vtq.item.equipment

include "item/item_detail.thrift"
include "item/resource.thrift"

/** Equipment operations: slots, pieces, gems, intensify, refine and resonance. */
struct VTQ_WuQiRequest {
  /** Operation asked for; values in VTQ_WuQiRequestReqType. */
  1: optional i8 reqType
  /** The bag entry operated on (its instance_id) for operations 1, 2, 4, 9, 11 and 15. */
  2: optional i32 instance_id
  /** The entry's wuqi_id for operations 1, 2, 4, 11 and 15; the slot index for 5; 0 otherwise. */
  3: optional i32 id
  /** Instance ids of the entries to decompose (operation 3); null otherwise, and then not written. */
  4: optional list<i32> decompose_list
  /** A count: compositions to perform. */
  5: optional i32 num
  /** The gem hole (operations 9 and 12); 0 otherwise. */
  6: optional i32 index
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_WuQiRequest.reqType. */
enum VTQ_WuQiRequestReqType {
  LoadSlots = 0
  PutOn = 1
  TakeOff = 2
  Decompose = 3
  Compose = 4
  Intensify = 5
  Totals = 6
  LoadBag = 7
  Refine = 8
  Inlay = 9
  CombineAffordable = 11
  ComposeInlaid = 12
  Resonance = 13
  Sell = 15
  CombineAll = 16
}

/** One piece of equipment in the equipment bag. */
struct VTQ_WuQiBagResponse {
  /** Unique id of the entry in the player's bag. */
  1: optional i32 instance_id
  /** Not read by the client. */
  2: optional i32 user_id
  /** The entry's equipment id; requests name it in id beside instance_id. */
  3: optional i32 wuqi_id
  /** For a godhead artifact worn by a general. */
  5: optional i32 index
  /** Not read by the client. */
  6: optional i8 containerType
  /** The item's description; the bag filters read it on every entry. */
  7: optional item_detail.VTQ_WuQiDetailResponse detail
  /** Not read by the client. */
  8: optional i8 isNew
  /** How many of the item the entry holds (chips, gems and materials stack). */
  9: optional i32 num
  /** For a godhead item: the resource that the next operation on it costs. */
  10: optional resource.VTQ_ResourceResponse resource
}

/** The answer to an equipment operation. */
struct VTQ_WuQiAllResponse {
  /** Kind of answer; values in VTQ_WuQiAllResponseRespType. */
  1: optional i32 respType
  /** One bag entry: the piece put on (1) or taken off (2), or one changed entry (4). */
  2: optional VTQ_WuQiBagResponse bagResponse
  /** The whole bag (7) or a list of changed entries (4, 7). */
  3: optional list<VTQ_WuQiBagResponse> bagList
  /** Instance ids of entries that are gone (3). */
  4: optional list<i32> deleteList
  /** The new intensify state of one slot (5). */
  5: optional VTQ_WuQiIntensifyResponse intensifyResponse
  /** The attributes that the whole equipment gives (6). */
  6: optional map<i8, i32> totalAttributeMap
  /** Every equipment slot (0). */
  7: optional list<VTQ_WuQiIndexResponse> indexList
  /** The new refine state of one slot (8). */
  8: optional VTQ_WuQiRefineResponse refineResponse
  /** Gem hole index to the gem now in it (9, 12) or to the gem taken out (10). */
  9: optional map<i32, item_detail.VTQ_WuQiDetailResponse> wuqiGem
  /** The special attributes that the equipment gives (6). */
  10: optional map<i8, i32> specialAttributeMap
  /** The resonance levels (13) or the resonance levels just reached (14). */
  11: optional list<VTQ_WuQiResonateResponse> resonateList
}

/** Values of VTQ_WuQiAllResponse.respType. */
enum VTQ_WuQiAllResponseRespType {
  LoadSlots = 0
  PutOn = 1
  TakeOff = 2
  Decompose = 3
  Compose = 4
  Intensify = 5
  Totals = 6
  LoadBag = 7
  Refine = 8
  Inlay = 9
  GemsTakenOut = 10
  ComposeInlaid = 12
  Resonance = 13
  ResonanceReached = 14
}

/** One equipment slot and what it holds. */
struct VTQ_WuQiIndexResponse {
  /** Not read by the client. */
  1: optional i32 user_id
  /** The slot index (equals the bodyPart of the pieces and gems that belong to it). */
  2: optional i32 index
  /** The piece worn in the slot; absent: the slot is empty. */
  3: optional VTQ_WuQiBagResponse wuqi
  /** The slot's intensify state. */
  4: optional VTQ_WuQiIntensifyResponse wuqiIntensify
  /** The slot's refine state. */
  5: optional VTQ_WuQiRefineResponse wuqiRefine
  /** The slot's gem holes: hole index to the gem in it. */
  6: optional map<i32, item_detail.VTQ_WuQiDetailResponse> wuqiGem
  /** Sprite that the gem inlay panel shows for the slot. */
  7: optional i32 gem_icon
  /** Text that the gem inlay panel inserts into its heading (constant text 7016). */
  8: optional string gem_name
}

/** Intensify level of one slot. */
struct VTQ_WuQiIntensifyResponse {
  /** The slot index. */
  1: optional i32 bodyPartId
  /** Intensify level; the slot cell shows it when above 0. */
  2: optional i32 level
  /** Not read by the client. */
  3: optional i32 requiredLevel
  /** Not read by the client. */
  4: optional string description
  /** The attributes that the intensify gives at level. */
  5: optional map<i8, i32> attributeMap
  /** The attributes at level + 1. */
  6: optional map<i8, i32> nextAttributeMap
  /** What the next intensify costs. */
  7: optional list<resource.VTQ_ResourceResponse> resourceList
}

/** Refine level of one slot. */
struct VTQ_WuQiRefineResponse {
  /** The slot index. */
  1: optional i32 bodyPartId
  /** Refine level, shown as five stars in tiers of five levels. */
  2: optional i32 refine_level
  /** Not read by the client. */
  3: optional i32 requiredLevel
  /** Not read by the client. */
  4: optional string description
  /** Percentage by which the refine raises the worn piece's own attributes. */
  5: optional i32 add_attribute
  /** The same percentage at the next refine level. */
  6: optional i32 next_add_attribute
  /** The refine's own attributes at refine_level. */
  7: optional map<i8, i32> attributeMap
  /** The refine's own attributes at the next level; absent at the highest level. */
  8: optional map<i8, i32> nextAttributeMap
  /** What the next refine costs. */
  9: optional list<resource.VTQ_ResourceResponse> resourceList
}

/** One resonance level of the equipment. */
struct VTQ_WuQiResonateResponse {
  /** The kind of resonance; values in VTQ_WuQiResonateResponseResonateType. */
  1: optional i8 resonate_type
  /** The attributes that the resonance gives at level. */
  2: optional map<i8, i32> attributeMap
  /** Not read by the client. */
  3: optional string description
  /** The resonance level. */
  4: optional i32 level
  /** The attributes at nextLevel. */
  5: optional map<i8, i32> nextAttributeMap
  /** The condition of the next level, shown unchanged. */
  6: optional string nextDescription
  /** The next resonance level. */
  7: optional i32 nextLevel
}

/** Values of VTQ_WuQiResonateResponse.resonate_type. */
enum VTQ_WuQiResonateResponseResonateType {
  Intensify = 0
  Refine = 1
  Rank = 2
  Inlay = 3
}

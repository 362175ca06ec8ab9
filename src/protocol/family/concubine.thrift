// Concubines, their events, conditions and favour items.

include "family/child_family.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.family.concubine

/** One concubine. */
struct BelleData {
  /** The concubine's id */
  1: required i32 id
  /** Her name */
  2: optional string name
  /** Selects her talk lines */
  3: optional i32 icon
  /** Her image id */
  4: optional i32 image
  /** Name of her current relation rank */
  5: optional string relationName
  /** Relation progress in hundredths of a heart */
  6: optional i32 relationLevel
  /** 0 = not yet obtained, 1 = obtained */
  7: optional i8 state
  /** Her current favour */
  8: optional i32 favorDegree
  /** The favour that fills the rank */
  9: optional i32 maxFavorDegree
  /** Her attribute text lines in two groups, key 0 and key 1, each shown as a column of labels */
  10: optional map<i8, list<string>> attrList
  /** Her children */
  11: optional list<child_family.ChildrenData> childrenDataList
  /** What obtaining her costs */
  12: optional list<resource.VTQ_ResourceResponse> resourceList
  /** Her description text */
  13: optional string belleDesc
  /** Attribute text of her current rank */
  14: optional string currentAttr
  /** Attribute text of the next rank */
  15: optional string nextAttr
  /** The favour items that can be used on her, one use button each */
  16: optional list<UpdateBelleResource> updateResources
  /** Sprite id of her rank badge */
  17: optional i32 relationImg
  /** The number of hearts drawn */
  18: optional i32 relationMaxLevel
  /** Key of the text shown for her clan on the concubine screen */
  19: optional i32 clan_id
  /** Name of the next relation rank */
  20: optional string nextRelationName
  /** Her events */
  21: optional list<BelleEvent> belleEventList
  /** The id of the event */
  22: optional i32 event_id
  /** Image id of the picture shown in the rank-promotion dialog */
  23: optional i32 back_img
  /** Sprite id of her trait badge on the concubine screen */
  24: optional i32 trait_img
  /** Pairs shown side by side in map order */
  25: optional map<i32, string> childrenStr
}

/** One event of a concubine. */
struct BelleEvent {
  /** The event's id */
  1: required i32 id
  /** The event's title */
  2: optional string name
  /** Image id of the event's picture */
  3: optional i32 image
  /** The event's story text */
  4: optional string describe
  /** The event's conditions, one progress row each */
  5: optional list<EventAward> awardList
  /** 0 = open */
  6: optional i32 state
  /** The id of the concubine it belongs to */
  7: optional i32 belle_id
  /** Text about the reward */
  8: optional string rewardDesc
  /** True on an event whose completion promotes her rank */
  9: optional bool breachState
  /** The event's rewards */
  10: optional list<resource.VTQ_ResourceResponse> resourceList
}

/** One condition of an event. */
struct EventAward {
  /** The condition's number */
  1: required i32 id
  /** The condition's text */
  2: optional string name
  /** Progress reached */
  3: optional i32 complete
  /** Progress needed */
  4: optional i32 total
  /** Items the condition asks to hand in */
  5: optional list<resource.VTQ_ResourceResponse> resourceList
  /** 1 = the favour condition */
  6: optional i8 type
}

/** One favour item. */
struct UpdateBelleResource {
  /** The item */
  1: required resource.VTQ_ResourceResponse resource
  /** Favour one use adds */
  2: optional i32 favorDegree
  /** Caption of the item's use button */
  3: optional string bttonName
}

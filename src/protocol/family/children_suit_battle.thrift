// Suit battle stages of the children.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.family.children_suit_battle

/** Children suit battle request (suit battle stages of the children). */
struct VTQ_ChildrenSuitBattleRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The stage group's map_id */
  2: optional i32 map_id
  /** The stage's battle_id */
  3: optional i32 battle_id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_ChildrenSuitBattleRequestReqType {
  Stages = 0
  Fight = 1
  QuickFight = 2
  Drops = 3
}

/** Children suit battle record (suit battle stages of the children). */
struct VTQ_ChildrenSuitBattleResponse {
  /** Operation the request asks for */
  1: optional i8 reqType
  /** Full list */
  2: optional list<ChildrenSuitMap> childrenSuitMapList
  /** A count shown on the drop screen as a plain decimal number whenever the field is set */
  3: optional i32 times
}

/** One stage group. */
struct ChildrenSuitMap {
  /** The group's id */
  1: required i32 map_id
  /** The group's name */
  2: optional string map_name
  /** The group's picture */
  3: optional i32 map_icon
  /** Not shown by the client */
  4: optional string map_desc
  /** The group's stages in display order, one stage cell each */
  5: optional list<ChildrenSuitBattle> childrenSuitBattle
}

/** One stage. */
struct ChildrenSuitBattle {
  /** The stage's id */
  1: required i32 battle_id
  /** Not shown by the client */
  2: optional i32 battle_icon
  /** The stage's name on its cell */
  3: optional string battle_name
  /** 1: the stage is open */
  4: optional i8 state
  /** The stars earned */
  5: optional i32 star_nun
  /** The stage's drops */
  6: optional list<resource.VTQ_ResourceResponse> dropResource
  /** The stage's text */
  7: optional string desc
  /** The formation conditions of the stage as JSON text, handed to the formation editor before */
  8: optional string prohibit_json
}

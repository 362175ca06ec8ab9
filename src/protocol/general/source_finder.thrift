// Where an item or a general can be obtained.

namespace * com.dromel.messages
namespace py vtq.general.source_finder

/** Asks where something can be obtained. */
struct VTQ_FindRequest {
  /** Operation asked for; values in ResourceType. */
  1: optional i8 reqType
  /** The item asked about: the resource_id of its reward record, 0 for a currency. */
  2: optional i32 id
  /** Never set by the client. */
  3: optional i8 resType
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** The sources of one thing. */
struct VTQ_FindAllResponse {
  /** Not read by the client. */
  1: optional i8 respType
  /** The item the answer is for, as in the request. */
  2: optional i32 id
  /** The sources; both readers expect it present. */
  3: optional list<VTQ_FindResponse> finds
}

/** One source of an item or a general. */
struct VTQ_FindResponse {
  /** The group the source belongs to. */
  1: required i16 type
  /** Heading of the group, taken from the group's first source. */
  2: optional string title
  /** Name of the source. */
  3: optional string findName
  /** Picture of the source: a texture of resource type TextureUIImage (33). */
  4: optional i32 icon
  /** Description of the source. */
  5: optional string desc
  /** The goto command that pressing the source runs while it is open (SceneMgr.Goto). */
  6: optional string find
  /** Whether the source is open to the player. */
  7: optional bool isOpen
  /** Limit of the source; when it is at least 1 the source shows num and maxNum through constant 1005, otherwise no count. */
  8: optional i32 maxNum
  /** The first figure of that count. */
  9: optional i32 num
  /** Text of the closed mark, shown when isOpen is false and the text is not empty. */
  10: optional string notOpenMsg
}

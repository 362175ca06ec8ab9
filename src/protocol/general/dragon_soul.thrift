// Dragon souls and their traits.

namespace * com.dromel.messages
namespace py vtq.general.dragon_soul

/** Loads the dragon soul or feeds it. */
struct VTQ_LoongSoulRequest {
  /** Operation asked for; values in VTQ_LoongSoulRequestReqType. */
  1: required i8 reqType
  /** For feeding: the item ids of the item kinds the player chose; absent when loading. */
  2: optional list<i32> listIds
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_LoongSoulRequest.reqType. */
enum VTQ_LoongSoulRequestReqType {
  Load = 0
  Feed = 1
}

/** The dragon soul: level, attributes and traits. */
struct VTQ_LoongSoulResponse {
  /** The tab shows a reply whose respType is 0 or 1 and ignores any other. */
  1: optional i8 respType
  /** Attribute values at the current level, keyed by attribute id. */
  2: optional map<i8, i32> attributeMap
  /** Not read by the client. */
  3: optional string description
  /** The dragon soul's level, shown as the ConstDict text 6023 followed by the number. */
  4: optional i32 level
  /** Attribute values at the next level. */
  5: optional map<i8, i32> nextAttributeMap
  /** Not read by the client. */
  6: optional string nextDescription
  /** Not read by the client. */
  7: optional i32 nextLevel
  /** Experience gathered within the current level. */
  8: optional i32 exp
  /** Experience the next level needs. */
  9: optional i32 upgrade
  /** The filters the feed panel offers. */
  10: optional list<VTQ_LoongSoulTraitResponse> traitList
}

/** One trait of the dragon soul. */
struct VTQ_LoongSoulTraitResponse {
  /** A general potential value. */
  1: optional i32 trait
  /** The filter's label. */
  2: optional string desc
}

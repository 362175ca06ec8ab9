// Raising a general's stars and breakthroughs.

namespace * com.dromel.messages
namespace py vtq.general.star_up

include "general/general.thrift"
include "general/star_record.thrift"
include "item/resource.thrift"

/** Raises a general's stars. */
struct VTQ_GeneralAdvanceRequest {
  /** Operation asked for; values in VTQ_GeneralAdvanceRequestReqType. */
  1: required i8 reqType
  /** The general to raise (General_id of the general record). */
  2: optional i32 general_id
  /** Always sent as 0. */
  3: optional i8 isUse
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GeneralAdvanceRequest.reqType. */
enum VTQ_GeneralAdvanceRequestReqType {
  StarLevelUp = 1
}

/** The result of a star-up. */
struct VTQ_GeneralAdvanceAllResponse {
  /** Not read by the client. */
  1: required i8 respType
  /** The general's new star-up information; the only field the client reads. */
  2: optional star_record.VTQ_GeneralAdvanceInfoResponse generalAdvance
  /** Not read by the client. */
  3: optional general.VTQ_GeneralResponse generalResponse
  /** Not read by the client. */
  4: optional VTQ_GeneralAdvanceTupoResponse advanceTupoResponse
}

/** The breakthrough record of a star-up. */
struct VTQ_GeneralAdvanceTupoResponse {
  /** Not read by the client. */
  1: optional i32 general_id
  /** Not read by the client. */
  2: required i32 advance_level
  /** Not read by the client. */
  4: optional i32 trait
  /** Not read by the client. */
  5: optional i32 image_id
  /** Not read by the client. */
  6: optional string name
  /** Not read by the client. */
  7: required i32 addHp
  /** Not read by the client. */
  8: required i32 physicsAttack
  /** Not read by the client. */
  9: required i32 physicsDefense
  /** Not read by the client. */
  10: optional i32 add_talent
  /** Not read by the client. */
  14: optional list<resource.VTQ_ResourceResponse> itemConditionList
  /** Not read by the client. */
  16: optional i32 next_addHp
  /** Not read by the client. */
  17: optional i32 next_physicsAttack
  /** Not read by the client. */
  18: optional i32 next_physicsDefense
  /** Not read by the client. */
  19: optional i32 next_add_talent
  /** Not read by the client. */
  25: optional i32 requiredTrait
  /** Not read by the client. */
  26: optional i32 requiredLevel
  /** Not read by the client. */
  27: optional i32 soldier_image
  /** Not read by the client. */
  28: optional list<VTQ_GeneralAdvanceTupoSpecialResponse> special_add_list
}

/** One special bonus of a breakthrough. */
struct VTQ_GeneralAdvanceTupoSpecialResponse {
  /** Not read by the client. */
  1: optional i32 image_id
  /** Not read by the client. */
  2: optional string special_add
  /** Not read by the client. */
  3: optional i8 state
}

/** A full set of advanced general properties. */
struct VTQ_AdvPropertyResponse {
  /** Not read by the client. */
  1: required i32 potential
  /** Not read by the client. */
  2: required i32 power
  /** Not read by the client. */
  3: required i32 magic
  /** Not read by the client. */
  4: required i32 skill
  /** Not read by the client. */
  5: required i32 hp
  /** Not read by the client. */
  6: required i32 initiative
  /** Not read by the client. */
  7: required i32 physicsAttack
  /** Not read by the client. */
  8: required i32 physicsDefense
  /** Not read by the client. */
  9: required i32 eviteRate
  /** Not read by the client. */
  10: required i32 criticalHitRate
  /** Not read by the client. */
  11: required i32 turnBackRate
  /** Not read by the client. */
  12: required i32 hitRate
  /** Not read by the client. */
  13: required i32 tenacityRate
  /** Not read by the client. */
  14: required i32 destroyRate
  /** Not read by the client. */
  15: required i32 criticalHarmRate
  /** Not read by the client. */
  16: required i32 criticalTenacityRate
  /** Not read by the client. */
  17: required i32 attack_speed
  /** Not read by the client. */
  18: required i32 move_speed
  /** Not read by the client. */
  19: required i32 attack_range
}

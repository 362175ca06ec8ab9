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
  StarUp = 1
}

/** The result of a star-up. */
struct VTQ_GeneralAdvanceAllResponse {
  1: required i8 respType
  /** The general's new star-up information; the only field the client reads. */
  2: optional star_record.VTQ_GeneralAdvanceInfoResponse generalAdvance
  3: optional general.VTQ_GeneralResponse generalResponse
  4: optional VTQ_GeneralAdvanceTupoResponse advanceTupoResponse
}

/** The breakthrough record of a star-up. */
struct VTQ_GeneralAdvanceTupoResponse {
  1: optional i32 general_id
  2: required i32 advance_level
  4: optional i32 trait
  5: optional i32 image_id
  6: optional string name
  7: required i32 addHp
  8: required i32 physicsAttack
  9: required i32 physicsDefense
  10: optional i32 add_talent
  14: optional list<resource.VTQ_ResourceResponse> itemConditionList
  16: optional i32 next_addHp
  17: optional i32 next_physicsAttack
  18: optional i32 next_physicsDefense
  19: optional i32 next_add_talent
  25: optional i32 requiredTrait
  26: optional i32 requiredLevel
  27: optional i32 soldier_image
  28: optional list<VTQ_GeneralAdvanceTupoSpecialResponse> special_add_list
}

/** One special bonus of a breakthrough. */
struct VTQ_GeneralAdvanceTupoSpecialResponse {
  1: optional i32 image_id
  2: optional string special_add
  3: optional i8 state
}

/** A full set of advanced general properties. */
struct VTQ_AdvPropertyResponse {
  1: required i32 potential
  2: required i32 power
  3: required i32 magic
  4: required i32 skill
  5: required i32 hp
  6: required i32 initiative
  7: required i32 physicsAttack
  8: required i32 physicsDefense
  9: required i32 eviteRate
  10: required i32 criticalHitRate
  11: required i32 turnBackRate
  12: required i32 hitRate
  13: required i32 tenacityRate
  14: required i32 destroyRate
  15: required i32 criticalHarmRate
  16: required i32 criticalTenacityRate
  17: required i32 attack_speed
  18: required i32 move_speed
  19: required i32 attack_range
}

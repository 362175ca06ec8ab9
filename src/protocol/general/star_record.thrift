// A general's star step and star-up information.

namespace * com.dromel.messages
namespace py vtq.general.star_record

include "item/item_detail.thrift"
include "item/resource.thrift"

/** A general's star-up values now and after the next step. */
struct VTQ_GeneralAdvanceInfoResponse {
  /** The general this information belongs to; the client finds the general record by it. */
  1: optional i32 general_id
  /** Star-up stage. */
  2: required i32 advance_level
  /** Current star level; the star-up page tells that a star-up has happened by a change of this value. */
  4: optional i32 trait
  /** Not read by the client. */
  5: optional i32 image_id
  /** Not read by the client. */
  6: optional string name
  /** HP value at the current star level, a decimal shown with two decimals (format "f2"). */
  7: required double addHp
  /** Physical attack value at the current star level, shown like addHp. */
  8: required double physicsAttack
  /** Physical defense value at the current star level, shown like addHp. */
  9: required double physicsDefense
  /** Not read by the client. */
  10: optional i32 fighting
  /** Cost of the next star-up; the first entry names the item. */
  14: optional list<resource.VTQ_ResourceResponse> itemConditionList
  /** Star level after the next star-up, shown on the star-up page's preview icon. */
  15: optional i32 next_trait
  /** HP value after the next star-up. */
  16: optional double next_addHp
  /** Physical attack value after the next star-up. */
  17: optional double next_physicsAttack
  /** Physical defense value after the next star-up. */
  18: optional double next_physicsDefense
  /** Not read by the client. */
  23: optional string next_name
  /** Not read by the client. */
  24: optional i32 next_fighting
  /** Not read by the client. */
  25: optional i32 buff_id
  /** Not read by the client. */
  26: optional i32 requiredLevel
  /** Text of the current special bonus, shown verbatim. */
  27: optional string special_addStr
  /** Text of the special bonus of the next stage, shown verbatim. */
  28: optional string nextSpecial_addStr
  /** The general's fighting capacity now, shown as a whole number. */
  29: optional i64 fighting_long
  /** Fighting capacity after the next star-up. */
  30: optional i64 next_fighting_long
}

/** One star step of a general and what it requires. */
struct GeneralStarResponse {
  /** The general the record belongs to. */
  1: required i32 general_id
  /** Star level. */
  2: required i32 starLvl
  /** Type. */
  3: required i8 type
  /** Icon id. */
  4: required i32 iconID
  /** Image id. */
  5: optional i32 imageID
  /** Required level. */
  6: required i32 requiredLevel
  /** The weapons the general has to wear for its next star. */
  7: optional list<item_detail.WeaponDetailResponse> requiredWeapon
  /** Description text. */
  8: optional string description
  /** Attribute values by attribute id before the star-up step. */
  9: optional map<i8, i32> attributeMap
  /** Attribute values by attribute id after the star-up step. */
  10: optional map<i8, i32> nextAttributeMap
  /** Update-weapon flag. */
  11: optional bool isUpdateWeapon
  /** Production state. */
  12: optional i8 productionState
  /** State. */
  13: optional i8 state
  /** Next star level. */
  14: optional i32 nextStarLvl
  /** Next official text. */
  15: optional string nextOfficial
  /** Money amount. */
  16: optional i32 money
  /** Item detail. */
  17: optional item_detail.VTQ_ItemDetailResponse itemDetail
  /** Item count. */
  18: optional i32 item_num
  /** Gold required level. */
  19: optional i32 goldRequiredLevel
  /** The skill gained with the star-up step. */
  20: optional i32 skill_id
  /** Name of that skill. */
  21: optional string skill_name
  /** Description text of that skill. */
  22: optional string desc
  /** Texture id (UI image texture) of that skill's icon. */
  23: optional i32 skill_icon
}

// The general record and the player's list of generals.

namespace * com.dromel.messages
namespace py vtq.general.general

include "general/general_attribute.thrift"
include "general/skill.thrift"
include "general/soul.thrift"
include "general/star_record.thrift"
include "item/resource.thrift"
include "item/weapon.thrift"

/** The full record of one general. */
struct VTQ_GeneralResponse {
  /** The general's instance number inside a battle report. */
  1: required i32 general_instance_id
  /** The general's id: the key under which GeneralMgr keeps the record and by which every general message names the general. */
  2: required i32 general_id
  /** Display name (attribute 22). */
  3: required string name
  /** Level (attribute 23). */
  4: optional i16 level
  /** Experience gathered towards the next level (attribute 25). */
  6: optional i64 exp
  /** Experience the next level needs (attribute 26). */
  7: optional i64 upgradeNeedExp
  /** Attribute 27; no view shows it. */
  8: optional i32 cell
  /** Star level (attribute 28). */
  12: optional i32 star_lvl
  /** Quality grade (attribute 8). */
  13: optional i32 trait
  /** The general's introduction text (attribute 29). */
  15: optional string general_intro
  /** The introduction text of the general's category (attribute 30). */
  16: optional string category_intro
  /** The general's category (attribute 41). */
  20: optional i32 category_id
  /** Portrait id (attribute 42). */
  22: optional i32 icon
  /** Not read by the client. */
  25: optional i32 general_fighting_capacity
  /** Half-body picture id, resource type 31 (attribute 34). */
  26: optional i32 image
  /** Attribute 502; no view shows it. */
  31: optional string specialty
  /** Attribute 503; no view shows it. */
  32: optional i8 specialty_type
  /** The kind of troops the general leads (attribute 504). */
  33: optional i8 soldiers_type
  /** The general's further attribute values, one element per attribute number. */
  34: optional list<general_attribute.UpdateGeneralAttributeResponse> attributeList
  /** Ownership (attribute 33): 0 owned; 1 not owned, collecting its soul stones. */
  36: optional i32 state
  /** Attribute 38; no view shows it. */
  37: optional i32 soldier_image
  /** Attribute 505; no view shows it. */
  38: optional string find
  /** Attribute 506; no view shows it. */
  40: optional i32 dungeon_general_id
  /** The general's weapon star data. */
  41: optional star_record.GeneralStarResponse generalStarWeapon
  /** Attribute 507; no view shows it. */
  42: optional i32 chartlet_index
  /** The weapons the general wears; attribute 509 returns this list. */
  43: optional list<weapon.WeaponBagResponse> weaponOnBody
  /** The general's soul-stone item. */
  44: optional resource.VTQ_ResourceResponse itemResource
  /** Potential grade (attribute 7). */
  45: optional i32 potential
  /** The general's faction (attribute 521). */
  46: optional i8 clan
  /** Gender (attribute 520): value 1 and every other value select different figure parts on the fighting-spirit page. */
  47: optional i8 sex
  /** Not read by the client. */
  48: optional i32 awaken_level
  /** The general's star-up information. */
  49: optional star_record.VTQ_GeneralAdvanceInfoResponse generalAdvanceInfoResponse
  /** The general's skills in slot order. */
  50: optional list<skill.VTQ_GeneralSkillResponse> listResponse
  /** Awakening level (attribute 44). */
  51: optional i32 awaken_lvl
  /** Not read by the client. */
  52: optional string generalSoulText
  /** Not read by the client. */
  53: optional string generalOfficialText
  /** Awakening description shown by the view of a general not owned. */
  54: optional string generalAwakenText
  /** The general's level within its category (attribute 45). */
  55: optional i32 category_level
  /** The general's soul. */
  56: optional soul.VTQ_GeneralSoulResponse generalSoulResponse
  /** Medal level (attribute 46): below 1 no medal is shown. */
  57: optional i32 medal_level
  /** Not read by the client. */
  58: optional string generalmedalText
  /** 0 a general, 1 a child of the family system. */
  59: optional i8 generalType
  /** Fighting capacity (attribute 31); first sort key of general lists. */
  60: optional i64 general_fighting_capacity_long
}

/** All of the player's generals. */
struct VTQ_GeneralListResponse {
  /** Every general record of the player, owned or not. */
  1: optional list<VTQ_GeneralResponse> generalList
}

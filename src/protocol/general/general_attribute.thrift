// Attribute and property updates of generals.

namespace * com.dromel.messages
namespace py vtq.general.general_attribute

/** Also the element type of attributeList (id 34) of VTQ_GeneralResponse, of attrList below */
struct UpdateGeneralAttributeResponse {
  /** The general the value belongs to */
  1: required i32 general_id
  /** The attribute number (GeneralAttribute); a negative number carries the 64-bit value of the attribute with the */
  2: required i16 attribute_id
  /** A 32-bit value */
  3: optional i32 attribute_value
  /** A 64-bit value */
  4: optional i64 attribute_value_long
  /** A text value */
  5: optional string attribute_str
  /** A list value */
  6: optional list<i32> attribute_list
}

/** Server answer of the general attribute and property updates exchange */
struct UpdateGeneralAttributeListResponse {
  /** Updates of one or more generals, applied in list order after widening */
  1: required list<UpdateGeneralAttributeResponse> attrList
}

/** Also the element type of generalList below */
struct UpdateGeneralPropertyResponse {
  /** The general */
  1: required i32 general_id
  /** New experience (attribute 25) */
  2: optional i64 exp
  /** New experience needed for the next level (attribute 26) */
  3: optional i64 upgradeNeedExp
  /** 32-bit attribute values keyed by attribute number */
  4: optional map<i8, i32> attributeMap
  5: optional list<i32> equipment_buff
  /** 64-bit attribute values, keyed by the negated attribute number (or by the number itself) */
  6: optional map<i8, i64> attributeMap_long
}

/** Also embedded as generalList (id 8) of MilitaryFlagBossInfo */
struct UpdateGeneralPropertyListResponse {
  /** Property updates of several generals, applied in list order */
  1: required list<UpdateGeneralPropertyResponse> generalList
}

// Child growth: star-up, cultivation, skills and teachers.

include "general/general_attribute.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.family.child_growth

/** The star-up panel's data. */
struct ChildrenAdvanceInfo {
  /** Not read by the client */
  1: optional i32 children_id
  /** The child's current star level, drawn as a row of stars */
  2: required i32 starLvl
  /** Not read by the client */
  3: optional i32 show_star
  /** Not read by the client */
  4: optional i32 type
  /** Not read by the client */
  5: optional i32 image_id
  /** The child's attributes now, one label each */
  6: optional list<general_attribute.UpdateGeneralAttributeResponse> attrList
  /** The attributes after the next star-up, in the order of attrList */
  7: optional list<general_attribute.UpdateGeneralAttributeResponse> nextAttrList
  /** The cost of the next star-up */
  8: optional list<resource.VTQ_ResourceResponse> itemConditionList
  /** The star level after the next star-up */
  9: required i32 nextStarLvl
  /** Not read by the client */
  10: optional i32 nextShow_star
  /** Not read by the client */
  11: optional i32 nextType
  /** Not read by the client */
  12: optional i32 nextImage_id
  /** The special skills bound to star levels */
  13: optional list<StudySkill> special_addStr
}

/** The cultivation panel's data. */
struct ChildrenCultureInfo {
  /** Not read by the client */
  1: optional i32 children_id
  /** The cultivation level */
  2: required i32 level
  /** The highest cultivation level */
  3: required i32 allLevel
  /** The attributes the cultivation gives, each with its name, icon and value */
  4: optional list<general_attribute.UpdateGeneralAttributeResponse> attrList
  /** The cost of the next cultivation step */
  5: optional list<resource.VTQ_ResourceResponse> itemConditionList
  /** The child's title */
  6: optional string title
  /** Only its presence is used */
  7: optional i8 state
}

/** One skill as a teacher offers it, or one star-bound special skill. */
struct StudySkill {
  /** The kind of skill slot it fits */
  1: optional i8 skill_type
  /** The skill */
  2: optional i32 skill_id
  /** The skill's name */
  3: optional string skill_name
  /** The skill's description */
  4: optional string desc
  /** Id of the skill's icon picture */
  5: optional i32 skill_icon
  /** The teacher general who passes the skill on */
  6: optional i32 general_id
  /** The cost of learning the skill */
  7: optional list<resource.VTQ_ResourceResponse> resourceList
  /** Not read by the client */
  8: optional string details
  /** In a teacher's list */
  9: optional i8 state
  /** The child */
  10: optional i32 children_id
  /** For a special skill, the star level that grants it, drawn as stars */
  11: optional i32 starLvl
}

/** The table gives its fields as the class declares them. */
struct Teacher {
  /** Not used by the client */
  1: optional i32 general_id
  /** Not used by the client */
  2: optional string name
  /** Not used by the client */
  3: optional i32 icon
  /** Not used by the client */
  4: optional i32 image
  /** Not used by the client */
  5: optional i32 trait
  /** Not used by the client */
  6: optional list<StudySkill> studySkillList
}

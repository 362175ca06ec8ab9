// General skills and skill records.

namespace * com.dromel.messages
namespace py vtq.general.skill

include "item/resource.thrift"

/** Loads, activates or raises a general's skills. */
struct VTQ_GeneralSkillRequest {
  /** Operation asked for; values in VTQ_GeneralSkillRequestReqType. */
  1: required i8 reqType
  /** The general whose skills are meant. */
  2: optional i32 general_id
  /** The skill to activate or raise; 0 when the operation concerns the general's whole skill list. */
  3: optional i32 skill_id
  /** How many levels this one request raises: 1 for a single press. */
  4: optional i32 levels
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GeneralSkillRequest.reqType. */
enum VTQ_GeneralSkillRequestReqType {
  Load = 0
  ActivateOrRaise = 1
  ReloadSkills = 3
}

/** A general's skills, or the one changed. */
struct VTQ_GeneralSkillAllResponse {
  /** Outcome; 2 and 3 are told apart by the skill page. */
  1: required i8 respType
  /** Several skills at once, each for the general its own general_id names. */
  2: optional list<VTQ_GeneralSkillResponse> listResponse
  /** The one skill that changed. */
  3: optional VTQ_GeneralSkillResponse generalSkill
}

/** One skill of a general. */
struct VTQ_GeneralSkillResponse {
  /** Kind of skill. */
  1: optional i8 skill_type
  /** The skill; an update replaces the stored skill with the same id. */
  2: optional i32 skill_id
  /** Display name. */
  3: optional string skill_name
  /** Description of the current level. */
  4: optional string desc
  /** Icon: texture id of resource type 33 (TextureUIImage). */
  5: optional i32 skill_icon
  /** Current level. */
  6: optional i32 skill_level
  /** Not read by the client. */
  7: optional i32 effect
  /** The general owning the skill; updates are routed to that general. */
  8: optional i32 general_id
  /** Cost of the next level; absent or empty when the skill cannot be raised further. */
  9: optional list<resource.VTQ_ResourceResponse> upgradeResource
  /** Name after the next raise. */
  10: optional string next_skill_name
  /** Icon after the next raise (texture id as in skill_icon). */
  11: optional i32 next_skill_icon
  /** Level after the next raise. */
  12: optional i32 next_skill_level
  /** Description of the next level. */
  13: optional string next_desc
  /** Not read by the client. */
  14: optional string details
  /** Not read by the client. */
  15: optional string next_details
  /** General level needed before the skill can be activated (shown through ConstDict text 22013). */
  16: optional i32 requiredLevel
  /** General star level needed before activation (text 22014). */
  17: optional i32 requiredStar
  /** General trait (quality) needed before activation. */
  18: optional i32 requiredTrait
  /** Whether the skill is activated; inactive skills are shown greyed. */
  19: optional bool isActivation
  /** Text telling how the skill is opened. */
  20: optional string skillOpenTips
}

/** One skill of a growth line. */
struct VTQ_NewGeneralSkillResponse {
  /** Skill type; the skill cell and the skill dialog show the entry of the ConstDict string dictionary 22004 at this key. */
  1: optional i8 skill_type
  /** Id of the skill; used to fill an empty description. */
  2: optional i32 skill_id
  /** Skill name shown on the cell and as the dialog's title. */
  3: optional string skill_name
  /** Description shown in the skill dialog. */
  4: optional string desc
  /** Texture id of the skill icon (UI image texture), drawn grey while state is 0. */
  5: optional i32 skill_icon
  /** Skill level, shown as text on the level mark. */
  6: optional i32 skill_level
  /** 0 the general does not hold the skill (icon grey). */
  7: optional i8 state
  /** 1 shows the cell's marker element 8; any other value hides it. */
  8: optional i8 whole
  /** Kind of the skill within the line: 1 and 2 show the level mark when held. */
  9: optional i8 general_skill_type
}

/** A skill with a cost list and requirements. */
struct VTQ_PlayerSkillResponse {
  /** Skill id. */
  1: optional i32 skill_id
  /** Skill name. */
  2: optional string skill_name
  /** Trait (quality) of the skill. */
  3: optional i8 trait
  /** Icon id. */
  4: optional i32 icon
  /** Image id. */
  5: optional i32 image
  /** Skill level. */
  8: optional i32 level
  /** Description. */
  9: optional string desc
  /** List of resource entries. */
  10: optional list<resource.VTQ_ResourceResponse> resourceList
  /** Required level. */
  11: optional i32 requiredLevel
  /** Required mount id. */
  12: optional i32 requiredMountsId
  /** Next level. */
  13: optional i32 next_level
}

// General souls and soul skills.

namespace * com.dromel.messages
namespace py vtq.general.soul

include "general/awakening_extras.thrift"
include "item/resource.thrift"

/** Loads or upgrades a general's soul and soul skills. */
struct VTQ_GeneralSoulRequest {
  /** Operation asked for; values in VTQ_GeneralSoulRequestReqType. */
  1: required i8 reqType
  /** The general whose soul is meant. */
  2: optional i32 general_id
  /** The soul skill to raise (reqType 2); 0 for every other operation. */
  3: optional i32 skill_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GeneralSoulRequest.reqType. */
enum VTQ_GeneralSoulRequestReqType {
  Load = 0
  UpgradeSoul = 1
  UpgradeSoulSkill = 2
  ConsumePanel = 5
  UpgradeAllSoulSkills = 100
}

/** A general's soul, a soul skill or the soul overview. */
struct VTQ_GeneralSoulAllResponse {
  /** Kind of answer; values in VTQ_GeneralSoulAllResponseRespType. */
  1: required i8 respType
  /** The general's soul with its skills. */
  2: optional VTQ_GeneralSoulResponse generalSoul
  /** One soul skill that changed. */
  3: optional VTQ_GeneralSoulSkillResponse generalSoulSkill
  /** The overview of what the soul consumes, shown by the page's consume panel (SoulFullView). */
  4: optional awakening_extras.SoulFullView fullView
}

/** Values of VTQ_GeneralSoulAllResponse.respType. */
enum VTQ_GeneralSoulAllResponseRespType {
  Soul = 0
  SoulToo = 1
  SoulSkill = 2
  SoulSkillToo = 3
  FullView = 5
  SoulAfterAll = 100
}

/** A general's soul. */
struct VTQ_GeneralSoulResponse {
  /** The general owning the soul. */
  1: optional i32 general_id
  /** The soul's level. */
  2: required i32 soul_level
  /** Not read by the client. */
  5: optional i32 image_id
  /** Not read by the client. */
  6: optional string name
  /** Attribute values the soul gives, keyed by attribute id. */
  9: optional map<i8, i32> attributeMap
  /** Cost of the next soul level. */
  16: optional list<resource.VTQ_ResourceResponse> itemConditionList
  /** Not read by the client. */
  26: optional i32 requiredLevel
  /** The soul's skills in display order; the page has eight skill places. */
  27: optional list<VTQ_GeneralSoulSkillResponse> skillList
}

/** One soul skill. */
struct VTQ_GeneralSoulSkillResponse {
  /** The soul skill; an update replaces the stored skill with the same id. */
  1: optional i32 skill_id
  /** Current level; the upgrade tip shows this level plus one as the next level. */
  2: required i32 skill_level
  /** Icon: texture id of resource type 33 (TextureUIImage). */
  5: optional i32 image_id
  /** Display name. */
  6: optional string name
  /** Description of the current level. */
  7: optional string desc
  /** Description of the next level. */
  8: optional string next_desc
  /** Cost of the next level. */
  16: optional list<resource.VTQ_ResourceResponse> itemConditionList
  /** The skill can be raised only while the soul's soul_level is greater than this value. */
  17: optional i32 requiredLevel
  /** Not read by the client. */
  19: optional i8 state
  /** Soul level at which the skill unlocks. */
  20: optional i32 unlockLevel
  /** The general owning the skill; updates are routed to that general. */
  21: optional i32 general_id
  /** 1 marks the skill with the tag text ConstDict 6180; any other value shows no tag. */
  22: optional i8 skillType
}

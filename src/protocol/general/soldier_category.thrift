// Soldier categories, their effects and switches.

namespace * com.dromel.messages
namespace py vtq.general.soldier_category

include "general/skill.thrift"
include "item/resource.thrift"

/** Soldier category operations: load, switch and upgrade effects. */
struct VTQ_GeneralCategoryRequest {
  /** Operation asked for; values in VTQ_GeneralCategoryRequestReqType. */
  1: optional i8 reqType
  /** The general whose categories are meant (its general id). */
  2: optional i32 general_id
  /** The category for operations 1, 2 and 3; 0 for the others. */
  3: optional i32 category_id
  /** The category effect for operations 2 and 3; 0 for the others. */
  4: optional i32 category_effect_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GeneralCategoryRequest.reqType. */
enum VTQ_GeneralCategoryRequestReqType {
  Load = 0
  Switch = 1
  EffectSteps = 2
  UpgradeEffect = 3
  SwitchChoices = 4
}

/** A general's soldier categories, effects and switch choices. */
struct VTQ_GeneralCategoryAllResponse {
  /** Kind of answer; values in VTQ_GeneralCategoryAllResponseRespType. */
  1: optional i8 respType
  /** The general's categories, exactly two entries with effect lists of equal length. */
  2: optional list<VTQ_GeneralCategoryResponse> categoryList
  /** The level steps of one category effect, lowest first; carried with respType 2 and 3. */
  3: optional list<VTQ_GeneralCategoryEffectResponse> categoryEffectList
  /** Total attribute bonus that the general has from its categories. */
  4: optional map<i8, i32> total_property
  /** The skills that the categories give the general, each with its activation flag. */
  5: optional list<skill.VTQ_GeneralSkillResponse> skillList
  /** The two categories offered for switching; carried with respType 1 and 4. */
  6: optional list<VTQ_GeneralCategoryChangeResponse> categoryChangeList
  /** Every skill that the category effects can grant. */
  7: optional list<skill.VTQ_GeneralSkillResponse> allSkillList
}

/** Values of VTQ_GeneralCategoryAllResponse.respType. */
enum VTQ_GeneralCategoryAllResponseRespType {
  FullState = 0
  SwitchResult = 1
  EffectSteps = 2
  EffectStepsToo = 3
  SwitchChoices = 4
}

/** One soldier category. */
struct VTQ_GeneralCategoryResponse {
  /** The category's id. */
  1: optional i32 category_id
  /** The category's display name. */
  2: optional string category_name
  /** 1 for the general's current category, 0 for the other one. */
  3: optional i8 state
  /** The category's effects in display order. */
  4: optional list<VTQ_GeneralCategoryEffectInfoResponse> categoryEffectInfoList
}

/** One effect of a soldier category. */
struct VTQ_GeneralCategoryEffectInfoResponse {
  /** The category the effect belongs to; sent back in operations 2 and 3. */
  1: optional i32 category_id
  /** The effect's id; sent back in operations 2 and 3. */
  2: optional i32 category_effect_id
  /** The effect's display name. */
  3: optional string category_effect_name
  /** The effect's current level. */
  4: optional i32 level
  /** The effect's highest level. */
  5: optional i32 max_level
  /** The effect's icon: an atlas sprite named by the decimal text of the number. */
  6: optional i32 icon
  /** Description text. */
  7: optional string desc
  /** For an effect that grants a skill: a UI image texture (resource type 33). */
  8: optional i32 skill_icon
  /** The granted skill; the key into allSkillList. */
  9: optional i32 skill_id
}

/** One level step of a soldier category effect. */
struct VTQ_GeneralCategoryEffectResponse {
  /** The effect; the first step not yet reached is upgraded by operation 3 with this id. */
  2: optional i32 category_effect_id
  /** Name of the step. */
  3: optional string category_effect_name
  /** Level of the step. */
  4: optional i32 category_effect_level
  /** Icon of the step. */
  6: optional i32 icon
  /** Description text. */
  7: optional string desc
  /** Level required for the step. */
  8: optional i32 requiredLevel
  /** Set when the step grants a skill. */
  9: optional skill.VTQ_GeneralSkillResponse skill
  /** The cost of reaching the step. */
  10: optional list<resource.VTQ_ResourceResponse> listResponse
  /** Set when the step grants attributes: attribute id to value. */
  11: optional map<i8, i32> attributeMap
  /** 1 once the step is reached, 0 before. */
  12: optional i8 state
}

/** One choice of the category switch. */
struct VTQ_GeneralCategoryChangeResponse {
  /** The category; sent as category_id of operation 1 when the player picks it. */
  1: optional i32 category_id
  /** The category's display name. */
  2: optional string category_name
  /** An atlas sprite named by the decimal text of the number. */
  3: optional i32 icon
  /** Description of the category. */
  4: optional string desc
  /** The category's two signature skills (entries 0 and 1 are shown with name and icon). */
  5: optional list<skill.VTQ_GeneralSkillResponse> skillList
  /** The cost of switching to this category. */
  6: optional list<resource.VTQ_ResourceResponse> itemConditionList
  /** Non-zero for the general's current category (shown as current, without a switch button). */
  7: optional i8 state
}

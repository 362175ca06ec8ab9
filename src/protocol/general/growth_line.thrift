// Growth lines of skills and the older general request.

namespace * com.dromel.messages
namespace py vtq.general.growth_line

include "general/skill.thrift"

/** Asks for a general's growth lines. */
struct VTQ_GeneralGrowthLineRequest {
  /** Operation asked for; values in VTQ_GeneralGrowthLineRequestReqType. */
  1: required i8 reqType
  /** The general (General_id of the general record). */
  2: optional i32 general_id
  /** Sent as 0. */
  3: optional i32 skill_id
  /** Sent as 0. */
  4: optional i32 growthLineId
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GeneralGrowthLineRequest.reqType. */
enum VTQ_GeneralGrowthLineRequestReqType {
  Load = 1
}

/** A general's growth lines, all of them or the changed ones. */
struct VTQ_GrowthLineResponse {
  /** Operation answered; values in VTQ_GrowthLineResponseReqType. */
  1: required i8 reqType
  /** The general the lines belong to. */
  2: optional i32 general_id
  /** With reqType 1 the whole list, otherwise changed or new lines. */
  3: optional list<GrowthLineResponse> growthLineList
  /** Not read by the client. */
  4: optional i32 skillTatolNum
  /** One changed or new line. */
  5: optional GrowthLineResponse growthLineResponse
}

/** Values of VTQ_GrowthLineResponse.reqType. */
enum VTQ_GrowthLineResponseReqType {
  FullList = 1
}

/** Asks for all generals or combines a general from its shards. */
struct NewGeneralRequest {
  /** Operation asked for; values in NewGeneralRequestReqType. */
  1: required i8 reqType
  /** Id operand; the client always sends 0. */
  2: optional i32 id
  /** The general the operation concerns; 0 when the operation concerns all generals. */
  3: optional i32 general_id
  /** Text operand; the client never sends it. */
  4: optional string content
  /** Page operand; the client always sends 0. */
  5: optional i32 page
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of NewGeneralRequest.reqType. */
enum NewGeneralRequestReqType {
  AllGenerals = 0
  Combine = 1
  RecruitTip = 5
}

/** One mastery skill. */
struct GeneralMasterySkill {
  /** Id of the mastery skill. */
  1: required i32 skill_id
  /** Texture id of the skill icon (UI image texture); drawn grey while the skill is locked. */
  2: optional i32 skill_icon
  /** Skill name; drawn in grey (red, green and blue 0.5, alpha 1) while the skill is locked. */
  3: optional string skill_name
  /** Text of what unlocks the skill, shown on the entry. */
  4: optional string unlockCondition
  /** Skill description; pressing the entry opens the small skill tip. */
  5: optional string desc
}

/** One medal skill. */
struct GenralMedalSkill {
  /** Skill name, on the entry and as the tip's title. */
  1: optional string name
  /** Texture id of the skill icon; drawn grey while state is 0. */
  2: optional i32 image
  /** 0 locked, any other value unlocked. */
  3: optional i8 state
  /** Skill description shown in the skill tip. */
  4: optional string desc
  /** Medal level at which the skill unlocks. */
  5: optional i32 requiredLevel
}

/** One swap candidate. */
struct GeneralSwapInfo {
  /** A general of the player offered as swap partner. */
  1: optional i32 generalId
  /** Why this general cannot be chosen; empty or absent means it can be chosen. */
  2: optional string desc
}

/** One growth line: a group of skills a general opens with its level. */
struct GrowthLineResponse {
  /** Id of the line. */
  1: optional i32 growthLineId
  /** Title of the line. */
  2: optional string name
  /** Goto command run by the line's button. */
  3: optional string goToCmd
  /** The skills of the line in display order. */
  4: optional list<skill.VTQ_NewGeneralSkillResponse> generalSkillResponseList
  /** General level at which the line opens. */
  5: optional i32 requiredLevel
  /** The general the line belongs to. */
  6: optional i32 general_id
}

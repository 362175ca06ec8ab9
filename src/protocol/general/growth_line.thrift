// Growth lines of skills and the older general request.

namespace * com.dromel.messages
namespace py vtq.general.growth_line

include "general/skill.thrift"

/** Client request of the general growth line exchange */
struct VTQ_GeneralGrowthLineRequest {
  /** Operation asked for; values in VTQ_GeneralGrowthLineRequestReqType */
  1: required i8 reqType
  /** The general (General_id of the general record) */
  2: optional i32 general_id
  /** Sent as 0 */
  3: optional i32 skill_id
  /** Sent as 0 */
  4: optional i32 growthLineId
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Values of VTQ_GeneralGrowthLineRequest.reqType. */
enum VTQ_GeneralGrowthLineRequestReqType {
  SkillOverviewPageShows = 1
}

/** Server answer of the general growth line exchange */
struct VTQ_GrowthLineResponse {
  /** 1 = the general's complete list of growth lines; any other value = changes to some lines */
  1: required i8 reqType
  /** The general the lines belong to */
  2: optional i32 general_id
  /** With reqType 1 the whole list, otherwise changed or new lines */
  3: optional list<GrowthLineResponse> growthLineList
  4: optional i32 skillTatolNum
  /** One changed or new line */
  5: optional GrowthLineResponse growthLineResponse
}

/** Client request of the general growth exchange */
struct NewGeneralRequest {
  /** Operation asked for; values in NewGeneralRequestReqType */
  1: required i8 reqType
  /** Id operand; the client always sends 0 */
  2: optional i32 id
  /** The general the operation concerns; 0 when the operation concerns all generals */
  3: optional i32 general_id
  /** Text operand; the client never sends it */
  4: optional string content
  /** Page operand; the client always sends 0 */
  5: optional i32 page
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Values of NewGeneralRequest.reqType. */
enum NewGeneralRequestReqType {
  AskPlayerSGenerals = 0
  CombineGeneralGeneralId = 1
  RecruitTipSFirst = 5
}

/** Record of the general growth exchange */
struct GeneralMasterySkill {
  /** Id of the mastery skill; a reply with reqType 1 refreshes the shown entry that has the same skill_id and */
  1: required i32 skill_id
  /** Texture id of the skill icon (UI image texture); drawn grey while the skill is locked */
  2: optional i32 skill_icon
  /** Skill name; drawn in grey (red, green and blue 0.5, alpha 1) while the skill is locked */
  3: optional string skill_name
  /** Text of what unlocks the skill, shown on the entry; empty or absent means the skill is unlocked */
  4: optional string unlockCondition
  /** Skill description; pressing the entry opens the small skill tip (UI template 1600020505) with skill_name */
  5: optional string desc
}

/** Record of the general growth exchange */
struct GenralMedalSkill {
  /** Skill name, on the entry and as the tip's title */
  1: optional string name
  /** Texture id of the skill icon; drawn grey while state is 0 */
  2: optional i32 image
  /** 0 locked, any other value unlocked; while filling the page the client sets it to 1 on every locked entry */
  3: optional i8 state
  /** Skill description shown in the skill tip; while the medal level is below requiredLevel the tip shows desc */
  4: optional string desc
  /** Medal level at which the skill unlocks */
  5: optional i32 requiredLevel
}

/** Record of the general growth exchange */
struct GeneralSwapInfo {
  /** A general of the player offered as swap partner; the list entry shows the player's stored record of that */
  1: optional i32 generalId
  /** Why this general cannot be chosen; empty or absent means it can be chosen */
  2: optional string desc
}

/** Server answer of the general growth exchange */
struct GrowthLineResponse {
  /** Id of the line; the general store replaces a stored line by a received line with the same id and re-sorts the */
  1: optional i32 growthLineId
  /** Title of the line */
  2: optional string name
  /** Goto command run by the line's button; a skill's review dialog offers it too while the line is open */
  3: optional string goToCmd
  /** The skills of the line in display order; the review page shows the number of skills over all lines with */
  4: optional list<skill.VTQ_NewGeneralSkillResponse> generalSkillResponseList
  /** General level at which the line opens; below it the line shows ConstDict text 23002 formatted with */
  5: optional i32 requiredLevel
  /** The general the line belongs to; the client files lines under the general_id of the enclosing response and */
  6: optional i32 general_id
}

// Children: the request and reply of their screens.

include "family/child_growth.thrift"
include "general/general_attribute.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.family.children

/** Children request (children). */
struct VTQ_ChildrenRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The child, as its general id */
  2: optional i32 children_id
  /** The general chosen as teacher */
  3: optional i32 general_id
  /** Always 0 from the client */
  4: optional i32 index
  /** The name typed for a new child */
  5: optional string childrenName
  /** The changes to the child's skills, by teacher */
  6: optional map<i32, list<i32>> generalSkillList
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_ChildrenRequestReqType {
  Basic = 0
  Cultivate = 1
  CultivateAgain = 2
  StarLevelUp = 3
  TeacherSkills = 4
  SaveAbilities = 5
  ConfirmNewChild = 6
  TotalAttributes = 7
  Start = 100
}

/** Children answer (children). */
struct VTQ_ChildrenResponse {
  /** Kind of answer */
  1: required i8 respType
  /** The child's star-up data */
  2: optional child_growth.ChildrenAdvanceInfo childrenAdvanceInfo
  /** The child's cultivation data */
  3: optional child_growth.ChildrenCultureInfo childrenCultureInfo
  /** Answer to operation 4 */
  4: optional list<child_growth.StudySkill> studySkillList
  /** The resources shown on the right of the top bar of the ability-study and save-abilities */
  5: optional list<resource.VTQ_ResourceResponse> topResourceList
  /** Not read by the client */
  6: optional i32 children_id
  /** Not read by the client */
  7: optional i32 general_id
  /** The skills the child has learnt, by teacher general id, values in the skill map encoding */
  8: optional map<i32, list<i32>> generalSkillList
  /** Answer to operation 7 */
  9: optional list<general_attribute.UpdateGeneralAttributeResponse> attrList
  /** Teacher restrictions as JSON text */
  10: optional string conditionJson
}

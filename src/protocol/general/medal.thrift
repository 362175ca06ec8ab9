// General medals.

namespace * com.dromel.messages
namespace py vtq.general.medal

include "general/growth_line.thrift"
include "item/resource.thrift"

/** Loads or acts on a general's medal. */
struct VTQ_GenralMedalRequest {
  /** Operation asked for; values in VTQ_GenralMedalRequestReqType. */
  1: required i8 reqType
  /** The general whose medal is meant. */
  2: optional i32 general_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GenralMedalRequest.reqType. */
enum VTQ_GenralMedalRequestReqType {
  Load = 0
  KeyEvent = 1
}

/** A general's medal: level, costs, skills and attributes. */
struct VTQ_GenralMedalResponse {
  /** Not examined by the client. */
  1: required i8 respType
  /** The medal's level; negative while the general has no medal. */
  2: optional i32 medalLevel
  /** Cost of the next step: obtaining the medal while medalLevel is negative, else the next level. */
  3: optional list<resource.VTQ_ResourceResponse> consumeList
  /** The medal's skills in display order (GenralMedalSkill). */
  4: optional list<growth_line.GenralMedalSkill> genralMedalSkillList
  /** Attribute values at the current level, keyed by attribute id. */
  5: optional map<i8, i32> attributeMap
  /** Attribute values at the next level. */
  6: optional map<i8, i32> nextAttributeMap
  /** Level after the next raise. */
  7: optional i32 nextMedalLevel
}

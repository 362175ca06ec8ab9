// General official ranks.

namespace * com.dromel.messages
namespace py vtq.general.official_rank

include "general/skill.thrift"
include "item/resource.thrift"

/** Loads a general's official ranks or promotes the general. */
struct VTQ_GeneralOfficialRequest {
  /** Operation asked for; values in VTQ_GeneralOfficialRequestReqType. */
  1: required i8 reqType
  /** The general. */
  2: optional i32 general_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GeneralOfficialRequest.reqType. */
enum VTQ_GeneralOfficialRequestReqType {
  Load = 0
  Promote = 1
}

/** A general's ladder of official ranks, or the result of a promotion. */
struct VTQ_GeneralOfficialAllResponse {
  /** Coded value; values in VTQ_GeneralOfficialAllResponseType. */
  1: required i8 type
  /** The ranks of the ladder, lowest first (type 0). */
  2: optional list<VTQ_GeneralOfficialResponse> generalOfficialList
  /** The rank just reached (type 1). */
  3: optional VTQ_GeneralOfficialResponse generalOfficial
  /** The general's total bonus from its ranks: attribute id to value, each shown after "+". */
  4: optional map<i8, i32> total_property
  /** A text shown in the totals view. */
  5: optional string total_desc
  /** A number shown in the totals view through the constant-dictionary format text 7035. */
  6: optional i32 total_add_tupo
  /** Display strings, each made of parts separated by "#". */
  7: optional list<string> strList
}

/** Values of VTQ_GeneralOfficialAllResponse.type. */
enum VTQ_GeneralOfficialAllResponseType {
  Ladder = 0
  PromoteResult = 1
}

/** One official rank. */
struct VTQ_GeneralOfficialResponse {
  /** The general. */
  1: optional i32 general_id
  /** The rank's level; a promotion result replaces the shown rank of the same level. */
  2: optional i32 official_level
  /** The rank's name. */
  3: optional string name
  /** Description text. */
  5: optional string desc
  /** Image of the rank. */
  7: optional i32 image
  /** A cost: the page shows that of the highest rank held. */
  8: optional list<resource.VTQ_ResourceResponse> listResponse
  /** The bonus that the rank grants: attribute id to value. */
  9: optional map<i8, i32> attributeMap
  /** Level required for the rank. */
  11: optional i32 requiredLevel
  /** The skill that the rank grants. */
  12: optional skill.VTQ_GeneralSkillResponse skill
  /** 1 once the general holds the rank, 0 before (the rank is then shown grey). */
  13: optional i8 state
}

// Entertaining generals.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.entertain

/** Entertain request (entertaining generals). */
struct EntertainRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The ids of the locked generals, at most two */
  2: optional list<i32> lock_general_id_list
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum EntertainRequestReqType {
  State = 0
  Entertain = 1
  Refresh = 2
  Preview = 3
  Lock = 4
}

/** Entertain answer (entertaining generals). */
struct EntertainResponse {
  /** Kind of answer */
  1: required i8 respType
  /** The generals on the table, in card order */
  2: optional list<i32> general_id_list
  /** The locked generals */
  3: optional list<i32> lock_general_id_list
  /** The rewards of the entertainment */
  4: optional list<resource.VTQ_ResourceResponse> awardResourceList
  /** First tip text */
  5: optional string tip_1
  /** Second tip text */
  6: optional string tip_2
  /** The cost of entertaining */
  7: optional resource.VTQ_ResourceResponse need_gold
  /** The cost of a refresh */
  8: optional resource.VTQ_ResourceResponse refesh_gold
  /** Free entertainments left */
  9: optional i32 free_times
  /** Free refreshes left */
  10: optional i32 free_refesh_times
  /** Seconds of a countdown */
  11: optional i64 free_time
}

/** Kinds of answer (respType) */
enum EntertainResponseRespType {
  WholeState = 0
  Entertainment = 1
  Refresh = 2
  Preview = 3
  LockChange = 4
}

// Visiting and recruiting generals in a dungeon city.

namespace * com.dromel.messages
namespace py vtq.general.visit

include "item/resource.thrift"

/** Loads the visit board or visits a general. */
struct VTQ_GeneralVisitRequest {
  /** Operation asked for; values in VTQ_GeneralVisitRequestReqType. */
  1: optional i8 reqType
  /** The general to visit: the general_id of its board entry; 0 in a query. */
  2: optional i32 general_id
  /** The dungeon city; the two tabs receive it as their load argument. */
  3: optional i32 dungeon_id
  /** True on every visit, false in a query. */
  4: optional bool yijian_visit
  /** Number of visits: 10 while the tab's ten-times switch is on. */
  5: optional i32 visit_num
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GeneralVisitRequest.reqType. */
enum VTQ_GeneralVisitRequestReqType {
  Load = 0
  Visit = 1
}

/** The visit board of a dungeon city, or one change to it. */
struct VTQ_GeneralVisitAllResponse {
  /** Kind of answer; values in VTQ_GeneralVisitAllResponseRespType. */
  1: optional i8 respType
  /** The generals on the board; the visit tab shows the entries whose general record. */
  2: optional list<VTQ_GeneralVisitResponse> visitList
  /** With respType 1: the entry that changed. */
  3: optional VTQ_GeneralVisitResponse visitResponse
  /** A format text with one placeholder. */
  4: optional string tips
  /** The dungeon city the board belongs to; the key under which the store holds it. */
  5: optional i32 dungeon_id
  /** The resources a visit needs. */
  6: optional list<resource.VTQ_ResourceResponse> conditionList
}

/** Values of VTQ_GeneralVisitAllResponse.respType. */
enum VTQ_GeneralVisitAllResponseRespType {
  Board = 0
  Change = 1
}

/** One general on the visit board. */
struct VTQ_GeneralVisitResponse {
  /** The general; sent back as general_id of a visit request. */
  1: optional i32 general_id
  /** The general's name. */
  2: optional string name
  /** The general's id as the client uses it. */
  3: optional i32 icon
  /** Visits left, shown as num and max_num through constant 20601. */
  4: optional i32 num
  /** Visits allowed, the second figure of that text. */
  5: optional i32 max_num
  /** Current amount of the progress shown on the ward tab. */
  6: optional i32 adam_war_num
  /** Target amount of that progress; the ward tab shows the text only while it is above 0. */
  7: optional i32 adam_war_max_num
  /** Coded value; values in VTQ_GeneralVisitResponseState. */
  8: optional i8 state
  /** Text of the entry on the ward tab. */
  10: optional string desc
  /** Not read by the client. */
  11: optional i32 dungeon_map_id
  /** Quality: selects the entry's quality sprite through the constant integer dictionary 100016. */
  12: optional i8 trait
  /** Not read by the client. */
  13: optional string find
  /** Picture on the entry: a texture of resource type TextureUIImage (33). */
  14: optional i32 image
  /** Not read by the client. */
  15: optional i32 opration_id
  /** Current amount of the progress shown on the visit tab. */
  16: optional i32 currentDegree
  /** Target amount of that progress. */
  17: optional i32 maxDegree
  /** Official-rank text, shown when showType is 2. */
  18: optional string officName
  /** Coded value; values in VTQ_GeneralVisitResponseShowType. */
  19: optional i8 showType
  /** Star count, see showType. */
  20: optional i32 starNum
  /** Awakening level; when above 0 the entry shows its awakening marks by ceil(awaken_lvl / 5). */
  21: optional i32 awaken_lvl
  /** Not read by the client. */
  22: optional i8 clan
  /** Not read by the client. */
  23: optional i32 category_id
}

/** Values of VTQ_GeneralVisitResponse.state. */
enum VTQ_GeneralVisitResponseState {
  Greyed = 0
  Marked = 1
  Unmarked = 2
}

/** Values of VTQ_GeneralVisitResponse.showType. */
enum VTQ_GeneralVisitResponseShowType {
  FirstStar = 1
  OfficialName = 2
}

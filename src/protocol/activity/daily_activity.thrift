// Daily activity degree: items and reward boxes.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.daily_activity

/** Active degree request (daily activity degree). */
struct ActiveDegreeRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The box id for reqType 1, the item's active_id for reqType 4, 0 for the others */
  2: required i32 quest_id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum ActiveDegreeRequestReqType {
  FullState = 0
  ClaimBox = 1
  ClaimItemsReward = 4
  KeyAction = 5
  TrackersList = 99
}

/** The daily-activity state or a change of it. */
struct ActiveDegreeResponse {
  /** Kind of answer */
  1: required i8 respType
  /** The player's current activity points */
  2: optional i32 active_degree
  /** Not read by the client */
  3: optional bool has_award
  /** All daily items */
  4: optional list<ActiveMsgResponse> activeMsgResponseList
  /** All reward boxes, in display order */
  5: optional list<ActiveAwardResponse> activeAwardList
  /** One changed box, matched by id */
  6: optional ActiveAwardResponse ActiveAwardResponse
  /** One changed or added item, matched by active_id */
  7: optional ActiveMsgResponse activeMsgResponse
  /** The day's welfare line */
  8: optional string todayWelfare
}

/** Kinds of answer (respType) */
enum ActiveDegreeResponseRespType {
  ActivityChanged = 3
  OtherActivityChanged = 4
  TrackedRefresh = 98
  ListCleared = 99
}

/** One daily item. */
struct ActiveMsgResponse {
  /** Item id: the key by which a change replaces an item, and the quest_id of its claim */
  1: required i32 active_id
  /** Item title */
  2: required string active_name
  /** Id of the item's icon texture */
  3: optional i32 icon
  /** 0 not finished, 1 finished and its reward taken, 2 finished with its reward waiting to be */
  4: optional i32 state
  /** Not read by the client */
  5: optional i8 cdType
  /** Progress text */
  6: optional string progressDesc
  /** Not read by the client */
  7: optional i32 activeDegree
  /** A goto command that takes the player to where the item is done */
  8: optional string questTarget
  /** Not read by the client */
  9: optional i8 open_state
  /** Description line shown under the title */
  14: optional string complete_ques_desc
  /** Not read by the client */
  15: optional i32 exp
  /** The item's rewards */
  16: optional list<resource.VTQ_ResourceResponse> listAward
}

/** One reward box. */
struct ActiveAwardResponse {
  /** Box id: the key by which a change replaces a box, and the quest_id of its claim */
  1: required i32 id
  /** Not read by the client */
  2: required i8 award_level
  /** Activity points that open the box */
  3: required i32 required_active
  /** The box has been claimed */
  4: required bool had_got
  /** The box's rewards */
  5: optional list<resource.VTQ_ResourceResponse> listAward
  /** Sprite id of the box button */
  6: optional i32 awardBoxIcon
}

/** Active degree addition record (daily activity degree). */
struct ActiveDegreeAdditionResponse {
  /** Not read by the client */
  1: required i8 type
  /** Not read by the client */
  2: optional i32 vip_add
  /** Not read by the client */
  3: optional i32 gold_add
  /** Not read by the client */
  4: optional i32 gold_consume
}

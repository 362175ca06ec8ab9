// Quests: the quest request, single quests, the quest list and progress.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.quest

/** Quest request (quests). */
struct QuestRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The claimed quest's questType */
  2: optional i32 questType
  /** The claimed quest */
  3: optional i32 questID
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum QuestRequestReqType {
  ClaimReward = 1
}

/** One quest. */
struct QuestResponse {
  /** Quest id */
  1: required i32 questID
  /** Title of the quest's row */
  2: required string questName
  /** Not read by the client */
  3: optional i32 questLevel
  /** Kind of quest */
  4: optional i32 questType
  /** Not read by the client */
  5: optional i8 questTrait
  /** Description line of the row */
  6: optional string questDesc
  /** Progress text */
  7: optional string questTargetProgressDesc
  /** 2: finished, with its reward waiting to be claimed */
  8: optional i8 questState
  /** Goto command of the row's go button */
  9: optional string questTarget
  /** Not read by the client */
  10: optional i32 npc_id
  /** Not read by the client */
  11: optional i32 quest_icon
  /** The quest's rewards, at least one */
  12: optional list<resource.VTQ_ResourceResponse> resourceList
}

/** The player's whole quest list. */
struct QuestListResponse {
  /** Kind of answer */
  1: required i32 respType
  /** Every quest */
  2: required list<QuestResponse> questResponseList
  /** Not read by the client */
  3: optional i32 refeshGold
  /** Not read by the client */
  4: optional i32 neendGold
  /** Not read by the client */
  5: optional i32 times
  /** Not read by the client */
  6: optional i32 maxTimes
}

/** A change of one stored quest. */
struct QuestProgressResponse {
  /** Kind of answer */
  1: required i8 respType
  /** The quest that changes */
  2: required i32 questID
  /** Not read by the client */
  3: required i32 questType
  /** Not read by the client */
  4: optional string questName
  /** The quest's new progress text */
  5: optional string questTargetProgressDesc
  /** Not read by the client */
  6: optional i32 times
  /** Not read by the client */
  7: optional i32 neendGold
  /** The quest's new state */
  8: optional i8 questState
}

/** Quest notify answer (quests). */
struct QuestNotifyResponse {
  /** The quest that the strip claims */
  1: required i32 questID
  /** The strip's text */
  2: required string questName
  /** Which request claims the quest */
  3: optional i8 questType
  /** Not read by the client */
  4: optional i32 questIcon
  /** 2: finished */
  5: optional i8 questState
  /** Goto command run when an unfinished notice is pressed */
  6: optional string questTarget
  /** Not read by the client */
  7: optional i32 npc_id
  /** Not read by the client */
  8: optional list<resource.VTQ_ResourceResponse> resourceList
}

/** One activity quest entry. */
struct ActivityQuestMsgResponse {
  /** Entry id */
  1: required i32 questID
  /** Entry title */
  2: required string questName
  /** Not read by the client */
  3: optional i32 questLevel
  /** The entry's quest type */
  4: optional i8 questType
  /** Not read by the client */
  5: optional i8 questTrait
  /** The entry's description line */
  6: optional string questDesc
  /** Progress text */
  7: optional string questTargetProgressDesc
  /** The entry's state */
  8: optional i8 questState
  /** Not read by the client */
  9: optional string questTarget
  /** Not read by the client */
  10: optional i32 npc_id
  /** Sprite id of the sponsorship row's icon */
  11: optional i32 quest_icon
  /** The entry's rewards */
  12: optional list<resource.VTQ_ResourceResponse> resourceList
  /** Remaining seconds as decimal integer text */
  13: optional string requiredTime
  /** Which panel of the hub shows the activity */
  14: optional i8 show_type
  /** The hub's activity */
  15: optional i32 group_id
  /** Goto command run by the entry's go button on hub rows, single-entry panels and */
  16: optional string find
  /** Not read by the client */
  17: optional i32 opration_type
  /** Label of the button that a hub row shows in state 3 */
  18: optional string buttonText
  /** Tag text */
  19: optional string isNew
  /** Payment of a hub row in state 3 */
  20: optional string rechargeData
  /** Background of a sponsorship row */
  21: optional string backIcon
  /** Sprite of the first two state buttons of a sponsorship row */
  22: optional string buttonBackIcon
}

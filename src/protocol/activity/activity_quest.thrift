# Activity quests of the features that show them.

include "activity/sign_in.thrift"
include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.activity_quest

/** Request of activity quests of the features that show them. */
struct ActivityQuestRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** With 1 the entry's questID */
  2: optional i32 questID
  /** With 0 the feature's quest type, 0 for the operational activity hub */
  3: optional i32 questType
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum ActivityQuestRequestReqType {
  CountdownHubActivitysButton = 0
  ClaimButtonHubRow = 1
}

/** Answer of activity quests of the features that show them. */
struct ActivityQuestResponse {
  /** Kind of answer */
  1: optional i8 respType
  /** The entries, with respType 0 */
  2: optional list<ActivityQuestMsgResponse> activityQuestMsgList
  /** With respType 1 the claimed entry */
  3: optional i32 questID
  /** The operational activity hub's clock-in record */
  4: optional sign_in.QianDaoResponse qianDao
  /** The recharge shop's remaining seconds */
  5: optional i32 cd_time
  /** The recharge shop's description text */
  6: optional string desc
  /** The list's quest type */
  7: optional i32 questType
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

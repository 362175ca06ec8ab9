// Activity quests of the features that show them.

include "activity/quest.thrift"
include "activity/sign_in.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.activity_quest

/** Activity quest request (activity quests of the features that show them). */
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
  Quests = 0
  Claim = 1
}

/** Activity quest answer (activity quests of the features that show them). */
struct ActivityQuestResponse {
  /** Kind of answer */
  1: optional i8 respType
  /** The entries, with respType 0 */
  2: optional list<quest.ActivityQuestMsgResponse> activityQuestMsgList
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

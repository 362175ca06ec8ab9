// Growth funds.

namespace * com.dromel.messages
namespace py vtq.item.growth_fund

include "activity/quest.thrift"

/** Claims the reward of a fund quest. */
struct VTQ_FundRequest {
  /** Operation asked for; values in VTQ_FundRequestReqType. */
  1: required i8 reqType
  /** The claimed quest's QuestID. */
  2: optional i32 questId
  /** The claimed quest's QuestType (a byte in the quest record, sent widened). */
  3: optional i32 questType
  /** The claimed quest's Group_id. */
  4: optional i32 groupId
}

/** Values of VTQ_FundRequest.reqType. */
enum VTQ_FundRequestReqType {
  ClaimQuest = 1
}

/** The growth funds. */
struct VTQ_FundResponse {
  /** Kind of answer; values in VTQ_FundResponseRespType. */
  1: required i8 respType
  /** The funds keyed by fund key. */
  2: optional map<i8, FundInfo> fundMap
}

/** Values of VTQ_FundResponse.respType. */
enum VTQ_FundResponseRespType {
  Funds = 0
  States = 2
}

/** One growth fund. */
struct FundInfo {
  /** The fund's quests; shown sorted by QuestID ascending, each with its QuestDesc. */
  1: optional list<quest.ActivityQuestMsgResponse> questList
  /** The label of the fund's tab. */
  2: optional string groupName
  /** Not read by the client (a claim sends the quest's own Group_id). */
  3: optional i32 groupId
  /** Description in two parts separated by "#". */
  4: optional string fundDesc
  /** Description of the rewards; its label is hidden when the text is empty. */
  5: optional string awardDesc
  /** The text of the buy button. */
  6: optional string priceStr
  /** Seconds left to buy. */
  7: optional i32 endTime
  /** 1: bought, the buy button, the countdown and the first description label are hidden. */
  8: optional i8 state
  /** The purchase amount, passed unchanged as the pay order's amount. */
  9: optional i32 price
  /** The goods id of the purchase. */
  10: optional i32 goodsId
}

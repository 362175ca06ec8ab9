// Daily and monthly sign-in.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.sign_in

/** Qian dao request (daily and monthly sign-in). */
struct QianDaoRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The day's number */
  2: required i8 number
  /** The day's reward id, QianDaoAwardResponse.id */
  3: optional i32 id
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** The clock-in's days and rewards. */
struct QianDaoResponse {
  /** Kind of answer */
  1: required i8 respType
  /** The number of today's day */
  2: required i8 currentDay
  /** Not read by the client */
  3: required i8 times
  /** Not read by the client */
  4: optional i8 number
  /** Day number to the day's state */
  5: optional map<i8, i8> dayStateMap
  /** Day number to the day's reward record */
  6: optional map<i8, QianDaoAwardResponse> qianDaoAwardMap
  /** Panel title */
  7: optional string title
  /** Panel description */
  8: optional string desc
}

/** The reward of one clock-in day. */
struct QianDaoAwardResponse {
  /** Reward id, sent back as QianDaoRequest.id */
  1: required i32 id
  /** Not read by the client */
  2: required i8 type
  /** The day's rewards */
  3: optional resource.ResourceListResponse awardList
  /** Not read by the client */
  4: required i32 vip_rate
  /** Not read by the client */
  5: optional i8 state
  /** Not read by the client */
  6: optional i32 vip_gold_rate
}

/** Month qian dao request (daily and monthly sign-in). */
struct MonthQianDaoRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The day to sign */
  2: optional i32 day
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum MonthQianDaoRequestReqType {
  Month = 0
  SignDay = 1
  MonthLaidOut = 3
}

/** The month's days or changed days. */
struct MonthQianDaoResponse {
  /** Kind of answer */
  1: required i8 respType
  /** Not read by the client */
  2: optional i32 day
  /** A count that the hub shows in a configured format */
  3: optional i32 times
  /** Not read by the client */
  4: optional i32 month_day
  /** Month number, 1 to 12 */
  5: optional i32 month
  /** The days */
  6: optional list<MonthQianDao> monthQianDaoList
}

/** One day of the month. */
struct MonthQianDao {
  /** Day of the month */
  1: required i32 day
  /** The day's reward, one record despite the name */
  2: required resource.VTQ_ResourceResponse awardList
  /** VIP level tied to the day's reward, 0 for none */
  3: required i32 vip_level
  /** 1 can be signed now */
  4: required i8 state
}

// The list of time-limited activities.

namespace * com.dromel.messages
namespace py vtq.activity.activity_list

/** Activity request (the list of time-limited activities). */
struct ActivityRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The activity meant */
  2: required i8 activityId
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** The time-limited activities. */
struct ListActivityResponse {
  /** The activities, in display order, one row each */
  1: required list<ActivityResponse> listActivity
}

/** One time-limited activity. */
struct ActivityResponse {
  /** Not read by the client */
  1: required i8 type
  /** Activity id */
  2: required i8 activityId
  /** The row's title */
  3: required string activityName
  /** The activity's dates */
  4: required string dateTime
  /** Id of the row's picture */
  5: required i32 icon
  /** The row's description */
  6: required string details
  /** State of the activity */
  7: required i8 state
  /** Player level the activity needs */
  9: optional i32 requiredLevel
  /** Not read by the client */
  10: optional string gotoCmd
}

// Push settings, cooldown timers and timed strength gifts.

namespace * com.dromel.messages
namespace py vtq.session.push_and_cooldown

include "item/resource.thrift"

/** The push settings the settings screen shows. */
struct PushListResponse {
  /** Not read by the client. */
  1: optional list<PushResponse> pushResponselist
  /** The push switches the screen shows, in list order; absent or empty hides the push area. */
  2: optional list<PushResponse> checkResponselist
}

/** One kind of push notification and its switch. */
struct PushResponse {
  /** Push kind id, sent back when the player flips the switch. */
  1: required i32 push_id
  /** Label of the switch. */
  2: required string push_content
  /** Not read by the client. */
  3: required string push_time
  /** 1 = switched on; any other value shows the switch off. */
  4: required i8 state
  /** Not read by the client. */
  5: required i8 type
}

/** Asks for the push settings or flips one push switch. */
struct PushRequest {
  /** Operation asked for; values in PushRequestReqType. */
  1: required i8 reqType
  /** Set to nothing by every sender, so never written. */
  2: optional string cid
  /** ReqType 3: the push kind; reqType 2: 0. */
  3: optional i32 push_id
  /** ReqType 3: the switch's new state, 1 on, 0 off; reqType 2: 0. */
  4: optional i8 state
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of PushRequest.reqType. */
enum PushRequestReqType {
  ListSettings = 2
  SwitchPush = 3
}

/** One running cooldown. */
struct CDTimeResponse {
  /** Cooldown id; the client keys cooldowns by it. */
  1: required i32 id
  /** Not read by the client. */
  2: required i32 type
  /** Remaining time in seconds. */
  3: required i32 cdTime
  /** True: the function may be used although the cooldown runs. */
  4: required bool isCanUse
  /** Not read by the client. */
  5: required string name
  /** Text the cooldown widget shows instead of the time once cdTime is below 1. */
  6: required string desc
  /** Colour of the widget's text: an entry of colour table 70002 (the colour table of). */
  7: required i8 color
  /** Not read by the client. */
  8: required i32 image_id
  /** 127 = the client reports nothing when this cooldown runs out; other values are not read. */
  9: required i8 state
  /** Not read by the client. */
  10: optional string vipDesc
}

/** Every cooldown currently running. */
struct CDTimeListResponse {
  /** The complete set of running cooldowns. */
  1: required list<CDTimeResponse> cdTimeResponseList
}

/** Reports that a cooldown has run out. */
struct CDTimeRequest {
  /** Operation asked for; values in CDTimeRequestReqType. */
  1: required i8 reqType
  /** Cooldown id. */
  2: required i32 id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of CDTimeRequest.reqType. */
enum CDTimeRequestReqType {
  CooldownEnded = 2
}

/** The timed strength gifts of the day. */
struct TimingStrengthListResponse {
  /** The timed strength gifts, shown in list order. */
  1: optional list<TimingStrengthResponse> listStrength
}

/** One timed strength gift. */
struct TimingStrengthResponse {
  /** Gift id, sent back to claim the gift. */
  1: optional i32 id
  /** First text of the gift's row (its name). */
  2: optional string name
  /** Second text of the row. */
  3: optional string msg
  /** Claim state: 2 = can be claimed now (the claim button is active and carries a "new" mark). */
  4: optional i8 state
  /** Not read by the client. */
  5: optional i32 icon
  /** Third text of the row. */
  6: optional string desc
  /** The gift's rewards, shown as reward cells (reward records). */
  7: optional list<resource.VTQ_ResourceResponse> awardList
}

/** Asks for the timed strength gifts or claims one. */
struct TimingStrengthRequest {
  /** Operation asked for; values in TimingStrengthRequestReqType. */
  1: optional i8 reqType
  /** The gift to claim (reqType 1); 0 with reqType 0. */
  2: optional i32 id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of TimingStrengthRequest.reqType. */
enum TimingStrengthRequestReqType {
  List = 0
  Claim = 1
}

// Red envelopes: kinds, openings and receivers.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.red_packets

/** One envelope operation. */
struct VTQ_RedPacketsRequset {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The envelope kind sent */
  2: optional i32 id
  /** The number of shares, between the kind's min_num and max_num */
  3: optional i32 num
  /** The sender's message */
  4: optional string desc
  /** The chat channel type the envelope goes to */
  5: optional i8 chatType
  /** The friend the envelope goes to when sent from the other player's information screen */
  6: optional i32 user_id
}

/** Operations of the request (reqType) */
enum VTQ_RedPacketsRequsetReqType {
  Envelopes = 0
  Send = 1
  Open = 3
  FriendEnvelopes = 100
}

/** Red packets answer (red envelopes). */
struct VTQ_RedPacketsResponse {
  /** Kind of answer */
  1: required i8 respType
  /** All envelope kinds */
  2: optional list<RedPacketsInfo> redPacketsInfoList
  /** The opening result */
  3: optional RedPacketsReceive redPacketsReceive
  /** Group id to group name */
  4: optional map<i32, string> groupMap
}

/** One envelope kind. */
struct RedPacketsInfo {
  /** Kind id */
  1: optional i32 id
  /** Kind name */
  2: optional string name
  /** Sprite of the kind */
  3: optional i32 icon
  /** Description */
  4: optional string desc
  /** Text shown on the item */
  5: optional string buyStr
  /** 1 can be sent */
  6: optional i8 state
  /** Text of the buy screen */
  7: optional string buyDesc
  /** First buy option */
  8: optional string price1
  /** First buy option */
  9: optional string numStr1
  /** First buy option */
  10: optional i32 priceNum1
  /** First buy option */
  11: optional i32 goodsId1
  /** Second buy option */
  12: optional string price2
  /** Second buy option */
  13: optional string numStr2
  /** Second buy option */
  14: optional i32 priceNum2
  /** Second buy option */
  15: optional i32 goodsId2
  /** Number of shares proposed when sending */
  16: optional i32 initial_num
  /** Fewest shares allowed */
  17: optional i32 min_num
  /** Most shares allowed */
  18: optional i32 max_num
  /** Not read by the client */
  19: optional string initial_desc
  /** The reward the envelope holds */
  20: optional resource.VTQ_ResourceResponse resource
  /** Ids of the groups */
  21: optional list<i32> groupList
  /** Resource type of the kind, used to show where a kind of state 3 can be obtained */
  22: optional i8 resourceType
}

/** The result of opening an envelope. */
struct RedPacketsReceive {
  /** The envelope's title */
  1: optional string title
  /** The sender's message */
  2: optional string desc
  /** The share the player got */
  3: optional resource.VTQ_ResourceResponse award
  /** First line of the receivers list */
  4: optional string name
  /** The players who opened the envelope, in display order */
  5: optional list<ReceivePlayer> receivePlayerList
  /** 0 the player got a share */
  6: optional i8 state
  /** Line of the receivers list below the title */
  7: optional string sendStr
  /** Chat channel type */
  8: optional i8 chatType
}

/** One player who opened the envelope. */
struct ReceivePlayer {
  /** The player's name */
  1: optional string userName
  /** 1 marks the row */
  2: optional i8 state
  /** The share the player got */
  3: optional resource.VTQ_ResourceResponse award
}

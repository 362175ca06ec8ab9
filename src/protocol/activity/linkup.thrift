// The card-turning activity.

include "item/resource.thrift"

namespace * com.dromel.messages
namespace py vtq.activity.linkup

/** One operation of the card-turning activity. */
struct VTQ_ActivityLinkupRequest {
  /** Operation the request asks for */
  1: required i8 reqType
  /** The card's id */
  2: optional i32 id
  /** Always 0 */
  3: optional i32 type_id
  /** The number of turns bought, from 1 to can_buy_num */
  4: optional i32 num
  /** Confirmation state; the client leaves it unset */
  100: optional i8 confirmState
}

/** Operations of the request (reqType) */
enum VTQ_ActivityLinkupRequestReqType {
  TurnCard = 1
  BuyTurns = 2
  Reset = 3
}

/** The board's state or the result of one operation. */
struct VTQ_ActivityLinkupResponse {
  /** Kind of answer */
  1: required i8 respType
  /** Cards: the first list the screen receives */
  2: optional list<LinkupInfo> linkuplist
  /** Seconds the activity still runs */
  3: optional i32 duration
  /** Turns left */
  4: optional i32 turnCard_times
  /** Resets left */
  5: optional i32 refesh_times
  /** Turns that can still be bought */
  6: optional i32 can_buy_num
  /** Price of one bought turn */
  7: optional resource.VTQ_ResourceResponse buy_response
  /** Texture id of the board picture */
  8: optional i32 back_image
  /** Sprite id of the target face */
  9: optional i32 target_image
  /** Help text */
  10: optional string content
  /** Sprite id of the card back, put on every card when the board is reset */
  11: optional i32 back_card_image
  /** Id of the screen's background */
  12: optional i32 back_ground_image
  /** The buy panel's balance */
  13: optional string all_response
}

/** One card. */
struct LinkupInfo {
  /** The card's id */
  1: required i32 id
  /** 0 face down */
  2: optional i8 state
  /** Sprite id of the card's face */
  3: optional i32 image
}

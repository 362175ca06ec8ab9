// Recharge offers that give a general.

namespace * com.dromel.messages
namespace py vtq.item.recharge_general

include "general/general.thrift"

/** Asks for the recharge offer that gives a general. */
struct VTQ_RechargeGiveGeneralsRequest {
  /** Operation asked for; values in VTQ_RechargeGiveGeneralsRequestReqType. */
  1: required i8 reqType
  /** The general (offer) id that ConstDict int dictionary 10011 maps the satrap dungeon's id to. */
  2: optional i32 id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_RechargeGiveGeneralsRequest.reqType. */
enum VTQ_RechargeGiveGeneralsRequestReqType {
  Offer = 0
}

/** The recharge offer that gives a general. */
struct VTQ_RechargeGiveGeneralsResponse {
  /** Not read by the client: every answer opens the offer screen. */
  1: required i8 respType
  /** The offer's heading. */
  2: optional string title
  /** Seconds left; counted down once a second from the screen's opening and shown as a countdown until it reaches 0. */
  3: optional i32 countdown
  /** The generals offered, in display order. */
  4: optional list<general.VTQ_GeneralResponse> generalList
  /** Goto command run by the offer screen's second button (key event 2). */
  5: optional string cmd
  /** 1: when the offer screen closes. */
  6: optional i8 state
}

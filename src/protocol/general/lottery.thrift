// The tavern's draw pools.

namespace * com.dromel.messages
namespace py vtq.general.lottery

include "general/general.thrift"
include "item/resource.thrift"

/** Loads the tavern or draws generals. */
struct VTQ_GeneralLotteryRequest {
  /** Operation asked for; values in VTQ_GeneralLotteryRequestReqType. */
  1: optional i8 reqType
  /** The pool to draw from: the lottery_type of that pool's record; 0 in a state query. */
  2: optional i32 lottery_type
  /** Number of draws: 1 or 10; 0 in a state query. */
  3: optional i32 lottery_num
  /** The dungeon city whose tavern is shown. */
  4: optional i32 dungeon_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GeneralLotteryRequest.reqType. */
enum VTQ_GeneralLotteryRequestReqType {
  Load = 0
  Draw = 1
}

/** The tavern's pools, or the generals of a draw. */
struct VTQ_GeneralLotteryAllResponse {
  /** Kind of answer; values in VTQ_GeneralLotteryAllResponseRespType. */
  1: optional i8 respType
  /** With respType 0: the tavern's two draw pools. */
  2: optional list<VTQ_GeneralLotteryResponse> listResponse
  /** Not read by the client. */
  3: optional list<resource.VTQ_ResourceResponse> listResource
  /** With respType 0: the tavern's text and its help text joined by "#". */
  4: optional string msg
  /** With respType 100: the generals the draw gave, each a full general record. */
  5: optional list<general.VTQ_GeneralResponse> generalResponseList
}

/** Values of VTQ_GeneralLotteryAllResponse.respType. */
enum VTQ_GeneralLotteryAllResponseRespType {
  State = 0
  DrawResult = 100
}

/** One draw pool of the tavern. */
struct VTQ_GeneralLotteryResponse {
  /** Identifies the pool; sent back as lottery_type of a draw request. */
  1: optional i32 lottery_type
  /** Price of one draw, shown on both pools. */
  2: optional resource.VTQ_ResourceResponse oneResource
  /** Price of ten draws (right pool). */
  3: optional resource.VTQ_ResourceResponse tenResource
  /** Seconds until the pool's next free draw. */
  5: optional i32 cd_time
  /** Not read by the client. */
  6: optional string msg
  /** The number of draws remaining, shown as a plain number on the right pool. */
  7: optional i32 surplus_lottery_num
  /** The VIP hint text, shown with the right pool. */
  8: optional string vip_tips
  /** Discounted price of ten draws. */
  9: optional resource.VTQ_ResourceResponse vipTenResource
  /** The discount figure put into constant 7091. */
  10: optional i32 discount
  /** The pool's half-length portrait: a texture of resource type TextureRoleHalfImage (31). */
  11: optional i32 image
}

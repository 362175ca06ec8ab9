// VIP recharge pages, gifts and privileges.

namespace * com.dromel.messages
namespace py vtq.item.vip_recharge

include "item/resource.thrift"

/** The gifts of one VIP level. */
struct SpecialInfo {
  /** VIP level; the client takes the level from the map key instead and does not read this field. */
  1: optional i32 vipLevel
  /** The level's paid special gift. */
  2: optional RechargeGift specialGift
  /** The level's free gift, shown the same way. */
  3: optional RechargeGift freeGift
  /** Privilege description lines, one label each. */
  4: optional list<string> specialDesc
}

/** Takes a gift of a VIP level. */
struct VTQ_RechargeVipRequest {
  /** Operation asked for; values in VTQ_RechargeVipRequestReqType. */
  1: required i8 reqType
  /** A page of the recharge screen; 0 in the gift operations. */
  2: optional i32 openType
  /** The VIP level whose gift is taken. */
  3: optional i32 vipLvl
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_RechargeVipRequest.reqType. */
enum VTQ_RechargeVipRequestReqType {
  TakeGift = 2
  TakeOtherGift = 3
}

/** VIP level, recharge progress and the recharge pages. */
struct VTQ_RechargeVipAllResponse {
  /** Kind of answer; values in VTQ_RechargeVipAllResponseRespType. */
  1: required i8 respType
  /** The player's VIP level; shown as the current level. */
  2: optional i32 vipLevel
  /** The VIP experience at which nextVipLevel is reached. */
  3: optional i32 maxExp
  /** The player's VIP experience. */
  4: optional i32 exp
  /** Not read by the client. */
  5: optional string desc
  /** The page opened by a full answer: 1, 2 or 3; any other value opens none. */
  6: optional i8 openType
  /** The pages' data keyed by page number (1, 2, 3); page 2 is the VIP privilege page. */
  7: optional map<i8, VTQ_RechargeVipResponse> openMap
  /** The VIP level reached next. */
  8: optional i32 nextVipLevel
  /** One changed offer; it replaces the shown offer with the same id. */
  9: optional RechargeInfo rechargeInfo
}

/** Values of VTQ_RechargeVipAllResponse.respType. */
enum VTQ_RechargeVipAllResponseRespType {
  FullData = 0
  GiftStates = 2
  GiftStatesToo = 3
  Progress = 4
}

/** One page of the recharge screen. */
struct VTQ_RechargeVipResponse {
  /** The page's recharge offers in display order, four to a shelf row. */
  1: optional list<RechargeInfo> listInfo
  /** The VIP privilege table, one SpecialInfo per VIP level keyed by the level. */
  2: optional map<i32, SpecialInfo> specialInfoMap
  /** Not read by the client (a page's title is the text of its tab). */
  3: optional string name
}

/** One recharge offer. */
struct RechargeInfo {
  /** The offer's id: the goods id of its purchase and the key by which a changed offer replaces the shown one. */
  1: optional i32 id
  /** The offer's name. */
  2: optional string name
  /** Text of the bonus. */
  3: optional string giveDesc
  /** The bonus amount; its mark shows only when above 0. */
  4: optional i32 giveNum
  /** The offer's picture: the sprite whose name is this number in decimal. */
  5: optional i32 icon
  /** The price as text. */
  6: optional string priceDesc
  /** Not read by the client. */
  8: optional string detailsName
  /** Card offer: text of the first reward block. */
  9: optional string oneDesc
  /** Card offer: rewards of the first block. */
  11: optional list<resource.VTQ_ResourceResponse> oneResource
  /** Card offer: text of the second reward block. */
  12: optional string twoDesc
  /** Card offer: rewards of the second block. */
  14: optional list<resource.VTQ_ResourceResponse> twoResource
  /** The purchase amount, passed unchanged as the pay order's amount. */
  15: optional i32 price
  /** Recommendation tag; hidden when empty. */
  16: optional string recommendDesc
}

/** One gift of a VIP level. */
struct RechargeGift {
  /** Not read by the client. */
  1: optional string giftName
  /** The gift's rewards. */
  2: optional list<resource.VTQ_ResourceResponse> award
  /** The price before reduction, shown as a number. */
  3: optional i32 originalPrice
  /** The price, shown as a number. */
  4: optional i32 price
  /** 0: not yet taken; any other value. */
  5: optional i8 state
}

/** One step of the recharge progress. */
struct PayGoldProgress {
  /** The amount recharged today that reaches this rung. */
  1: optional i32 needPay
  /** The number given at this rung, shown through the ConstDict text 7078 with {0} = giveAwayNum. */
  2: optional i32 giveAwayNum
}

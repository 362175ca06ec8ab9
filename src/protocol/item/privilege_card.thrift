// Privilege cards and month cards.

namespace * com.dromel.messages
namespace py vtq.item.privilege_card

include "item/resource.thrift"

/** The privilege card offer. */
struct VTQ_PrivilegeCardResponse {
  /** Kind of answer; values in VTQ_PrivilegeCardResponseRespType. */
  1: required i8 respType
  /** The goods id of the card's purchase. */
  2: optional i32 id
  /** Not read by the client. */
  3: optional string name
  /** The card's privileges, one label per line in list order. */
  4: optional list<string> descList
  /** The rewards the card brings, shown as reward cells. */
  5: optional list<resource.VTQ_ResourceResponse> award
  /** Two price texts separated by "#". */
  6: optional string priceStr
  /** The purchase amount, passed unchanged as the pay order's amount. */
  7: optional i32 price
  /** 0: not bought, the buy button works. */
  8: optional i8 state
}

/** Values of VTQ_PrivilegeCardResponse.respType. */
enum VTQ_PrivilegeCardResponseRespType {
  CardOffer = 5
}

/** Renewal state of the month card. */
struct MonthCardRenewResponse {
  /** Not read by the client. */
  1: optional i32 surplusTime
  /** Not read by the client. */
  2: optional list<resource.VTQ_ResourceResponse> renewAwardList
  /** Not read by the client. */
  3: optional list<resource.VTQ_ResourceResponse> upgradeAwardList
}

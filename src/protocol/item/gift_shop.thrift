// Gift shops, their groups and gifts.

namespace * com.dromel.messages
namespace py vtq.item.gift_shop

include "item/resource.thrift"

/** Gift shop operations: buy, bargain and claim. */
struct VTQ_GiftShopRequest {
  /** Operation asked for; values in VTQ_GiftShopRequestReqType. */
  1: required i8 reqType
  /** The gift shop: giftShopId of the last VTQ_GiftShopResponse of the screen. */
  2: optional i32 giftShopId
  /** The gift: its id. */
  3: optional i32 giftId
  /** Always 0 from the client. */
  4: optional i32 id
  /** Always 0 from the client. */
  5: optional i32 type
  /** Quantity of a quantity purchase; else 0. */
  6: optional i32 num
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_GiftShopRequest.reqType. */
enum VTQ_GiftShopRequestReqType {
  Buy = 1
  CountdownEnded = 2
  BuyConfirmed = 3
  Bargain = 4
  Claim = 8
  CellSecondAction = 21
  CellBuyInGame = 22
}

/** A gift shop or an update of it. */
struct VTQ_GiftShopResponse {
  /** Kind of answer; values in VTQ_GiftShopResponseRespType. */
  1: required i8 respType
  /** Id of the gift shop; the screen keeps it and sends it back as giftShopId of every request. */
  2: optional i32 giftShopId
  /** The gifts of the shop, or the changed gifts of an update. */
  3: optional list<GiftInfo> giftInfoList
  /** Shop title (gift shop, continuity-buy shop). */
  4: optional string name
  /** The player's holding of the shop's currency. */
  5: optional resource.VTQ_ResourceResponse myResource
  /** Banner picture: id of a UI texture (resource type 33) (gift shop, cost-effective shop). */
  6: optional i32 image
  /** Free-buy shop: id of the gift whose detail page is shown; 0 shows the gift list. */
  7: optional i32 selectedGiftShopId
  /** Continuity-buy shop: description text; cost-effective shop: the help text its key 999 opens. */
  8: optional string desc
  /** Cost-effective shop: its tabs. */
  9: optional list<GiftShopGroup> giftShopGroupList
  /** Cost-effective shop, respType 10: id of the gift just bought. */
  10: optional i32 id
  /** Cost-effective shop, respType 10: id of the tab that gift belongs to. */
  11: optional i32 groupId
  /** Gift shop: the player's resources shown in a list in the header. */
  12: optional list<resource.VTQ_ResourceResponse> myResourceList
}

/** Values of VTQ_GiftShopResponse.respType. */
enum VTQ_GiftShopResponseRespType {
  GiftShop = 0
  GiftShopUpdate = 1
  GiftShopUpdateToo = 2
  FreeBuyDetail = 3
  Bargained = 4
  FreeBuyShop = 5
  ContinuityShop = 6
  ContinuityShopToo = 7
  ContinuityUpdate = 8
  ContinuityUpdateOrCostEffectiveShop = 9
  CostEffectiveBought = 10
  FreeBuyShelves = 20
  FreeBuyUpdate = 21
  FreeBuyUpdateToo = 22
}

/** One gift of a gift shop. */
struct GiftInfo {
  /** Gift id: sent as giftId; the key by which updates find the gift. */
  1: optional i32 id
  /** Gift name. */
  2: optional string name
  /** The contents of the gift, each shown with its count. */
  3: optional list<resource.VTQ_ResourceResponse> resourceList
  /** Purchase-limit text. */
  4: optional string finiteDesc
  /** Seconds the gift stays on sale (see State and lifecycle). */
  5: optional i32 downTime
  /** Price text; shown only when not empty. */
  6: optional string priceDesc
  /** Price label: for a gift of type 3 a sprite id and a text joined by "#". */
  7: optional string usePriceDesc
  /** 1: the gift carries the new-gift mark; also enables the paid gift of type 2 in state 5. */
  8: optional i8 isNew
  /** Sale state; values in GiftInfoState. */
  9: optional i8 state
  /** A colour as six hexadecimal digits RRGGBB: the lower colour of the name's gradient. */
  10: optional string qualityColor
  /** Amount of the platform payment; the price shown (and bargained) on the free-buy detail page. */
  11: optional i32 price
  /** Goods id of the platform payment. */
  12: optional i32 goodsId
  /** Kind of purchase; values in GiftInfoType. */
  13: optional i8 type
  /** 1: the gift is bought in a chosen quantity (quantity panel). */
  14: optional i8 batch_state
  /** Largest quantity of a quantity purchase; the quantity panel starts at it. */
  15: optional i32 maxBuyNum
}

/** Values of GiftInfo.type. */
enum GiftInfoType {
  Direct = 0
  Confirmed = 1
  Special = 2
  PriceText = 3
}

/** Values of GiftInfo.state. */
enum GiftInfoState {
  Disabled = 0
  Enabled = 1
  SoldOut = 2
  New = 3
  SoldOutHidden = 4
  NewOnly = 5
}

/** One tab of a gift shop. */
struct GiftShopGroup {
  /** Tab id; groupId of a respType 10 refers to it. */
  1: optional i32 id
  /** Tab label. */
  2: optional string name
  /** The gifts of the tab. */
  3: optional list<GiftInfo> giftInfoList
  /** Heading shown while the tab is chosen. */
  4: optional string title
}

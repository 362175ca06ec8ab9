// The bag and its updates.

namespace * com.dromel.messages
namespace py vtq.item.bag

include "item/weapon.thrift"

/** Bag operations: load, sell, use and spend items. */
struct VTQ_PlayerBagRequest {
  /** Operation asked for; values in VTQ_PlayerBagRequestReqType. */
  1: required i8 reqType
  /** The general an operation works on (operations 7 and 8), else 0. */
  2: optional i32 general_id
  /** The bag entry's instanceID (operations 3 and 6); operations 7 and 9 carry an item id here. */
  3: optional i32 instance_id
  /** The bag entry's index (operations 3 and 6), else 0. */
  4: optional i32 index
  /** The count the operation takes: items to sell, use or spend; 1 for operations 0 and 8. */
  5: optional i32 num
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_PlayerBagRequest.reqType. */
enum VTQ_PlayerBagRequestReqType {
  LoadBag = 0
  Sell = 3
  Use = 6
  SpendExpBooks = 7
  LevelUpGeneral = 8
  SpendReinforcement = 9
}

/** The bag. */
struct VTQ_PlayerBagResponse {
  /** Not read by the client. */
  1: optional i8 type
  /** Not read by the client. */
  2: optional i32 size
  /** The whole bag: replaces every entry the store holds. */
  3: optional list<weapon.VTQ_BagResponse> playerBag
  /** One entry to add. */
  4: optional weapon.VTQ_BagResponse bagResponse
  /** Count changes, applied one by one as response 310 is. */
  5: optional list<VTQ_PlayerBagItemUpdateResponse> itemsList
}

/** A new count for one bag entry. */
struct VTQ_PlayerBagItemUpdateResponse {
  /** Not read by the client. */
  1: required i32 index
  /** The entry's new count; 0 removes the entry. */
  2: required i32 nums
  /** The instanceID of the bag entry whose count changes. */
  3: optional i32 instance_id
}

/** Changed bag entries. */
struct VTQ_PlayerBagUpdateResponse {
  /** Changed entries; each one's fields replace those of the held entry with the same instanceID. */
  1: optional list<weapon.VTQ_BagResponse> playerBag
}

/** The older form of the bag request. */
struct PlayerBagRequest {
  /** Operation asked for; values in PlayerBagRequestReqType. */
  1: required i8 reqType
  /** General. */
  2: optional i32 general_id
  /** Bag entry. */
  3: optional i32 instance_id
  /** Bag entry's index. */
  4: optional i16 index
  /** Count. */
  5: optional i16 num
  /** Confirmation state; left unset by the client. */
  6: optional i8 confirmState
}

/** Values of PlayerBagRequest.reqType. */
enum PlayerBagRequestReqType {
  LoadWholeBag = 0
  SellCountBagEntry = 3
  UseCountBagEntry = 6
  SpendExperienceBooksGeneral = 7
  LevelUpButtonGeneral = 8
  SpendClanFightReinforcement = 9
}

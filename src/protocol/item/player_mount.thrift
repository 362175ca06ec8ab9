// Mount operations of the player's generals.

namespace * com.dromel.messages
namespace py vtq.item.player_mount

include "item/mount_skin.thrift"
include "item/resource.thrift"

/** Mount operations of the player's generals. */
struct VTQ_PlayerMountsRequest {
  /** Operation asked for; values in VTQ_PlayerMountsRequestReqType. */
  1: required i8 reqType
  /** The rider: a general's id, or -1 for the lord. */
  2: optional i32 general_id
  /** Slot numbers (add_id of MountsAddTemaAtt) of the attributes the player has locked. */
  3: optional list<i32> add_id
  /** The mount the operation concerns. */
  4: optional i32 mounts_skin_id
  /** The mount to swap with. */
  5: optional i32 swap_mounts_skin_id
  /** Not set by any sender of the client. */
  6: optional i32 user_id
  /** Key of the ten-times training result that is adopted or discarded. */
  7: optional i32 index
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_PlayerMountsRequest.reqType. */
enum VTQ_PlayerMountsRequestReqType {
  GeneralMount = 0
  AllMounts = 1
  Ride = 2
  Train = 3
  Adopt = 4
  Discard = 5
  AttributeLibrary = 6
  LockCost = 7
  UnlockSlot = 8
  SwapCost = 9
  Swap = 10
  Share = 12
  TrainTen = 13
}

/** The answer to a mount operation. */
struct VTQ_PlayerMountsResponse {
  /** Kind of answer; values in VTQ_PlayerMountsResponseRespType. */
  1: required i8 respType
  /** One mount: the mount a general rides (respType 0 and 8), the trained mount (3, 4, 5, 13). */
  2: optional mount_skin.VTQ_MountsSkinResponse mountsSkinResponse
  /** Several mounts: all of the player's mounts (1), the mounts whose rider changed (2). */
  3: optional list<mount_skin.VTQ_MountsSkinResponse> skinList
  /** Not read by the client. */
  4: optional list<mount_skin.MountsAddTemaAtt> mountsAddTemaAtts
  /** Extra cost of the current locks for one single training (7). */
  5: optional list<resource.VTQ_ResourceResponse> lockResourceList
  /** Of a general's mount slot (0): 0 locked, any other value unlocked. */
  6: optional i8 state
  /** Cost of unlocking the general's mount slot (0, with state 0). */
  7: optional resource.VTQ_ResourceResponse unblockResource
  /** Cost of a swap (9). */
  8: optional list<resource.VTQ_ResourceResponse> changeResourceList
  /** Text of the breakthrough tip (11): four texts joined by "#". */
  9: optional string breakthroughDesc
  /** The attribute library's description at the mount's taming level (6). */
  10: optional string propertyLibraryDesc
  /** Its description at the next level (6). */
  11: optional string nextPropertyLibraryDesc
  /** The library's entries, one row each (6). */
  12: optional list<string> propertyLibraryDescs
  /** Extra cost of the current locks for one ten-times training (7). */
  13: optional list<resource.VTQ_ResourceResponse> onekeyLockResourceList
}

/** Values of VTQ_PlayerMountsResponse.respType. */
enum VTQ_PlayerMountsResponseRespType {
  GeneralMount = 0
  AllMounts = 1
  Ride = 2
  Train = 3
  Adopt = 4
  Discard = 5
  AttributeLibrary = 6
  LockCost = 7
  UnlockSlot = 8
  SwapCost = 9
  Swap = 10
  Breakthrough = 11
  TrainTen = 13
  Shared = 20
}

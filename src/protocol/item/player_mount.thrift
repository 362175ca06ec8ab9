// Mount operations of the player's generals.

namespace * com.dromel.messages
namespace py vtq.item.player_mount

include "item/mount_skin.thrift"
include "item/resource.thrift"

/** Client request of the player mount operation exchange */
struct VTQ_PlayerMountsRequest {
  /** Operation asked for; values in VTQ_PlayerMountsRequestReqType */
  1: required i8 reqType
  /** The rider: a general's id, or -1 for the lord */
  2: optional i32 general_id
  /** Slot numbers (add_id of MountsAddTemaAtt) of the attributes the player has locked */
  3: optional list<i32> add_id
  /** The mount the operation concerns */
  4: optional i32 mounts_skin_id
  /** The mount to swap with */
  5: optional i32 swap_mounts_skin_id
  /** Not set by any sender of the client */
  6: optional i32 user_id
  /** Key of the ten-times training result that is adopted or discarded (a key of nextMountsAddTemaAttsMap) */
  7: optional i32 index
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Values of VTQ_PlayerMountsRequest.reqType. */
enum VTQ_PlayerMountsRequestReqType {
  MountDataGeneral = 0
  ListPlayerSMounts = 1
  LetRiderGeneralId = 2
  SingleTrainingKeepingLocked = 3
  AdoptPendingResult = 4
  DiscardPendingResult = 5
  MountSAttributeLibrary = 6
  CostLockedSlots = 7
  UnlockGeneralSMount = 8
  CostSwap = 9
  SwapMountsSkinId = 10
  ShareMount = 12
  TenTimesTrainingKeeping = 13
}

/** Server answer of the player mount operation exchange */
struct VTQ_PlayerMountsResponse {
  /** Kind of answer; values in VTQ_PlayerMountsResponseRespType */
  1: required i8 respType
  /** One mount: the mount a general rides (respType 0 and 8), the trained mount (3, 4, 5, 13), a shared mount (20) */
  2: optional mount_skin.VTQ_MountsSkinResponse mountsSkinResponse
  /** Several mounts: all of the player's mounts (1), the mounts whose rider changed (2) */
  3: optional list<mount_skin.VTQ_MountsSkinResponse> skinList
  /** Not read by the client */
  4: optional list<mount_skin.MountsAddTemaAtt> mountsAddTemaAtts
  /** Extra cost of the current locks for one single training (7); read only when its is-set flag is on */
  5: optional list<resource.VTQ_ResourceResponse> lockResourceList
  /** Of a general's mount slot (0): 0 locked, any other value unlocked; read only when its is-set flag is on */
  6: optional i8 state
  /** Cost of unlocking the general's mount slot (0, with state 0) */
  7: optional resource.VTQ_ResourceResponse unblockResource
  /** Cost of a swap (9) */
  8: optional list<resource.VTQ_ResourceResponse> changeResourceList
  /** Text of the breakthrough tip (11): four texts joined by "#" */
  9: optional string breakthroughDesc
  /** The attribute library's description at the mount's taming level (6) */
  10: optional string propertyLibraryDesc
  /** Its description at the next level (6) */
  11: optional string nextPropertyLibraryDesc
  /** The library's entries, one row each (6) */
  12: optional list<string> propertyLibraryDescs
  /** Extra cost of the current locks for one ten-times training (7) */
  13: optional list<resource.VTQ_ResourceResponse> onekeyLockResourceList
}

/** Values of VTQ_PlayerMountsResponse.respType. */
enum VTQ_PlayerMountsResponseRespType {
  Value0 = 0
  Value1 = 1
  Value2 = 2
  Value3 = 3
  Value4 = 4
  Value5 = 5
  Value6 = 6
  Value7 = 7
  Value8 = 8
  Value9 = 9
  Value10 = 10
  NoneClientS = 11
  Value13 = 13
  NoneClientS20 = 20
}

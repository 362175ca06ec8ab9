// Godhead forging, identification and equipping.

namespace * com.dromel.messages
namespace py vtq.item.artifact_forging

include "general/artifact_and_hexagram.thrift"
include "item/equipment.thrift"
include "item/resource.thrift"

/** Godhead operations: browse, forge, identify, recast, equip, recycle and send. */
struct VTQ_ArtifactMakeRequest {
  /** Operation asked for; values in VTQ_ArtifactMakeRequestReqType. */
  1: required i8 reqType
  /** The general (or godhead group, whose groupId is a general id) the operation concerns. */
  2: optional i32 general_id
  /** Instance id of the godhead item in the equipment bag (a VTQ_WuQiBagResponse entry). */
  3: optional i32 instanceId
  /** Owner of the item: the player's own user id (VTUserInfo.GameUserId). */
  4: optional i32 userId
  /** Instance ids of the items to recycle (reqType 17). */
  5: optional list<i32> instanceIdList
  /** Godhead slot of the general: 1 right, 2 left. */
  6: optional i8 bodyPart
  /** Never set by the client. */
  7: optional i8 sexPart
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_ArtifactMakeRequest.reqType. */
enum VTQ_ArtifactMakeRequestReqType {
  GroupMenu = 0
  GeneralState = 1
  ForgePanel = 2
  LoadPlan = 3
  Forge = 4
  IdentifyPanel = 5
  Identify = 6
  SendToContact = 7
  ViewWithOwner = 8
  ViewMailAward = 9
  LoadForIdentify = 10
  Recast = 11
  RecastFirstChoice = 12
  RecastSecondChoice = 13
  Equip = 14
  Unequip = 15
  Operate = 16
  Recycle = 17
  LoadForOperation = 19
  LoadEquipped = 21
  LoadBagItem = 22
}

/** The answer to a godhead operation. */
struct VTQ_ArtifactMakeResponse {
  /** Kind of answer; values in VTQ_ArtifactMakeResponseRespType. */
  1: required i8 respType
  /** The godhead groups of the menu (answer 0); answers 1, 14 and 15 repeat them. */
  2: optional list<artifact_and_hexagram.GeneralArtifactGroup> artifactGroupList
  /** Godhead state of the chosen general or group. */
  3: optional artifact_and_hexagram.GeneralArtifactInfo generalArtifactInfo
  /** The player's forge or identification level with its experience (answers 2, 4, 6, 11). */
  4: optional ArtifactBuildInfo artifactBuildInfo
  /** Identification level per arms name: the key is the armsName of an item's detail (answer 5). */
  5: optional map<string, ArtifactBuildInfo> artifactBuildInfoMap
  /** Cost of the operation, shown as a consumables list. */
  6: optional list<resource.VTQ_ResourceResponse> consumeResource
  /** Success-ratio text, passed on with the furnace and identification events 6812002 and 6812003. */
  7: optional string buildOddsStr
  /** The item that the operation produced or re-rolled (forged, identified, recast result). */
  8: optional equipment.VTQ_WuQiBagResponse identifyResource
  /** Never read by the client. */
  9: optional i8 isBuild
  /** Help text of the forge panel (answer 2) and of the identification panel (answer 5). */
  10: optional string desc
  /** Owner of the viewed item (answers 8, 9 and 20). */
  11: optional i32 userId
  /** The item as it was before the pending result (answers 13 and 22). */
  12: optional equipment.VTQ_WuQiBagResponse orgResource
}

/** Values of VTQ_ArtifactMakeResponse.respType. */
enum VTQ_ArtifactMakeResponseRespType {
  GroupMenu = 0
  GeneralState = 1
  ForgePanel = 2
  Consumables = 3
  Plan = 4
  IdentifyPanel = 5
  Identified = 6
  ViewWithOwner = 8
  ViewMailAward = 9
  ItemForIdentify = 10
  Recast = 11
  RecastChoice = 13
  Equipped = 14
  Unequipped = 15
  Recycled = 17
  ViewItem = 20
  EquippedItem = 21
  BagItem = 22
}

/** Forge or identification level with its experience. */
struct ArtifactBuildInfo {
  /** Name of the level line, shown as ConstDict text 6241 followed by "(", the name and "):". */
  1: optional string name
  /** Level; never read by the client. */
  2: optional i32 level
  /** Experience gained toward the next level. */
  3: optional i32 exp
  /** Experience needed; the bar shows exp divided by expMax. */
  4: optional i32 expMax
  /** Level text. */
  5: optional string levelDesc
}

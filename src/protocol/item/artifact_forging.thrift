// Godhead forging, identification and equipping.

namespace * com.dromel.messages
namespace py vtq.item.artifact_forging

include "general/artifact_and_hexagram.thrift"
include "item/equipment.thrift"
include "item/resource.thrift"

/** Client request of the artifact forging exchange */
struct VTQ_ArtifactMakeRequest {
  /** Operation asked for; values in VTQ_ArtifactMakeRequestReqType */
  1: required i8 reqType
  /** The general (or godhead group, whose groupId is a general id) the operation concerns */
  2: optional i32 general_id
  /** Instance id of the godhead item in the equipment bag (a VTQ_WuQiBagResponse entry) */
  3: optional i32 instanceId
  /** Owner of the item: the player's own user id (VTUserInfo.GameUserId), the other player whose item is viewed */
  4: optional i32 userId
  /** Instance ids of the items to recycle (reqType 17) */
  5: optional list<i32> instanceIdList
  /** Godhead slot of the general: 1 right, 2 left (the client's enumeration GodHeadWeaponPart: Right = 1, Left = 2) */
  6: optional i8 bodyPart
  /** Never set by the client */
  7: optional i8 sexPart
  /** Confirmation state; left unset by the client */
  100: optional i8 confirmState
}

/** Values of VTQ_ArtifactMakeRequest.reqType. */
enum VTQ_ArtifactMakeRequestReqType {
  LoadGodheadGroupMenu = 0
  LoadGodheadStateGeneral = 1
  LoadForgePanel = 2
  LoadPlanForging = 3
  ForgePlan = 4
  LoadIdentificationPanel = 5
  IdentifyItem = 6
  SendItemContact = 7
  ViewItemTogetherOwner = 8
  ViewItemMailAward = 9
  LoadItemIdentification = 10
  ReIdentifyItem = 11
  FirstChoiceAfterRecast = 12
  SecondChoiceAfterRecast = 13
  EquipItemSlot = 14
  UnequipSlot = 15
  OperationViewSButton = 16
  RecycleListedItems = 17
  LoadItemOperationView = 19
  LoadEquippedItemOperation = 21
  LoadBagItemOperation = 22
}

/** Server answer of the artifact forging exchange */
struct VTQ_ArtifactMakeResponse {
  /** Kind of answer; values in VTQ_ArtifactMakeResponseRespType */
  1: required i8 respType
  /** The godhead groups of the menu (answer 0); answers 1, 14 and 15 repeat them */
  2: optional list<artifact_and_hexagram.GeneralArtifactGroup> artifactGroupList
  /** Godhead state of the chosen general or group: name, icon, fighting power, equipped items (artifactInfoList */
  3: optional artifact_and_hexagram.GeneralArtifactInfo generalArtifactInfo
  /** The player's forge or identification level with its experience (answers 2, 4, 6, 11) */
  4: optional ArtifactBuildInfo artifactBuildInfo
  /** Identification level per arms name: the key is the armsName of an item's detail (answer 5) */
  5: optional map<string, ArtifactBuildInfo> artifactBuildInfoMap
  /** Cost of the operation, shown as a consumables list */
  6: optional list<resource.VTQ_ResourceResponse> consumeResource
  /** Success-ratio text, passed on with the furnace and identification events 6812002 and 6812003 */
  7: optional string buildOddsStr
  /** The item that the operation produced or re-rolled (forged, identified, recast result) */
  8: optional equipment.VTQ_WuQiBagResponse identifyResource
  /** Never read by the client */
  9: optional i8 isBuild
  /** Help text of the forge panel (answer 2) and of the identification panel (answer 5) */
  10: optional string desc
  /** Owner of the viewed item (answers 8, 9 and 20) */
  11: optional i32 userId
  /** The item as it was before the pending result (answers 13 and 22) */
  12: optional equipment.VTQ_WuQiBagResponse orgResource
}

/** Values of VTQ_ArtifactMakeResponse.respType. */
enum VTQ_ArtifactMakeResponseRespType {
  BuildsGroupMenuArtifactGroupList = 0
  TakesAnswerOnlyArtifactGroupList = 1
  KeepsDescHelpText = 2
  ShowsConsumeResourceConsumables = 3
  ShowsArtifactBuildInfo = 4
  KeepsDescHelpText5 = 5
  ShowsArtifactBuildInfo6 = 6
  OpensOperationViewIdentifyResource = 8
  OpensOperationViewIdentifyResource9 = 9
  OpensOperationViewIdentifyResource20 = 20
  IdentifyResourcePresent = 10
  IdentifyResourcePresent11 = 11
  ReShowsEquippedItem = 13
  RePlaceEquippedItems = 14
  RePlaceEquippedItems15 = 15
  ClearsListChecksBag = 17
  OpensOperationViewTapped = 21
  OpensOperationViewOrgResource = 22
}

/** Record of the artifact forging exchange */
struct ArtifactBuildInfo {
  /** Name of the level line, shown as ConstDict text 6241 followed by "(", the name and "):" */
  1: optional string name
  /** Level; never read by the client */
  2: optional i32 level
  /** Experience gained toward the next level */
  3: optional i32 exp
  /** Experience needed; the bar shows exp divided by expMax */
  4: optional i32 expMax
  /** Level text */
  5: optional string levelDesc
}

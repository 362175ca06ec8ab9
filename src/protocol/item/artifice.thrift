// Artifices, their children and parts.

namespace * com.dromel.messages
namespace py vtq.item.artifice

include "item/renown.thrift"
include "item/resource.thrift"
include "item/weapon.thrift"

/** Artifice operations: load, raise renown, activate parts and recycle. */
struct VTQ_ArtificeRequest {
  /** Operation asked for; values in VTQ_ArtificeRequestReqType. */
  1: required i8 reqType
  /** Artifice id. */
  2: optional i32 id
  /** Child id within the artifice. */
  3: optional i32 childId
  /** The part, named by the id of the item that activates it. */
  4: optional i32 partId
  /** Instance ids of equipment-bag items (VTQ_WuQiBagResponse) to recycle. */
  5: optional list<i32> instanceIdList
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_ArtificeRequest.reqType. */
enum VTQ_ArtificeRequestReqType {
  LoadAll = 0
  LoadTab = 1
  RaiseRenown = 2
  ActivatePart = 3
  ActivateAllParts = 4
  Additions = 5
  Recycle = 6
}

/** Artifices, renown and total additions. */
struct VTQ_ArtificeResponse {
  /** Kind of answer; values in VTQ_ArtificeResponseRespType. */
  1: required i8 respType
  /** Every artifice (answer 0); in answers 3 and 4. */
  2: optional list<Artifice> artificeList
  /** Renown level, addition, experience and experience needed (answers 1 to 4). */
  3: optional renown.RenownInfo renownInfo
  /** Summary of all additions (answer 5). */
  4: optional weapon.AttributesAll attributesAll
}

/** Values of VTQ_ArtificeResponse.respType. */
enum VTQ_ArtificeResponseRespType {
  All = 0
  Renown = 1
  RenownRaised = 2
  PartActivated = 3
  PartsActivated = 4
  Additions = 5
}

/** One artifice and its children. */
struct Artifice {
  /** Artifice id; key of the merge and the target of other artifices' requiredId. */
  1: optional i32 id
  /** Name shown on the artifice's cell and panel. */
  2: optional string name
  /** The artifice's children. */
  3: optional list<ArtificeChild> artificeChildList
  /** Unlock condition text, shown while the artifice is locked. */
  4: optional string requiredStr
  /** Number of complete children of the required artifice needed to unlock this one. */
  5: optional i32 requiredNum
  /** Id of the required artifice. */
  6: optional i32 requiredId
  /** Never read by the client. */
  7: optional i32 icon
  /** Never read by the client. */
  8: optional i32 bgImage
}

/** One child of an artifice and its parts. */
struct ArtificeChild {
  /** Child id within the artifice; key of the merge; sent as ChildId of request type 3. */
  1: optional i32 childId
  /** Name shown on the child's cell. */
  2: optional string childName
  /** The child's parts. */
  3: optional list<ArtificePart> artificePartList
  /** Attribute bonus of the complete child: attribute id to value, shown as attribute lines. */
  4: optional map<i8, i32> attributesMap
  /** Description lines; when present they are shown instead of the lines made from attributesMap. */
  5: optional list<string> extendDesc
}

/** One part of an artifice child. */
struct ArtificePart {
  /** The item that activates the part. */
  1: optional resource.VTQ_ResourceResponse resourceResponse
  /** 0 not activated (icon grey), 1 activated. */
  2: optional i8 partState
  /** Description text of the part. */
  3: optional string extendDesc
}

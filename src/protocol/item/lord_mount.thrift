// The lord's mounts.

namespace * com.dromel.messages
namespace py vtq.item.lord_mount

include "general/skill.thrift"
include "item/mount_skin.thrift"
include "item/resource.thrift"

/** Lord's mount operations. */
struct VTQ_MountsRequest {
  /** Operation asked for; values in VTQ_MountsRequestReqType. */
  1: optional i8 reqType
  /** The mount level id (reqType 1 and 5) or the mount id. */
  2: optional i32 mounts_id
  /** The skill to raise (reqType 5); 0 otherwise. */
  3: optional i32 skill_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Values of VTQ_MountsRequest.reqType. */
enum VTQ_MountsRequestReqType {
  Load = 0
  RaiseLevel = 1
  Unlock = 3
  BonusDescription = 4
  RaiseSkill = 5
  Ride = 6
}

/** The lord's mounts. */
struct VTQ_MountsAllResponse {
  /** Kind of answer; values in VTQ_MountsAllResponseRespType. */
  1: optional i32 respType
  /** The lord's mount at its current level (respType 0, 1, 5). */
  2: optional VTQ_MountsResponse mountsResponse
  /** Not read by the client. */
  3: optional list<mount_skin.VTQ_MountsSkinResponse> skinList
  /** One mount: the mount just unlocked (3), a newly obtained mount (7). */
  4: optional mount_skin.VTQ_MountsSkinResponse skinResponse
  /** The description of the bonuses all mounts give (4). */
  5: optional string add_desc
}

/** Values of VTQ_MountsAllResponse.respType. */
enum VTQ_MountsAllResponseRespType {
  Mount = 0
  LevelRaised = 1
  Unlocked = 3
  BonusDescription = 4
  SkillRaised = 5
  Riding = 7
}

/** One level of the lord's mount. */
struct VTQ_MountsResponse {
  /** Id of the level; sent back by reqType 1 and 5. */
  1: optional i32 mounts_id
  /** Name at this level. */
  2: optional string mounts_name
  /** Not read by the client. */
  3: optional i8 trait
  /** Not read by the client. */
  4: optional i32 icon
  /** Model id of this level; the tab compares it with the player attribute 107. */
  5: optional i32 image
  /** Description of this level. */
  7: optional string desc
  /** Name at the next level. */
  8: optional string next_mounts_name
  /** Description of the next level. */
  9: optional string next_desc
  /** Cost of the next level; the tab checks that the player holds it before it sends reqType 1. */
  10: optional list<resource.VTQ_ResourceResponse> resourceList
  /** Not read by the client. */
  11: optional i32 requiredLevel
  /** Id of the next level; 0 at the top level, where automatic upgrading stops. */
  12: optional i32 next_id
  /** Text shown by the tab as it is. */
  13: optional string probability_desc
  /** The mount's skills in display order (the general skill record of). */
  14: optional list<skill.VTQ_GeneralSkillResponse> skillList
  /** Experience gathered toward the next level. */
  15: optional i32 exp
  /** Experience the level needs. */
  16: optional i32 upgrade_exp
  /** Model id that the tab loads to show the mount. */
  17: optional i32 next_image
}

// The battle's configuration tables: how every server skill is shown (actions), the roles'
// figures and motions, and the buffs with their effects. Times in milliseconds; distances,
// speeds, scales and the time scale in thousandths.

namespace * com.vantory.data
namespace py vtq.config.battle_tables

include "config/battle_camera.thrift"

/** A motion change played on roles. */
struct VTFMotion {
  /** Who plays it (a VTFTargetType); unset: the acting role. */
  1: optional i8 targetType
  /** Motion id to play. */
  2: optional i32 id
  /** Motion state to play when id is not set. */
  3: optional i8 state
  /** Animation speed. */
  4: optional i32 speed
  /** True stops the animation, false runs it at speed 1. */
  5: optional bool freeze
  /** Not read by the client. */
  6: optional bool loop
  /** Size change. */
  7: optional i32 scale
}

/** One stage of a skill effect. */
struct VTFSkillData {
  /** The particle effect template. */
  1: required i32 particlePrefabId
  /** Target type of the launch points. */
  2: required i8 lanuchType
  3: required i32 lanuchPositionIndex
  /** Target type of the target points. */
  4: required i8 targetType
  5: required i32 targetPositionIndex
  /** Life time. */
  6: optional i32 duration
  7: optional i32 flySpeed
  /** 1 straight, 2 homing arc. */
  8: optional i8 moveType
  /** Not read by the client. */
  9: optional i32 destroyDelayTime
  /** The effect shows the next hit of its piece. */
  10: optional bool isValid
  11: optional i32 audioId
  /** Age at which a valid effect hits. */
  12: optional i32 validDelay
  /** Placed under the battle's world root. */
  13: optional bool isWorld
  /** A role figure runs across the field instead of an effect. */
  14: optional bool isPlayer
  /** The figure's scale. */
  15: optional i32 scale
  /** Not read by the client. */
  16: optional i32 did
}

/** A skill effect in up to two stages. */
struct VTFSkill {
  1: required VTFSkillData current
  2: optional VTFSkillData nextSkill
}

/** Carried with action items; no client behaviour. */
struct VTFForce {
  1: required i8 targetType
  2: optional i32 force
  3: optional i8 direction
  4: optional i32 rotationX
  5: optional i32 rotationY
  6: optional i32 rotationZ
}

/** Buff changes made by an action item. */
struct VTFBufferTrigger {
  1: optional i32 activeAttackerBID
  2: optional i32 activeTargetBID
  3: optional i32 cancelAttackerBID
  4: optional i32 cancelTargetBID
  /** Not read by the client. */
  5: optional bool activeAttackerBIDS
  /** Not read by the client. */
  6: optional bool activeTargetBIDS
}

/** One timed item of an action piece. */
struct VTFActionData {
  /** When the item fires after its piece starts. */
  1: required i32 delay
  2: optional VTFMotion motion
  3: optional battle_camera.VTFCameraAnimation cameraAnim
  4: optional VTFSkill skill
  5: optional VTFBufferTrigger buffer
  6: optional VTFForce force
  7: optional battle_camera.VTFUIData ui
  8: optional i32 audioId
  /** The battle time scale. */
  9: optional i32 timeScale
}

/** The part of an action played for one hit target. */
struct VTFActionPiece {
  1: required list<VTFActionData> items
  /** Number of hits the target's harm is shown in. */
  2: optional i32 harmSum
  3: optional i32 duration
}

/** How one server skill is shown. */
struct VTFAction {
  1: required i32 id
  2: optional list<VTFActionPiece> items
  /** Assets preloaded before a battle. */
  3: optional list<i64> cacheIds
}

/** Root of the action table, by action id (the server's skill id). */
struct VTFActionDict {
  1: required map<i32, VTFAction> items
}

/** Movement values of a role. */
struct VTFRoleAttribute {
  1: optional i32 runSpeed
  2: optional i32 walkSpeed
  /** Not read by the client. */
  3: optional i32 turnSpeed
  4: optional i32 attackRange
  /** Not read by the client. */
  5: optional i32 attackSpeed
  /** Not read by the client. */
  6: optional i32 jumpSpeed
}

/** One motion of a role. */
struct VTFRoleMotion {
  1: required i32 id
  /** The motion state it serves. */
  2: optional i8 state
  /** Not read by the client. */
  3: optional i32 transitionDuration
  /** Not read by the client. */
  4: optional i32 timeOffset
}

/** One role: its model, motions, buffs and sounds. */
struct VTFRole {
  1: required i32 id
  2: optional i32 modelId
  3: optional list<VTFRoleMotion> motionList
  /** Not read by the client. */
  4: optional string roleName
  /** Buffs the role always shows. */
  5: optional list<i32> buffer
  6: optional VTFRoleAttribute attribute
  /** The figure this role throws as a figure skill. */
  7: optional i32 skillModelId
  8: optional list<i32> deadAudioIds
  /** Not read by the client. */
  9: optional list<i64> cacheIds
}

/** Root of the role table. */
struct VTFRoleDict {
  1: optional map<i32, VTFRole> items
  /** Movement values of roles without their own. */
  2: optional VTFRoleAttribute defAttribute
  /** General id to the war cry of an attacking general running in. */
  3: optional map<i32, i32> attackerRushAudioIds
}

/** Not read by the client. */
struct VTRoleTexture {
  1: optional map<i8, i32> textures
}

/** One effect of a buff. */
struct VTFBufferParticle {
  1: required i32 particlePrefabId
  /** The point on the buffed role. */
  2: required i8 positionIndex
  3: optional bool isWorld
  4: optional i32 duration
  /** Outline highlight key. */
  5: optional i32 extraValue
}

/** One buff. */
struct VTFBuffer {
  1: required i32 id
  2: optional list<VTFBufferParticle> prefabs
  3: optional VTFMotion motion
  4: optional list<VTFBufferParticle> finishPrefabs
  5: optional VTFMotion finishMotion
  6: optional bool lockSkill
  7: optional i8 srcType
  8: optional list<i64> cacheIds
}

/** Root of the buff table. */
struct VTFBufferDict {
  1: required map<i32, VTFBuffer> items
}

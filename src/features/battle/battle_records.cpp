/*
 * Turns the battle tables' records into the separate structs the roles work with, building new
 * objects and leaving the table records as they are. The converters nest: an action converts its
 * pieces, and each piece item converts its motion and skill, while a buffer converts its motions
 * and particles. Null goes in and null comes out at every level, so a caller can pass a failed
 * table lookup straight through. Nothing is cached here, so converting the same record twice gives
 * two separate objects.
 */
#include "features/battle/battle_records.h"

#include "protocol/config/battle_camera.h"
#include "protocol/config/battle_tables.h"

namespace vt::battle {
namespace {

// Keeps "unset" apart from an explicit zero: If(true, 0) holds 0, while If(false, 0) is empty. The
// cast to int drops a fraction, so 1.9 would become 1. The argument is evaluated before the call,
// so the getter runs even when the field is unset.
template <class T>
std::optional<int> If(bool set, T value) {
  return set ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
}

// Converts one stage of a skill; ToRoleSkill calls it for the current stage and for the next one.
// Plain fields are copied even when the table holds just their default, and the fields wrapped in
// If stay empty when unset.
Ptr<actors::VTFSkillData> ToStage(const Ptr<data::VTFSkillData>& d) {
  if (!d) return nullptr;
  auto stage = MakePtr<actors::VTFSkillData>();
  stage->IsPlayer = d->IsPlayer();
  stage->LanuchType = static_cast<actors::VTFTargetType>(d->LanuchType());
  stage->LanuchPositionIndex = d->LanuchPositionIndex();
  stage->TargetType = static_cast<actors::VTFTargetType>(d->TargetType());
  stage->TargetPositionIndex = d->TargetPositionIndex();
  stage->ParticlePrefabId = d->ParticlePrefabId();
  stage->IsWorld = d->IsWorld();
  stage->FlySpeed = If(d->__isset.flySpeed, d->FlySpeed());
  stage->MoveType = If(d->__isset.moveType, d->MoveType());
  stage->IsValid = d->IsValid();
  stage->ValidDelay = If(d->__isset.validDelay, d->ValidDelay());
  stage->Duration = If(d->__isset.duration, d->Duration());
  stage->AudioId = If(d->__isset.audioId, d->AudioId());
  stage->Scale = If(d->__isset.scale, d->Scale());
  return stage;
}

// A null list stays null and an empty list stays empty, so the two remain distinguishable. Null
// entries are dropped, which means an index in the result can be lower than in the table's list.
List<actors::VTFBufferParticle> ToParticles(const List<Ptr<data::VTFBufferParticle>>& list) {
  if (!list) return nullptr;
  auto particles = List<actors::VTFBufferParticle>::Make();
  for (const auto& p : list) {
    if (!p) continue;
    actors::VTFBufferParticle particle;
    particle.ParticlePrefabId = p->ParticlePrefabId();
    particle.PositionIndex = p->PositionIndex();
    particle.IsWorld = p->IsWorld();
    particle.Duration = If(p->__isset.duration, p->Duration());
    particle.ExtraValue = If(p->__isset.extraValue, p->ExtraValue());
    particles.Add(particle);
  }
  return particles;
}

}  // namespace

// Shared by action items and by a buffer's start and finish motions, so a change here reaches all
// three.
Ptr<actors::VTFMotion> ToRoleMotion(const Ptr<data::VTFMotion>& d) {
  if (!d) return nullptr;
  auto motion = MakePtr<actors::VTFMotion>();
  motion->TargetType = If(d->__isset.targetType, d->TargetType());
  motion->Id = d->Id();
  motion->State = static_cast<actors::VTFMotionState>(d->State());
  motion->Speed = If(d->__isset.speed, d->Speed());
  // When the table leaves this unset, the new object's own default stands.
  if (d->__isset.freeze) motion->Freeze = d->Freeze();
  motion->Loop = d->Loop();
  motion->Scale = If(d->__isset.scale, d->Scale());
  return motion;
}

// Next is null when the skill has one stage, either because the field is unset or because it holds
// a null record.
Ptr<actors::VTFSkill> ToRoleSkill(const Ptr<data::VTFSkill>& d) {
  if (!d) return nullptr;
  auto skill = MakePtr<actors::VTFSkill>();
  skill->Current = ToStage(d->Current());
  skill->Next = d->__isset.nextSkill ? ToStage(d->NextSkill()) : nullptr;
  return skill;
}

// Builds the tree of action, pieces and items in table order. Null pieces and items are skipped,
// so three pieces with a null in the middle give two, and the third moves up to index 1.
Ptr<actors::VTFAction> ToRoleAction(const Ptr<data::VTFAction>& d) {
  if (!d) return nullptr;
  auto action = MakePtr<actors::VTFAction>();
  action->Id = d->Id();
  action->Items = List<Ptr<actors::VTFActionPiece>>::Make();
  for (const auto& p : d->Items()) {
    if (!p) continue;
    auto piece = MakePtr<actors::VTFActionPiece>();
    // Unset, 0 or 1: a single hit.
    piece->HarmSum = p->__isset.harmSum ? p->HarmSum() : 1;
    piece->Duration = p->Duration();
    piece->Items = List<Ptr<actors::VTFActionData>>::Make();
    for (const auto& i : p->Items()) {
      if (!i) continue;
      auto item = MakePtr<actors::VTFActionData>();
      item->Delay = i->Delay();
      item->Motion = i->__isset.motion ? ToRoleMotion(i->Motion()) : nullptr;
      // A camera record without a shake duration is dropped, so a non-null CameraAnim here has a
      // duration taken from the table.
      if (i->__isset.cameraAnim && i->CameraAnim() && i->CameraAnim()->__isset.shakeDuration) {
        item->CameraAnim = MakePtr<actors::VTFCameraAnim>();
        item->CameraAnim->ShakeDuration = i->CameraAnim()->ShakeDuration();
      }
      item->Skill = i->__isset.skill ? ToRoleSkill(i->Skill()) : nullptr;
      // The trigger exists whenever the table has a record for it, even if none of its four ids is
      // set, so each id has to be tested on its own.
      if (i->__isset.buffer && i->Buffer()) {
        const auto& b = i->Buffer();
        item->Buffer = MakePtr<actors::VTFBufferTrigger>();
        item->Buffer->ActiveAttackerBID = If(b->__isset.activeAttackerBID, b->ActiveAttackerBID());
        item->Buffer->ActiveTargetBID = If(b->__isset.activeTargetBID, b->ActiveTargetBID());
        item->Buffer->CancelAttackerBID = If(b->__isset.cancelAttackerBID, b->CancelAttackerBID());
        item->Buffer->CancelTargetBID = If(b->__isset.cancelTargetBID, b->CancelTargetBID());
      }
      item->AudioId = If(i->__isset.audioId, i->AudioId());
      item->TimeScale = If(i->__isset.timeScale, i->TimeScale());
      piece->Items.Add(item);
    }
    action->Items.Add(piece);
  }
  return action;
}

// Particle lists and motions are converted separately for the buffer's run and its finish, and
// either side can be null without the other.
Ptr<actors::VTFBuffer> ToRoleBuffer(const Ptr<data::VTFBuffer>& d) {
  if (!d) return nullptr;
  auto buffer = MakePtr<actors::VTFBuffer>();
  buffer->Id = d->Id();
  buffer->LockSkill = d->LockSkill();
  buffer->SrcType = static_cast<uint8_t>(d->SrcType());
  buffer->Prefabs = ToParticles(d->Prefabs());
  buffer->FinishPrefabs = ToParticles(d->FinishPrefabs());
  buffer->Motion = d->__isset.motion ? ToRoleMotion(d->Motion()) : nullptr;
  buffer->FinishMotion = d->__isset.finishMotion ? ToRoleMotion(d->FinishMotion()) : nullptr;
  return buffer;
}

Ptr<actors::VTFRole> ToRole(const Ptr<data::VTFRole>& d) {
  if (!d) return nullptr;
  auto role = MakePtr<actors::VTFRole>();
  role->Id = d->Id();
  role->ModelId = d->ModelId();
  role->MotionList = List<Ptr<actors::VTFRoleMotion>>::Make();
  for (const auto& m : d->MotionList()) {
    if (!m) continue;
    auto motion = MakePtr<actors::VTFRoleMotion>();
    motion->Id = m->Id();
    motion->State = static_cast<actors::VTFMotionState>(m->State());
    role->MotionList.Add(motion);
  }
  // Attribute is filled just when the table has one, so the speeds and range must not be read
  // before a null check.
  if (const auto& a = d->Attribute()) {
    role->Attribute = MakePtr<actors::VTFRoleAttribute>();
    role->Attribute->RunSpeed = a->RunSpeed();
    role->Attribute->WalkSpeed = a->WalkSpeed();
    role->Attribute->AttackRange = a->AttackRange();
  }
  if (d->__isset.skillModelId) role->SkillModelId = d->SkillModelId();
  // The audio ids and the buffer field are handed on as the table gives them, without a converter,
  // and become null when unset.
  role->DeadAudioIds = d->__isset.deadAudioIds ? d->DeadAudioIds() : nullptr;
  role->Buffer = d->__isset.buffer ? d->Buffer() : nullptr;
  return role;
}

}  // namespace vt::battle

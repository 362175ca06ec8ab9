/*
 * Plays a role's action over time: the static record is turned into a runtime copy, ActiveAction
 * starts it, and OnUpdateAction steps through its pieces and fires each item once its delay has
 * passed. At the start of a piece UpdateTargetHarmList fills TargetRole and harmList from the
 * queued hits, and the motion and buffer handlers read those two. actionFlag_ tells whether an
 * action is playing, while pieceIndex_ and actionTime_ hold the place in it. The bound event hears
 * of the start through CallActive and of the end through CallStop.
 */
#include <algorithm>

#include "actors/vel_studio_time_scale.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_skill_object.h"
#include "base/log.h"
#include "core/services/vt_services.h"
#include "engine/scene/transform.h"
#include "protocol/combat/battle_action.h"

namespace vt::actors {

// Builds a new runtime record for each play, so the Processed marks of one play do not carry over
// to another. A null piece still gets an empty entry, which keeps piece indexes in step with the
// response's target entries.
Ptr<VTFRTAction> VTFAIRole::GetRuntimeData(const VTFAction& action, int pieceSize,
                                           const Ptr<messages::FightActionResponse>& response) {
  auto runtime = MakePtr<VTFRTAction>();
  runtime->Id = action.Id;
  List<Ptr<messages::AttackTarget>> entries = response ? response->AttackTargetList() : nullptr;
  int index = 0;
  for (const auto& piece : action.Items) {
    VTFRTActionPiece played;
    played.Index = index;
    played.FightActionId = action.FightActionId;
    if (piece) {
      played.HarmSum = piece->HarmSum;
      played.Duration = piece->Duration;
      for (const auto& item : piece->Items) {
        if (item) played.Items.push_back({item, false});
      }
    }
    // Piece i takes its target from entry i. With three pieces, a pieceSize of 2 and two entries,
    // pieces 0 and 1 can get a target and piece 2 keeps the default id.
    if (index < pieceSize && !entries.IsNull() && index < entries.Count() && entries[index]) {
      played.TargetInstanceId = entries[index]->TargetObjectID();
    }
    runtime->Items.push_back(std::move(played));
    ++index;
  }
  return runtime;
}

void VTFAIRole::ActiveAction(const Ptr<VTFAction>& action, int pieceSize, Ptr<VTFActionEvent> event,
                             const Ptr<messages::FightActionResponse>& response) {
  if (!action) {
    LogError("VTFAIRole: no action record to play");
    return;
  }
  ActiveAction(GetRuntimeData(*action, pieceSize, response), pieceSize, std::move(event));
}

void VTFAIRole::ActiveAction(Ptr<VTFRTAction> action, int pieceSize, Ptr<VTFActionEvent> event) {
  if (!action) return;
  SetIsFree(false);
  actionFlag_ = true;
  action_ = std::move(action);
  actionTime_ = 0;
  pieceIndex_ = 0;
  // Two pieces for three target entries give 2 and a warning. A pieceSize of 0 still plays the
  // first piece, because OnUpdateAction compares pieceSize_ only when it moves on.
  pieceSize_ = std::min(pieceSize, static_cast<int>(action_->Items.size()));
  if (pieceSize_ < pieceSize) {
    LogWarning("VTFAIRole: action {} has {} pieces for {} target entries", action_->Id,
               action_->Items.size(), pieceSize);
  }
  // Must come before the zero-time step below, whose items may already need TargetRole and
  // harmList.
  if (!action_->Items.empty()) UpdateTargetHarmList(action_->Items.front());
  BindEvent(std::move(event));
  // Fires the items without delay at once instead of on the next update; the active callback comes
  // after them.
  OnUpdateAction(0);
  VTFActionEventExtension::CallActive(currentActionEvent, Self());
}

void VTFAIRole::UpdateTargetHarmList(const VTFRTActionPiece& piece) {
  if (harms.Empty()) return;
  TargetRole = FindRole(piece.TargetInstanceId);
  if (TargetRole && TargetRole.Get() != this) LookAt(TargetRole->GetTransform().Position());
  VTFHarmQueues::HitList hits = harms.Peek(piece.Index);
  // Hits are queued, but none for this piece: recover() applies the kept response as a whole and
  // frees the role.
  if (hits.IsNull()) return recover();
  harmList.clear();
  for (const auto& hit : hits) {
    if (!hit) continue;
    if (Ref<VTFAIRole> role = FindRole(hit->TargetObjectID())) harmList.emplace_back(role, hit);
  }
}

// Moves on by at most one piece per call, and the next piece starts at time zero. With a Duration
// of 500 and 520 elapsed, the extra 20 are dropped. An item whose Delay is longer than its piece's
// Duration plays only if a single step passes both.
void VTFAIRole::OnUpdateAction(float seconds) {
  if (!actionFlag_ || !action_ || pieceIndex_ >= static_cast<int>(action_->Items.size())) {
    actionFlag_ = false;
    return;
  }
  actionTime_ += seconds;
  // Keeps the record alive, and the piece reference valid, should an item start another action and
  // replace action_.
  Ptr<VTFRTAction> playing = action_;
  VTFRTActionPiece& piece = playing->Items[static_cast<std::size_t>(pieceIndex_)];
  float elapsed = actionTime_ * kThousandths;
  for (auto& item : piece.Items) {
    if (item.Processed || !item.Data || static_cast<float>(item.Data->Delay) > elapsed) continue;
    // Marked before it runs, so a nested update cannot play the same item twice.
    item.Processed = true;
    ProcessItem(piece, *item.Data);
  }
  // If an item has replaced the action, the index and time now belong to the new one and must not
  // be advanced here.
  if (elapsed < static_cast<float>(piece.Duration) || action_ != playing) return;
  ++pieceIndex_;
  if (pieceIndex_ < pieceSize_) {
    actionTime_ = 0;
    UpdateTargetHarmList(playing->Items[static_cast<std::size_t>(pieceIndex_)]);
    return;
  }
  // Lowered before the callback, so that a new action started from the callback keeps its own
  // flag.
  actionFlag_ = false;
  VTFActionEventExtension::CallStop(currentActionEvent, Self());
}

void VTFAIRole::ProcessItem(const VTFRTActionPiece& piece, const VTFActionData& item) {
  if (item.Motion) _onProcessVTFMotion(item.Motion);
  if (item.CameraAnim) _onProcessCamAnim(*item.CameraAnim);
  if (item.Skill) _onProcessSkill(piece, item.Skill);
  if (item.Buffer) _onProcessBufferTrigger(*item.Buffer);
  if (item.AudioId) PlayAudio(*item.AudioId);
  if (item.TimeScale) _onProcessTimeScale(*item.TimeScale);
}

void VTFAIRole::_onProcessCamAnim(const VTFCameraAnim& animation) {
  if (!animation.ShakeDuration) return;
  Ptr<IRoleDirectory> roles = core::VTServices::Find<IRoleDirectory>();
  if (Ref<IBattleCamera> camera = roles ? roles->Camera() : nullptr) {
    camera->Shake(*animation.ShakeDuration, HostTransform());
  }
}

void VTFAIRole::_onProcessSkill(const VTFRTActionPiece& piece, const Ptr<VTFSkill>& data) {
  Ptr<VTFRTSkill> skill;
  if (auto records = core::VTServices::Find<ISkillRecordRelease>()) {
    skill = records->GetRuntimeData(data, piece.Index);
  }
  // Without the record service, or when it returns nothing, a bare record with the data and piece
  // index is launched instead.
  if (!skill) {
    skill = MakePtr<VTFRTSkill>();
    skill->Data = data;
    skill->PieceIndex = piece.Index;
  }
  VTFSkillObject::Launch(Ref<VTFRoleHost>(this), skill);
}

// Activation comes before cancelling on both sides, so an id named in both fields has its cancel
// applied last.
void VTFAIRole::_onProcessBufferTrigger(const VTFBufferTrigger& trigger) {
  Ref<VTFRoleHost> self(this);
  if (trigger.ActiveAttackerBID) {
    buffers.ActiveBuffer(self, *trigger.ActiveAttackerBID, VTFBufferType::Normal);
  }
  if (trigger.CancelAttackerBID) buffers.CancelBuffer(*trigger.CancelAttackerBID);
  if (TargetRole) {
    if (trigger.ActiveTargetBID) {
      TargetRole->buffers.ActiveBuffer(Ref<VTFRoleHost>(&*TargetRole), *trigger.ActiveTargetBID,
                                       VTFBufferType::Normal);
    }
    if (trigger.CancelTargetBID) TargetRole->buffers.CancelBuffer(*trigger.CancelTargetBID);
  }
}

void VTFAIRole::_onProcessTimeScale(int timeScale) {
  // Zero and negative values take the slowest scale instead of being divided.
  VelStudioTimeScale::SetScale(timeScale < 1 ? VelStudioTimeScale::kSlowest
                                             : static_cast<float>(timeScale) / kThousandths);
}

void VTFAIRole::_onProcessVTFMotion(const Ptr<VTFMotion>& motion) {
  const std::optional<int> target = motion->TargetType;
  if (!target) return ProcessVTFMotion(motion);
  auto type = static_cast<VTFTargetType>(*target);
  // Collected first and played afterwards, so callbacks run by a starting motion cannot disturb
  // the walk over harmList.
  std::vector<Ref<VTFAIRole>> subjects;
  switch (type) {
    case VTFTargetType::Attacker: subjects.push_back(Self()); break;
    case VTFTargetType::Target:
      if (TargetRole) subjects.push_back(TargetRole);
      break;
    case VTFTargetType::TeamAttacker:
    case VTFTargetType::TeamTarget:
      for (const auto& [role, hit] : harmList) {
        // TeamAttacker keeps the hit roles of this role's own team, TeamTarget those of other
        // teams. The role itself is included only if it was hit too.
        if (role && (role->TeamId() == TeamId()) == (type == VTFTargetType::TeamAttacker)) {
          subjects.push_back(role);
        }
      }
      break;
    default: break;
  }
  for (const auto& subject : subjects) subject->ProcessVTFMotion(motion);
}

}  // namespace vt::actors

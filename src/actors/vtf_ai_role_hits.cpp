/*
 * Applies the hits of a fight response to the roles they name. PreprocessHarm fills the queue,
 * ProcessHarm takes the hits of one piece, and Harm writes each hit into the struck role's data
 * and then picks death, hurt or nothing. When playback fails, recover() applies the kept response
 * in one go and sets the time scale back to 1.
 */
#include "actors/vel_studio_time_scale.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "protocol/combat/battle_action.h"

namespace vt::actors {
namespace {

// A defence type that shows nothing.
constexpr int8_t kNoDefenceShown = 1;

}  // namespace

void VTFAIRole::PreprocessHarm(const std::vector<int>& harmSums,
                               const Ptr<messages::FightActionResponse>& response) {
  harms.PreprocessHarm(harmSums, response);
}

void VTFAIRole::ProcessHarm(int pieceIndex) {
  if (harms.Empty()) {
    if (onHarmExtend) onHarmExtend();
    return;
  }
  // A standard exception ends in recover(), so the role does not stay busy because of a failed
  // hit.
  try {
    bool isLast = false;
    VTFHarmQueues::HitList hits = harms.Take(pieceIndex, isLast);
    processHarmHandle(hits, isLast);
  } catch (const std::exception& failure) {
    LogError("{}", Format("ProcessHarm Error [{0}] [{1}] [{2}]", harms.tempActionId,
                          Object().Name(), pieceIndex));
    LogError("{}", failure.what());
    recover();
  }
}

void VTFAIRole::processHarmHandle(const VTFHarmQueues::HitList& hits, bool isLastHarm) {
  (void)isLastHarm;  // every hit of a piece lands alike
  for (const auto& hit : hits) {
    if (!hit) continue;
    Ref<VTFAIRole> role = FindRole(hit->TargetObjectID());
    if (!role) {
      // Playback goes on: the unit may have left the battle.
      LogWarning("ProcessHarm: no role {} in the battle; hit skipped", hit->TargetObjectID());
      continue;
    }
    // Buffers come before Harm, because a deadly hit clears them all; the other way round, a dead
    // unit would be given new ones.
    if (hit->__isset.bufferList) {
      role->buffers.HandleBuffer(Ref<VTFRoleHost>(&*role), hit->BufferList(), VTFBufferType::Normal,
                                 role->Data());
    }
    role->Harm(*hit, true);
  }
}

void VTFAIRole::Harm(const messages::HarmTargetResponse& hit, bool playMotion) {
  Ref<VTFAIData> data = Data();
  const auto& set = hit.__isset;
  // A defence is shown only when no health changed: damage 0 with type 2 sets it, damage 0 with
  // type 1 shows nothing.
  if (hit.DamageHp_long() != 0) {
    data->SetHp(hit);
  } else if (hit.DefenseType() != kNoDefenceShown) {
    data->SetDefense(hit.DefenseType(), hit.DefenseValue());
  }
  if (set.targetDander) data->SetDander(hit.TargetDander());
  if (set.attribute_list) {
    auto texts = List<std::string>::Make();
    for (const auto& text : hit.Attribute_list()) texts.Add(text.Str());
    data->UpdateAttribute(texts);
  }
  if (set.dead) data->SetIsDead(hit.Dead());
  // Tests the stored state, not the message, so a hit without a dead field on a unit already
  // marked dead also leads to Dead.
  if (data->IsDead()) {
    buffers.ClearBuffer(VTFBufferType::All);
    Dead(0);
    return;
  }
  if (set.targetDander) data->Dander = hit.TargetDander();
  if (set.changeDander) data->SetSkillDander(hit.ChangeDander());
  // Negative means health lost; zero and gains cause no hurt reaction. Without motion only the
  // soldiers react, an event that Hurt sends by itself.
  if (hit.DamageHp() < 0) {
    if (playMotion) {
      Hurt(0);
    } else {
      SoldierEvent(SoldierAction::HURT, kAllSoldiers);
    }
  }
}

void VTFAIRole::recover() {
  SetIsFree(true);
  if (!harms.tempResponse) return VelStudioTimeScale::SetScale(1);
  for (const auto& entry : harms.tempResponse->AttackTargetList()) {
    if (!entry) continue;
    for (const auto& hit : entry->HarmTargetList()) {
      if (!hit) continue;
      Ref<VTFAIRole> role = FindRole(hit->TargetObjectID());
      if (!role) continue;
      if (hit->__isset.bufferList) {
        role->buffers.HandleBuffer(Ref<VTFRoleHost>(&*role), hit->BufferList(),
                                   VTFBufferType::Normal, role->Data());
      }
      role->Harm(*hit, false);
      // Must follow Harm, since a death motion started there marks the role busy again.
      role->SetIsFree(true);
    }
  }
  VelStudioTimeScale::SetScale(1);
}

}  // namespace vt::actors

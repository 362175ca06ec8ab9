/*
 * Keeps one unit's battle numbers and passes changes on to whichever listeners are attached. A
 * unit record fills the numbers and a role record fills the motion tables; hits and rage updates
 * then change the numbers one at a time. Hit point changes also reach back to the host, which
 * shows fewer soldiers or lets them flee. Both listeners and the host are optional, so each is
 * tested before use.
 */
#include "actors/vtf_ai_data.h"

#include <algorithm>

#include "base/numbers.h"
#include "engine/animation/animator.h"
#include "protocol/combat/battle_action.h"
#include "protocol/combat/fight_unit.h"

namespace vt::actors {
namespace {

// Hit points of a unit that came without a record of its own.
constexpr int64_t kDefaultHp = 100;
// Fewest soldiers a unit that still has hit points shows.
constexpr int kFewestShownSoldiers = 3;

}  // namespace

void VTFAIData::SetResponse(Ptr<messages::FightFriendDataResponse> response) {
  response_ = std::move(response);
  if (!response_) {
    MaxHp = kDefaultHp;
    Hp = kDefaultHp;
    return;
  }
  const auto& unit = *response_;
  InstanceId = unit.Role_instance_id();
  Dander = unit.Dander();
  MaxDander = unit.Release_skill_dander();
  GeneralId = unit.General_id();
  // Ids 0 and 1 do not count as a general; 2 and up do.
  IsGeneral = unit.General_id() > 1;
  IsReinforce = unit.Reinforce() > 0;
  MaxHp = unit.MaxHp_long();
  Hp = unit.Hp_long();
}

void VTFAIData::SetData(Ptr<VTFRole> data) {
  data_ = std::move(data);
  // Records are compared by id, so another object with the same id replaces data_ but keeps the
  // tables. The flag is needed because cacheRoleId_ starts at 0, which would otherwise match a
  // record whose id is 0. A null record also leaves the tables as they were.
  if (!data_ || (hasCachedRole_ && data_->Id == cacheRoleId_)) {
    return;
  }
  hasCachedRole_ = true;
  cacheRoleId_ = data_->Id;
  motionId2Hash.clear();
  hash2MotionId.clear();
  motions.clear();
  if (data_->MotionList.IsNull()) {
    return;
  }
  for (const auto& motion : data_->MotionList) {
    if (!motion) {
      continue;
    }
    motions[motion->State].push_back(motion);
    // Animator states are looked up by the motion id written in decimal, so motion 1001 gets the
    // hash of "1001".
    int hash = engine::Animator::StringToHash(std::to_string(motion->Id));
    motionId2Hash[motion->Id] = hash;
    hash2MotionId[hash] = motion->Id;
  }
  // Sorting by id makes a seeded random choice independent of the order of motions in the record.
  for (auto& [state, list] : motions) {
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->Id < b->Id; });
  }
}

void VTFAIData::SetIsDead(bool isDead) {
  isDead_ = isDead;
  // Only death touches the hit points. Reviving clears the flag and tells the skill button, but Hp
  // stays as it is until something else sets it.
  if (isDead) {
    Hp = 0;
    if (listener_) {
      listener_->UpdateHp(0, MaxHp, 0, 0, 0, 0, 0);
    }
    SoldiersFlee();
  }
  UpdateDeadState(isDead);
}

void VTFAIData::SetUIListener(Ref<VTFRoleUIListener> listener) {
  listener_ = std::move(listener);
  // A newly attached label gets the current values at once, with a change of 0.
  if (listener_) {
    listener_->UpdateHp(Hp, MaxHp, 0, 0, 0, 0, 0);
    listener_->UpdateDander(Dander, MaxDander, 0);
  }
}

void VTFAIData::SetSkillListener(Ref<VTFRoleSkillListener> listener) {
  skillListener_ = std::move(listener);
  if (skillListener_) {
    skillListener_->UpdateDander(Dander);
    skillListener_->UpdateDeadState(isDead_);
  }
}

Ptr<VTFRoleMotion> VTFAIData::GetMotion(int motionId) const {
  if (!data_ || data_->MotionList.IsNull()) {
    return nullptr;
  }
  for (const auto& motion : data_->MotionList) {
    if (motion && motion->Id == motionId) {
      return motion;
    }
  }
  return nullptr;
}

Ptr<VTFRoleMotion> VTFAIData::GetMotion(VTFMotionState state) {
  auto found = motions.find(state);
  if (found == motions.end() || found->second.empty()) {
    return nullptr;
  }
  const auto& list = found->second;
  // A single motion is returned without drawing, so it does not advance the random sequence.
  if (list.size() == 1) {
    return list.front();
  }
  return list[random_.Next(static_cast<int32_t>(list.size()))];
}

int VTFAIData::GetMotionSize(VTFMotionState state) const {
  auto found = motions.find(state);
  return found == motions.end() ? 0 : static_cast<int>(found->second.size());
}

int VTFAIData::GetMotionIdFromHash(int stateHash) const {
  auto found = hash2MotionId.find(stateHash);
  return found == hash2MotionId.end() ? -1 : found->second;
}

void VTFAIData::SetHp(const messages::HarmTargetResponse& hit) {
  Hp = hit.Object_hp_long();
  bool maxHpSet = hit.__isset.maxHp_long;
  if (maxHpSet) {
    MaxHp = hit.MaxHp_long();
  }
  int64_t change = hit.DamageHp_long();
  if (change != 0) {
    // The upper bound is raised to at least 0, because std::clamp needs a low bound no greater
    // than the high one.
    Hp = std::clamp<int64_t>(Hp, 0, std::max<int64_t>(MaxHp, 0));
    if (Hp == 0) {
      SoldiersFlee();
    } else if (host_) {
      int64_t soldiers = host_->SoldierTotalSize();
      // Multiplying before dividing keeps the fraction: 20 soldiers at 50 of 1000 hit points give
      // 1000 / 1000 = 1, which the minimum below lifts to 3. At 500 hit points the result is 10.
      int64_t shown = MaxHp == 0 ? 0 : Divide(soldiers * Hp, MaxHp);
      host_->SetSoldierSize(static_cast<int>(std::max<int64_t>(kFewestShownSoldiers, shown)));
    }
  } else if (!maxHpSet) {
    // With no change and no new maximum, Hp has been taken from the hit but the label is not
    // called.
    return;
  }
  if (listener_) {
    listener_->UpdateHp(Hp, MaxHp, change, hit.DamageType(), hit.DefenseType(),
                        hit.DefenseValue_long(), hit.MaxAddHp_long());
  }
}

void VTFAIData::SetDander(int dander) {
  int old = Dander;
  Dander = std::clamp(dander, 0, std::max(MaxDander, 0));
  if (listener_) {
    // The label receives the requested change, not the clamped one: going from 80 to 130 with a
    // maximum of 100 stores 100 and reports 50.
    listener_->UpdateDander(Dander, MaxDander, dander - old);
  }
  if (skillListener_) {
    skillListener_->UpdateDander(Dander);
  }
}

// Only announces the change to the label; Dander itself is untouched.
void VTFAIData::SetSkillDander(int changeDander) {
  if (changeDander != 0 && listener_) {
    listener_->UpdateSkillDander(changeDander);
  }
}

void VTFAIData::SetDefense(int8_t defenseType, int defenseValue) {
  if (listener_) {
    listener_->UpdateDefense(defenseType, defenseValue);
  }
}

void VTFAIData::UpdateDeadState(bool isDead) {
  if (skillListener_) {
    skillListener_->UpdateDeadState(isDead);
  }
}

void VTFAIData::UpdateSkillState(bool isLock) {
  if (skillListener_) {
    skillListener_->UpdateSkillLockState(isLock);
  }
}

void VTFAIData::UpdateAttribute(const List<std::string>& attributes) {
  if (listener_) {
    listener_->UpdateAttributeList(attributes);
  }
}

// Fields are written directly, so no listener hears of the reset. The host and the cached role id
// stay, which lets SetData skip the rebuild when the next record has the same id.
void VTFAIData::ResetData() {
  isDead_ = false;
  Hp = 0;
  MaxHp = 0;
  MaxDander = 0;
  Dander = 0;
  IsGeneral = false;
  isEnemyLeader = true;
  GeneralMountImageId = 0;
  listener_ = nullptr;
  skillListener_ = nullptr;
}

void VTFAIData::SoldiersFlee() {
  if (host_) {
    host_->SoldierEvent(SoldierAction::Escape, kAllSoldiers);
  }
}

}  // namespace vt::actors

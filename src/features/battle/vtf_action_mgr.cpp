/*
 * Converts table records of actions, buffers and roles into the objects that battles play, and
 * caches each by id on first request. It also hands out reusable run-time records, under two
 * different schemes. Action records stay in their pool while in use and count as free once nobody
 * else holds them; skill records leave their pool when taken and come back through
 * ReleaseRuntimeData.
 */
#include "features/battle/vtf_action_mgr.h"

#include "features/battle/battle_records.h"
#include "protocol/combat/battle_action.h"

namespace vt::battle {

// The base load runs first, since the loop works on the data it brings in. Roles without their own
// attribute then get the table's default; if the table has no default, they stay as they are.
void VTFRoleTable::LoadDict() {
  DefaultThriftDictDataManager::LoadDict();
  const Ptr<data::VTFRoleDict>& table = _Data();
  if (!table || !table->__isset.defAttribute) return;
  for (auto& [id, role] : table->Items()) {
    if (role && !role->__isset.attribute) role->SetAttribute(table->DefAttribute());
  }
}

Ptr<actors::VTFAction> VTFActionMgr::GetItem(int32_t id) {
  auto found = items_.find(id);
  if (found != items_.end()) return found->second;
  Ptr<actors::VTFAction> action = ToRoleAction(VTFActionTable::Instance()->GetItem(id));
  // Only successful conversions are cached, so an id that gave nothing is looked up in the table
  // again next time.
  if (action) items_[id] = action;
  return action;
}

// Replaces any cached action with the same id. As GetItem looks here before the table, the action
// put in wins over the table's until Clear.
void VTFActionMgr::Put(const Ptr<actors::VTFAction>& action) {
  if (action) items_[action->Id] = action;
}

void VTFActionMgr::Clear() {
  items_.clear();
}

Ptr<actors::VTFRTAction> VTFActionMgr::GetRuntimeData(
    const Ptr<actors::VTFAction>& action, int pieceSize,
    const Ptr<messages::FightActionResponse>& response) {
  // A run-time action is taken again once no role plays it any more; its pieces and items are
  // refilled in place, so that playing an action allocates nothing once the pool is warm.
  Ptr<actors::VTFRTAction> runtime;
  // Must iterate by reference: a copy would raise the use count to 2, and no record would ever
  // look free.
  for (const auto& pooled : _actionPool) {
    if (pooled.Shared().use_count() == 1) {
      runtime = pooled;
      break;
    }
  }
  if (!runtime) {
    runtime = MakePtr<actors::VTFRTAction>();
    _actionPool.push_back(runtime);
  }
  // The id is reset first, so a null action gives an empty record with id 0 and not a null
  // pointer.
  runtime->Id = 0;
  if (!action) {
    runtime->Items.clear();
    return runtime;
  }
  runtime->Id = action->Id;
  // Resizing keeps existing pieces with their old contents, which is why the loop below sets their
  // fields anew, even those that become 0.
  runtime->Items.resize(action->Items ? static_cast<std::size_t>(action->Items.Count()) : 0);
  int index = 0;
  for (const auto& piece : action->Items) {
    actors::VTFRTActionPiece& part = runtime->Items[static_cast<std::size_t>(index)];
    part.Index = index++;
    part.FightActionId = action->FightActionId;
    // A null piece keeps its place with harm sum 1, duration 0 and no items, so indexes still
    // match the action's list.
    part.HarmSum = piece ? piece->HarmSum : 1;
    part.Duration = piece ? piece->Duration : 0;
    part.TargetInstanceId = 0;
    part.Items.clear();
    if (piece) {
      for (const auto& item : piece->Items) part.Items.push_back({item, false});
    }
  }
  if (response) {
    auto targets = response->AttackTargetList();
    int count = targets ? targets.Count() : 0;
    // Stops at the smallest of three limits: with pieceSize 3, two targets and four pieces, the
    // first two pieces get a target. The others, and those whose target is null, keep 0.
    for (int i = 0; i < pieceSize && i < count && i < static_cast<int>(runtime->Items.size());
         ++i) {
      if (targets[i]) {
        runtime->Items[static_cast<std::size_t>(i)].TargetInstanceId = targets[i]->TargetObjectID();
      }
    }
  }
  return runtime;
}

Ptr<actors::VTFRTSkill> VTFActionMgr::GetRuntimeData(const Ptr<actors::VTFSkill>& skill,
                                                     int pieceIndex) {
  // The effects of one stage share its record, and the first to end hands it back while the
  // others still fly: a pooled record is taken again only once nothing else holds it.
  Ptr<actors::VTFRTSkill> record;
  for (auto it = skillPool_.begin(); it != skillPool_.end(); ++it) {
    if (it->Shared().use_count() == 1) {
      record = *it;
      // The record was copied out first, so erasing its entry does not destroy it. Erasing
      // invalidates the iterator, so the loop has to end here.
      skillPool_.erase(it);
      break;
    }
  }
  if (!record) record = MakePtr<actors::VTFRTSkill>();
  record->Data = skill;
  record->PieceIndex = pieceIndex;
  // A pooled record still carries the tags of its last use, so both are cleared.
  record->NextTag = false;
  record->ReleaseTag = false;
  return record;
}

void VTFActionMgr::ReleaseRuntimeData(const Ptr<actors::VTFRTSkill>& skill) {
  if (!skill) return;
  for (const auto& pooled : skillPool_) {
    // Several effects may release the same record. A second entry would keep its use count at 2 or
    // more, and it would never be taken again.
    if (pooled == skill) return;
  }
  skillPool_.push_back(skill);
}

// Caches like VTFActionMgr::GetItem: repeated requests share one object, and misses are not
// remembered.
Ptr<actors::VTFBuffer> VTFBufferMgr::GetItem(int id) {
  auto found = items_.find(id);
  if (found != items_.end()) return found->second;
  Ptr<actors::VTFBuffer> buffer = ToRoleBuffer(VTFBufferTable::Instance()->GetItem(id));
  if (buffer) items_[id] = buffer;
  return buffer;
}

Ptr<actors::VTFRole> VTFRoleMgr::GetItem(int id) {
  auto found = items_.find(id);
  if (found != items_.end()) return found->second;
  Ptr<actors::VTFRole> role = ToRole(VTFRoleTable::Instance()->GetItem(id));
  if (role) items_[id] = role;
  return role;
}

int32_t VTFRoleMgr::GetAttackerRushAudioId(int32_t generalId) {
  const Ptr<data::VTFRoleDict>& table = VTFRoleTable::Instance()->_Data();
  // Returns 0 both when the table or its audio map is absent and when the general has no entry, so
  // callers need only one test.
  if (!table || !table->__isset.attackerRushAudioIds || !table->AttackerRushAudioIds()) return 0;
  return table->AttackerRushAudioIds().Get(generalId, 0);
}

}  // namespace vt::battle

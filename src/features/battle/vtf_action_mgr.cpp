#include "features/battle/vtf_action_mgr.h"

#include "protocol/combat/battle_action.h"

namespace vt::battle {
namespace {

struct RoleTable {
  std::unordered_map<int32_t, Ptr<actors::VTFRole>> roles;
  std::unordered_map<int32_t, int32_t> rushAudio;
};

RoleTable& Roles() {
  static RoleTable table;
  return table;
}

}  // namespace

std::unordered_map<int32_t, Ptr<actors::VTFAction>>& VTFActionMgr::Items() {
  static std::unordered_map<int32_t, Ptr<actors::VTFAction>> items;
  return items;
}

Ptr<actors::VTFAction> VTFActionMgr::GetItem(int32_t id) {
  auto found = Items().find(id);
  return found == Items().end() ? nullptr : found->second;
}

void VTFActionMgr::Put(const Ptr<actors::VTFAction>& action) {
  if (action) Items()[action->Id] = action;
}

void VTFActionMgr::Clear() {
  Items().clear();
}

Ptr<actors::VTFRTAction> VTFActionMgr::GetRuntimeData(
    const Ptr<actors::VTFAction>& action, int pieceSize,
    const Ptr<messages::FightActionResponse>& response) {
  auto runtime = MakePtr<actors::VTFRTAction>();
  if (!action) return runtime;
  runtime->Id = action->Id;
  int index = 0;
  for (const auto& piece : action->Items) {
    actors::VTFRTActionPiece part;
    part.Index = index++;
    part.FightActionId = action->FightActionId;
    part.HarmSum = piece ? piece->HarmSum : 1;
    part.Duration = piece ? piece->Duration : 0;
    if (piece) {
      for (const auto& item : piece->Items) part.Items.push_back({item, false});
    }
    runtime->Items.push_back(std::move(part));
  }
  if (response) {
    auto targets = response->AttackTargetList();
    int count = targets ? targets.Count() : 0;
    for (int i = 0; i < pieceSize && i < count && i < static_cast<int>(runtime->Items.size());
         ++i) {
      if (targets[i])
        runtime->Items[static_cast<std::size_t>(i)].TargetInstanceId = targets[i]->TargetObjectID();
    }
  }
  return runtime;
}

Ptr<actors::VTFRole> VTFRoleMgr::GetItem(int32_t id) {
  auto found = Roles().roles.find(id);
  return found == Roles().roles.end() ? nullptr : found->second;
}

void VTFRoleMgr::Put(const Ptr<actors::VTFRole>& role) {
  if (role) Roles().roles[role->Id] = role;
}

void VTFRoleMgr::SetAttackerRushAudio(int32_t generalId, int32_t audioId) {
  Roles().rushAudio[generalId] = audioId;
}

void VTFRoleMgr::Clear() {
  Roles() = RoleTable{};
}

int32_t VTFRoleMgr::GetAttackerRushAudioId(int32_t generalId) {
  auto found = Roles().rushAudio.find(generalId);
  return found == Roles().rushAudio.end() ? 0 : found->second;
}

}  // namespace vt::battle

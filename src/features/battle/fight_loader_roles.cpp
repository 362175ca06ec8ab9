// The fight loader's roles: the two sides' units of the held report built, placed and
// registered, their soldiers, look-ups by instance id, side and distance, a side's centre for the
// camera, the victory and the clearing of roles.
#include "features/battle/fight_loader.h"

#include <algorithm>
#include <limits>

#include "actors/soldier.h"
#include "actors/vt_ai_soldier.h"
#include "actors/vt_role_loader.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_player.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_battle_position.h"
#include "app/config/const_dict.h"
#include "app/config/vt_device_info.h"
#include "app/helpers/vt_fps.h"
#include "base/log.h"
#include "core/extensions/scene_extensions.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/combat/battle_action.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/fight_unit.h"
#include "protocol/config/player_state_tables.h"
#include "resources/loading/ui_load_level.h"
#include "state/general_mgr.h"
#include "state/player_mgr.h"

namespace vt::battle {
namespace {

// In `CreateRole` a unit whose `General_id` equals this is built from the player template; other
// units load as generals.
constexpr int kPlayerFigure = 1;
// A unit in this state or later enters by running from its side's start.
constexpr int8_t kEntersRunning = 2;
// Soldiers are set down with this radius around their general, while their `bornPosition` is
// worked out with the wider `kBornRadius`.
constexpr float kSoldierRadius = 2;
constexpr float kBornRadius = 10;
// This floor and the next apply after the count is cut, so they can raise it above the unit's
// potential.
constexpr int kLimitedSoldiersLeast = 3;
constexpr int kLowFrameRateSoldiersLeast = 5;
constexpr int kLowFrameRateFewer = 2;
// Placing the roles fills only the last tenth of the load bar, from 0.9 to 1.0.
constexpr float kLoadBarStart = 0.9f;
constexpr float kLoadBarShare = 0.1f;
// Speeds and ranges in the role configuration are whole thousandths: a `RunSpeed` of 3500 becomes
// 3.5.
constexpr float kThousandths = 1000;

}  // namespace

// Without a held report this returns at once and `onFinish` is not called, so `SetResponse` has to
// come first.
void VTFightLoader::Load(Callback<void()> onFinish) {
  if (!response) return;
  loadRoles(onFinish);
}

// Counts the units of both sides before it creates the first role. A null unit is reported as
// failed inside `CreateRole` itself, so counting while creating could reach the total, and call
// `onFinish`, after the first unit.
void VTFightLoader::loadRoles(const Callback<void()>& onFinish) {
  loadResourceCount = 0;
  loadResourceIndex = 0;
  // Cleared for each load; a single role that starts from its side's start position sets it again
  // in `OnLoadedRole`.
  IsRunToEnter = false;
  auto attackers = response->AttackerFriend();
  auto defenders = response->TargetFriend();
  // The creating loops below must use the same conditions as this count. If a counted side were
  // skipped there, `loadResourceIndex` would never reach the total and `onFinish` would not run.
  if (response->__isset.attackerFriend && attackers) loadResourceCount += attackers.Count();
  if (response->__isset.targetFriend && defenders) loadResourceCount += defenders.Count();
  if (loadResourceCount == 0) {
    // Nothing to wait for: the battle goes on, and ends, without roles.
    LogError("Fight report without units: the battle starts with no roles");
    if (onFinish) onFinish();
    return;
  }
  if (response->__isset.attackerFriend && attackers) {
    for (const auto& [grid, unit] : attackers) {
      CreateRole(unit, VTFConst::TEAM_ID_ATTACKER, grid, onFinish);
    }
  }
  if (response->__isset.targetFriend && defenders) {
    for (const auto& [grid, unit] : defenders) {
      CreateRole(unit, VTFConst::TEAM_ID_DEFENDER, grid, onFinish);
    }
  }
}

// Starts one role's load by one of three routes: player template, plain image, or general with a
// mount. Each gets the same `arrived` and `failed` callbacks, and both end in `RolePlaced` unless
// the load has gone stale. `grid` is the unit's key in the report's map.
void VTFightLoader::CreateRole(const Unit& unit, int8_t teamId, int grid,
                               const Callback<void()>& onFinish) {
  // The number is copied into both callbacks and compared with the member when they run; a
  // difference means this load is no longer the current one.
  int generation = loadGeneration;
  auto arrived =
      Bind(this, [this, teamId, grid, onFinish, generation](const Ref<actors::VTFAIRole>& role) {
        if (generation != loadGeneration) {
          // The battle was cleared while the model was on its way.
          if (role) role->PoolPush();
          return;
        }
        OnLoadedRole(role, teamId, grid, onFinish);
      });
  int instanceId = unit ? unit->Role_instance_id() : 0;
  // A failed role still counts as placed, otherwise one missing model would hold up the whole
  // battle. A stale failure returns before `RolePlaced`, because the counters then belong to
  // another load.
  auto failed = Bind(this, [this, instanceId, onFinish, generation]() {
    if (generation != loadGeneration) return;
    LogError("Fight role {} failed to load; the battle goes on without it", instanceId);
    RolePlaced(onFinish);
  });
  if (!unit) return failed();
  if (unit->General_id() == kPlayerFigure) {
    auto roleTemplate = state::PlayerMgr::Instance()->CreateNewGenerateData();
    auto items = roleTemplate ? roleTemplate->Items() : nullptr;
    // The order follows the template's items: mount first, then image, then signals. The loop
    // stops at the shorter of the two lists.
    const int32_t ids[] = {unit->Mounts_image(), unit->Image(), unit->Signals()};
    for (int i = 0; items && i < items.Count() && i < 3; ++i) {
      // When the report leaves signals unset, the third item keeps the id the template came with.
      if (i == 2 && !unit->__isset.signals) break;
      if (items[i]) items[i]->SetId(ids[i]);
    }
    actors::VTRoleLoader::Load(roleTemplate, arrived, unit, nullptr, true, failed);
  } else if (unit->Mounts_image() == 0) {
    // A mount image of 0 means no mount, so the image id alone is enough and no template is
    // needed.
    actors::VTRoleLoader::Load(unit->Image(), arrived, unit, nullptr, true, failed);
  } else {
    auto roleTemplate = state::GeneralMgr::Instance()->CreateNewGenerateData();
    auto items = roleTemplate ? roleTemplate->Items() : nullptr;
    if (items && items.Count() > 0 && items[0]) items[0]->SetId(unit->Mounts_image());
    if (items && items.Count() > 1 && items[1]) items[1]->SetId(unit->Image());
    int mountImage = unit->Mounts_image();
    // The mount id is written to the role's data before `arrived` runs, so it is already there
    // when `OnLoadedRole` works on the role. A null role is passed on unchanged and is counted
    // there.
    actors::VTRoleLoader::LoadGeneralRole(
        roleTemplate,
        Unbound<void(const Ref<actors::VTFAIRole>&)>(
            [arrived, mountImage](const Ref<actors::VTFAIRole>& role) {
              if (role) role->Data()->GeneralMountImageId = mountImage;
              arrived(role);
            }),
        unit, nullptr, true, failed);
  }
}

// Places a loaded role, connects it to the HUD, requests its soldiers and registers it. Team and
// grid are set first because the later steps receive the role itself. Every path ends in
// `RolePlaced`, also the one for a null role.
void VTFightLoader::OnLoadedRole(const RoleRef& role, int teamId, int grid,
                                 const Callback<void()>& onFinish) {
  if (!role) return RolePlaced(onFinish);
  using actors::VTFBattlePosition;
  role->SetTeamId(teamId);
  role->SetGrid(grid);
  Ref<actors::VTFAIData> data = role->Data();
  Unit unit = data->Response();
  Ref<engine::Transform> place;
  Ref<engine::Transform> face;
  // A reinforcement gets one fixed place whatever its grid. `face` stays null, so it keeps the
  // rotation of that place.
  if (data->IsReinforce) {
    place = VTFBattlePosition::GetPosition(VTFConst::RefId_Reinforce);
  } else if (unit && unit->State() < kEntersRunning) {
    place = VTFBattlePosition::GetFightPosition(grid);
    face = place;
  } else {
    // The role stands at its side's start and looks towards its fight position, which is also
    // stored as the place to move to. A role without a unit record takes this branch too.
    place = VTFBattlePosition::GetStartPosition(teamId, grid);
    face = VTFBattlePosition::GetFightPosition(grid);
    data->moveToPosition = face;
    IsRunToEnter = true;
  }
  engine::Transform& transform = role->GetTransform();
  // Parenting comes before position, rotation and scale, so that these are written under the final
  // parent.
  if (Ref<engine::Transform> root = actors::VTFWorldRoot::Root()) {
    transform.SetParent(root.Get(), true);
    core::SceneObjectExtension::SetLayer(role->Object(), root->Object().Layer(), true);
  }
  // A role without a place is not dropped: it stays where it is, and is still registered and
  // counted.
  if (place) {
    transform.SetPosition(place->Position());
    transform.SetRotation(place->Rotation());
  } else {
    LogWarning("Fight role {} has no battle position for grid {}", data->InstanceId, grid);
  }
  transform.SetLocalScale(glm::vec3(1));
  if (face) role->LookAt(face->Position());
  data->isEnemyLeader = response && data->InstanceId == response->Leader_id();
  role->Idle(0);
  if (unit && unit->__isset.equipment_buff) {
    role->buffers.HandleBuffer(Ref<actors::VTFRoleHost>(role.Get()), unit->Equipment_buff(),
                               actors::VTFBufferType::Normal, data);
  }
  if (_UI) {
    // The camera is null while no controller is set; the labels are requested all the same.
    _UI->CreateRoleUI(role, _ctrl ? _ctrl->BattleCamera() : nullptr);
    // Only attackers are linked to a skill button, looked up by their instance id.
    if (teamId == VTFConst::TEAM_ID_ATTACKER) {
      if (auto button = _UI->GetSkillUI(data->InstanceId)) data->SetSkillListener(button);
    }
  }
  // Soldiers load on their own and are not part of `loadResourceCount`, so `onFinish` does not
  // wait for them.
  if (!IsHideSoldier()) CreateSoldiers(role);
  roles.push_back(role);
  // A role that is not a general stands for its side's player. The key is true for the attacker,
  // and a later such role of the same side replaces the earlier one.
  if (!data->IsGeneral) {
    Ref<actors::VTFAIPlayer> player = role->GetComponent<actors::VTFAIPlayer>();
    if (!player) player = role->Object().AddComponent<actors::VTFAIPlayer>();
    players[teamId == VTFConst::TEAM_ID_ATTACKER] = player;
  }
  // This comes last because it may run `onFinish`, and by then the last role must already be in
  // `roles` and `players`.
  RolePlaced(onFinish);
}

// Expects one call per counted unit, placed or failed. The bar moves before `onFinish` runs.
void VTFightLoader::RolePlaced(const Callback<void()>& onFinish) {
  ++loadResourceIndex;
  if (loadResourceCount > 0) {
    // With four units, the second one placed gives 2 * 0.1 / 4 + 0.9 = 0.95.
    resources::UILoadLevel::SetProgress(static_cast<float>(loadResourceIndex) * kLoadBarShare /
                                            static_cast<float>(loadResourceCount) +
                                        kLoadBarStart);
  }
  if (onFinish && loadResourceIndex >= loadResourceCount) onFinish();
}

void VTFightLoader::CreateSoldiers(const RoleRef& role) {
  Unit unit = role ? role->Data()->Response() : nullptr;
  // A soldier image of 0 means the unit has no soldiers to show.
  if (!unit || unit->Soldier_image() == 0) return;
  int count =
      SoldierCount(unit->Potential(), app::VTDeviceInfo::IsLimitMemory(), app::VTFPS::IsLowFPS());
  for (int i = 0; i < count; ++i) CreateSoldier(role);
}

// Caps the potential first, then cuts it for the device. A potential of 40 gives 30 normally, 15
// with limited memory and 28 at a low frame rate. Limited memory wins when both flags are set.
int VTFightLoader::SoldierCount(int potential, bool limitMemory, bool lowFrameRate) {
  int count = std::min(potential, kMostSoldiers);
  if (limitMemory) {
    // A potential of 4 is halved to 2 and then raised to the floor of 3.
    count = std::max(count / 2, kLimitedSoldiersLeast);
  } else if (lowFrameRate) {
    // A potential of 4 drops to 2 and is raised to the floor of 5.
    count = std::max(count - kLowFrameRateFewer, kLowFrameRateSoldiersLeast);
  }
  // Matters only when neither limit applied, since the floors already keep the count above zero; a
  // negative potential ends as 0.
  return count < 1 ? 0 : count;
}

// Loads one soldier and fills its record when the model arrives. The callback holds the unit
// record itself, so it does not depend on `response` still holding it.
void VTFightLoader::CreateSoldier(const RoleRef& role) {
  Unit unit = role ? role->Data()->Response() : nullptr;
  if (!unit) return;
  actors::VTRoleLoader::Load(
      unit->Soldier_image(),
      Unbound<void(const Ref<actors::VTFAIRole>&)>([general = role,
                                                    unit](const Ref<actors::VTFAIRole>& soldier) {
        // A soldier that did not load just leaves the general with one fewer.
        if (!soldier) return;
        if (!general) {
          // The general left before its soldier arrived.
          soldier->PoolPush();
          return;
        }
        engine::Transform& transform = soldier->GetTransform();
        if (Ref<engine::Transform> root = actors::VTFWorldRoot::Root()) {
          transform.SetParent(root.Get(), true);
          core::SceneObjectExtension::SetLayer(soldier->Object(), root->Object().Layer(), true);
        }
        SetSoldierPosition(general, transform, kSoldierRadius);
        Ref<actors::VTAISoldier> bridge = soldier->GetComponent<actors::VTAISoldier>();
        // The component is added only if the object lacks it; the record fields are then written
        // for the new general.
        if (!bridge) bridge = soldier->Object().AddComponent<actors::VTAISoldier>();
        bridge->general = general;
        Ref<actors::Soldier> record = bridge->soldier();
        int team = general->TeamId();
        record->MyGeneral = Ref<engine::SceneObject>(&general->Object());
        record->BufferId = unit->Soldier_buff();
        record->IsAttackerSide = team == VTFConst::TEAM_ID_ATTACKER;
        // A soldier aims at the tag of the opposite side.
        record->TargetTag = std::string(
            team == VTFConst::TEAM_ID_ATTACKER ? VTFConst::Tag_Defender : VTFConst::Tag_Attacker);
        int potential = unit->Potential();
        // The general's full health is divided by the potential, not by the number of soldiers
        // shown: 1000 health at potential 30 gives 33 each, with the fraction dropped. The zero
        // check is needed because the floors in `SoldierCount` can create soldiers for a potential
        // of 0.
        record->Hp =
            potential == 0
                ? 0
                : static_cast<int>(general->Data()->MaxHp / static_cast<int64_t>(potential));
        record->bornPosition =
            glm::vec3(GetPosition(general->GetTransform(), team, kBornRadius, true));
        Ptr<actors::VTFRole> config = general->Data()->Data();
        // Without a configuration, speed and range keep the values the record already has.
        if (config && config->Attribute) {
          record->MoveSpeed = static_cast<float>(config->Attribute->RunSpeed) / kThousandths;
          record->AttackRange = static_cast<float>(config->Attribute->AttackRange) / kThousandths;
        }
        // Sent after the record is filled, so that the reset works with this general's values.
        bridge->Event(actors::SoldierAction::Reset);
        general->soldiers.push_back(Ref<actors::IRoleSoldier>(bridge.Get()));
      }),
      nullptr, nullptr, true);
}

void VTFightLoader::SetSoldierPosition(const RoleRef& role, engine::Transform& soldier,
                                       float radius) {
  actors::VTAISoldier::SetSoldierPosition(role, soldier, radius);
}

glm::dvec3 VTFightLoader::GetPosition(const engine::Transform& transform, int teamId, float radius,
                                      bool isWorldSpace) {
  return actors::VTAISoldier::GetPosition(transform, teamId, radius, isWorldSpace);
}

// Id 0 means no role and is rejected before the search. Empty entries in `roles` are skipped.
VTFightLoader::RoleRef VTFightLoader::GetRole(int roleInstanceId) const {
  if (roleInstanceId == 0) return nullptr;
  for (const auto& role : roles) {
    if (role && role->Data()->InstanceId == roleInstanceId) return role;
  }
  return nullptr;
}

// Uses `find` so that a side without a player gives null instead of gaining an entry.
Ref<actors::VTFAIPlayer> VTFightLoader::GetPlayer(bool isAttacker) const {
  auto found = players.find(isAttacker);
  return found == players.end() ? nullptr : found->second;
}

// Searches the held report rather than `roles`, so it also finds attackers whose role is still
// loading or has been removed.
VTFightLoader::Unit VTFightLoader::GetAttackerDataResponse(int roleInstanceId) const {
  if (!response || !response->AttackerFriend()) return nullptr;
  for (const auto& [grid, unit] : response->AttackerFriend()) {
    if (unit && unit->Role_instance_id() == roleInstanceId) return unit;
  }
  return nullptr;
}

namespace {

// A live general that is not a reinforcement: the roles that count for a side.
bool CountsForSide(const Ref<actors::VTFAIRole>& role) {
  // Entries of `roles` can be empty, so this check has to come before the data is read.
  if (!role) return false;
  Ref<actors::VTFAIData> data = role->Data();
  return !data->IsDead() && data->IsGeneral && !data->IsReinforce;
}

}  // namespace

// Only `TEAM_ID_ALL` opens both sides here; `TEAM_ID_ALL2` is compared like an ordinary team id.
std::vector<VTFightLoader::RoleRef> VTFightLoader::GetGenerals(int teamId) const {
  std::vector<RoleRef> found;
  for (const auto& role : roles) {
    if (!CountsForSide(role)) continue;
    if (teamId == VTFConst::TEAM_ID_ALL || role->TeamId() == teamId) found.push_back(role);
  }
  return found;
}

// Counts every defender, including reinforcements and the player's role, unlike the look-ups built
// on `CountsForSide`. With no defenders registered the answer is true.
bool VTFightLoader::AllEnemyIsDead() const {
  for (const auto& role : roles) {
    if (role && role->TeamId() == VTFConst::TEAM_ID_DEFENDER && !role->Data()->IsDead()) {
      return false;
    }
  }
  return true;
}

// Looks one action past the cursor. If this role is the attacker there, the first listed target is
// the answer, and an empty list gives null rather than the nearest enemy. In other cases distance
// decides.
VTFightLoader::RoleRef VTFightLoader::FindNextTarget(const RoleRef& role) const {
  if (!role) return nullptr;
  Action next = GetAction(actionId + 1);
  if (next && next->AttackerObjectID() == role->Data()->InstanceId) {
    auto entries = next->AttackTargetList();
    if (entries && !entries.Empty() && entries[0]) return GetRole(entries[0]->TargetObjectID());
    return nullptr;
  }
  return GetNearestTarget(role);
}

VTFightLoader::RoleRef VTFightLoader::GetNearestTarget(const RoleRef& role) const {
  if (!role) return nullptr;
  int team = role->TeamId();
  glm::dvec3 from = role->GetTransform().Position();
  RoleRef nearest;
  double best = 0;
  for (const auto& candidate : roles) {
    if (!CountsForSide(candidate) || candidate->TeamId() == team) continue;
    double distance = glm::distance(from, candidate->GetTransform().Position());
    // The first candidate is taken whatever its distance, so the starting 0 in `best` is never
    // compared. On a tie the earlier role stays: distances 5, 3, 3 give the second.
    if (!nearest || distance < best) {
      nearest = candidate;
      best = distance;
    }
  }
  return nearest;
}

void VTFightLoader::ProcessAllRoles(const Callback<void(const RoleRef&)>& onProcess) const {
  if (!onProcess) return;
  // Walks a copy, because the callback may remove roles and that would invalidate an iteration
  // over `roles`.
  std::vector<RoleRef> walk = roles;
  for (const auto& role : walk) {
    if (role) onProcess(role);
  }
}

// Builds the box around the positions of the roles that count for the side. The box is kept in
// members, so `ResetBox` must run before each measurement. With no matching role it stays as
// `ResetBox` left it.
void VTFightLoader::UpdateTeamCenter(glm::vec3& center, glm::vec3& size, int teamId) {
  ResetBox();
  bool anyTeam = teamId == VTFConst::TEAM_ID_ALL || teamId == VTFConst::TEAM_ID_ALL2;
  for (const auto& role : roles) {
    if (!CountsForSide(role) || (!anyTeam && role->TeamId() != teamId)) continue;
    glm::vec3 p(role->GetTransform().Position());
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    minZ = std::min(minZ, p.z);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
    maxZ = std::max(maxZ, p.z);
  }
  // Roles between x 2 and x 6 give a centre of 4 plus the x offset and a width of 4. The offsets
  // shift x and z only and do not change the size.
  center = glm::vec3((minX + maxX) / 2 + teamCenterXOffset, (minY + maxY) / 2,
                     (minZ + maxZ) / 2 + teamCenterZOffset);
  size = glm::vec3(maxX - minX, maxY - minY, maxZ - minZ);
}

void VTFightLoader::Win(int teamId) {
  // A copy again, so that a change to `roles` during `Win` cannot disturb the walk.
  std::vector<RoleRef> walk = roles;
  for (const auto& role : walk) {
    if (CountsForSide(role) && role->TeamId() == teamId) role->Win();
  }
}

void VTFightLoader::HideALL() {
  if (Ref<engine::Transform> root = actors::VTFWorldRoot::Root()) {
    // Roles and soldiers are parented to this root, so one switch covers them all; `roles` itself
    // is unchanged.
    root->Object().SetActive(false);
  }
}

void VTFightLoader::RemoveRole(const RoleRef& given) {
  // `given` may be an element of `roles` itself (ClearAll hands over the front one): hold the
  // role before the list lets go of it.
  const RoleRef role = given;
  auto found = std::find(roles.begin(), roles.end(), role);
  if (found != roles.end()) {
    roles.erase(found);
  } else if (!roles.empty() && !roles.front()) {
    roles.erase(roles.begin());  // a role already destroyed
  }
  if (!role) return;
  Ref<actors::VTFAIData> data = role->Data();
  // The label is released and unlinked before the role goes back to the pool, so that a later use
  // of the role does not start with the old label.
  if (Ref<actors::VTFRoleUIListener> label = data->UIListener()) {
    label->Release();
    data->SetUIListener(nullptr);
  }
  role->PoolPush();
}

// Changes only the label. The role stays in `roles`, where the look-ups skip it by its dead state,
// and `RoleReborn` can turn the label back.
void VTFightLoader::RoleDead(const RoleRef& role) {
  if (!role) return;
  if (Ref<actors::VTFRoleUIListener> label = role->Data()->UIListener()) {
    label->UpdateDeadState(true, true);
  }
}

void VTFightLoader::RoleReborn(const RoleRef& role) {
  if (!role) return;
  if (Ref<actors::VTFRoleUIListener> label = role->Data()->UIListener()) {
    label->UpdateDeadState(false, false);
  }
}

}  // namespace vt::battle

/*
 * Turns the current wave, a side and a grid index into an element id and looks it up in the
 * binding table of the registered battle position. The id functions need only the static wave,
 * while the lookups return null until a battle position has awoken. The world root caches one
 * shared transform in the same static way, but finds or makes it on demand.
 */
#include "actors/vtf_battle_position.h"

#include "base/numbers.h"
#include "core/singletons/engine_host.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::actors {
namespace {

constexpr int kFirstTeam = 1;
constexpr int kFirstTeamStartBase = 1010000;
constexpr int kOtherTeamStartBase = 1020000;
constexpr int kFightPointBase = 1030000;
constexpr int kGridWaveStep = 100000;
constexpr int kSpecialPointBase = 10502;
constexpr int kSpecialWaveStep = 1000;
constexpr int kOtherSpecialBase = 1000501;
// Special points in a row of three, chosen by the attacker's or the target's grid index.
constexpr int kSpecialRow = 3;

}  // namespace

void VTFBattlePosition::SetWave(int wave) {
  wave_ = wave < 1 ? 1 : wave;
}

int VTFBattlePosition::StartPointId(int teamId, int gridIndex) {
  // In wave 1, grid index 5 gives 1110005 for team 1 and 1120005 for any other team id. The bases
  // lie 10,000 apart, so a grid index has to stay below that for the ranges not to overlap.
  int base = teamId == kFirstTeam ? kFirstTeamStartBase : kOtherTeamStartBase;
  return base + wave_ * kGridWaveStep + gridIndex;
}

int VTFBattlePosition::FightPointId(int gridIndex) {
  return kFightPointBase + wave_ * kGridWaveStep + gridIndex;
}

int VTFBattlePosition::SpecialPointId(int positionType, int attackGridIndex, int targetGridIndex) {
  int wave = wave_ * kSpecialWaveStep;
  switch (positionType) {
    case 1:
    case 5: return kSpecialPointBase + wave;
    case 2:
    case 6: return kSpecialPointBase + 1 + wave;
    case 3:
    case 7: return kSpecialPointBase + 2 + wave;
    // Types 4 and 8 spread over three points: in wave 1, grid index 7 leaves 1, so the id is 10502
    // + 1000 + 1 = 11503, the point that types 2 and 6 also use.
    case 4: return kSpecialPointBase + wave + Modulo(attackGridIndex, kSpecialRow);
    case 8: return kSpecialPointBase + wave + Modulo(targetGridIndex, kSpecialRow);
    default: return kOtherSpecialBase + wave_ * kGridWaveStep;
  }
}

glm::vec2 VTFBattlePosition::GetCellSize() {
  if (!instance_) return glm::vec2(0);
  return glm::vec2(static_cast<float>(instance_->cellWidth),
                   static_cast<float>(instance_->cellHeight));
}

Ref<engine::Transform> VTFBattlePosition::GetPosition(int pid) {
  if (!instance_) return nullptr;
  Ref<core::IVTRefData> table = instance_->RefData();
  if (!table) return nullptr;
  return Ref<engine::Transform>(table->GetEngineElementTransform(pid));
}

Ref<engine::Transform> VTFBattlePosition::GetStartPosition(int teamId, int gridIndex) {
  return GetPosition(StartPointId(teamId, gridIndex));
}

Ref<engine::Transform> VTFBattlePosition::GetFightPosition(int gridIndex) {
  return GetPosition(FightPointId(gridIndex));
}

Ref<engine::Transform> VTFBattlePosition::GetPosition(int positionType, int attackTeamId,
                                                      int targetTeamId, int attackGridIndex,
                                                      int targetGridIndex) {
  (void)attackTeamId;
  (void)targetTeamId;
  return GetPosition(SpecialPointId(positionType, attackGridIndex, targetGridIndex));
}

void VTFBattlePosition::_OnAwake() {
  instance_ = Ref<VTFBattlePosition>(this);
}

void VTFBattlePosition::_OnDestroy() {
  // Another battle position may have registered itself since, and clearing without this test would
  // drop it.
  if (instance_.Get() == this) instance_ = nullptr;
  VTRefPoolBehaviour::_OnDestroy();
}

Ref<engine::Transform> VTFWorldRoot::Root() {
  // The cache is static and can outlast its transform, so a destroyed one is passed over and a
  // root is sought again.
  if (mRoot && !mRoot->IsDestroyed()) return mRoot;
  engine::Scene* scene = core::EngineHost::Scene();
  if (scene == nullptr) return nullptr;
  if (Ref<VTFWorldRoot> root = scene->FindComponent<VTFWorldRoot>()) {
    mRoot = Ref<engine::Transform>(&root->GetTransform());
  } else {
    // The new object gets no VTFWorldRoot component, so later calls reach it through the cache and
    // not through FindComponent.
    Ref<engine::SceneObject> made = scene->CreateObject("VTFWorldRoot");
    mRoot = Ref<engine::Transform>(&made->GetTransform());
  }
  return mRoot;
}

void VTFWorldRoot::_OnAwake() {
  mRoot = Ref<engine::Transform>(&GetTransform());
}

void VTDontDestroyOnLoad::_OnAwake() {
  Scene().KeepAcrossLoads(Ref<engine::SceneObject>(&Object()));
}

}  // namespace vt::actors

/*
 * Plays the grotto fight as a scene with two troops, a chest and a background of two tiles that
 * take turns. The controller looks up each camp in its reference table and passes moves, attacks
 * and deaths on to it, and the camp plays them on its master and soldiers. Steps are chained
 * through Done callbacks, which run when a tween or motion ends. In a sweep, the beaten troop's
 * roles are handed to a spare camp that runs off while a new troop runs in.
 */
#include "features/pve/grotto/grotto_challenge_controller.h"

#include <algorithm>
#include <memory>

#include "actors/role_records.h"
#include "actors/vtf_ai_role.h"
#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "engine/animation/animator.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/generals/vt_general_role_creator.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::pve {
namespace {

using actors::VTFMotionState;
using Camp = GrottoChallengeCamp::Camp;

// An empty callback is allowed, so a caller with nothing to wait for may pass null.
void Call(const Done& done) {
  if (done) done();
}

// The transforms under `root` in hierarchy order, `root` first.
void CollectTransforms(engine::Transform& root, std::vector<engine::Transform*>& out) {
  // Each parent comes before its children, depth first: a root with children A and B, where A
  // holds C, gives root, A, C, B. SwapInit relies on the root being entry 0.
  out.push_back(&root);
  for (int i = 0; i < root.ChildCount(); ++i) CollectTransforms(root.GetChild(i), out);
}

// Moves a taken-over role under `parent` as if it had been made there.
void Adopt(const Ref<engine::SceneObject>& role, engine::Transform& parent) {
  engine::Transform& transform = role->GetTransform();
  transform.SetParent(&parent, false);
  // Resetting position, rotation and scale drops any offset the role had in its old slot, so it
  // stands exactly at the new parent's origin.
  transform.SetLocalPosition(glm::dvec3(0));
  transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
  transform.SetLocalScale(glm::vec3(1));
  role->SetLayer(parent.Object().Layer());
}

void PlayRole(const Ref<engine::SceneObject>& role, VTFMotionState state) {
  if (!role) return;
  if (Ref<actors::VTFAIRole> actor = role->GetComponent<actors::VTFAIRole>()) {
    actor->PlayMotion(state, nullptr, false);
  }
}

}  // namespace

// A troop. ----------------------------------------------------------------------------------

glm::dvec3 GrottoChallengeCamp::LocalPosition() const {
  return Object().GetTransform().LocalPosition();
}

void GrottoChallengeCamp::SetLocalPosition(const glm::dvec3& position) {
  Object().GetTransform().SetLocalPosition(position);
}

// Looked up again on every Init, because InitSweep empties both fields after handing the roles to
// the spare camp.
void GrottoChallengeCamp::FindSlots() {
  Master = Object().GetComponentInChildren<ui::PlayerSurface>(true);
  RoleSurface = Object().GetComponentsInChildren<ui::RoleSurface>(true);
}

void GrottoChallengeCamp::Init(int32_t roleId, int32_t num) {
  FindSlots();
  // With 5 surfaces, a num of 8 loads 5, 3 loads 3 and -1 loads none. The clamp to zero must come
  // before the cast, since a negative number would turn into a huge size_t.
  const size_t count = std::min(RoleSurface.size(), static_cast<size_t>(std::max(num, 0)));
  for (size_t i = 0; i < count; ++i) {
    if (!RoleSurface[i]) continue;
    // The two troops meet face to face: each wears its own side's colour.
    RoleSurface[i]->side = campId;
    RoleSurface[i]->LoadRole(roleId, nullptr);
  }
}

// The surfaces stay in RoleSurface, so the same slots can be loaded again by Init.
void GrottoChallengeCamp::Recovery() {
  for (const Ref<ui::RoleSurface>& slot : RoleSurface) {
    if (slot) slot->Recovery();
  }
}

// Takes over the roles another camp is showing instead of loading new ones. The master goes to
// this camp's own transform and soldier i to entry i + 1 of the hierarchy. Soldiers beyond the
// last place stay with their surfaces.
void GrottoChallengeCamp::SwapInit(const Ref<ui::PlayerSurface>& master,
                                   const std::vector<Ref<ui::RoleSurface>>& roleSurfaces) {
  std::vector<engine::Transform*> places;
  // The places are listed before any role is adopted; otherwise the adopted roles' own transforms
  // would be counted as places.
  CollectTransforms(Object().GetTransform(), places);
  if (master && master->GetModel()) {
    Adopt(master->GetModel(), *places[0]);
    armys.push_back(master->GetModel());
    // Comes last, once the role is stored in armys, which is the list SwapRecovery uses to return
    // it.
    master->SetNull();
  }
  for (size_t i = 0; i + 1 < places.size() && i < roleSurfaces.size(); ++i) {
    const Ref<ui::RoleSurface>& slot = roleSurfaces[i];
    // An empty slot is skipped but keeps its place: with slot 1 empty, soldier 2 still goes to
    // places[3].
    if (!slot || !slot->GetModel()) continue;
    Adopt(slot->GetModel(), *places[i + 1]);
    armys.push_back(slot->GetModel());
    slot->SetNull();
  }
}

void GrottoChallengeCamp::SwapRecovery() {
  for (const Ref<engine::SceneObject>& role : armys) {
    if (role) ui::ReturnRole(role);
  }
  // Emptied so that a later call, such as the one in _OnDestroy after a finished sweep, does not
  // return the same roles twice.
  armys.clear();
}

void GrottoChallengeCamp::TweenX(double x, float moveTime, Done callback) {
  glm::dvec3 to = LocalPosition();
  to.x = x;
  Ref<ui::TweenPosition> tween = ui::TweenPosition::Begin(Object(), moveTime, glm::vec3(to));
  // With no tween to wait for, the callback runs at once, so the chain of steps goes on.
  if (!tween) return Call(callback);
  tween->SetOnFinished(Bind(this, [callback] { Call(callback); }));
}

// Only x is used, and the troop keeps its own y and z. A camp with no surfaces plays no run motion
// but still slides and reports back.
void GrottoChallengeCamp::Move(double x, double, double, float moveTime, Done callback) {
  if (!RoleSurface.empty()) {
    for (const Ref<ui::RoleSurface>& slot : RoleSurface) {
      if (slot) slot->PlayAnimation(VTFMotionState::Run, nullptr);
    }
    if (Master) Master->PlayMotionState(VTFMotionState::Run);
  }
  TweenX(x, moveTime, std::move(callback));
}

void GrottoChallengeCamp::SwapMove(double x, double, double, float moveTime, Done callback) {
  // Adopted roles no longer belong to a surface, so the run motion is played on each role's actor
  // directly.
  for (const Ref<engine::SceneObject>& role : armys) PlayRole(role, VTFMotionState::Run);
  TweenX(x, moveTime, std::move(callback));
}

void GrottoChallengeCamp::StopMove() {
  for (const Ref<ui::RoleSurface>& slot : RoleSurface) {
    if (slot) slot->PlayAnimation(VTFMotionState::Idle, nullptr);
  }
  if (Master) Master->PlayMotionState(VTFMotionState::Idle);
}

void GrottoChallengeCamp::PlayAll(int motion, Done callback) {
  if (RoleSurface.empty()) return;
  const auto state = static_cast<VTFMotionState>(motion);
  if (Master) Master->PlayMotionState(state);
  // The sequence waits for the first soldier's motion; a troop without one (its role still
  // loading, or never given) goes on at once rather than stopping the fight.
  const bool rides = RoleSurface[0] && RoleSurface[0]->GetModel();
  for (size_t i = 0; i < RoleSurface.size(); ++i) {
    if (!RoleSurface[i]) continue;
    // Only slot 0 carries the callback, so it is not called once per soldier; the others get null.
    RoleSurface[i]->PlayAnimation(state, i == 0 && rides ? callback : nullptr);
  }
  if (!rides) Call(callback);
}

void GrottoChallengeCamp::Attack(Done callback) {
  PlayAll(static_cast<int>(VTFMotionState::Attack), std::move(callback));
}

void GrottoChallengeCamp::Deadth(Done callback) {
  PlayAll(static_cast<int>(VTFMotionState::Dead), std::move(callback));
}

void GrottoChallengeCamp::ApplyAnimatorSpeed(float speed) {
  for (const Ref<ui::RoleSurface>& slot : RoleSurface) {
    if (slot) slot->ApplyAnimatorSpeed(speed);
  }
  if (Master) Master->ApplyAnimatorSpeed(speed);
}

void GrottoChallengeCamp::_OnDestroy() {
  // Both groups go back before the base class tears down: the roles loaded into the surfaces and
  // those adopted from another camp.
  Recovery();
  SwapRecovery();
  VTRefBehaviour::_OnDestroy();
}

// The article and its chest. ------------------------------------------------------------------

void GrottoChallengeArticle_Chest::PlayAnimation(const char* name) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ChestAnimator)) return;
  if (Ref<engine::Animator> animator = table->GetEngineElement<engine::Animator>(ChestAnimator)) {
    animator->Play(name);
  }
}

void GrottoChallengeArticle_Chest::ApplyAnimatorSpeed(float speed) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ChestAnimator)) return;
  if (Ref<engine::Animator> animator = table->GetEngineElement<engine::Animator>(ChestAnimator)) {
    animator->SetSpeed(speed);
  }
}

glm::dvec3 GrottoChallengeArticle::LocalPosition() const {
  return Object().GetTransform().LocalPosition();
}

void GrottoChallengeArticle::SetLocalPosition(const glm::dvec3& position) {
  Object().GetTransform().SetLocalPosition(position);
}

void GrottoChallengeArticle::DestroyChest() {
  if (!chest) return;
  Object().Scene().Destroy(Ref<engine::SceneObject>(&chest->Object()));
  // Reset so that later calls, including the speed set on each update, see that there is no chest.
  chest = nullptr;
}

void GrottoChallengeArticle::ApplyAnimatorSpeed(float speed) {
  if (chest) chest->ApplyAnimatorSpeed(speed);
}

// The scene. --------------------------------------------------------------------------------

int32_t GrottoChallengeController::GetSoldierType(int32_t type) {
  // Turns a soldier type into a role id through a constant dictionary, with 0 as the fallback.
  return app::ConstDict::Instance()->GetI32DictValue(kSoldierRoleDict, type, 0);
}

// Looked up on each call and null when the table has no such entry, so every caller tests the
// result.
Ref<GrottoChallengeCamp> GrottoChallengeController::CampOf(int element) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(element)) return nullptr;
  return table->GetEngineElement<GrottoChallengeCamp>(element);
}

Ref<GrottoChallengeArticle> GrottoChallengeController::ArticleOf() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Article)) return nullptr;
  return table->GetEngineElement<GrottoChallengeArticle>(Article);
}

void GrottoChallengeController::_OnStart() {
  VTRefBehaviour::_OnStart();
  if (Ref<core::IVTRefData> table = RefData()) {
    // These two fields name the tiles' current parts, not fixed tiles: ScrollBackground swaps them
    // after each scroll, so FirstTile is the current one only at the start.
    currentBackground = table->GetEngineElementSceneObject(FirstTile);
    nextBackground = table->GetEngineElementSceneObject(SecondTile);
  }
  InitSelveCamp(GetSoldierType(kOwnSoldierType), kOwnSoldierCount);
}

void GrottoChallengeController::Update() {
  // Set again on each update because roles and chests can appear at any time during play, and a
  // late one would otherwise keep its own speed.
  ApplySpeed(animatorSpeed);
}

void GrottoChallengeController::InitSelveCamp(int32_t roleId, int32_t num) {
  Ref<GrottoChallengeCamp> own = CampOf(SelveCamp);
  if (!own) return;
  glm::dvec3 at = own->LocalPosition();
  at.x = kOwnStartX;
  own->SetLocalPosition(at);
  own->Init(roleId, num);
}

// The type decides how the troop arrives. Nomal hangs it on the next tile, so ScrollBackground
// carries it in; Sweep leaves it under the controller, where InitSweep moves it by itself.
void GrottoChallengeController::InitEnemyCamp(int32_t roleId, int32_t num, EnemyInitType initType) {
  Ref<GrottoChallengeCamp> enemy = CampOf(EnemyCamp);
  if (!enemy) return;
  // The start is a place of the scene: a troop that scrolled in with a tile leaves it first.
  enemy->Object().GetTransform().SetParent(&Object().GetTransform(), true);
  glm::dvec3 at = enemy->LocalPosition();
  at.x = kEnemyStartX;
  enemy->SetLocalPosition(at);
  // A troop met in a fight scrolls in with the tile that comes next.
  if (initType == EnemyInitType::Nomal && nextBackground) {
    enemy->Object().GetTransform().SetParent(&nextBackground->GetTransform(), true);
  }
  // The previous roles are given up before Init loads new ones into the same surfaces.
  enemy->Recovery();
  enemy->Init(roleId, num);
}

void GrottoChallengeController::DeleteChest() {
  if (Ref<GrottoChallengeArticle> article = ArticleOf()) article->DestroyChest();
}

void GrottoChallengeController::StartMove(Done callback, Camp camp, double x, double y, double z,
                                          float moveTime) {
  // The Camp value is cast straight to a table element id, so the enum must keep the same numbers
  // as those elements.
  if (Ref<GrottoChallengeCamp> troop = CampOf(static_cast<int>(camp))) {
    troop->Move(x, y, z, moveTime, std::move(callback));
  }
}

void GrottoChallengeController::StopMove() {
  // Only the player's own troop is stopped; in a sweep the enemy is stopped by the end of its own
  // move.
  if (Ref<GrottoChallengeCamp> own = CampOf(SelveCamp)) own->StopMove();
}

void GrottoChallengeController::Attack(Done callback, Camp camp) {
  if (Ref<GrottoChallengeCamp> troop = CampOf(static_cast<int>(camp))) {
    troop->Attack(std::move(callback));
  }
}

void GrottoChallengeController::Deadth(Done callback, Camp camp) {
  // The hit effect belongs to the enemy's fall alone. It is optional and does not delay the death
  // motion.
  if (camp == Camp::Enemy) {
    if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(HitAnimation)) {
      ui::VTRefDataExtension::StartAnimation(*table, HitAnimation);
    }
  }
  if (Ref<GrottoChallengeCamp> troop = CampOf(static_cast<int>(camp))) {
    troop->Deadth(std::move(callback));
  }
}

void GrottoChallengeController::ScrollBackground() {
  if (!currentBackground || !nextBackground) return;
  auto slide = [this](const Ref<engine::SceneObject>& tile, double x) {
    glm::dvec3 to = tile->GetTransform().LocalPosition();
    to.x = x;
    // scroollSpeed is passed as the tween's duration, so a larger value makes the scroll slower.
    return ui::TweenPosition::Begin(*tile, scroollSpeed, glm::vec3(to));
  };
  slide(currentBackground, -kTileWidth);
  // Both tiles slide for the same time, so the end of the arriving one stands for the end of the
  // scroll.
  Ref<ui::TweenPosition> arriving = slide(nextBackground, 0);
  auto finish = [this] {
    if (currentBackground) {
      glm::dvec3 at = currentBackground->GetTransform().LocalPosition();
      // The tile that has just left jumps from -kTileWidth to +kTileWidth, ready to arrive on the
      // next scroll while the other stands at 0.
      at.x = kTileWidth;
      currentBackground->GetTransform().SetLocalPosition(at);
    }
    // Must follow the jump above, which means the old current tile. After the swap, the tile at 0
    // is the current one again.
    std::swap(currentBackground, nextBackground);
    StopMove();
    // Sent last, so listeners find the tiles swapped and the own troop idle; one that calls
    // InitEnemyCamp hangs the new enemy on the right tile.
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::GROTTO_SCROLL_FINISH);
  };
  if (!arriving) return finish();
  arriving->SetOnFinished(Bind(this, finish));
}

void GrottoChallengeController::InitSweep(int32_t type, int32_t num, Done onFinish) {
  Ref<GrottoChallengeCamp> enemy = CampOf(EnemyCamp);
  if (!enemy) return;
  Ref<GrottoChallengeCamp> spare = CampOf(SpareCamp);
  if (spare) {
    // The parent is set before the position, because a local position marks the same spot only
    // under the same parent.
    spare->Object().GetTransform().SetParent(enemy->Object().GetTransform().Parent(), true);
    spare->SetLocalPosition(enemy->LocalPosition());
    spare->SwapInit(enemy->Master, enemy->RoleSurface);
    // Forgetting the surfaces keeps the Recovery in InitEnemyCamp away from them. Init then finds
    // them again through FindSlots.
    enemy->Master = nullptr;
    enemy->RoleSurface.clear();
  }
  InitEnemyCamp(GetSoldierType(type), num, EnemyInitType::Sweep);
  DeleteChest();
  if (spare) {
    // The old roles are returned only when the run-off ends, so they stay in view on the way out.
    // Without a spare camp, InitEnemyCamp has already recovered them.
    spare->SwapMove(kLeavingX, 0, 0, scroollSpeed, [spare] {
      if (spare) spare->SwapRecovery();
    });
  }
  // Lasts as long as the run-off, so both troops move together. onFinish runs once the new troop
  // is idle and does not wait for the old roles' return.
  enemy->Move(kArrivingX, 0, 0, scroollSpeed, [enemy, onFinish] {
    if (enemy) enemy->StopMove();
    Call(onFinish);
  });
}

void GrottoChallengeController::ApplySpeed(float speed) {
  if (Ref<GrottoChallengeCamp> own = CampOf(SelveCamp)) own->ApplyAnimatorSpeed(speed);
  if (Ref<GrottoChallengeCamp> enemy = CampOf(EnemyCamp)) enemy->ApplyAnimatorSpeed(speed);
  if (Ref<GrottoChallengeArticle> article = ArticleOf()) article->ApplyAnimatorSpeed(speed);
}

void GrottoChallengeController::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GrottoChallengeController>();
  registry.Register<GrottoChallengeCamp>([](engine::ComponentDescriber<GrottoChallengeCamp>& d) {
    // Init copies campId to each soldier's surface as its side, so the two camps need different
    // values to wear different colours.
    d.Field("campId", &GrottoChallengeCamp::campId);
  });
  registry.Register<GrottoChallengeArticle>();
  registry.Register<GrottoChallengeArticle_Chest>();
}

}  // namespace vt::pve

/*
 * Plays a road fight as a chain of animations on a stage of numbered slots and reports through
 * callbacks when it is over. StartFight and FightFail each make a shared Fight record that the
 * animation callbacks carry along, and both wait for the last escort's attack to end. A won fight
 * then goes through BringNextEnemies to FinishFight, a failed one goes to FinishFight directly.
 * The caller decides the outcome by picking the method. CallAllyUser loads an ally beside all
 * this, and the next fight of either kind uses that ally up through AllyStrike.
 */
#include "features/campaign/road/multiplayer_campaign_battle_control.h"

#include <utility>

#include "actors/role_records.h"
#include "actors/vtf_action_event.h"
#include "actors/vtf_ai_role.h"
#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/config/player_state_tables.h"
#include "state/player_mgr.h"
#include "state/state_services.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/generals/vt_general_role_creator.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::campaign {
namespace {

using actors::VTFMotionState;
using messages::PlayerAttribute;
using ui::PlayerSurface;
using ui::RoleSurface;
using Stage = MultiplayerCampaignBattleControl;
// The parts of the player role template: the mount, the rider and the banner.
constexpr int kMountItem = 0;
constexpr int kRiderItem = 1;
constexpr int kBannerItem = 2;
constexpr int32_t kNormalBuffers = 0;
// The sides the stage's figures are painted for: the escorts the player's, the layer's enemies
// the other.
constexpr int kOwnSide = 1;
constexpr int kEnemySide = 2;

// Only a model that already carries its role actor counts; a missing model gives false.
bool HasActor(const Ref<engine::SceneObject>& model) {
  return model && model->GetComponent<actors::VTFAIRole>();
}

// The first entry with this id wins and null entries are passed over. The result points at an
// entry of the list, so use it only while that list stays as it is.
const Ptr<messages::UpdatePlayerAttributeResponse>* FindAttribute(const Stage::Attributes& list,
                                                                  PlayerAttribute id) {
  for (const Ptr<messages::UpdatePlayerAttributeResponse>& entry : list) {
    if (entry && entry->Attribute_id() == static_cast<int16_t>(id)) return &entry;
  }
  return nullptr;
}

int32_t AttributeI32(const Stage::Attributes& list, PlayerAttribute id) {
  const auto* entry = FindAttribute(list, id);
  return entry ? (*entry)->Attribute_value() : 0;
}

}  // namespace

// What one fight keeps until its animation is over.
struct MultiplayerCampaignBattleControl::Fight {
  // Escorts whose attack has ended; EscortsAttack resets it and compares it with the number that
  // started.
  int finished = 0;
  Callback<void()> onAttackEnd;
  // Held here because the next enemies are placed only after the escorts' attacks, long after
  // StartFight has returned.
  EnemyMap nextEnemies;
  Callback<void()> onEnd;
  Ref<PlayerSurface> commander;
  // Set by the first FinishFight, so that `onEnd` runs and `fighting` drops once at most for each
  // fight.
  bool ended = false;
};

void Stage::_OnStart() {
  VTRefBehaviour::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The commander wakes once the stage is built, so that it finds the place of its model.
  if (Ref<engine::SceneObject> commander = table->GetEngineElementSceneObject(CommanderSlot))
    commander->SetActive(true);
  const int32_t escortRole =
      app::ConstDict::Instance()->GetI32DictValue(kEscortDict, kEscortRoleKey, 0);
  for (int id = FirstEscortSlot; id <= LastEscortSlot; ++id) {
    if (Ref<RoleSurface> slot = table->GetEngineElement<RoleSurface>(id)) {
      // The side is set ahead of LoadRole so that it already stands when the role is loaded.
      slot->side = kOwnSide;
      slot->LoadRole(escortRole, nullptr);
    }
  }
}

void Stage::_OnDestroy() {
  // A load that arrives from now on no longer matches its request number, so its figure is handed
  // back instead of kept.
  ++allyLoad;
  if (allyRole) allyRole->PoolPush();
  allyRole = nullptr;
  VTRefBehaviour::_OnDestroy();
}

// Touches only the slots named in the map: {1: 70, 2: 0} loads role 70 into slot 1 and passes over
// slot 2. Clearing the other slots is left to the caller, as BringNextEnemies does with Recovery.
void Stage::InitEnemy(const EnemyMap& enemyDict) {
  Ref<core::IVTRefData> table = RefData();
  if (!enemyDict || !table) return;
  for (const auto& [slotId, roleId] : enemyDict) {
    if (roleId < 1) continue;
    if (Ref<RoleSurface> slot = table->GetEngineElement<RoleSurface>(slotId)) {
      slot->side = kEnemySide;
      slot->LoadRole(roleId, nullptr);
    }
  }
}

void Stage::CallAllyUser(const Attributes& player) {
  // A load still on its way belongs to the ally before.
  ++allyLoad;
  // The old ally goes before `player` is checked, which is how a null list comes to clear the
  // stage.
  if (allyRole) {
    allyRole->PoolPush();
    allyRole = nullptr;
  }
  Ref<core::IVTRefData> table = RefData();
  if (!player || !table) return;
  engine::Transform* parent = table->GetEngineElementTransform(AllyParent);
  if (parent == nullptr) return;
  // The template starts from the player manager's data, and its parts are then given the ally's
  // ids. Index 2 is the highest one written, so a template with two items or fewer is refused.
  auto roleTemplate = state::PlayerMgr::Instance()->CreateNewGenerateData();
  if (!roleTemplate || !roleTemplate->Items() || roleTemplate->Items().Count() <= kBannerItem)
    return;
  roleTemplate->Items()[kRiderItem]->SetId(AttributeI32(player, PlayerAttribute::player_image));
  roleTemplate->Items()[kMountItem]->SetId(
      AttributeI32(player, PlayerAttribute::player_mounts_image));
  roleTemplate->Items()[kBannerItem]->SetId(AttributeI32(player, PlayerAttribute::player_signals));
  // Stays null when the ally has no equipBuffer entry; the load callback then skips HandleBuffer.
  List<int32_t> buffs;
  if (const auto* equip = FindAttribute(player, PlayerAttribute::equipBuffer))
    buffs = (*equip)->Attribute_list();
  // Through the role service, as every figure a window shows: it draws over the window's
  // ground, not under it.
  auto loader = state::FindService<state::IRoleLoader>();
  if (!loader) return;
  // The callback keeps its own copy of the number. If a first call takes 1 and a second raises
  // `allyLoad` to 2 before the first figure arrives, 1 no longer equals 2 and that figure goes
  // back through ReturnRole.
  const uint64_t request = allyLoad;
  loader->Load(roleTemplate, Ref<engine::SceneObject>(&parent->Object()),
               Bind(this, [this, request, buffs](const Ref<engine::SceneObject>& made) {
                 if (!made) return;
                 Ref<actors::VTFAIRole> role = made->GetComponent<actors::VTFAIRole>();
                 if (request != allyLoad || !role) return ui::ReturnRole(made);
                 allyRole = role;
                 if (buffs)
                   role->buffers.HandleBuffer(Ref<actors::VTFRoleHost>(role.Get()), buffs,
                                              static_cast<actors::VTFBufferType>(kNormalBuffers),
                                              role->Data());
               }));
}

void Stage::AllyStrike() {
  Ref<actors::VTFAIRole> ally = allyRole;
  if (!ally) return;
  // The ally strikes once and leaves: the next fight needs a new invitation.
  allyRole = nullptr;
  // The stop event returns the figure to the pool, since the stage has already let go of it. The
  // handler captures nothing of the stage, so it does not depend on the stage still being there.
  auto event = actors::VTFActionEventExtension::AddStopMotionEvent(
      actors::VTFActionEvent::Create(), [](const Ref<actors::VTFAIRole>& host, const auto&) {
        if (!host) return;
        host->Idle();
        host->PoolPush();
      });
  ally->PlayMotion(VTFMotionState::Attack, event, false, 1);
}

// The attackers are gathered before the first animation starts, so the number to wait for is
// fixed. With six of the eight slots holding a model, `last` is 6 and the sixth ending runs
// `onLast`.
void Stage::EscortsAttack(const std::shared_ptr<Fight>& fight, std::function<void()> onLast) {
  Ref<core::IVTRefData> table = RefData();
  std::vector<Ref<RoleSurface>> present;
  for (int id = FirstEscortSlot; table && id <= LastEscortSlot; ++id) {
    Ref<RoleSurface> slot = table->GetEngineElement<RoleSurface>(id);
    // A slot whose model never arrived would never end its attack: it is left out.
    if (slot && HasActor(slot->GetModel())) present.push_back(slot);
  }
  fight->finished = 0;
  // With nobody to wait for, `onLast` runs inside this call, so a stage without loaded escorts
  // still finishes its fight.
  if (present.empty()) return onLast();
  const int last = static_cast<int>(present.size());
  auto shared = std::make_shared<std::function<void()>>(std::move(onLast));
  for (const Ref<RoleSurface>& slot : present) {
    Ref<RoleSurface> escort = slot;
    slot->PlayAnimation(VTFMotionState::Attack, [escort, fight, last, shared] {
      if (escort) escort->PlayAnimation(VTFMotionState::Idle, nullptr);
      if (++fight->finished == last && *shared) (*shared)();
    });
  }
}

void Stage::EnemiesPlay(int state) {
  Ref<core::IVTRefData> table = RefData();
  for (int id = FirstEnemySlot; table && id <= LastEnemySlot; ++id) {
    if (Ref<RoleSurface> slot = table->GetEngineElement<RoleSurface>(id))
      slot->PlayAnimation(static_cast<VTFMotionState>(state), nullptr);
  }
}

// Two timelines start together. The end of the commander's attack makes the enemies fall, while
// the end of the escorts' attacks moves the fight on, so a stage without a commander still reaches
// `onEndFight`.
void Stage::StartFight(Callback<void()> onEndFight, const EnemyMap& enemyDict,
                       Callback<void()> onAttackEnd) {
  AllyStrike();
  auto fight = std::make_shared<Fight>();
  fight->onAttackEnd = std::move(onAttackEnd);
  fight->onEnd = std::move(onEndFight);
  fight->nextEnemies = enemyDict;
  // Counted before any animation starts, because without escorts the whole fight can reach
  // FinishFight within this call.
  ++fighting;
  Ref<core::IVTRefData> table = RefData();
  fight->commander = table ? table->GetEngineElement<PlayerSurface>(CommanderSlot) : nullptr;
  Ref<Stage> self(this);
  if (fight->commander) {
    Ref<PlayerSurface> commander = fight->commander;
    commander->PlayAnimation(VTFMotionState::Attack, [self, commander] {
      if (!self) return;
      if (commander) commander->PlayAnimation(VTFMotionState::Idle, nullptr);
      if (Ref<core::IVTRefData> parts = self->RefData()) {
        if (auto group = parts->GetEngineElement<ui::nTweenGroup>(CommanderAttackAnimation)) {
          group->ResetToBegin();
          group->OnStart(true, 1);
        }
      }
      self->EnemiesPlay(static_cast<int>(VTFMotionState::Dead));
    });
  }
  EscortsAttack(fight, [self, fight] {
    if (!self) return;
    if (fight->onAttackEnd) fight->onAttackEnd();
    self->BringNextEnemies(fight);
  });
}

void Stage::BringNextEnemies(const std::shared_ptr<Fight>& fight) {
  Ref<core::IVTRefData> table = RefData();
  if (table) {
    // Recovery runs on all the enemy slots first, since InitEnemy fills only those the next layer
    // names.
    for (int id = FirstEnemySlot; id <= LastEnemySlot; ++id) {
      if (Ref<RoleSurface> slot = table->GetEngineElement<RoleSurface>(id)) slot->Recovery();
    }
  }
  engine::Transform* container = table ? table->GetEngineElementTransform(EnemyContainer) : nullptr;
  InitEnemy(fight->nextEnemies);
  EnemiesPlay(static_cast<int>(VTFMotionState::Run));
  Ref<ui::TweenPosition> entry;
  if (container != nullptr) {
    // The resting place is read before the shift and is the tween's target: from x = 50 the
    // container jumps to 1050 and runs back to 50 in one second.
    const glm::dvec3 home = container->LocalPosition();
    container->SetLocalPosition({home.x + kEntryDistance, home.y, 0});
    entry = ui::TweenPosition::Begin(container->Object(), kEntrySeconds, glm::vec3(home));
  }
  Ref<Stage> self(this);
  auto arrived = Unbound<void()>([self, fight] {
    if (self) self->FinishFight(fight, true);
  });
  if (entry) return entry->SetOnFinished(arrived);
  // No container to move: the enemies stand where they are.
  arrived();
}

void Stage::FinishFight(const std::shared_ptr<Fight>& fight, bool won) {
  if (fight->ended) return;
  fight->ended = true;
  // Lowered before `onEnd` runs, so that a callback asking Fighting() no longer counts this fight.
  if (fighting > 0) --fighting;
  if (won) EnemiesPlay(static_cast<int>(VTFMotionState::Idle));
  if (fight->onEnd) fight->onEnd();
}

// Shares the ally's strike and the escorts' attack with StartFight, but leaves `nextEnemies` and
// `onAttackEnd` empty. Passing false to FinishFight keeps the enemies' motion untouched. An
// invited ally is used up here too.
void Stage::FightFail(Callback<void()> onEnd) {
  AllyStrike();
  auto fight = std::make_shared<Fight>();
  fight->onEnd = std::move(onEnd);
  ++fighting;
  Ref<core::IVTRefData> table = RefData();
  if (Ref<PlayerSurface> commander =
          table ? table->GetEngineElement<PlayerSurface>(CommanderSlot) : nullptr) {
    commander->PlayAnimation(VTFMotionState::Attack, [commander] {
      if (commander) commander->PlayAnimation(VTFMotionState::Idle, nullptr);
    });
  }
  Ref<Stage> self(this);
  EscortsAttack(fight, [self, fight] {
    if (self) self->FinishFight(fight, false);
  });
}

void Stage::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MultiplayerCampaignBattleControl>();
}

}  // namespace vt::campaign

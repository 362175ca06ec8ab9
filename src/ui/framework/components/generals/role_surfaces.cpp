/*
 * Puts role models and portraits into interface windows. Models come asynchronously from the role
 * loader or the player manager, so each load takes a new number from the `load` counter, and an
 * arriving model whose number is no longer current is given back instead of shown. Until a model
 * has arrived its reference is null, and the methods that play, speed up, sort or buff it do
 * nothing. The local player's surface also listens to appearance attributes and reloads itself on
 * a change. The free helpers at the top work on any role object and are shared by the classes
 * below.
 */
#include "ui/framework/components/generals/role_surfaces.h"

#include <algorithm>

#include "actors/role_records.h"
#include "actors/vtf_action_event.h"
#include "actors/vtf_ai_role.h"
#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/animation/animator.h"
#include "engine/describe/component_registry.h"
#include "engine/input/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "protocol/config/player_state_tables.h"
#include "state/state_services.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/half_portrait.h"
#include "ui/framework/components/generals/vt_general_role_creator.h"
#include "ui/toolkit/core/ui_draw_call.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::ui {
namespace {

using messages::PlayerAttribute;
constexpr int kNormalBuffers = 0;
constexpr float kIdleSpeed = 2;
constexpr float kBufferSizeDelaySeconds = 0.5f;

Ref<actors::VTFAIRole> Actor(const Ref<engine::SceneObject>& role) {
  return role ? role->GetComponent<actors::VTFAIRole>() : nullptr;
}

// Plays a motion and calls `callBack` once when it ends; without a role nothing happens.
void PlayWithEnd(const Ref<engine::SceneObject>& role, actors::VTFMotionState state,
                 std::function<void()> callBack) {
  Ref<actors::VTFAIRole> actor = Actor(role);
  if (!actor) return;
  auto event = actors::VTFActionEvent::Create();
  // The stop event's handler may be copied, so the callback sits behind a shared pointer: every
  // copy sees the same function and its cleared state.
  auto once = std::make_shared<std::function<void()>>(std::move(callBack));
  actors::VTFActionEventExtension::AddStopMotionEvent(
      event, [once](const Ref<actors::VTFAIRole>&, const std::vector<std::any>&) {
        if (*once) {
          // The callback is taken out and cleared before it runs, so a stop event raised from
          // inside it, for instance by starting another motion, can't call it a second time.
          auto call = std::move(*once);
          *once = nullptr;
          call();
        }
      });
  actor->PlayMotion(state, event, false, 1);
}

void SetSpeed(const Ref<engine::SceneObject>& role, float speed) {
  if (!role) return;
  for (const Ref<engine::Animator>& animator :
       role->GetComponentsInChildren<engine::Animator>(true)) {
    if (animator && animator->Speed() != speed) animator->SetSpeed(speed);
  }
}

void SortRenderers(const Ref<engine::SceneObject>& role, int order) {
  if (!role) return;
  for (const Ref<engine::Renderer>& renderer :
       role->GetComponentsInChildren<engine::Renderer>(true)) {
    if (renderer) renderer->SetSortingOrder(order);
  }
}

// A model shown inside a window draws in the interface's queues: just after the last batch of
// the panel it stands in, so that the card's sprites lie under it and whatever opens over the
// window covers it. Its own materials would draw before all of the interface, under the card.
void LiftIntoPanel(const Ref<engine::SceneObject>& role) {
  if (!role) return;
  Ref<UIPanel> panel;
  // The walk starts at the role's parent and stops at the nearest panel above it, so in nested
  // panels the innermost one sets the queue.
  for (engine::Transform* at = role->GetTransform().Parent(); at != nullptr && !panel;
       at = at->Parent()) {
    panel = at->Object().GetComponent<UIPanel>();
  }
  if (!panel) return;
  int queue = -1;
  for (const Ref<UIDrawCall>& batch : panel->drawCalls) {
    // The highest queue among the panel's batches wins: with batches at 3000, 3001 and 3004 the
    // model's materials go to 3005.
    if (batch) queue = std::max(queue, batch->renderQueue());
  }
  // A panel without batches gives no queue to follow, and the materials keep their own. The lift
  // therefore has to run after the panel has built its batches.
  if (queue < 0) return;
  for (const Ref<engine::Renderer>& renderer :
       role->GetComponentsInChildren<engine::Renderer>(true)) {
    if (!renderer) continue;
    for (const Ptr<engine::Material>& material : renderer->GetMaterials()) {
      if (material) material->SetRenderQueue(queue + 1);
    }
  }
}

}  // namespace

// One role. ---------------------------------------------------------------------------------

void RoleSurface::LoadRole(int32_t roleId, Callback<void(Ref<engine::SceneObject>)> onFinish) {
  auto loader = state::FindService<state::IRoleLoader>();
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* parent = table ? table->GetEngineElementTransform(ModelParent) : nullptr;
  // Without a loader or a parent element nothing is requested, and `onFinish` is not called.
  if (!loader || parent == nullptr) return;
  // The number ties the answer to this request. If request 1 is still under way when request 2
  // starts, `load` is 2, and the first model is returned on arrival because 1 no longer matches.
  uint64_t request = ++load;
  loader->Load(roleId, Ref<engine::SceneObject>(&parent->Object()),
               Bind(this, [this, request, onFinish](const Ref<engine::SceneObject>& made) {
                 if (!made) return;
                 if (request != load) return ReturnRole(made);  // a later load supersedes it
                 // The model is stored and given its side before `onFinish` runs, so the callback
                 // can already use GetModel and the other methods here.
                 role = made;
                 if (side != 0) {
                   if (Ref<actors::VTFAIRole> actor = Actor(made)) actor->SetTeamId(side);
                 }
                 if (onFinish) onFinish(made);
               }));
}

void RoleSurface::ChangBufferList(const List<int32_t>& effectList) {
  if (!role || !effectList || effectList.Empty()) return;
  if (auto loader = state::FindService<state::IRoleLoader>()) {
    loader->HandleBuffer(role, effectList, kNormalBuffers);
  }
  // The buffs' size changes settle once their effects have started.
  core::VTTickHelper::Waitfor(Bind(this,
                                   [this] {
                                     // The role is looked up when the delay ends, not captured
                                     // when it starts, so a role recovered in the meantime is
                                     // simply passed over.
                                     if (Ref<actors::VTFAIRole> actor = Actor(role)) {
                                       actor->BufferSizeAdjust();
                                     }
                                   }),
                              kBufferSizeDelaySeconds, this);
}

void RoleSurface::PlayAnimation(actors::VTFMotionState state, std::function<void()> callBack) {
  PlayWithEnd(role, state, std::move(callBack));
}

void RoleSurface::ApplyAnimatorSpeed(float speed) {
  SetSpeed(role, speed);
}

// Gives the model back and forgets it. The speed returns to 1 first, so that one set through
// ApplyAnimatorSpeed doesn't leave with the model. Since `role` is cleared, a second call, such as
// the one from _OnDestroy, does nothing.
void RoleSurface::Recovery() {
  if (!role) return;
  SetSpeed(role, 1);
  ReturnRole(role);
  role = nullptr;
}

void RoleSurface::_OnDestroy() {
  Recovery();
  VTRefBehaviour::_OnDestroy();
}

void RoleSurface::Describe(engine::ComponentRegistry& registry) {
  registry.Register<RoleSurface>();
}

// The player's model. -----------------------------------------------------------------------

void PlayerSurface::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  auto player = state::PlayerMgr::Instance();
  for (PlayerAttribute attribute :
       {PlayerAttribute::player_image, PlayerAttribute::player_mounts_image,
        PlayerAttribute::player_signals, PlayerAttribute::equipBuffer}) {
    player->Register(this, attribute, false);
  }
  Load(true);
}

// Loads the player's model under element 10. `first` separates the initial load, which also reads
// the appearance values and switches the banner on, from a reload after a change, which calls
// CallBack instead.
void PlayerSurface::Load(bool first) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* parent = table ? table->GetEngineElementTransform(ModelParent) : nullptr;
  if (parent == nullptr) return;
  uint64_t request = ++load;
  state::PlayerMgr::Instance()->LoadPlayer(
      Ref<engine::SceneObject>(&parent->Object()),
      Bind(this, [this, request, first](const Ref<engine::SceneObject>& made) {
        if (!made) return;
        if (request != load) return ReturnRole(made);
        if (!first && CallBack) CallBack();
        role = made;
        auto player = state::PlayerMgr::Instance();
        // The buffs belong to the model object, so every newly made model needs them applied
        // again.
        player->UpdateBuffer(role);
        if (!first) return;
        // These copies are what UpdatePlayerAttribute compares against. A reload needn't read
        // them, because the changed value was stored before it started.
        player_mounts_image = player->GetAttributeI32(PlayerAttribute::player_mounts_image);
        player_image = player->GetAttributeI32(PlayerAttribute::player_image);
        player_signals = player->GetAttributeI32(PlayerAttribute::player_signals);
        // The banner is the rider's child, the rider the mount's.
        Ref<actors::VTFAIRole> mount = Actor(role);
        // Each link may be null, for example when there is no mount, and the chain then ends
        // without a banner.
        Ref<actors::VTFAIRole> rider = mount ? mount->ChildRole : nullptr;
        Ref<actors::VTFAIRole> banner = rider ? rider->ChildRole : nullptr;
        if (banner && !notBanner) banner->Object().SetActive(true);
      }));
}

void PlayerSurface::UpdatePlayerAttribute(const std::any& val, PlayerAttribute type,
                                          state::AttributeValueType) {
  int32_t value = 0;
  // The value may arrive in 32 or 64 bits. A pointer cast of the wrong type gives null, so at most
  // one of these lines takes effect, and any other type leaves 0.
  if (auto* v = std::any_cast<int32_t>(&val)) value = *v;
  if (auto* v = std::any_cast<int64_t>(&val)) value = static_cast<int32_t>(*v);
  // Picks the stored copy that belongs to the attribute; null means that the attribute doesn't
  // change the model's shape.
  int32_t* stored = type == PlayerAttribute::player_image          ? &player_image
                    : type == PlayerAttribute::player_mounts_image ? &player_mounts_image
                    : type == PlayerAttribute::player_signals      ? &player_signals
                                                                   : nullptr;
  if (stored != nullptr) {
    // A notification that repeats the known value must not rebuild the model.
    if (*stored == value) return;
    *stored = value;
    if (Ref<core::IVTRefData> table = RefData()) {
      if (engine::Transform* parent = table->GetEngineElementTransform(ModelParent)) {
        core::TransformExtension::ClearChildren(*parent);
      }
    }
    // The old model went with the cleared children, so the reference is dropped before the new
    // load. Until the next model arrives, animation and speed calls find no role and do nothing.
    role = nullptr;
    return Load(false);
  }
  // A change of equipment buffs refreshes the model in place. While one is still loading nothing
  // is lost, since its arrival applies the buffs anyway.
  if (type == PlayerAttribute::equipBuffer && role)
    state::PlayerMgr::Instance()->UpdateBuffer(role);
}

void PlayerSurface::Update() {
  VTRefBehaviour::Update();
  // Set again on every update, so that renderers added to the model later, or a newly loaded
  // model, take the order too.
  SortRenderers(role, kSortingOrder);
}

void PlayerSurface::PlayAnimation(actors::VTFMotionState state, std::function<void()> callBack) {
  PlayWithEnd(role, state, std::move(callBack));
}

void PlayerSurface::PlayMotionState(actors::VTFMotionState state) {
  if (Ref<actors::VTFAIRole> actor = Actor(role))
    actor->PlayMotion(state, nullptr, true, kIdleSpeed);
}

void PlayerSurface::ApplyAnimatorSpeed(float speed) {
  SetSpeed(role, speed);
}

// Turns this component's own transform about the vertical axis to a fixed angle in degrees. The
// angle is absolute, so repeated calls don't add up: 'L' after 'R' gives -75, not 45. No value or
// an unknown letter leaves the rotation as it is.
void PlayerSurface::ChangeDir(std::optional<char> dir) {
  if (!dir) return;
  float angle = 0;
  switch (*dir) {
    case 'D': angle = -160; break;
    case 'L': angle = -75; break;
    case 'R': angle = 120; break;
    case 'U': angle = 22; break;
    default: return;
  }
  GetTransform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(0, angle, 0))));
}

void PlayerSurface::RestRotation() {
  // glm's quaternion takes w first, so this is the identity rotation.
  GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void PlayerSurface::_OnDestroy() {
  // At shutdown the player manager may be gone before this component, so it is asked for only
  // while it exists.
  if (state::PlayerMgr::HasInstance()) {
    auto player = state::PlayerMgr::Instance();
    for (PlayerAttribute attribute :
         {PlayerAttribute::player_image, PlayerAttribute::player_mounts_image,
          PlayerAttribute::player_signals, PlayerAttribute::equipBuffer}) {
      player->Unregister(this, attribute);
    }
  }
  VTRefBehaviour::_OnDestroy();
}

void PlayerSurface::Describe(engine::ComponentRegistry& registry) {
  registry.Register<PlayerSurface>([](engine::ComponentDescriber<PlayerSurface>& d) {
    d.Field("notBanner", &PlayerSurface::notBanner);
  });
}

// Another player's model. -------------------------------------------------------------------

void PlayerModellingItem::Init(int32_t riderImage, int32_t mountImage, int32_t banner,
                               const Ref<engine::SceneObject>& parentNode,
                               Callback<void(Ref<engine::SceneObject>)> onFinish) {
  auto model = state::PlayerMgr::Instance()->CreateNewGenerateData();
  // The slots are not in the order of the parameters: 0 is the mount, 1 the rider and 2 the
  // banner. With fewer than three slots no id is written at all.
  if (model && model->Items() && model->Items().Count() >= 3) {
    model->Items()[1]->SetId(riderImage);
    model->Items()[0]->SetId(mountImage);
    model->Items()[2]->SetId(banner);
  }
  Load(model, 0, parentNode, std::move(onFinish));
}

void PlayerModellingItem::InitBody(int32_t bodyImage, const Ref<engine::SceneObject>& parentNode,
                                   Callback<void(Ref<engine::SceneObject>)> onFinish) {
  Load(nullptr, bodyImage, parentNode, std::move(onFinish));
}

void PlayerModellingItem::Load(const Ptr<data::VTFRoleGenerateTemplete>& model, int32_t bodyImage,
                               const Ref<engine::SceneObject>& parentNode,
                               Callback<void(Ref<engine::SceneObject>)> onFinish) {
  // Gives the current model back and outdates any request still under way. From a counter of 4,
  // Recycle makes it 5 and the new request becomes 6.
  Recycle();
  auto loader = state::FindService<state::IRoleLoader>();
  if (!loader) return;
  uint64_t request = ++load;
  auto arrived = Bind(this, [this, request, onFinish](const Ref<engine::SceneObject>& made) {
    if (!made) return;
    if (request != load) return ReturnRole(made);
    _modelling = made;
    if (onFinish) onFinish(made);
  });
  // Both kinds of load share one arrival handler, so the check for outdated requests holds for
  // either.
  if (model) return loader->Load(model, parentNode, arrived);
  loader->Load(bodyImage, parentNode, arrived);
}

void PlayerModellingItem::Recycle() {
  // Raising the counter here makes a model that is still loading go straight back when it arrives,
  // even if no new load follows.
  ++load;
  ReturnRole(_modelling);
  _modelling = nullptr;
}

// Works on the model present now, so it belongs in or after `onFinish`; a model loaded later keeps
// its colliders until this is called again.
void PlayerModellingItem::RemoveBoxCollider() {
  if (!_modelling) return;
  for (const Ref<engine::BoxCollider>& box :
       _modelling->GetComponentsInChildren<engine::BoxCollider>(true)) {
    if (box) _modelling->Scene().Destroy(Ref<engine::Component>(box.Get()));
  }
}

void PlayerModellingItem::MountBuff(const List<int32_t>& buffs) {
  if (!_modelling || !buffs) return;
  if (auto loader = state::FindService<state::IRoleLoader>()) {
    loader->HandleBuffer(_modelling, buffs, kNormalBuffers);
  }
}

// Applies the sorting order and the panel's queue once. Call it after the model has arrived, and
// again for a new model or when the panel's batches move to other queues.
void PlayerModellingItem::Renderder() {
  SortRenderers(_modelling, SortingOrder);
  LiftIntoPanel(_modelling);
}

void ArticleSurface::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ArticleSurface>();
}

// Portrait. ---------------------------------------------------------------------------------

void PlayerPotoItem::Init(int32_t iconId, const std::string& playerName, bool isCircle,
                          const std::string& nameColor, const std::string& serverName,
                          bool isHalfImage) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // `isCircle` matters only for the small icon; the half image ignores it.
  if (isHalfImage) {
    components::ShowHalfPortrait(*table, Portrait, LargePortrait, iconId);
  } else {
    VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, iconId, isCircle, false);
  }
  VTRefDataExtension::SetText(*table, NameLabel, nameColor + playerName);
  VTRefDataExtension::SetText(*table, ServerLabel, serverName);
  // Runs last, so the callback can change elements that were filled above.
  if (callBack) callBack(table);
}

void PlayerPotoItem::OnFunction() {
  if (onClickItem) onClickItem(Ref<PlayerPotoItem>(this));
}

void PlayerPotoItem::OnFunctionEx(int32_t code) {
  if (onClickItemEx) onClickItemEx(code, Ref<PlayerPotoItem>(this));
}

void PlayerPotoItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<PlayerPotoItem>([](engine::ComponentDescriber<PlayerPotoItem>& d) {
    // Only OnFunction is described by name; OnFunctionEx is reached through the _OnFunction
    // override with its key.
    d.Method("OnFunction", &PlayerPotoItem::OnFunction);
  });
}

}  // namespace vt::ui

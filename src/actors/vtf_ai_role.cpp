/*
 * Holds the parts of a battle role that other systems lean on: its binding table values, free or
 * busy state, soldiers, mount points and pool life. Each frame advances movement first, then the
 * playing action, then the busy limit. Hit point changes arrive from the data component through
 * the host interface and end up as soldier events. Going back to the pool drops what belonged to
 * the last use, and leaving it prepares a new action event.
 */
#include "actors/vtf_ai_role.h"

#include <algorithm>

#include "actors/vtf_ai_data.h"
#include "actors/vtf_figure.h"
#include "app/audio/i_audio_ctrl.h"
#include "core/extensions/scene_extensions.h"
#include "core/services/vt_services.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"

namespace vt::actors {
namespace {

// Shown again when the role goes back to its pool.
constexpr int kPoolShownElement = 40002;

}  // namespace

Ref<VTFAIRole> VTFAIRole::FindRole(int instanceId) {
  Ptr<IRoleDirectory> roles = core::VTServices::Find<IRoleDirectory>();
  return roles ? roles->GetRole(instanceId) : nullptr;
}

// Found or added on first use, then kept. Setting the host here is what lets the data component
// drive this role's soldiers, so the component should be reached through this method first.
Ref<VTFAIData> VTFAIRole::Data() {
  if (!data_) {
    data_ = GetComponent<VTFAIData>();
    if (!data_) data_ = Object().AddComponent<VTFAIData>();
    data_->SetHost(Ref<VTFRoleHost>(this));
  }
  return data_;
}

Ref<engine::Animator> VTFAIRole::CharacterAnimator() {
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetEngineElement<engine::Animator>(ModelElement) : nullptr;
}

// Team and grid live in the binding table, not in fields; a missing table or a null value reads as
// 0.
int VTFAIRole::TeamId() const {
  Ref<core::IVTRefData> table = const_cast<VTFAIRole*>(this)->RefData();
  const engine::Value* value = table ? table->GetElement(TeamElement) : nullptr;
  return value && !value->IsNull() ? static_cast<int>(value->AsInt()) : 0;
}

int VTFAIRole::Grid() {
  Ref<core::IVTRefData> table = RefData();
  const engine::Value* value = table ? table->GetElement(GridElement) : nullptr;
  return value && !value->IsNull() ? static_cast<int>(value->AsInt()) : 0;
}

void VTFAIRole::SetTeamId(int team) {
  if (Ref<core::IVTRefData> table = RefData()) table->SetElement(TeamElement, team);
}

void VTFAIRole::SetGrid(int grid) {
  if (Ref<core::IVTRefData> table = RefData()) table->SetElement(GridElement, grid);
}

// The delegate is called even when the value does not change, and it already sees the new state.
// Each call with false restarts the busy clock, so the limit in Step counts from the latest one.
void VTFAIRole::SetIsFree(bool free) {
  free_ = free;
  if (VTFEventDelegate::onFree) VTFEventDelegate::onFree(Self(), free);
  if (!free_) busyTime = 0;
}

bool VTFAIRole::IsAllFree() const {
  if (!free_) return false;
  for (auto it = links.rbegin(); it != links.rend(); ++it) {
    // Asks linked roles for their own state only, not for their links, so two roles linked to each
    // other cannot recurse.
    if (*it && !(*it)->IsFree()) return false;
  }
  return true;
}

void VTFAIRole::AddLinkRole(const Ref<VTFAIRole>& role) {
  if (std::find(links.begin(), links.end(), role) == links.end()) links.push_back(role);
}

void VTFAIRole::ClearEvents() {
  VTFActionEvent::Release(currentActionEvent);
  currentActionEvent = VTFActionEvent::Create();
}

void VTFAIRole::BindEvent(Ptr<VTFActionEvent> event) {
  if (!currentActionEvent) currentActionEvent = VTFActionEvent::Create();
  if (event) currentActionEvent->BindingEvent(std::move(event));
}

// Null buffers are skipped; the others are reset together with their whole subtree.
void VTFAIRole::BufferSizeAdjust() {
  for (const auto& buffer : buffers.buffers) {
    if (buffer) ProcessSize(buffer->GetTransform(), true);
  }
}

void VTFAIRole::ProcessSize(engine::Transform& transform, bool includeChild) {
  if (includeChild) {
    for (int i = 0; i < transform.ChildCount(); ++i) ProcessSize(transform.GetChild(i), true);
  }
  transform.SetLocalScale(glm::vec3(1));
}

void VTFAIRole::PlayAudio(int audioId) {
  Ptr<app::IAudioCtrl> audio = core::VTServices::Find<app::IAudioCtrl>();
  if (audio) audio->Play(audioId, &GetTransform(), app::VTAudioType::Sound, false, false);
}

void VTFAIRole::SetLayer(int layer) {
  core::SceneObjectExtension::SetLayer(Object(), layer, true);
  for (const auto& soldier : soldiers) {
    // Soldiers are set one by one, and hidden ones keep their old layer.
    Ref<engine::SceneObject> object = soldier ? soldier->SoldierObject() : nullptr;
    if (object && object->ActiveSelf()) core::SceneObjectExtension::SetLayer(*object, layer, true);
  }
}

void VTFAIRole::Update() {
  Step(static_cast<float>(Scene().GetTime().DeltaTime()));
}

void VTFAIRole::Step(float seconds) {
  if (moveFlag_) OnUpdateMove(seconds);
  if (actionFlag_) OnUpdateAction(seconds);
  if (!free_) {
    busyTime += seconds;
    // A total of exactly 5 seconds is still busy. The links are dropped too, because a linked role
    // that is still busy would keep IsAllFree false.
    if (busyTime > kLongestBusy) {
      links.clear();
      SetIsFree(true);
    }
  }
}

void VTFAIRole::SoldierEvent(SoldierAction action, int sum) {
  if (soldiers.empty() || sum < 1) return;
  // The handler may change the soldier list, which would invalidate iterators into it, so the loop
  // walks a copy.
  auto walk = soldiers;  // fixed at the start
  int sent = 0;
  for (const auto& soldier : walk) {
    if (sent >= sum) break;
    if (!soldier) continue;
    // Other actions reach only shown soldiers, and skipped ones do not use up `sum`. REBORN leaves
    // out this test because a fallen soldier's object may be hidden.
    if (action != SoldierAction::REBORN) {
      Ref<engine::SceneObject> object = soldier->SoldierObject();
      if (!object || !object->ActiveSelf()) continue;
    }
    soldier->OnSoldierEvent(action);
    ++sent;
  }
}

// Counts soldiers that are both alive and shown, unlike SoldierTotalSize, which counts every
// entry.
int VTFAIRole::SoldierRealSize() const {
  return static_cast<int>(std::count_if(soldiers.begin(), soldiers.end(), [](const auto& soldier) {
    if (!soldier || soldier->IsSoldierDead()) return false;
    Ref<engine::SceneObject> object = soldier->SoldierObject();
    return object && object->ActiveSelf();
  }));
}

void VTFAIRole::SetSoldierSize(int size) {
  // Counted once, before any event, so the outcome of a DIE cannot trigger a REBORN in the same
  // call. With 10 shown and a size of 7, three soldiers get DIE; equal numbers do nothing.
  int real = SoldierRealSize();
  if (size < real) SoldierEvent(SoldierAction::DIE, real - size);
  if (size > real) SoldierEvent(SoldierAction::REBORN, size - real);
}

Ref<engine::Transform> VTFAIRole::HostTransform() const {
  return Ref<engine::Transform>(&GetTransform());
}

Ref<engine::Transform> VTFAIRole::FindMountPoint(int id) {
  // A built-in figure that has not woken (its page still hidden) has no points yet.
  if (Ref<VTFFigure> figure = GetComponent<VTFFigure>()) figure->EnsureBuilt();
  if (Ref<core::IVTRefData> table = RefData()) {
    if (engine::Transform* point = table->GetEngineElementTransform(id)) {
      return Ref<engine::Transform>(point);
    }
  }
  // This model's own point wins over one on an attached model. The second test stops a role that
  // is its own child from calling itself forever.
  if (ChildRole && ChildRole.Get() != this) return ChildRole->FindMountPoint(id);
  return nullptr;
}

Ref<engine::Transform> VTFAIRole::GetSafePosition(int index, bool safe) {
  // Short indexes are offsets: 5 becomes 30005, while 30005 and 70000 are used as they stand.
  int id = index < MountBase ? index + MountBase : index;
  // The point itself, on this model or down the chain of attached models.
  if (auto point = FindMountPoint(id)) return point;
  // The default mount is looked for on this model only. Without it, or when `safe` is false, the
  // role's own transform is returned, so the result is not null.
  if (safe) {
    if (Ref<core::IVTRefData> table = RefData()) {
      if (engine::Transform* point = table->GetEngineElementTransform(DefaultMount)) {
        return Ref<engine::Transform>(point);
      }
    }
  }
  return Ref<engine::Transform>(&GetTransform());
}

Ref<VTFRoleHost> VTFAIRole::Target() const {
  return Ref<VTFRoleHost>(TargetRole.Get());
}

std::vector<VTFRoleHost::HarmEntry> VTFAIRole::HarmList() const {
  std::vector<HarmEntry> entries;
  entries.reserve(harmList.size());
  for (const auto& [role, hit] : harmList) {
    entries.emplace_back(Ref<VTFRoleHost>(role.Get()), hit);
  }
  return entries;
}

void VTFAIRole::_OnAwake() {
  currentActionEvent = VTFActionEvent::Create();
  Data();
  InitAnimatorEvent();
}

void VTFAIRole::_OnEable() {
  // Fills in an event only when there is none, so callbacks already bound to the current one
  // survive enabling.
  if (!currentActionEvent) currentActionEvent = VTFActionEvent::Create();
}

void VTFAIRole::OnPoolPop() {
  currentActionEvent = VTFActionEvent::Create();
  // Disabling stops the role's routines, including the hint spacing, so the flag is set again here
  // for the next use.
  isHintFree = true;
  waitforDelete_ = false;
  links.clear();
}

void VTFAIRole::OnPoolPush() {
  VTFActionEvent::Release(currentActionEvent);
  // Cleared after the release so that the old event is not used again; BindEvent, enabling and
  // OnPoolPop each create a new one.
  currentActionEvent = nullptr;
  harms.Clear();
  // Clearing both keeps Step from continuing the old action when the role is used again.
  actionFlag_ = false;
  action_ = nullptr;
  cacheIdleId = 0;
  // Also detaches the label and skill button, so they get no updates from the role's next use.
  Data()->ResetData();
  links.clear();
  buffers.HandleBuffer(Ref<VTFRoleHost>(this), nullptr, VTFBufferType::All, Data());
  bloods.clear();
  ClearHints();
  if (Ref<core::IVTRefData> table = RefData()) {
    if (auto shown = table->GetEngineElementSceneObject(kPoolShownElement)) {
      if (!shown->ActiveSelf()) shown->SetActive(true);
    }
  }
  // The soldiers are handed back before the list is cleared, since the list is how the role
  // reaches them.
  for (const auto& soldier : soldiers) {
    if (soldier) soldier->ReturnToPool();
  }
  soldiers.clear();
}

}  // namespace vt::actors

/*
 * Fills a template's anchors with role models: one general and a squad of soldiers, chosen from
 * the bound record's attributes. Binding a record starts both loads; each answer arrives through a
 * callback that checks its request number before it places the model. Store changes reload the
 * part concerned or reapply the equipment buffers. PoolPush gives the models back and makes
 * pending answers stale, while _OnDestroy just ends the store subscription.
 */
#include "ui/framework/components/generals/vt_general_role_creator.h"

#include "actors/vtf_ai_role.h"
#include "core/components/neighbour_services.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "protocol/general/general_attribute.h"
#include "state/state_services.h"
#include "ui/framework/components/component_text.h"

namespace vt::ui {
namespace {
using Attr = messages::GeneralAttribute;

int32_t Attribute(const Ptr<messages::VTQ_GeneralResponse>& record, Attr attribute) {
  return state::GeneralMgr::GetAttributeI32(record, static_cast<int32_t>(attribute));
}
}  // namespace

void ReturnRole(const Ref<engine::SceneObject>& role) {
  if (!role) return;
  for (const Ref<engine::Component>& component : role->GetComponents<engine::Component>()) {
    // The first component that is a pool unit takes the whole object back, so a pooled role is not
    // destroyed as well.
    if (auto* unit = dynamic_cast<core::IPoolUnit*>(component.Get())) return unit->PoolPush();
  }
  role->Scene().Destroy(role);
}

void VTGeneralRoleCreator::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  if (Ref<IVTSceneViewer> screen = GetComponentInParent<IVTSceneViewer>()) {
    screen->RegisterPoolHost(*this);
  }
  state::GeneralMgr::Instance()->Register(this, false);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  float s = static_cast<float>(components::Consts().GetI32DictValue(kScaleDict, 0, 0));
  for (int id : table->Ids()) {
    if (engine::Transform* t = table->GetEngineElementTransform(id)) t->SetLocalScale({s, s, s});
  }
}

bool VTGeneralRoleCreator::HasAnchor() {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(GeneralAnchor);
}

void VTGeneralRoleCreator::_OnInit() {
  VTRefThriftBehaviour::_OnInit();
  if (!VTThriftData()) return;
  LoadGeneral();
  LoadSoldiers();
}

void VTGeneralRoleCreator::LoadGeneral() {
  if (!HasAnchor()) return;
  int32_t image = Attribute(VTThriftData(), Attr::image);
  // With image 0 the model on show stays; any other image sends it back before its successor is
  // asked for.
  if (general && image != 0) {
    ReturnRole(general);
    general = nullptr;
  }
  auto loader = state::FindService<state::IRoleLoader>();
  if (!loader) return;
  engine::Transform* anchor = RefData()->GetEngineElementTransform(GeneralAnchor);
  // Raising the counter makes older answers stale: after requests 1 and 2, the answer to 1 is
  // given back even if it arrives last.
  uint64_t request = ++generalLoad;
  loader->Load(image, Ref<engine::SceneObject>(&anchor->Object()),
               Bind(this, [this, request](const Ref<engine::SceneObject>& role) {
                 if (!role) return;
                 // A later rebind asked for another model: this one is not shown.
                 if (request != generalLoad || !HasAnchor()) return ReturnRole(role);
                 engine::Transform* at = RefData()->GetEngineElementTransform(GeneralAnchor);
                 core::TransformExtension::Default(role->GetTransform(), at, true);
                 general = role;
                 // Buffer changes that came in while the first model was loading were skipped, so
                 // they are applied now that `general` is set.
                 ApplyBuffers();
               }));
}

void VTGeneralRoleCreator::LoadSoldiers() {
  const auto& record = VTThriftData();
  int n = max != 0 ? max : Attribute(record, Attr::potential);
  int32_t roleId = Attribute(record, Attr::soldier_image) + kSoldierRoleOffset;
  for (const Ref<engine::SceneObject>& soldier : soldiers) ReturnRole(soldier);
  soldiers.clear();
  auto loader = state::FindService<state::IRoleLoader>();
  Ref<core::IVTRefData> table = RefData();
  if (!loader || !table) return;
  // One number covers the whole squad, so its answers are accepted in whatever order they arrive,
  // and `soldiers` follows that order, not the anchors'.
  uint64_t request = ++soldierLoad;
  for (int i = 0; i < n; ++i) {
    // Squads of different sizes have their own anchors: a squad of 3 uses ids 300 to 302, a squad
    // of 5 uses 500 to 504. An id the table lacks leaves that soldier out.
    int anchorId = n * 100 + i;
    engine::Transform* anchor = table->GetEngineElementTransform(anchorId);
    if (anchor == nullptr) continue;
    loader->Load(roleId, Ref<engine::SceneObject>(&anchor->Object()),
                 Bind(this, [this, request, anchorId](const Ref<engine::SceneObject>& role) {
                   if (!role) return;
                   Ref<core::IVTRefData> t = RefData();
                   // The anchor is looked up again by id, since the pointer from the time of the
                   // request may no longer hold when the answer comes.
                   engine::Transform* at = t ? t->GetEngineElementTransform(anchorId) : nullptr;
                   if (request != soldierLoad || at == nullptr) return ReturnRole(role);
                   core::TransformExtension::Default(role->GetTransform(), at, true);
                   if (Ref<actors::VTFAIRole> actor = role->GetComponent<actors::VTFAIRole>()) {
                     actor->Idle(animationId);
                   }
                   soldiers.push_back(role);
                 }));
  }
}

void VTGeneralRoleCreator::ApplyBuffers() {
  if (!HasAnchor() || !general || !VTThriftData()) return;
  auto loader = state::FindService<state::IRoleLoader>();
  if (!loader) return;
  loader->HandleBuffer(general,
                       state::GeneralMgr::GetAttributeI32List(
                           VTThriftData(), static_cast<int32_t>(Attr::equip_buffer)),
                       kNormalBuffers);
}

void VTGeneralRoleCreator::UpdateGeneralAttribute(const std::any&, const std::any&, int32_t key,
                                                  int32_t attributeType,
                                                  state::AttributeValueType) {
  const auto& record = VTThriftData();
  if (!record || key != record->General_id()) return;
  auto attribute = static_cast<Attr>(attributeType);
  // Soldiers are handled before the anchor check, so a template without a general's anchor still
  // follows their image.
  if (attribute == Attr::soldier_image) return LoadSoldiers();
  if (!HasAnchor()) return;
  if (attribute == Attr::image) return LoadGeneral();
  if (attribute == Attr::equip_buffer) ApplyBuffers();
}

void VTGeneralRoleCreator::DoAction(const std::function<void(engine::SceneObject&)>& action) {
  if (!action) return;
  if (general) action(*general);
  for (const Ref<engine::SceneObject>& soldier : soldiers) {
    if (soldier) action(*soldier);
  }
}

void VTGeneralRoleCreator::PoolPush() {
  // Both counters move first, so a model still loading is returned on arrival instead of being
  // placed in a closed screen.
  ++generalLoad;
  ++soldierLoad;
  ReturnRole(general);
  general = nullptr;
  for (const Ref<engine::SceneObject>& soldier : soldiers) ReturnRole(soldier);
  soldiers.clear();
}

void VTGeneralRoleCreator::_OnDestroy() {
  VTRefThriftBehaviour::_OnDestroy();
  // The check keeps a late destroy from calling Instance when the manager is already gone.
  if (state::GeneralMgr::HasInstance()) state::GeneralMgr::Instance()->Unregister(this);
}

void VTGeneralRoleCreator::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGeneralRoleCreator>([](engine::ComponentDescriber<VTGeneralRoleCreator>& d) {
    d.Field("max", &VTGeneralRoleCreator::max);
  });
}

}  // namespace vt::ui

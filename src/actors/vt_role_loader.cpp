#include "actors/vt_role_loader.h"

#include <memory>

#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_buffer_object.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/neighbour_services.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/config/player_state_tables.h"

namespace vt::actors {
namespace {

constexpr int kRolePriority = 50;

Ptr<VTFRole> FindRole(int roleId) {
  Ptr<IRoleTable> table = core::VTServices::Find<IRoleTable>();
  return table ? table->GetItem(roleId) : nullptr;
}

void Place(engine::SceneObject& object) {
  engine::Transform& transform = object.GetTransform();
  transform.SetLocalPosition(glm::dvec3(0));
  transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
}

// The model of `modelId` under `parent`, from its pool when one exists.
void LoadModel(int modelId, const Ref<engine::Transform>& parent,
               Callback<void(core::PoolUnitResult)> onLoaded) {
  int64_t resId = core::GetResId(modelId, VTRoleLoader::kPrefabRole);
  if (Ptr<core::IPoolRegistry> pools = core::VTServices::Find<core::IPoolRegistry>()) {
    if (Ptr<core::IVTPool> pool = pools->GetPool(resId)) {
      pool->Instantiate(parent, false, std::move(onLoaded));
      return;
    }
  }
  Ptr<core::IResourceLoader> loader = core::VTServices::Find<core::IResourceLoader>();
  if (!loader) return;
  core::IResourceLoader::Request request;
  request.id = modelId;
  request.resType = VTRoleLoader::kPrefabRole;
  request.parent = parent;
  request.priority = kRolePriority;
  request.firstPool = true;
  loader->Load(request, std::move(onLoaded));
}

const data::VTFModelItem* ItemAt(const Ptr<data::VTFRoleGenerateTemplete>& templete, int index) {
  if (!templete || !templete->Items() || index >= templete->Items().Count()) return nullptr;
  const auto& item = templete->Items()[index];
  return item ? item.Get() : nullptr;
}

// Hangs `part` under the mount point `childPosId` of `host` and links the two.
void LoadPart(const Ref<VTFAIRole>& host, const data::VTFModelItem& item, int childPosId,
              const Ptr<VTFRole>& data, const VTRoleLoader::OnFinish& onPart) {
  if (!host) return;
  Ref<engine::Transform> mount = host->GetSafePosition(childPosId, true);
  VTRoleLoader::load(
      item.Id(), Unbound<void(const Ref<VTFAIRole>&)>([host, onPart](const Ref<VTFAIRole>& part) {
        if (!part) return;
        part->ParentRole = host;
        if (host) host->ChildRole = part;
        onPart(part);
      }),
      data, nullptr, false, mount);
}

}  // namespace

void VTRoleLoader::Load(int roleId, const Ref<engine::Transform>& parent, const OnFinish& onFinish,
                        bool isFight) {
  Load(roleId, onFinish, nullptr, parent, isFight);
}

void VTRoleLoader::Load(int roleId, const OnFinish& onFinish, const Response& response,
                        const Ref<engine::Transform>& parent, bool isFight) {
  if (Ptr<VTFRole> data = FindRole(roleId)) return Load(data, onFinish, response, parent, isFight);
  load(roleId, onFinish, nullptr, response, true, parent, isFight);
}

void VTRoleLoader::Load(const Ptr<VTFRole>& data, const OnFinish& onFinish,
                        const Response& response, const Ref<engine::Transform>& parent,
                        bool isFight) {
  if (!data) return;
  load(data->ModelId, onFinish, data, response, true, parent, isFight);
}

void VTRoleLoader::load(int modelId, const OnFinish& onFinish, const Ptr<VTFRole>& data,
                        const Response& response, bool handleBuffer,
                        const Ref<engine::Transform>& parent, bool /*isFight*/) {
  LoadModel(modelId, parent,
            Unbound<void(core::PoolUnitResult)>(
                [onFinish, data, response, handleBuffer](core::PoolUnitResult result) {
                  if (result.error || !result.object) return;
                  Place(*result.object);
                  Ref<VTFAIRole> role = result.object->GetComponent<VTFAIRole>();
                  if (!role) role = result.object->AddComponent<VTFAIRole>();
                  Ref<VTFAIData> roleData = role->Data();
                  roleData->SetHost(Ref<VTFRoleHost>(role.Get()));
                  roleData->SetData(data);
                  roleData->SetResponse(response);
                  if (handleBuffer && data && !data->Buffer.IsNull()) {
                    role->buffers.HandleBuffer(Ref<VTFRoleHost>(role.Get()), data->Buffer,
                                               VTFBufferType::Self, roleData);
                  }
                  if (onFinish) onFinish(role);
                }));
}

void VTRoleLoader::Load(const Templete& templete, const OnFinish& onFinish,
                        const Response& response, const Ref<engine::Transform>& parent,
                        bool isFight) {
  const data::VTFModelItem* first = ItemAt(templete, 0);
  if (!first) return;
  Ptr<VTFRole> data = FindRole(first->Id());
  int firstMount = first->ChildPosId();
  Load(first->Id(),
       Unbound<void(const Ref<VTFAIRole>&)>(
           [templete, data, firstMount, onFinish](const Ref<VTFAIRole>& host) {
             const data::VTFModelItem* second = ItemAt(templete, 1);
             if (!second || second->Id() <= 0) return onFinish(host);
             Ptr<data::VTFModelItem> secondItem = templete->Items()[1];
             LoadPart(host, *second, firstMount, data,
                      Unbound<void(const Ref<VTFAIRole>&)>([templete, data, secondItem, host,
                                                            onFinish](const Ref<VTFAIRole>& part2) {
                        const data::VTFModelItem* third = ItemAt(templete, 2);
                        if (!third || third->Id() <= 0) return onFinish(host);
                        LoadPart(part2, *third, secondItem->ChildPosId(), data,
                                 Unbound<void(const Ref<VTFAIRole>&)>(
                                     [host, onFinish](const Ref<VTFAIRole>&) { onFinish(host); }));
                      }));
           }),
       response, parent, isFight);
}

void VTRoleLoader::LoadGeneralRole(const Templete& templete, const OnFinish& onFinish,
                                   const Response& response, const Ref<engine::Transform>& parent,
                                   bool isFight) {
  const data::VTFModelItem* first = ItemAt(templete, 0);
  const data::VTFModelItem* second = ItemAt(templete, 1);
  // Without a mount item there is no general to put together.
  if (!first || !second) return;
  Ptr<data::VTFModelItem> mountItem = templete->Items()[1];
  Ptr<VTFRole> data = FindRole(second->Id());
  int firstMount = first->ChildPosId();
  Load(first->Id(),
       Unbound<void(const Ref<VTFAIRole>&)>([mountItem, data, firstMount,
                                             onFinish](const Ref<VTFAIRole>& host) {
         host->Data()->SetData(data);
         if (mountItem->Id() <= 0) return onFinish(host);
         LoadPart(
             host, *mountItem, firstMount, data,
             Unbound<void(const Ref<VTFAIRole>&)>([host, onFinish](const Ref<VTFAIRole>& mount) {
               if (Ref<core::IVTRefData> table = mount->RefData()) {
                 if (auto saddle =
                         table->GetEngineElementSceneObject(VTRoleLoader::kMountSaddleElement)) {
                   saddle->SetActive(false);
                 }
               }
               onFinish(host);
             }));
       }),
       response, parent, isFight);
}

}  // namespace vt::actors

/*
 * Builds role models out of one or more loaded parts and fills in their data. The overloads that
 * take an id, a record or a template all come down to one core step, which gets the model from a
 * pool or the resource loader and finishes the role in a callback. Figures of several parts are
 * chains of such callbacks: each part is requested only once the one it hangs on has arrived, and
 * the caller gets the first part at the end. A failure ends the chain through onFailed.
 */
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

// Null both when no table is installed and when the table returns none for the id; callers treat
// the two alike.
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
               Callback<void(core::PoolUnitResult)> onLoaded,
               const VTRoleLoader::OnFailed& onFailed) {
  // Pools are keyed by the resource id made from model id and type, while the loader request below
  // takes the two separately.
  int64_t resId = core::GetResId(modelId, VTRoleLoader::kPrefabRole);
  if (Ptr<core::IPoolRegistry> pools = core::VTServices::Find<core::IPoolRegistry>()) {
    if (Ptr<core::IVTPool> pool = pools->GetPool(resId)) {
      pool->Instantiate(parent, false, std::move(onLoaded));
      return;
    }
  }
  Ptr<core::IResourceLoader> loader = core::VTServices::Find<core::IResourceLoader>();
  if (!loader) {
    // With neither pool nor loader the failure is reported at once, inside the caller's own call.
    if (onFailed) onFailed();
    return;
  }
  core::IResourceLoader::Request request;
  request.id = modelId;
  request.resType = VTRoleLoader::kPrefabRole;
  request.parent = parent;
  request.priority = kRolePriority;
  request.firstPool = true;
  loader->Load(request, std::move(onLoaded));
}

// Gives null for a missing template, a missing list, an index past the end or an empty entry. The
// pointer is borrowed from the template, so code that runs later must keep the template or a Ptr
// to the item, not this result.
const data::VTFModelItem* ItemAt(const Ptr<data::VTFRoleGenerateTemplete>& roleTemplate,
                                 int index) {
  if (!roleTemplate || !roleTemplate->Items() || index >= roleTemplate->Items().Count())
    return nullptr;
  const auto& item = roleTemplate->Items()[index];
  return item ? item.Get() : nullptr;
}

// Hangs `part` under the mount point `childPosId` of `host` and links the two.
void LoadPart(const Ref<VTFAIRole>& host, const data::VTFModelItem& item, int childPosId,
              const Ptr<VTFRole>& data, const VTRoleLoader::OnFinish& onPart,
              const VTRoleLoader::OnFailed& onFailed) {
  // The host may have gone between its own loading and this request.
  if (!host) {
    if (onFailed) onFailed();
    return;
  }
  Ref<engine::Transform> mount = host->GetSafePosition(childPosId, true);
  // A further part gets no battle response and starts no buffs; only the first part of a figure
  // does. The item id is used directly as the model id, without a look-up in the role table.
  VTRoleLoader::load(
      item.Id(), Unbound<void(const Ref<VTFAIRole>&)>([host, onPart](const Ref<VTFAIRole>& part) {
        if (!part) return;
        part->ParentRole = host;
        // The host is tested again because it can go away while the part is loading.
        if (host) host->ChildRole = part;
        onPart(part);
      }),
      data, nullptr, false, mount, false, onFailed);
}

}  // namespace

void VTRoleLoader::Load(int roleId, const Ref<engine::Transform>& parent, const OnFinish& onFinish,
                        bool isFight, const OnFailed& onFailed) {
  Load(roleId, onFinish, nullptr, parent, isFight, onFailed);
}

void VTRoleLoader::Load(int roleId, const OnFinish& onFinish, const Response& response,
                        const Ref<engine::Transform>& parent, bool isFight,
                        const OnFailed& onFailed) {
  // A known role is loaded by its record's ModelId; an unknown one takes the role id itself as the
  // model id and has null data, so no buffs start.
  if (Ptr<VTFRole> data = FindRole(roleId)) {
    return Load(data, onFinish, response, parent, isFight, onFailed);
  }
  load(roleId, onFinish, nullptr, response, true, parent, isFight, onFailed);
}

void VTRoleLoader::Load(const Ptr<VTFRole>& data, const OnFinish& onFinish,
                        const Response& response, const Ref<engine::Transform>& parent,
                        bool isFight, const OnFailed& onFailed) {
  if (!data) {
    if (onFailed) onFailed();
    return;
  }
  load(data->ModelId, onFinish, data, response, true, parent, isFight, onFailed);
}

void VTRoleLoader::load(int modelId, const OnFinish& onFinish, const Ptr<VTFRole>& data,
                        const Response& response, bool handleBuffer,
                        const Ref<engine::Transform>& parent, bool /*isFight*/,
                        const OnFailed& onFailed) {
  // Noted before loading starts, because a null parent has two meanings later on: none was asked
  // for, which is fine, or the one given has since gone, which must not leave the model at the
  // scene root.
  bool placed = static_cast<bool>(parent);
  LoadModel(modelId, parent,
            Unbound<void(core::PoolUnitResult)>([onFinish, data, response, handleBuffer, onFailed,
                                                 parent, placed](core::PoolUnitResult result) {
              if (result.error || !result.object) {
                if (onFailed) onFailed();
                return;
              }
              Ref<VTFAIRole> role = result.object->GetComponent<VTFAIRole>();
              if (placed && !parent) {
                // What it was to hang under went away meanwhile: nobody would take it back.
                if (role) {
                  // A model that already has its role goes back through the role's pool; one
                  // without a role has no such way back and is destroyed.
                  role->PoolPush();
                } else {
                  result.object->Scene().Destroy(result.object);
                }
                if (onFailed) onFailed();
                return;
              }
              // Clears local position and rotation, so the model sits exactly on its parent's
              // origin; scale is not touched.
              Place(*result.object);
              if (!role) role = result.object->AddComponent<VTFAIRole>();
              Ref<VTFAIData> roleData = role->Data();
              // Host, record and response are set before the buffs start, since HandleBuffer is
              // handed this same data object.
              roleData->SetHost(Ref<VTFRoleHost>(role.Get()));
              roleData->SetData(data);
              roleData->SetResponse(response);
              if (handleBuffer && data && !data->Buffer.IsNull()) {
                role->buffers.HandleBuffer(Ref<VTFRoleHost>(role.Get()), data->Buffer,
                                           VTFBufferType::Self, roleData);
              }
              // Comes last, so the receiver sees a role with its data set and its own buffs
              // already handled.
              if (onFinish) onFinish(role);
            }),
            onFailed);
}

void VTRoleLoader::Load(const Template& roleTemplate, const OnFinish& onFinish,
                        const Response& response, const Ref<engine::Transform>& parent,
                        bool isFight, const OnFailed& onFailed) {
  const data::VTFModelItem* first = ItemAt(roleTemplate, 0);
  // A figure whose first part names no image (a lord the server gave no mount yet) has nothing
  // to stand on: there is no role 0 to load.
  if (!first || first->Id() <= 0) {
    if (onFailed) onFailed();
    return;
  }
  // The first item's record goes to the second and third parts as well; their own ids only choose
  // the models.
  Ptr<VTFRole> data = FindRole(first->Id());
  int firstMount = first->ChildPosId();
  // Holds the template itself and looks the items up again when it runs, as the item pointers are
  // only borrowed. Part 1 hangs at the ChildPosId of item 0, and part 2 at the ChildPosId of item
  // 1, on the second part rather than on the host.
  auto third = [roleTemplate, data, onFinish, onFailed](const Ref<VTFAIRole>& host,
                                                        const Ref<VTFAIRole>& secondPart) {
    const data::VTFModelItem* item = ItemAt(roleTemplate, 2);
    if (!item || item->Id() <= 0) return onFinish(host);
    const data::VTFModelItem* second = ItemAt(roleTemplate, 1);
    LoadPart(secondPart, *item, second ? second->ChildPosId() : 0, data,
             Unbound<void(const Ref<VTFAIRole>&)>(
                 [host, onFinish](const Ref<VTFAIRole>&) { onFinish(host); }),
             onFailed);
  };
  auto second = [roleTemplate, data, firstMount, onFinish, onFailed,
                 third](const Ref<VTFAIRole>& host) {
    const data::VTFModelItem* item = ItemAt(roleTemplate, 1);
    if (!item || item->Id() <= 0) return onFinish(host);
    LoadPart(host, *item, firstMount, data,
             Unbound<void(const Ref<VTFAIRole>&)>(
                 [host, third](const Ref<VTFAIRole>& secondPart) { third(host, secondPart); }),
             onFailed);
  };
  // Only this first load carries the response, and it goes through the role table, unlike the
  // parts that follow.
  Load(first->Id(), Unbound<void(const Ref<VTFAIRole>&)>(second), response, parent, isFight,
       onFailed);
}

void VTRoleLoader::LoadGeneralRole(const Template& roleTemplate, const OnFinish& onFinish,
                                   const Response& response, const Ref<engine::Transform>& parent,
                                   bool isFight, const OnFailed& onFailed) {
  const data::VTFModelItem* first = ItemAt(roleTemplate, 0);
  const data::VTFModelItem* second = ItemAt(roleTemplate, 1);
  // Without a mount item there is no general to put together.
  if (!first || !second) {
    if (onFailed) onFailed();
    return;
  }
  // Held as a Ptr so that the item lives on until the callback below has run.
  Ptr<data::VTFModelItem> mountItem = roleTemplate->Items()[1];
  Ptr<VTFRole> data = FindRole(second->Id());
  int firstMount = first->ChildPosId();
  Load(first->Id(),
       Unbound<void(const Ref<VTFAIRole>&)>([mountItem, data, firstMount, onFinish,
                                             onFailed](const Ref<VTFAIRole>& host) {
         // Replaces the record that the body's own load has just set. Buffs of that earlier record
         // have been started by then, and this call starts none for the new one.
         host->Data()->SetData(data);
         // A mount id of 0 or less is no failure here: the body is handed over alone, already
         // carrying the new record.
         if (mountItem->Id() <= 0) return onFinish(host);
         LoadPart(
             host, *mountItem, firstMount, data,
             Unbound<void(const Ref<VTFAIRole>&)>([host, onFinish](const Ref<VTFAIRole>& mount) {
               if (Ref<core::IVTRefData> table = mount->RefData()) {
                 if (auto saddle =
                         table->GetEngineElementSceneObject(VTRoleLoader::kMountSaddleElement)) {
                   // The saddle is hidden before the general is handed over; a mount without
                   // reference data or without that element is left as it is.
                   saddle->SetActive(false);
                 }
               }
               onFinish(host);
             }),
             onFailed);
       }),
       response, parent, isFight, onFailed);
}

}  // namespace vt::actors

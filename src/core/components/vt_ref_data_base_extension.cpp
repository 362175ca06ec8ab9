/*
 * Looks up a part by id in a binding table, then passes the work to the scene object and transform
 * helpers. Each lookup is made anew on every call and its result tested before use, so an id with
 * no part behind it is harmless. The creating half serves the templates of the header:
 * `RequestUnit` picks the source of a unit, while `PoolUnitOf` and `GiveBack` decide how an
 * arrived object is returned.
 */
#include "core/components/vt_ref_data_base_extension.h"
#include "core/logging/x_logger.h"

namespace vt::core {

using engine::SceneObject;
using engine::Transform;

IVTRefData& VTRefDataBaseExtension::SetVisibleX(IVTRefData& data, int id, bool visible) {
  if (!data.Exist(id)) return data;
  return SetVisible(data, id, visible);
}

IVTRefData& VTRefDataBaseExtension::SetVisible(IVTRefData& data, int id, bool visible, bool force) {
  (void)force;  // the outcome is the same either way
  if (Ref<SceneObject> object = data.GetEngineElementSceneObject(id)) {
    SceneObjectExtension::SetActiveSafe(*object, visible);
  }
  return data;
}

bool VTRefDataBaseExtension::GetVisible(const IVTRefData& data, int id, bool isSelf) {
  Ref<SceneObject> object = data.GetEngineElementSceneObject(id);
  return object && SceneObjectExtension::IsShow(*object, isSelf);
}

IVTRefData& VTRefDataBaseExtension::SetScale(IVTRefData& data, int id, const glm::vec3& scale) {
  if (Transform* transform = data.GetEngineElementTransform(id)) transform->SetLocalScale(scale);
  return data;
}

glm::vec3 VTRefDataBaseExtension::GetScale(const IVTRefData& data, int id, const glm::vec3&) {
  Transform* transform = data.GetEngineElementTransform(id);
  return transform ? transform->LocalScale() : glm::vec3(0.0f);
}

IVTRefData& VTRefDataBaseExtension::SetPosition(IVTRefData& data, int id,
                                                const glm::dvec3& position, bool local) {
  if (Transform* transform = data.GetEngineElementTransform(id)) {
    TransformExtension::SetPosition(*transform, position, local);
  }
  return data;
}

glm::dvec3 VTRefDataBaseExtension::GetPosition(const IVTRefData& data, int id, bool local) {
  Transform* transform = data.GetEngineElementTransform(id);
  // A missing part reads as the origin, so a caller that must tell the two apart has to check the
  // id first.
  if (transform == nullptr) return glm::dvec3(0.0);
  return local ? transform->LocalPosition() : transform->Position();
}

IVTRefData& VTRefDataBaseExtension::SetRenderQueue(IVTRefData& data, int id, int renderQ,
                                                   bool recursion) {
  if (Ref<SceneObject> object = data.GetEngineElementSceneObject(id)) {
    SceneObjectExtension::SetRenderQueue(*object, renderQ, recursion);
  }
  return data;
}

IVTRefData& VTRefDataBaseExtension::DestroyChild(IVTRefData& data, int id) {
  if (Transform* transform = data.GetEngineElementTransform(id)) {
    for (int i = 0; i < transform->ChildCount(); ++i) {
      transform->Object().Scene().Destroy(Ref<SceneObject>(&transform->GetChild(i).Object()));
    }
  }
  return data;
}

// Shows the first `num` children and hides the rest. With 5 children and `num` 2, indices 0 and 1
// are shown and 2 to 4 hidden; 0 or less hides them all, and 5 or more shows them all.
IVTRefData& VTRefDataBaseExtension::SetChildVisibleNum(IVTRefData& data, int id, int num) {
  if (Transform* transform = data.GetEngineElementTransform(id)) {
    for (int i = 0; i < transform->ChildCount(); ++i) {
      SceneObjectExtension::SetActiveSafe(transform->GetChild(i).Object(), i < num);
    }
  }
  return data;
}

Ref<SceneObject> VTRefDataBaseExtension::Instantiate(IVTRefData& data, Transform* t, int childId) {
  Ref<SceneObject> prefab = data.GetEngineElementSceneObject(childId);
  if (!prefab) {
    XLogger::LogWarningFormat("RefData:::Instantiate:::[{0}] is null ", {childId});
    return nullptr;
  }
  // The clone takes the parent's layer and neutral local values in `Default`, then is shown last,
  // so a template kept inactive still gives an active part.
  Ref<SceneObject> clone = prefab->Scene().Clone(*prefab, t);
  TransformExtension::Default(clone->GetTransform(), t, true);
  SceneObjectExtension::Show(*clone);
  return clone;
}

// `IPoolUnit` is a separate interface, so each component is cross-cast to it. The first match in
// component order wins; null means the object does not belong to a pool.
IPoolUnit* VTRefDataBaseExtension::PoolUnitOf(SceneObject& object) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    if (auto* unit = dynamic_cast<IPoolUnit*>(&object.GetComponentAt(i))) return unit;
  }
  return nullptr;
}

void VTRefDataBaseExtension::GiveBack(SceneObject& object, IPoolUnit* unit) {
  if (unit != nullptr) {
    unit->PoolPush();
  } else {
    object.Scene().Destroy(Ref<SceneObject>(&object));
  }
}

// A registered pool wins, and then `loadPriority` and `firstPool` play no part; they count only in
// a loader request. With neither a pool nor a loader, `arrived` is dropped without being called,
// so callers must not rely on it to finish their work.
void VTRefDataBaseExtension::RequestUnit(Transform* parent, int id, int resType, int loadPriority,
                                         bool firstPool, Callback<void(PoolUnitResult)> arrived) {
  Ptr<IPoolRegistry> pools = VTServices::Find<IPoolRegistry>();
  if (Ptr<IVTPool> pool = pools ? pools->GetPool(GetResId(id, resType)) : nullptr) {
    pool->Instantiate(Ref<Transform>(parent), false, std::move(arrived));
    return;
  }
  Ptr<IResourceLoader> loader = VTServices::Find<IResourceLoader>();
  if (!loader) return;
  IResourceLoader::Request request;
  request.id = id;
  request.resType = resType;
  request.parent = Ref<Transform>(parent);
  request.priority = loadPriority;
  request.firstPool = firstPool;
  loader->Load(request, std::move(arrived));
}

}  // namespace vt::core

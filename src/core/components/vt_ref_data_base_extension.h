/*
 * Resolves part ids to objects and funnels each family of overloads into one function that does
 * the work. Cloning at once by ids ends in the overload taking a transform and a prefab, cloning
 * over frames ends at the instantiation queue, and pooled units go through `RequestUnit`, shared
 * by the args form and the owner-bound form. The last two may answer after the caller's objects
 * are gone, so their callbacks capture `Ref` handles and test them on arrival. When a request
 * fails, the caller's callback is not run.
 */
#pragma once

#include <functional>
#include <type_traits>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/format.h"
#include "base/log.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/neighbour_services.h"
#include "core/extensions/scene_extensions.h"
#include "core/logging/x_logger.h"
#include "core/services/vt_services.h"

namespace vt::core {

// What every screen does with the parts of its binding table beyond texts and sprites: showing,
// hiding, moving and scaling them, and making new parts by cloning a template part (at once or
// spread over frames) or by taking pooled units of a resource. Missing parts make setters do
// nothing and getters answer false or zero; missing templates and parents are logged.
class VTRefDataBaseExtension {
 public:
  // The setters return `data`, so calls on one table can be chained.
  static IVTRefData& SetVisibleX(IVTRefData& data, int id, bool visible);
  static IVTRefData& SetVisible(IVTRefData& data, int id, bool visible, bool force = false);
  static bool GetVisible(const IVTRefData& data, int id, bool isSelf);
  static IVTRefData& SetScale(IVTRefData& data, int id, const glm::vec3& scale);
  static glm::vec3 GetScale(const IVTRefData& data, int id, const glm::vec3& scale = {});
  static IVTRefData& SetPosition(IVTRefData& data, int id, const glm::dvec3& position, bool local);
  static glm::dvec3 GetPosition(const IVTRefData& data, int id, bool local);
  static IVTRefData& SetRenderQueue(IVTRefData& data, int id, int renderQ, bool recursion);
  static IVTRefData& DestroyChild(IVTRefData& data, int id);
  static IVTRefData& SetChildVisibleNum(IVTRefData& data, int id, int num);

  // Clones the part `childId` under `t`; null (and a warning) when the template is missing.
  static Ref<engine::SceneObject> Instantiate(IVTRefData& data, engine::Transform* t, int childId);
  template <class T>
  static Ref<T> Instantiate(IVTRefData& data, engine::Transform* parent, int childId) {
    // Without `<T>` this picks the non-template overload, since `T` cannot be deduced from the
    // arguments; it does not call itself. That overload has already logged a warning when the
    // clone is null, so a missing template leaves two log entries.
    Ref<engine::SceneObject> clone = Instantiate(data, parent, childId);
    if (!clone) {
      XLogger::LogErrorFormat("VTRefData:::Instantiate:::Error child is null [{0}]", {childId});
      return nullptr;
    }
    return SceneObjectExtension::GetComponentSafe<T>(*clone, true);
  }
  template <class T>
  static Ref<T> Instantiate(IVTRefData& data, int parentId, int childId) {
    // The template is checked before the parent, so when both are missing only the child id is
    // logged.
    Ref<engine::SceneObject> prefab = data.GetEngineElementSceneObject(childId);
    if (!prefab) {
      XLogger::LogErrorFormat("VTRefData:::InstantiateAsync:::child is null [{0}] ", {childId});
      return nullptr;
    }
    return Instantiate<T>(data, parentId, *prefab);
  }
  template <class T>
  static Ref<T> Instantiate(IVTRefData& data, int parentId, const engine::SceneObject& prefab) {
    // Only the parent comes from the table here; the prefab may be any scene object, not just a
    // bound part.
    engine::Transform* parent = data.GetEngineElementTransform(parentId);
    if (parent == nullptr) {
      XLogger::LogErrorFormat("VTRefData:::Instantiate:::parent is null [{0}]", {parentId});
      return nullptr;
    }
    return Instantiate<T>(parent, &prefab);
  }
  template <class T>
  static Ref<T> Instantiate(engine::Transform* t, const engine::SceneObject* prefab) {
    // The pointers are tested here because this overload can be called directly; the id forms
    // above have checked theirs already and logged the id, which is no longer known at this point.
    if (t == nullptr || prefab == nullptr) {
      XLogger::LogError("VTRefData:::InstantiateAsync:::parent is null or prefabObj is null");
      return nullptr;
    }
    return TransformExtension::InstantiateChild<T>(*t, *prefab);
  }

  // Clones spread over frames by the instantiation queue; `onInst` gets the clone's T.
  template <class T>
  static void InstantiateAsync(engine::Transform* parent, const engine::SceneObject* prefab,
                               Callback<void(Ref<T>)> onInst) {
    if (parent == nullptr || prefab == nullptr) {
      XLogger::LogError("VTRefData:::InstantiateAsync:::parent is null or prefabObj is null");
      return;
    }
    Ptr<IInstantiateQueue> queue = VTServices::Find<IInstantiateQueue>();
    // Without a queue service the request ends silently and `onInst` is never called.
    if (!queue) return;
    // The parent may be destroyed while the clone waits in the queue. A captured raw pointer would
    // then dangle, whereas the `Ref` tests false and the callback can stop.
    Ref<engine::Transform> target(parent);
    queue->Instantiate(
        *prefab, 0, false,
        Unbound<void(PoolUnitResult)>([target, onInst](const PoolUnitResult& result) {
          if (result.error || !result.object || !target) return;
          // The order matters to `onInst`: by the time it runs, the clone is under its parent, has
          // neutral local values and the parent's layer, and is active.
          TransformExtension::Default(result.object->GetTransform(), target.Get(), true);
          SceneObjectExtension::Show(*result.object);
          Ref<T> component = SceneObjectExtension::GetComponentSafe<T>(*result.object, true);
          if (onInst) onInst(component);
        }));
  }
  template <class T>
  static void InstantiateAsync(IVTRefData& data, int parentId, int childId,
                               Callback<void(Ref<T>)> onInst) {
    Ref<engine::SceneObject> prefab = data.GetEngineElementSceneObject(childId);
    if (!prefab) {
      XLogger::LogErrorFormat("VTRefData:::InstantiateAsync:::child is null [{0}] ", {childId});
      return;
    }
    InstantiateAsync<T>(data, parentId, prefab.Get(), std::move(onInst));
  }
  template <class T>
  static void InstantiateAsync(IVTRefData& data, int parentId, const engine::SceneObject* prefab,
                               Callback<void(Ref<T>)> onInst) {
    engine::Transform* parent = data.GetEngineElementTransform(parentId);
    // A missing id is logged here with its number. Passing the null on would give only the general
    // message of the pointer form.
    if (parent == nullptr) {
      XLogger::LogWarningFormat("VTRefData:::InstantiateAsync:::parent is null [{0}]", {parentId});
      return;
    }
    InstantiateAsync<T>(parent, prefab, std::move(onInst));
  }
  template <class T>
  static void InstantiateAsync(IVTRefData& data, engine::Transform* parent, int childId,
                               Callback<void(Ref<T>)> onInst) {
    Ref<engine::SceneObject> prefab = data.GetEngineElementSceneObject(childId);
    if (!prefab) {
      XLogger::LogErrorFormat("VTRefData:::InstantiateAsync:::child [{0}] is null ", {childId});
      return;
    }
    // `parent` is not checked in this overload; a null one is caught and logged by the call below.
    InstantiateAsync<T>(parent, prefab.Get(), std::move(onInst));
  }

  // A pooled unit of resource `id` of type `resType` under `parent`: from its pool when there is
  // one, else loaded. Nothing at all without a parent.
  template <class T>
  static IVTRefData& InstantiatePoolUnit(IVTRefData& data, engine::Transform* parent, int id,
                                         int resType, Callback<void(Ref<T>)> onInst) {
    // Runs the args form with a placeholder argument of 0, which the wrapper drops before calling
    // `onInst`. The final `false` turns off the failure warning, so this form fails silently.
    return InstantiatePoolUnitArgs<T, int>(data, parent, id, resType, 0,
                                           Unbound<void(Ref<T>, int)>([onInst](Ref<T> unit, int) {
                                             if (onInst) onInst(unit);
                                           }),
                                           false);
  }
  template <class T>
  static IVTRefData& InstantiatePoolUnit(IVTRefData& data, int parentId, int id, int resType,
                                         Callback<void(Ref<T>)> onInst) {
    return InstantiatePoolUnit<T>(data, data.GetEngineElementTransform(parentId), id, resType,
                                  std::move(onInst));
  }
  // As above; `onInst` also gets `args`, and failures are logged.
  template <class T, class A>
  static IVTRefData& InstantiatePoolUnitArgs(IVTRefData& data, engine::Transform* parent, int id,
                                             int resType, A args, Callback<void(Ref<T>, A)> onInst,
                                             bool warnOnFailure = true) {
    // Returns before anything is requested, so a null parent costs no load, writes no log and
    // leaves `onInst` uncalled.
    if (parent == nullptr) return data;
    Ref<engine::Transform> target(parent);
    // `args` is copied into the callback and kept until the unit arrives, so anything a pointer in
    // it refers to must live that long.
    auto arrived = Unbound<void(PoolUnitResult)>(
        [target, onInst, args, id, resType, warnOnFailure](const PoolUnitResult& result) {
          if (result.error || !result.object) {
            if (warnOnFailure)
              XLogger::LogWarningFormat("InstantiatePoolUnit error id=[{0}]/[{1}]", {id, resType});
            return;
          }
          // The unit may already have been placed under the parent by its source; it is moved only
          // when it was not. Unlike `Default`, this leaves the unit's scale, rotation and layer to
          // whoever supplied it.
          if (target && result.object->GetTransform().Parent() != target.Get()) {
            result.object->GetTransform().SetParent(target.Get(), false);
          }
          SceneObjectExtension::Show(*result.object);
          Ref<T> component = SceneObjectExtension::GetComponentSafe<T>(*result.object, true);
          if (onInst) onInst(component, args);
        });
    // Both named arguments matter only when no pool exists for the resource and the loader is
    // asked instead.
    RequestUnit(parent, id, resType, /*loadPriority=*/kPoolLoadPriority, /*firstPool=*/true,
                std::move(arrived));
    return data;
  }
  template <class T, class A>
  static IVTRefData& InstantiatePoolUnitArgs(IVTRefData& data, int parentId, int id, int resType,
                                             A args, Callback<void(Ref<T>, A)> onInst) {
    return InstantiatePoolUnitArgs<T, A>(data, data.GetEngineElementTransform(parentId), id,
                                         resType, std::move(args), std::move(onInst));
  }

  // A pooled unit bound to `value` through `setMethod` and remembered by `owner`, which gives it
  // back in its destroy step; one that arrives after `owner` is gone goes straight back.
  template <class T, class D, class Owner>
  static void InstantiatePoolUnitRef(Owner& owner, int parentId, int id, int resType,
                                     const D& value,
                                     const std::function<void(T&, const D&)>& setMethod) {
    // The arrival callback calls `AddPoolUnits` on the owner. The assertion turns an unsuitable
    // `Owner` into a readable compile error at this point.
    static_assert(std::is_base_of_v<IVTRefDataMono, Owner>, "owners remember their units");
    Ref<IVTRefData> table = owner.RefData();
    // A missing table or parent does not stop the request: it goes out with a null parent, and the
    // arrival callback decides what becomes of the object.
    engine::Transform* parent = table ? table->GetEngineElementTransform(parentId) : nullptr;
    Ref<Owner> keeper(&owner);
    Ref<engine::Transform> target(parent);
    auto arrived = Unbound<void(PoolUnitResult)>(
        [keeper, target, setMethod, value, id, resType](const PoolUnitResult& result) {
          if (result.error || !result.object) {
            XLogger::LogErrorFormat("InstantiatePoolUnit error id={0}, type={1}", {id, resType});
            return;
          }
          IPoolUnit* unit = PoolUnitOf(*result.object);
          // Two cases are turned away: the owner is gone, so nobody would return the unit later,
          // or there is no parent and the object is not a pool unit. A pool unit without a parent
          // passes, because the owner can still remember it and give it back.
          if (!keeper || (!target && unit == nullptr)) {
            GiveBack(*result.object, unit);
            return;
          }
          // Remembered before `setMethod` runs, so the owner still returns the unit if binding
          // throws or no `T` is found. An object that is not a pool unit is not remembered and
          // lives on under its parent.
          if (unit != nullptr) keeper->AddPoolUnits(*unit);
          if (target && result.object->GetTransform().Parent() != target.Get()) {
            result.object->GetTransform().SetParent(target.Get(), false);
          }
          Ref<T> component = SceneObjectExtension::GetComponentSafe<T>(*result.object, true);
          if (component && setMethod) setMethod(*component, value);
        });
    RequestUnit(parent, id, resType, /*loadPriority=*/0, /*firstPool=*/false, std::move(arrived));
  }

  // A clone of the part `childId` under `parentId`, bound to `value` through `setMethod`
  // before its own start hook.
  template <class T, class D, class Owner>
  static Ref<T> InstantiateRef(Owner& owner, int parentId, int childId, const D& value,
                               const std::function<void(T&, const D&)>& setMethod) {
    Ref<IVTRefData> table = owner.RefData();
    // An owner without a table gives null with no log; a missing child or parent is logged by
    // `Instantiate`.
    if (!table) return nullptr;
    Ref<T> component = Instantiate<T>(*table, parentId, childId);
    // Binding happens within this same call, so the caller gets back a component that already
    // holds `value`. The clone is not added to the owner's pool units, as it comes from a template
    // and not from a pool.
    if (component && setMethod) setMethod(*component, value);
    return component;
  }

 private:
  // Used by the args form alone; the owner-bound form asks with 0.
  static constexpr int kPoolLoadPriority = 50;

  static IPoolUnit* PoolUnitOf(engine::SceneObject& object);
  static void GiveBack(engine::SceneObject& object, IPoolUnit* unit);
  // From the pool of the resource when one exists, else through the loader.
  static void RequestUnit(engine::Transform* parent, int id, int resType, int loadPriority,
                          bool firstPool, Callback<void(PoolUnitResult)> arrived);
};

}  // namespace vt::core

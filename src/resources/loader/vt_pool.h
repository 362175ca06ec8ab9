#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/loader/vt_loader.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/neighbour_services.h"
#include "core/singletons/vt_singleton.h"
#include "engine/scene/component.h"

namespace vt::engine {
class SceneObject;
class Transform;
}  // namespace vt::engine

namespace vt::resources {

using core::IPoolUnit;

// The pool unit added to a clone that has no component of its own implementing the contract.
class PoolUnit final : public engine::Component, public IPoolUnit {
 public:
  int64_t poolId = 0;

  Ref<engine::SceneObject> PoolObj() const override;
  int64_t PoolID() const override { return poolId; }
  void SetPoolID(int64_t id) override { poolId = id; }
  void OnPoolPop() override {}
  void OnPoolPush() override {}
  // Back to its pool; destroyed when the pool has been dropped meanwhile.
  void PoolPush() override;
  void PoolUnload() override;
};

// Told of a unit handed out (the pool's own unit) and whether making it failed.
using PoolCloned = Callback<void(Ref<IPoolUnit>, bool)>;

// Idle instances of one resource, parked hidden under the pool root and handed out again. The
// source instance is loaded once through the loader front and cloned.
class VTPool final : public core::IVTPool, public Trackable {
 public:
  static constexpr float UnloadDelayTime = 5.0f;
  static constexpr float AddDelayTime = 1.0f;

  VTPool(int64_t id, Ref<engine::Transform> root, bool preload = true, int preloadCount = 0,
         int capacity = 0, int maxCapacity = 0, int priority = 0, float lifeTime = 0.0f);

  int64_t ID() const { return id_; }
  int32_t BaseID() const { return app::VTLOp::GetBaseId(id_); }
  app::VTLResType ResType() const { return app::VTLOp::GetResType(id_); }
  int Capacity() const { return capacity_; }
  void SetCapacity(int value);
  int MaxCapacity() const { return maxCapacity_; }
  // The creation's preload wish; the refill goes by the capacity alone.
  bool Preload() const { return preload_; }
  int PreloadCount() const { return preloadCount_; }
  void SetUnloadTag(bool value);
  bool RemoveTag() const { return removeTag_; }
  int Cached() const { return static_cast<int>(cache_.size()); }
  int CachedInternal() const { return cached_internal_; }
  int LinkSum() const { return link_sum_; }
  int AddSum() const { return add_sum_; }
  const Ref<engine::SceneObject>& Source() const { return source_; }

  // True when an idle unit was handed out (the callback has run); false when one is being made.
  bool Instantiate(PoolCloned onClone, Ref<engine::Transform> parent = nullptr,
                   bool isWorldSpace = false);
  bool Instantiate(PoolCloned onClone, const glm::dvec3& position, const glm::quat& rotation,
                   Ref<engine::Transform> parent = nullptr, bool isWorldSpace = false);
  void Destroy(IPoolUnit& comp) override;
  void Destroy(const Ref<engine::SceneObject>& uObj);
  void ClearCache();
  void UpdateDeltaTime(float deltaTime);
  void LoadSource(std::function<void()> onLoaded = nullptr);

  // The framework's view of a pool.
  void Instantiate(Ref<engine::Transform> parent, bool worldSpace,
                   Callback<void(core::PoolUnitResult)> onInst) override;

 private:
  void RestartLife();
  void PreloadOne();
  void CreateClone(const glm::dvec3& position, const glm::quat& rotation,
                   Ref<engine::Transform> parent, PoolCloned onComplete, bool isWorldSpace);
  Ref<IPoolUnit> Adopt(engine::SceneObject& clone);

  int64_t id_;
  Ref<engine::SceneObject> source_;
  int priority_;
  bool monitorLifeTime_;
  float maxLifeTime_;
  float lifeTime_;
  int capacity_;
  int maxCapacity_;
  bool unload_ = false;
  float unloadTime_ = 0.0f;
  float addTime_ = 0.0f;
  bool removeTag_ = false;
  bool preload_;
  int preloadCount_;
  int cached_internal_ = 0;
  int link_sum_ = 0;
  int add_sum_ = 0;
  std::vector<Ref<IPoolUnit>> cache_;
  Ref<engine::Transform> root_;
  bool isLoadingSource_ = false;
  std::vector<std::function<void()>> onloadSource_;
};

// The pools by resource id, on one hidden root, and their five-frame update.
class PoolMgr final : public core::VTSingletonUpdate<PoolMgr> {
 public:
  static constexpr const char* Layer_Ignore = "Ignore";

  static Ptr<VTPool> CreatePool(int64_t id, int capacity, int maxCapacity = 0, bool preload = true,
                                int preloadCount = 0, int priority = 0, float lifeTime = 0.0f);
  static Ptr<VTPool> CreatePool(int32_t rid, app::VTLResType resType, int capacity = 0,
                                int maxCapacity = 0, bool preload = true, int preloadCount = 0,
                                int priority = 0, float lifeTime = 0.0f);
  static Ptr<VTPool> GetPool(int64_t id);
  static Ptr<VTPool> GetPool(int32_t rid, app::VTLResType resType, bool createIfNotExists = false,
                             int capacity = 0, int maxCapacity = 0, bool preload = true,
                             int preloadCount = 0, int priority = 0, float lifeTime = 0.0f);
  static void DestroyPool(int64_t id);
  static void DestroyPool(const Ptr<VTPool>& pool);
  static void DoActionPool(int64_t id, const std::function<void(VTPool&)>& action);
  static void Release();
  static Ref<engine::Transform> CacheRoot();

  const Map<int64_t, Ptr<VTPool>>& Pools() const { return pools_; }
  int IgnoreLayer() const { return ignoreLayer_; }

  void OnSingletonInit() override;
  void OnSingletonUpdate(float deltaTime) override;
  void OnSingletonRelease() override;

 private:
  Ref<engine::Transform> Root();

  Map<int64_t, Ptr<VTPool>> pools_ = Map<int64_t, Ptr<VTPool>>::Make();
  Ref<engine::SceneObject> root_;
  int ignoreLayer_ = 0;
};

}  // namespace vt::resources

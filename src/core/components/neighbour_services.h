#pragma once

#include <cstdint>
#include <functional>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/services/i_service.h"

namespace vt::engine {
class SceneObject;
class Transform;
}  // namespace vt::engine

namespace vt::core {

class IPoolUnit;

// A scene object that an object pool hands out and takes back.
class IPoolUnit {
 public:
  virtual ~IPoolUnit() = default;
  virtual Ref<engine::SceneObject> PoolObj() const = 0;
  virtual int64_t PoolID() const = 0;
  virtual void SetPoolID(int64_t id) = 0;
  virtual void OnPoolPop() = 0;
  virtual void OnPoolPush() = 0;
  virtual void PoolPush() = 0;
  virtual void PoolUnload() = 0;
};

// What a unit request answers: the unit (null when none came) and whether the pool or loader
// reported an error.
struct PoolUnitResult {
  Ref<engine::SceneObject> object;
  bool error = false;
};

// One pool of scene objects of one resource, as the pools of scene objects keep them.
class IVTPool {
 public:
  virtual ~IVTPool() = default;
  // Takes `unit` back; its `OnPoolPush` runs.
  virtual void Destroy(IPoolUnit& unit) = 0;
  // Hands a unit out under `parent` (a later frame may answer).
  virtual void Instantiate(Ref<engine::Transform> parent, bool worldSpace,
                           Callback<void(PoolUnitResult)> onInst) = 0;
  virtual const char* ResourceTypeName() const { return ""; }
};

// The pools of scene objects by resource id; filled by the resource-loading services.
class IPoolRegistry : public IService {
 public:
  // The pool of `resId`, or null when none exists.
  virtual Ptr<IVTPool> GetPool(int64_t resId) = 0;
};

// Loads a resource's scene object by id and type (the asset-bundle loader).
class IResourceLoader : public IService {
 public:
  struct Request {
    int id = 0;
    int resType = 0;
    Ref<engine::Transform> parent;
    int priority = 0;
    bool firstPool = false;
    bool worldSpace = false;
  };
  virtual void Load(const Request& request, Callback<void(PoolUnitResult)> onLoaded) = 0;
};

// Spreads clones over frames so that many items do not all instantiate in one frame.
class IInstantiateQueue : public IService {
 public:
  virtual void Instantiate(const engine::SceneObject& prefab, int priority, bool worldSpace,
                           Callback<void(PoolUnitResult)> onInst) = 0;
};

// The resource id of an id within a resource type: type x 10^17 + id.
constexpr int64_t kResourceTypeFactor = 100000000000000000LL;
constexpr int64_t GetResId(int id, int resType) {
  return static_cast<int64_t>(resType) * kResourceTypeFactor + id;
}

}  // namespace vt::core

/*
 * Keeps idle instances of resources and hands them out again instead of building new ones. A pool
 * serves a request from its cache first, then by cloning its source, and loads that source through
 * the loader when it has none yet. Returned units are parked under one inactive root that the
 * manager owns. Counts of units parked, units lent from the cache and clones under way are weighed
 * against the capacity in the manager's periodic update, which refills or trims the pool. Clearing
 * a pool only marks it; the manager drops marked pools during its update.
 */
#include "resources/loader/vt_pool.h"

#include <algorithm>

#include "core/extensions/scene_extensions.h"
#include "core/logging/x_logger.h"
#include "core/singletons/engine_host.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "resources/loader/object_instantiate_helper.h"

namespace vt::resources {
namespace {

using core::SceneObjectExtension;
using core::TransformExtension;

// Used for fresh clones and reused units alike, so both end in the same state. The parent comes
// first because the position, rotation and scale set after it depend on it.
void PlaceUnit(engine::SceneObject& object, const glm::dvec3& position, const glm::quat& rotation,
               engine::Transform* parent, bool isWorldSpace) {
  SceneObjectExtension::Show(object);
  if (parent != nullptr) {
    TransformExtension::Default(object.GetTransform(), parent, true);
    // A unit handed out again still has the pool's hidden layer, or that of the screen it was
    // lent to before: it takes its new parent's, as a fresh clone does, so that the camera of
    // the screen it now belongs to draws it.
    SceneObjectExtension::SetLayer(object, parent->Object().Layer(), true);
  }
  // The flag concerns the position only; rotation and scale are set relative to the parent either
  // way.
  if (isWorldSpace) {
    object.GetTransform().SetPosition(position);
  } else {
    object.GetTransform().SetLocalPosition(position);
  }
  object.GetTransform().SetLocalRotation(rotation);
  object.GetTransform().SetLocalScale(glm::vec3(1.0f));
}

}  // namespace

Ref<engine::SceneObject> PoolUnit::PoolObj() const {
  return Ref<engine::SceneObject>(&Object());
}

void PoolUnit::PoolPush() {
  // The pool is looked up by id at each push and not held by the unit, so a unit can also return
  // to a newer pool made under the same id.
  if (Ptr<VTPool> pool = PoolMgr::GetPool(poolId)) return pool->Destroy(*this);
  PoolUnload();
}

void PoolUnit::PoolUnload() {
  // A unit whose object is already gone is passed over, so a pool can unload its cache without
  // checking each unit first.
  if (!IsDestroyed() && !Object().IsDestroyed()) {
    Scene().Destroy(Ref<engine::SceneObject>(&Object()));
  }
}

// The maximum is never below the capacity, and the preload count never above that maximum:
// capacity 10, maximum 0 and preload count 20 give 10, 10 and 10. A life of 0 or less turns the
// life countdown off.
VTPool::VTPool(int64_t id, Ref<engine::Transform> root, bool preload, int preloadCount,
               int capacity, int maxCapacity, int priority, float lifeTime)
    : id_(id),
      priority_(priority),
      monitorLifeTime_(lifeTime > 0.0f),
      maxLifeTime_(lifeTime),
      lifeTime_(lifeTime),
      capacity_(capacity),
      maxCapacity_(std::max(maxCapacity, capacity)),
      preload_(preload),
      preloadCount_(std::min(preloadCount, std::max(maxCapacity, capacity))),
      root_(std::move(root)) {}

void VTPool::SetCapacity(int value) {
  if (value == capacity_) return;
  capacity_ = value;
  // Raising the capacity can lift the maximum, lowering it leaves the maximum alone: from 5 with
  // maximum 8, a value of 10 gives maximum 10, while 3 keeps 8.
  if (maxCapacity_ < value) maxCapacity_ = value;
  if (monitorLifeTime_) lifeTime_ = maxLifeTime_;
}

void VTPool::SetUnloadTag(bool value) {
  unload_ = value;
  // Each call with true starts the countdown afresh, even when one is already running.
  if (value) unloadTime_ = UnloadDelayTime;
}

// Called whenever a unit is asked for or given back: use of the pool cancels a pending unload, and
// also a removal mark the manager has not acted on yet.
void VTPool::RestartLife() {
  if (monitorLifeTime_) lifeTime_ = maxLifeTime_;
  unload_ = false;
  removeTag_ = false;
}

bool VTPool::Instantiate(PoolCloned onClone, Ref<engine::Transform> parent, bool isWorldSpace) {
  return Instantiate(std::move(onClone), glm::dvec3(0.0), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                     std::move(parent), isWorldSpace);
}

bool VTPool::Instantiate(PoolCloned onClone, const glm::dvec3& position, const glm::quat& rotation,
                         Ref<engine::Transform> parent, bool isWorldSpace) {
  RestartLife();
  while (!cache_.empty()) {
    // The unit parked last goes out first. Dead entries are dropped on the way until a usable one
    // turns up or the cache is empty.
    Ref<IPoolUnit> unit = cache_.back();
    cache_.pop_back();
    --cached_internal_;
    ++link_sum_;
    Ref<engine::SceneObject> object;
    try {
      if (unit) object = unit->PoolObj();
    } catch (...) {
      // A throw from PoolObj counts as a missing object, so one broken unit does not fail the
      // request.
      object = nullptr;
    }
    if (!object || object->IsDestroyed()) {
      core::XLogger::LogError("Pool Error: Miss Obj");
      continue;
    }
    PlaceUnit(*object, position, rotation, parent.Get(), isWorldSpace);
    // The hook runs after the unit is placed and before the receiver gets it, so it sees the new
    // parent and position.
    unit->OnPoolPop();
    if (onClone.IsAlive()) onClone(unit, false);
    return true;
  }
  if (source_) {
    CreateClone(position, rotation, parent, std::move(onClone), isWorldSpace);
    return false;
  }
  Ref<VTPool> self(this);
  LoadSource([self, position, rotation, parent, onClone, isWorldSpace]() {
    // The wait can end without a source, or after the pool has gone, so both are tested again
    // before cloning.
    if (self && self->source_) {
      self->CreateClone(position, rotation, parent, onClone, isWorldSpace);
    }
  });
  return false;
}

Ref<IPoolUnit> VTPool::Adopt(engine::SceneObject& clone) {
  Ref<IPoolUnit> unit = clone.GetComponent<IPoolUnit>();
  if (!unit) unit = Ref<IPoolUnit>(clone.AddComponent<PoolUnit>().Get());
  // PoolPush finds the pool by this id; without it a PoolUnit would look for pool 0.
  unit->SetPoolID(id_);
  return unit;
}

void VTPool::CreateClone(const glm::dvec3& position, const glm::quat& rotation,
                         Ref<engine::Transform> parent, PoolCloned onComplete, bool isWorldSpace) {
  Ref<VTPool> self(this);
  ObjectInstantiateHelper::Instantiate(
      *source_,
      InstantiateDone::FromFunction({},
                                    [self, position, rotation, parent, onComplete, isWorldSpace](
                                        Ref<engine::SceneObject> clone, bool error) {
                                      Ref<IPoolUnit> unit;
                                      if (!error && clone && self) {
                                        // The position was already given to the helper, but
                                        // placing the clone again also shows it and gives it the
                                        // parent's layer and a scale of 1, as for a reused unit.
                                        PlaceUnit(*clone, position, rotation, parent.Get(),
                                                  isWorldSpace);
                                        unit = self->Adopt(*clone);
                                      }
                                      if (onComplete.IsAlive()) onComplete(unit, error);
                                    }),
      position, rotation, parent.Get(), isWorldSpace);
}

void VTPool::Destroy(IPoolUnit& comp) {
  Ref<IPoolUnit> unit(&comp);
  // Parked twice, one object could later be handed to two receivers at once, so a second push is
  // logged and ignored.
  if (std::find(cache_.begin(), cache_.end(), unit) != cache_.end()) {
    Ref<engine::SceneObject> object = comp.PoolObj();
    core::XLogger::LogError("Push same obj " + (object ? object->Name() : std::string("null")));
    return;
  }
  RestartLife();
  // A maximum of 0 means no limit. With a maximum of 3 and three units parked, a fourth is
  // unloaded instead of kept.
  if (maxCapacity_ >= 1 && static_cast<int>(cache_.size()) >= maxCapacity_) {
    comp.PoolUnload();
    return;
  }
  // Runs before the unit moves under the pool root, so the hook still finds it under the parent it
  // was lent to.
  comp.OnPoolPush();
  cache_.push_back(unit);
  ++cached_internal_;
  // Clones made on request or by preloading arrive here without having been counted as lent, so
  // the clamp keeps the count from going below zero.
  link_sum_ = std::max(0, link_sum_ - 1);
  Ref<engine::SceneObject> object = comp.PoolObj();
  if (object && root_) TransformExtension::Default(object->GetTransform(), root_.Get(), true);
}

void VTPool::Destroy(const Ref<engine::SceneObject>& uObj) {
  if (!uObj) return;
  // An object without a pool unit has no pool to return to and is destroyed.
  if (Ref<IPoolUnit> unit = uObj->GetComponent<IPoolUnit>()) return Destroy(*unit);
  uObj->Scene().Destroy(uObj);
}

// Unloads idle units only. Units still lent out are left to their holders: pushed back after the
// manager has dropped the pool, a PoolUnit destroys itself; pushed before that, it is parked and
// the pool lives on.
void VTPool::ClearCache() {
  while (!cache_.empty()) {
    Ref<IPoolUnit> unit = cache_.back();
    cache_.pop_back();
    if (unit) unit->PoolUnload();
  }
  cached_internal_ = 0;
  link_sum_ = 0;
  add_sum_ = 0;
  removeTag_ = true;
}

void VTPool::UpdateDeltaTime(float deltaTime) {
  if (unload_) {
    // Once the countdown has run out this test fails, so the cache is cleared once per unload
    // request.
    if (unloadTime_ > 0.0f) {
      unloadTime_ -= deltaTime;
      if (unloadTime_ <= 0.0f) ClearCache();
    }
    return;
  }
  if (monitorLifeTime_ && capacity_ > 0 && lifeTime_ > 0.0f) {
    lifeTime_ -= deltaTime;
    if (lifeTime_ <= 0.0f) {
      lifeTime_ = maxLifeTime_;
      // Trims one idle unit per full life, and since each use restarts the life, only a quiet pool
      // shrinks. With capacity 5, four parked and three lent, 5 is below 7, so one goes and three
      // stay parked.
      if (cached_internal_ > 0 && capacity_ < cached_internal_ + link_sum_ && !cache_.empty()) {
        Ref<IPoolUnit> unit = cache_.back();
        cache_.pop_back();
        if (unit) unit->PoolUnload();
        --cached_internal_;
      }
    }
  }
  // Nothing can be cloned before the source is there. Calling this at each update is cheap, as
  // LoadSource returns at once while its loading flag is set.
  if (!source_) {
    LoadSource();
  } else if (cached_internal_ + link_sum_ + add_sum_ < capacity_) {
    addTime_ -= deltaTime;
    if (addTime_ <= 0.0f) {
      addTime_ = AddDelayTime;
      PreloadOne();
    }
  }
}

void VTPool::LoadSource(std::function<void()> onLoaded) {
  // Callers that come during a load join the queue, so the source is requested once however many
  // wait for it.
  if (onLoaded) onloadSource_.push_back(std::move(onLoaded));
  if (isLoadingSource_) return;
  isLoadingSource_ = true;
  app::VTLRequest request;
  request.id = BaseID();
  request.resType = ResType();
  request.parent = root_;
  request.priority = priority_;
  request.firstPool = false;
  // The callback captures a bare this, so it is bound to the pool as its owner.
  app::VTLoader::Load(request,
                      app::VTLLoaded::FromFunction(CallbackOwner::Of(this),
                                                   [this](const app::VTLAsset& asset, bool) {
                                                     source_ = asset.object;
                                                     // The queue is moved out before it runs, because an
                                                     // action may call LoadSource again and would
                                                     // otherwise grow the list being walked.
                                                     auto waiting = std::move(onloadSource_);
                                                     onloadSource_.clear();
                                                     for (auto& action : waiting) action();
                                                   }));
}

void VTPool::PreloadOne() {
  // Counted before the clone is started, so that the next update already sees it as under way.
  ++add_sum_;
  Ref<VTPool> self(this);
  ObjectInstantiateAsyncHelper::Instance()->Instantiate(
      source_,
      InstantiateDone::FromFunction(CallbackOwner::Of(this),
                                    [this](Ref<engine::SceneObject> clone, bool error) {
                                      // ClearCache may have set the count to 0 while this clone
                                      // was being made, hence the clamp.
                                      add_sum_ = std::max(0, add_sum_ - 1);
                                      if (error || !clone) return;
                                      PlaceUnit(*clone, glm::dvec3(0.0),
                                                glm::quat(1.0f, 0.0f, 0.0f, 0.0f), root_.Get(),
                                                false);
                                      Ref<IPoolUnit> unit = Adopt(*clone);
                                      // Parked the way a returned unit is, so the maximum holds
                                      // for preloaded units too. Adopt has to come first, as
                                      // Destroy needs the unit.
                                      Destroy(*unit);
                                    }),
      glm::dvec3(0.0), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), root_, false);
}

void VTPool::Instantiate(Ref<engine::Transform> parent, bool worldSpace,
                         Callback<void(core::PoolUnitResult)> onInst) {
  Instantiate(PoolCloned::FromFunction({},
                                       [onInst](Ref<IPoolUnit> unit, bool error) {
                                         core::PoolUnitResult result;
                                         // A failed clone arrives as a null unit, so the result
                                         // then has a null object beside the error flag.
                                         result.object = unit ? unit->PoolObj() : nullptr;
                                         result.error = error;
                                         onInst(result);
                                       }),
              std::move(parent), worldSpace);
}

// The registry.

Ref<engine::Transform> PoolMgr::Root() {
  // Tries again when no scene was there at init. It can still return null, and a pool made then
  // parks its units without moving them.
  if (!root_) OnSingletonInit();
  return root_ ? Ref<engine::Transform>(&root_->GetTransform()) : nullptr;
}

void PoolMgr::OnSingletonInit() {
  engine::Scene* scene = core::EngineHost::Scene();
  // An existing root is kept, so a repeated call does not make a second one.
  if (scene == nullptr || root_) return;
  // A negative result for the layer name falls back to layer 0.
  ignoreLayer_ = std::max(0, scene->NameToLayer(Layer_Ignore));
  root_ = scene->CreateObject("PoolCacheRoot");
  root_->SetLayer(ignoreLayer_);
  if (Ref<engine::SceneObject> helper = sceneObject()) {
    root_->GetTransform().SetParent(&helper->GetTransform(), false);
  }
  root_->SetActive(false);
}

Ptr<VTPool> PoolMgr::CreatePool(int64_t id, int capacity, int maxCapacity, bool preload,
                                int preloadCount, int priority, float lifeTime) {
  Ptr<PoolMgr> mgr = Instance();
  // An existing pool is returned as it is and the other arguments are ignored; to change its size,
  // call SetCapacity on it.
  if (Ptr<VTPool> existing = mgr->pools_.Get(id)) return existing;
  auto pool = MakePtr<VTPool>(id, mgr->Root(), preload, preloadCount, capacity, maxCapacity,
                              priority, lifeTime);
  mgr->pools_.Set(id, pool);
  return pool;
}

Ptr<VTPool> PoolMgr::CreatePool(int32_t rid, app::VTLResType resType, int capacity, int maxCapacity,
                                bool preload, int preloadCount, int priority, float lifeTime) {
  return CreatePool(app::VTLOp::GetResId(rid, resType), capacity, maxCapacity, preload,
                    preloadCount, priority, lifeTime);
}

Ptr<VTPool> PoolMgr::GetPool(int64_t id) {
  // Asks for the instance without creating it, so a unit pushed after the manager has gone gets
  // null here and does not bring the manager back.
  if (!HasInstance()) return nullptr;
  return Instance()->pools_.Get(id);
}

Ptr<VTPool> PoolMgr::GetPool(int32_t rid, app::VTLResType resType, bool createIfNotExists,
                             int capacity, int maxCapacity, bool preload, int preloadCount,
                             int priority, float lifeTime) {
  // The capacity and the arguments after it matter only when the pool has to be made.
  if (Ptr<VTPool> pool = GetPool(app::VTLOp::GetResId(rid, resType))) return pool;
  if (!createIfNotExists) return nullptr;
  return CreatePool(rid, resType, capacity, maxCapacity, preload, preloadCount, priority, lifeTime);
}

void PoolMgr::DestroyPool(int64_t id) {
  // The pool stays registered, and GetPool still finds it, until the manager's next update pass;
  // if it is used before then, it is kept.
  if (Ptr<VTPool> pool = GetPool(id)) pool->ClearCache();
}

void PoolMgr::DestroyPool(const Ptr<VTPool>& pool) {
  if (pool) pool->ClearCache();
}

void PoolMgr::DoActionPool(int64_t id, const std::function<void(VTPool&)>& action) {
  if (Ptr<VTPool> pool = GetPool(id)) action(*pool);
}

void PoolMgr::Release() {
  if (!HasInstance()) return;
  for (const Ptr<VTPool>& pool : Instance()->pools_.Values()) pool->ClearCache();
}

Ref<engine::Transform> PoolMgr::CacheRoot() {
  return Instance()->Root();
}

void PoolMgr::OnSingletonUpdate(float deltaTime) {
  engine::Engine* engine = core::EngineHost::Get();
  // Pools are updated on frames whose count is a multiple of 5 and skipped on the others.
  if (engine == nullptr || engine->GetTime().FrameCount() % 5 != 0) return;
  std::vector<int64_t> removed;
  for (const Ptr<VTPool>& pool : pools_.Values()) {
    pool->UpdateDeltaTime(deltaTime);
    // Ids are collected first and removed after the loop, so the map does not change while its
    // pools are walked.
    if (pool->RemoveTag()) removed.push_back(pool->ID());
  }
  for (int64_t id : removed) pools_.Remove(id);
}

void PoolMgr::OnSingletonRelease() {
  // The pools unload their parked units before the root above them is destroyed.
  for (const Ptr<VTPool>& pool : pools_.Values()) pool->ClearCache();
  pools_.Clear();
  if (root_) root_->Scene().Destroy(root_);
  root_ = nullptr;
}

}  // namespace vt::resources

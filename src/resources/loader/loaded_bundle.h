#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "base/ptr.h"
#include "base/ref.h"
#include "resources/loader/object_instantiate_helper.h"

namespace vt::engine {
class Asset;
class Bundle;
class Component;
class Transform;
}  // namespace vt::engine

namespace vt::resources {

// One loaded bundle: the opened bundle file, its main asset, the loaded bundles it depends on, a
// count of the loaded bundles that depend on it and weak references to the objects that use it.
// The bundle manager unloads it once nobody uses it.
class LoadedBundle {
 public:
  LoadedBundle() = default;
  LoadedBundle(const LoadedBundle&) = delete;
  LoadedBundle& operator=(const LoadedBundle&) = delete;

  std::function<void(LoadedBundle&)> onUnloaded;
  Ptr<engine::Bundle> bundle;
  std::string AssetName;
  std::vector<std::string> Deps;

  void SetIsReady(bool ready) { _isReady = ready; }
  bool IsReady() const { return _isReady; }
  float ReadyTime() const { return _readyTime; }
  void SetReadyTime(float time) { _readyTime = time; }

  // The first asset of the bundle, loaded on first use once ready; null when none loads.
  Ptr<engine::Asset> mainObject();
  std::vector<Ptr<engine::Asset>> LoadAllAssets();

  int refCount() const { return refCount_; }
  void Retain() { ++refCount_; }
  void Release() { --refCount_; }
  void Retain(const Ref<Trackable>& owner);
  void Release(const Ref<Trackable>& owner);
  // Drops references whose owner is gone; answers how many remain.
  int UpdateReference();
  int ReferenceCount() const { return static_cast<int>(references_.size()); }

  Ptr<engine::Asset> Require(const Ref<Trackable>& user);
  // With `autoBindSceneObject`, the component's scene object holds the bundle (while both live),
  // so that the bundle stays as long as the object, whatever becomes of the component.
  Ptr<engine::Asset> Require(const Ref<engine::Component>& c, bool autoBindSceneObject);
  // The named asset while the bundle file is open; null once it was closed.
  Ptr<engine::Asset> LoadAsset(const Ref<Trackable>& user, const std::string& name);

  // Always null: the instance arrives through `onComplete` when the main asset is a template
  // and the callback still has a live target.
  std::nullptr_t Instantiate(const glm::dvec3& position, const glm::quat& rotation,
                             engine::Transform* parent, const InstantiateDone& onComplete,
                             bool isWorldSpace = false);

  bool isUnused();
  bool isUnusedForce();
  void ResetLifeTime();
  void AddDependency(const Ptr<LoadedBundle>& target);
  const std::set<LoadedBundle*>& DepItems() const { return deps_; }
  const std::vector<std::string>& DepChildren() const { return depChildren_; }
  void UnloadBundle(bool unloadAllLoadedObjects = false);
  void Dispose(bool unloadAllLoadedObjects = false);

 private:
  float _readyTime = 0.0f;
  bool _isReady = false;
  Ptr<engine::Asset> _mainObject;
  std::vector<Ptr<engine::Asset>> _allObjects;
  int refCount_ = 0;
  // Kept alive by the manager's table of loaded bundles, which disposes a record before it
  // drops it; a record leaves its dependencies' sets in `Dispose`.
  std::set<LoadedBundle*> deps_;
  std::vector<Ptr<LoadedBundle>> depHolds_;
  std::vector<std::string> depChildren_;
  std::vector<Ref<Trackable>> references_;
};

}  // namespace vt::resources

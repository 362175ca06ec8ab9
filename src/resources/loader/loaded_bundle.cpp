/*
 * Keeps one loaded bundle usable and decides when it may go. Two separate tallies hold it: a
 * counter raised by bundles that depend on it, and a list of weak references to the objects that
 * use it. Assets are fetched on demand and cached here, so they remain available after the bundle
 * file itself is closed. `Dispose` undoes all of this and gives back the holds on other bundles.
 */
#include "resources/loader/loaded_bundle.h"

#include <algorithm>

#include "core/logging/x_logger.h"
#include "core/singletons/engine_host.h"
#include "engine/assets/asset.h"
#include "engine/assets/bundle.h"
#include "engine/assets/scene_template.h"
#include "engine/runtime/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "resources/loader/bundle_manager.h"

namespace vt::resources {
namespace {

bool IsTemplate(const Ptr<engine::Asset>& asset) {
  return asset && asset->Type() == engine::AssetType::Template;
}

float Now() {
  engine::Engine* engine = core::EngineHost::Get();
  return engine ? static_cast<float>(engine->GetTime().ScaledTime()) : 0.0f;
}

}  // namespace

Ptr<engine::Asset> LoadedBundle::mainObject() {
  // Before the bundle is ready the answer is null, but that null is not remembered, so a later
  // call tries again. After the file is closed only an asset cached earlier can be returned.
  if (_mainObject || !_isReady || !bundle) return _mainObject;
  try {
    _mainObject = bundle->MainAsset();
  } catch (...) {
    core::XLogger::LogException(std::current_exception());
  }
  // The second attempt follows a load of everything, for a bundle whose main asset could not be
  // had directly. Exceptions are logged in both attempts and do not reach the caller.
  if (!_mainObject) {
    LoadAllAssets();
    try {
      _mainObject = bundle->MainAsset();
    } catch (...) {
      core::XLogger::LogException(std::current_exception());
    }
  }
  return _mainObject;
}

std::vector<Ptr<engine::Asset>> LoadedBundle::LoadAllAssets() {
  // With the file closed, or when loading throws, the list from the last successful call is
  // returned.
  if (!bundle) return _allObjects;
  try {
    _allObjects = bundle->LoadAllAssets();
  } catch (...) {
    core::XLogger::LogException(std::current_exception());
  }
  return _allObjects;
}

void LoadedBundle::Retain(const Ref<Trackable>& owner) {
  if (!owner) return;
  for (const Ref<Trackable>& kept : references_) {
    // An owner is listed once however often it retains, so a single release by that owner removes
    // it.
    if (kept == owner && kept) return;
  }
  references_.push_back(owner);
}

void LoadedBundle::Release(const Ref<Trackable>& owner) {
  auto found = std::find(references_.begin(), references_.end(), owner);
  if (found != references_.end()) references_.erase(found);
}

int LoadedBundle::UpdateReference() {
  std::erase_if(references_, [](const Ref<Trackable>& ref) { return !ref; });
  return static_cast<int>(references_.size());
}

Ptr<engine::Asset> LoadedBundle::Require(const Ref<Trackable>& user) {
  Retain(user);
  return mainObject();
}

Ptr<engine::Asset> LoadedBundle::Require(const Ref<engine::Component>& c,
                                         bool autoBindSceneObject) {
  if (autoBindSceneObject && c)
    return Require(Ref<Trackable>(Ref<engine::SceneObject>(&c->Object())));
  return Require(Ref<Trackable>(c));
}

Ptr<engine::Asset> LoadedBundle::LoadAsset(const Ref<Trackable>& user, const std::string& name) {
  if (!bundle || !bundle->IsOpen()) return nullptr;
  Ptr<engine::Asset> asset = bundle->LoadAsset(name);
  // The user is recorded only when the asset was found, so a wrong name does not keep the bundle
  // loaded.
  if (asset) Retain(user);
  return asset;
}

std::nullptr_t LoadedBundle::Instantiate(const glm::dvec3& position, const glm::quat& rotation,
                                         engine::Transform* parent,
                                         const InstantiateDone& onComplete, bool isWorldSpace) {
  Ptr<engine::Asset> main = mainObject();
  if (!IsTemplate(main)) return nullptr;
  Ptr<engine::SceneTemplate> prefab = main->Object<engine::SceneTemplate>();
  // These early exits do not call `onComplete`.
  if (!prefab || !onComplete.IsAlive()) return nullptr;
  ObjectInstantiateHelper::Instantiate(
      *prefab,
      InstantiateDone::FromFunction(
          {},
          [this, onComplete, name = main->Name()](Ref<engine::SceneObject> instance, bool error) {
            if (!error && instance) {
              instance->SetName(name);
              Retain(Ref<Trackable>(instance.Get()));
              // The file can be closed after the first instance because `mainObject` has cached
              // the template by then, and further instances are made from it. `LoadAsset` returns
              // null from here on.
              UnloadBundle(false);
            }
            onComplete(instance, error);
          }),
      position, rotation, parent, isWorldSpace);
  return nullptr;
}

// The age must exceed the minimum: a bundle ready at second 100 is still kept at 130 and may go
// just after. Dead references are pruned only when the cheaper tests before have passed.
bool LoadedBundle::isUnused() {
  return _isReady && Now() - _readyTime > ABSSetting::minLifeTime && refCount_ < 1 &&
         UpdateReference() == 0;
}

bool LoadedBundle::isUnusedForce() {
  return _isReady && refCount_ < 1 && UpdateReference() == 0;
}

void LoadedBundle::ResetLifeTime() {
  if (_isReady) _readyTime = Now();
}

void LoadedBundle::AddDependency(const Ptr<LoadedBundle>& target) {
  if (!target || deps_.contains(target.Get())) return;
  deps_.insert(target.Get());
  depHolds_.push_back(target);
  // Paired with the release in `Dispose`, which also finds the child entry by `AssetName`, so the
  // name must not change in between. The duplicate check above keeps the count at one per
  // dependent bundle.
  target->Retain();
  target->depChildren_.push_back(AssetName);
}

void LoadedBundle::UnloadBundle(bool unloadAllLoadedObjects) {
  if (!bundle) return;
  bundle->Close(unloadAllLoadedObjects);
  bundle = nullptr;
}

void LoadedBundle::Dispose(bool unloadAllLoadedObjects) {
  UnloadBundle(unloadAllLoadedObjects);
  // Templates stay: instances made from them are not the template's to take away.
  if (_mainObject) {
    if (!IsTemplate(_mainObject)) _mainObject->Unload();
    _mainObject = nullptr;
  }
  for (const Ptr<engine::Asset>& asset : _allObjects) {
    if (asset && !IsTemplate(asset)) asset->Unload();
  }
  _allObjects.clear();
  for (const Ptr<LoadedBundle>& dep : depHolds_) {
    auto& children = dep->depChildren_;
    auto found = std::find(children.begin(), children.end(), AssetName);
    if (found != children.end()) children.erase(found);
    dep->Release();
  }
  deps_.clear();
  depHolds_.clear();
  depChildren_.clear();
  references_.clear();
  if (onUnloaded) {
    // The callback is moved out before it runs, so a second `Dispose` cannot call it again and the
    // callback may safely replace the member.
    auto told = std::move(onUnloaded);
    onUnloaded = nullptr;
    told(*this);
  }
}

}  // namespace vt::resources

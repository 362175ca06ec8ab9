#pragma once

#include "base/ptr.h"
#include "base/ref.h"
#include "core/singletons/i_singleton.h"
#include "core/singletons/vt_singleton_helper.h"

namespace vt::core {

// Base of a plain process-wide instance: made on first access and registered with the singleton
// registry, which initialises it once. Disposing clears the slot, so the next access after a full
// restart builds and registers a fresh one. `T` is the concrete class, so each has its own slot.
template <class T>
class VTSingleton : public Trackable, public ISingleton {
 public:
  static Ptr<T> Instance() {
    if (_instance) return _instance;
    _instance = MakePtr<T>();
    // A copy: a registration whose hooks release this singleton again still returns it here.
    Ptr<T> made = _instance;
    VTSingletonHelper::Register(made);
    return made;
  }
  static bool HasInstance() { return static_cast<bool>(_instance); }
  static Ptr<T> Create() { return Instance(); }

  void OnSingletonInit() override {}
  void OnSingletonReset() override {}
  void OnSingletonRelease() override {}
  void OnSingletonDispose() override { _instance.Reset(); }

 private:
  static inline Ptr<T> _instance;
};

// A plain singleton that the registry also calls once per frame.
template <class T>
class VTSingletonUpdate : public VTSingleton<T>, public ISingletonUpdate {
 public:
  void OnSingletonUpdate(float deltaTime) override { (void)deltaTime; }
  Ref<engine::SceneObject> sceneObject() const override { return parent_; }
  void SetSceneObject(Ref<engine::SceneObject> object) override { parent_ = std::move(object); }

 private:
  Ref<engine::SceneObject> parent_;
};

}  // namespace vt::core

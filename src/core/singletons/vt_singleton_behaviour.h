#pragma once

#include <string>
#include <typeinfo>

#include "base/log.h"
#include "base/ref.h"
#include "core/lifecycle/vt_configure.h"
#include "core/singletons/engine_host.h"
#include "core/singletons/kept_component.h"
#include "core/singletons/type_names.h"
#include "engine/scene/scene.h"

namespace vt::core {

// A behaviour component that is the one instance of its type: found in the scene or made on its
// own object on first access, and kept across scene changes. A second one that wakes while one
// exists removes its own object.
template <class T>
class VTSingletonBehaviour : public engine::Component {
 public:
  // Null while the application quits or without an engine.
  static Ref<T> Instance() {
    if (IsQuit()) return nullptr;
    // A new one's wake stores it as well.
    if (!_instance) _instance = FindOrMakeKeptComponent<T>();
    return _instance;
  }
  static bool IsValid() { return !IsQuit() && static_cast<bool>(_instance); }
  static bool IsDestroyed() { return !_instance; }
  static bool IsQuit() { return quitRun_ != 0 && quitRun_ == EngineHost::Run(); }

 protected:
  // The stored instance as it is, without finding or making one.
  static const Ref<T>& StoredInstance() { return _instance; }

  virtual void _OnAwake() {
    if (_instance && _instance.Get() != static_cast<T*>(this)) {
      Scene().Destroy(Ref<engine::SceneObject>(&Object()));
      return;
    }
    _instance = Ref<T>(static_cast<T*>(this));
  }
  virtual void _OnStart() {}
  virtual void _OnEable() {}
  virtual void _OnDisable() {}
  // Clears the stored instance when it is this one: a duplicate that removed itself leaves the
  // first in place.
  virtual void _OnDestroy() { ForgetInstance(); }
  virtual void _OnQuit() { ForgetInstance(); }

  void Awake() override { _OnAwake(); }
  void Start() override { _OnStart(); }
  void OnEnable() override { _OnEable(); }
  void OnDisable() override { _OnDisable(); }
  void OnDestroy() override {
    if (IsQuit()) return;
    // A destroy step that fails is logged and still counts as done; nothing may stop the
    // teardown.
    GuardedCall("OnDestroy", [this] { _OnDestroy(); });
  }
  void OnApplicationQuit() override {
    LogInfo("Application quit requested [{}]", SimpleTypeName(typeid(T)));
    if (VTConfigure::IsCanQuit()) quitRun_ = EngineHost::Run();
  }

 private:
  void ForgetInstance() {
    if (_instance.Get() == static_cast<T*>(this)) _instance.Reset();
  }

  static inline Ref<T> _instance;
  // The run of the application in which the quit was requested; 0 for none.
  static inline int quitRun_ = 0;
};

}  // namespace vt::core

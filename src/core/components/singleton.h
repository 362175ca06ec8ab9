#pragma once

#include <typeinfo>

#include "base/format.h"
#include "base/log.h"
#include "core/components/vt_base_mono.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/logging/x_logger.h"
#include "core/singletons/kept_component.h"
#include "core/singletons/type_names.h"
#include "engine/scene/scene.h"

namespace vt::core {

// A scene component with a process-wide instance: found in the scene or made on its own object
// (kept across scene changes) on first access. Nothing stops a second one; destroying any
// instance of `T` clears the stored one.
template <class T>
class Singleton : public VTMono {
 public:
  static Ref<T> Instance() {
    if (IsApplicationQuitting()) return nullptr;
    if (!_instance) _instance = FindOrMakeKeptComponent<T>();
    return _instance;
  }
  static bool HasInstance() { return !IsApplicationQuitting() && static_cast<bool>(_instance); }
  static bool IsDestroyed() { return !_instance; }
  static bool IsQuit() { return IsApplicationQuitting(); }
  static void Create() {
    if (!IsApplicationQuitting() && !_instance) Instance();
  }

 protected:
  void _OnDestroy() override {
    XLogger::LogFormat("Singleton OnDestroy [{0}]", {FullTypeName(typeid(T))});
    VTMono::_OnDestroy();
    _instance.Reset();
  }
  void _OnQuit() override {
    VTMono::_OnQuit();
    _instance.Reset();
  }

 private:
  static inline Ref<T> _instance;
};

// A scene component whose instance is the latest one woken; it never makes one (the UI template
// that carries it does).
template <class T>
class SingletonRef : public VTRefBehaviour {
 public:
  static Ref<T> Instance() { return IsApplicationQuitting() ? nullptr : _instance; }
  static bool IsValid() { return !IsApplicationQuitting() && static_cast<bool>(_instance); }
  static bool HasInstance() { return static_cast<bool>(_instance); }
  static bool IsDestroyed() { return !_instance; }
  static bool IsQuit() { return IsApplicationQuitting(); }
  static void Create() {
    if (!IsApplicationQuitting() && !_instance) Instance();
  }

 protected:
  void _OnAwake() override {
    VTRefBehaviour::_OnAwake();
    Scene().KeepAcrossLoads(Ref<engine::SceneObject>(&Object()));
    _instance = Ref<T>(static_cast<T*>(this));
  }
  void _OnDestroy() override {
    VTRefBehaviour::_OnDestroy();
    _instance.Reset();
  }
  void _OnQuit() override {
    VTRefBehaviour::_OnQuit();
    _instance.Reset();
  }

 private:
  static inline Ref<T> _instance;
};

}  // namespace vt::core

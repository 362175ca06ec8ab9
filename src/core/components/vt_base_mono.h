#pragma once

#include <any>
#include <functional>
#include <vector>

#include "base/disposable.h"
#include "core/components/i_disposable_on_destroy.h"
#include "core/singletons/engine_host.h"
#include "engine/scene/scene.h"

namespace vt::core {

// The base of every behaviour component of the client. It turns the engine's events into hooks
// with fixed names (`_OnAwake`, `_OnStart`, `_OnEable`, `_OnDisable`, `_OnDestroy`, `_OnQuit`),
// runs the destroy step once only (never while the application quits), ends the subscriptions
// bound to the component's life before its destroy hook, and starts the common timed routines.
class VTBaseMono : public engine::Component, public IDisposableOnDestroy {
 public:
  using ObjectArray = std::vector<std::any>;
  using OnDoSomething = std::function<void(const ObjectArray&)>;
  using OnFinishRepeat = std::function<bool(const ObjectArray&)>;
  using OnFinishRepeatSimple = std::function<bool()>;
  using SimpleAction = std::function<void()>;

  engine::Transform& cachedTransform() const { return GetTransform(); }

  void AddDisposableOnDestroy(DisposablePtr disposable) override;
  bool IsCalledDestroy() const override { return calledDestroy_; }
  // Ends every bound subscription now; a later one starts a new set.
  void ForceRaiseDispose();

  // The shared quitting flag of every component of these bases.
  static bool IsApplicationQuitting() { return quitRun_ != 0 && quitRun_ == EngineHost::Run(); }

  // Timed routines on this component, spread over frames and ended with it. Scaled waits count
  // game seconds; a delay of 0 still resumes in a later frame.
  engine::RoutineHandle StartCoroutineWaitForSeconds(float delay, OnDoSomething something,
                                                     ObjectArray args);
  engine::RoutineHandle StartCoroutineWaitForSeconds(float delay, SimpleAction action);
  // Waits `delay` (when above 0), then until `finish(args)`: waits `duration`, calls `something`.
  engine::RoutineHandle StartCoroutineRepeatWaitForSeconds(float delay, float duration,
                                                           OnDoSomething something,
                                                           OnFinishRepeat finish, ObjectArray args);
  engine::RoutineHandle StartCoroutineRepeatWaitForSeconds(float delay, float duration,
                                                           SimpleAction action,
                                                           OnFinishRepeatSimple isFinish,
                                                           SimpleAction onFinish);
  // After `frameCount` ends of frame; with none (0 or less) the action runs at once.
  engine::RoutineHandle StartCoroutineWaitEndOfFrame(SimpleAction action, int frameCount);
  engine::RoutineHandle StartCoroutineRepeatWaitEndOfFrame(OnDoSomething something,
                                                           OnFinishRepeat finish, ObjectArray args);
  engine::RoutineHandle StartCoroutineRepeatWaitEndOfFrame(SimpleAction action,
                                                           OnFinishRepeatSimple finish,
                                                           SimpleAction onFinish);

  void __s_call_auto__() { __s_auto(kAutoDelaySeconds); }
  // The hook of an automatic-play mode: with the setting on, `__s_auto_handle` runs once after
  // `delay` seconds of game time, unless the component is gone by then.
  virtual void __s_auto(float delay);
  virtual void __s_auto_handle() {}
  // The one handler of all buttons and keys of a component, and the back key's.
  virtual void _OnFunction(int keyEvent) { (void)keyEvent; }
  virtual void OnBack() {}

 protected:
  static constexpr float kAutoDelaySeconds = 0.5f;

  virtual void _OnAwake() {}
  virtual void _OnStart() {}
  virtual void _OnEable() {}
  virtual void _OnDisable() {}
  virtual void _OnDestroy() {}
  virtual void _OnQuit() {}

  void Awake() override { _OnAwake(); }
  void Start() override { _OnStart(); }
  void OnEnable() override { _OnEable(); }
  void OnDisable() override { _OnDisable(); }
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  Ptr<CompositeDisposable> disposablesOnDestroy_;
  bool calledDestroy_ = false;
  static inline int quitRun_ = 0;
};

// A behaviour component with no members of its own beyond the base's.
class VTMono : public VTBaseMono {};

}  // namespace vt::core

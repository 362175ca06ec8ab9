#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "core/singletons/vt_singleton.h"

namespace vt::core {

// The client's stages, from start-up to the game.
enum class GameLifeCycle : int16_t {
  None = 0,
  Ready = 1,
  Splash = 2,
  Sync = 5,
  SyncLoad = 6,
  Preload = 9,
  Login = 10,
  ForceLoad = 11,
  FirstFight = 12,
  FirstClanFigh = 13,
  Game = 20,
  Exit = 30,
  LazyLoad = 100,
};

// The stage's name ("Ready"), or its number for a value without one.
std::string GameLifeCycleName(GameLifeCycle lifeCycle);

// Told of every change of stage.
class IGameLifeCycle {
 public:
  virtual ~IGameLifeCycle() = default;
  virtual void UpdateGameLifeCycle(GameLifeCycle lifeCycle) = 0;
};

// A type that follows the stages by itself, found when the monitor scans for them. Such a type
// is registered in the type registry as implementing `kInterfaceName`, with a `GetInstance` that
// answers a `Ptr<IAuto>`.
class IAuto {
 public:
  static constexpr std::string_view kInterfaceName = "XAuto.IAuto";

  virtual ~IAuto() = default;
  virtual int OnXAuto(int state) = 0;
};

// Notes every change of stage and keeps the automatic followers it found in the type registry.
// No type of the client follows by itself, so its table stays empty and each change scans again.
class GameLifeCycleMonitor {
 public:
  // A follower type without a `GetInstance`, or one whose instance is no `IAuto`, throws
  // `InvalidOperationError`.
  static void UpdateLifecycle(GameLifeCycle state);
  static void Reset() { dict_.clear(); }
  static const std::vector<Ptr<IAuto>>& Followers() { return dict_; }

 private:
  static inline std::vector<Ptr<IAuto>> dict_;
};

// The client's current stage as one global value, telling its listeners when it changes (the
// last registered first).
class VTGameLifeCycle : public VTSingleton<VTGameLifeCycle> {
 public:
  GameLifeCycle LifeCycle() const { return mLifeCycle_; }
  void SetLifeCycle(GameLifeCycle lifeCycle);

  // Listeners must be trackable objects; one that is gone is skipped.
  void Register(IGameLifeCycle* listener, bool getValueNow);
  void UnRegister(IGameLifeCycle* listener);
  int ListenerCount() const { return static_cast<int>(lifeCycleListeners_.size()); }

 private:
  std::vector<Ref<IGameLifeCycle>> lifeCycleListeners_;
  GameLifeCycle mLifeCycle_ = GameLifeCycle::None;
};

}  // namespace vt::core

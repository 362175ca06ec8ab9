#pragma once

#include <cstdint>
#include <string>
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

// A type that follows the stages by itself, found when the monitor scans for them.
class IAuto {
 public:
  virtual ~IAuto() = default;
  virtual int OnXAuto(int state) = 0;
};

// Notes every change of stage and keeps the automatic followers it found. No type of the client
// follows by itself, so its table stays empty and each change only writes its note.
class GameLifeCycleMonitor {
 public:
  // Finds the automatic followers: a start-up may install one; none is installed by default.
  using Finder = std::vector<Ptr<IAuto>> (*)();

  static void UpdateLifecycle(GameLifeCycle state);
  static void Reset() { dict_.clear(); }
  static void SetFinder(Finder finder) { finder_ = finder; }
  static const std::vector<Ptr<IAuto>>& Followers() { return dict_; }

 private:
  static inline std::vector<Ptr<IAuto>> dict_;
  static inline Finder finder_ = nullptr;
};

// The client's current stage as one global value, telling its listeners when it changes (the
// last registered first).
class VTGameLifeCycle : public VTSingleton<VTGameLifeCycle> {
 public:
  GameLifeCycle LifeCycle() const { return mLifeCycle_; }
  void SetLifeCycle(GameLifeCycle lifeCycle);

  // Listeners must be trackable objects; one that is gone is skipped.
  void Regist(IGameLifeCycle* listener, bool getValueNow);
  void UnRegist(IGameLifeCycle* listener);
  int ListenerCount() const { return static_cast<int>(lifeCycleListeners_.size()); }

 private:
  std::vector<Ref<IGameLifeCycle>> lifeCycleListeners_;
  GameLifeCycle mLifeCycle_ = GameLifeCycle::None;
};

}  // namespace vt::core

/*
 * Holds one current stage and spreads each change of it. A new stage is stored first, then handed
 * to the monitor, which logs it and looks for automatic followers, and last to the registered
 * listeners. Setting the stage that is already current does nothing, so neither the log nor the
 * listeners see repeats.
 */
#include "core/lifecycle/vt_game_life_cycle.h"

#include <algorithm>
#include <any>

#include "base/error.h"
#include "base/format.h"
#include "base/log.h"
#include "core/utility/type_registry.h"

namespace vt::core {

std::string GameLifeCycleName(GameLifeCycle lifeCycle) {
  switch (lifeCycle) {
    case GameLifeCycle::None: return "None";
    case GameLifeCycle::Ready: return "Ready";
    case GameLifeCycle::Splash: return "Splash";
    case GameLifeCycle::Sync: return "Sync";
    case GameLifeCycle::SyncLoad: return "SyncLoad";
    case GameLifeCycle::Preload: return "Preload";
    case GameLifeCycle::Login: return "Login";
    case GameLifeCycle::ForceLoad: return "ForceLoad";
    case GameLifeCycle::FirstFight: return "FirstFight";
    case GameLifeCycle::FirstClanFigh: return "FirstClanFigh";
    case GameLifeCycle::Game: return "Game";
    case GameLifeCycle::Exit: return "Exit";
    case GameLifeCycle::LazyLoad: return "LazyLoad";
  }
  return std::to_string(static_cast<int>(lifeCycle));
}

void GameLifeCycleMonitor::UpdateLifecycle(GameLifeCycle state) {
  Log(LogLevel::Info, Format("UpdateLifecycle [{0}]", GameLifeCycleName(state)));
  // Once the table holds a follower, later changes only log, until Reset empties it.
  if (!dict_.empty()) return;
  for (const TypeInfo* type : VTUtility::GetInterfaceTypes(IAuto::kInterfaceName)) {
    if (!type->GetInstance) {
      throw InvalidOperationError(type->fullName + " follows the stages without a GetInstance");
    }
    std::any instance = type->GetInstance();
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The match is
    // exact: a Ptr to a derived type does not count as Ptr<IAuto>.
    const Ptr<IAuto>* follower = std::any_cast<Ptr<IAuto>>(&instance);
    if (follower == nullptr) {
      throw InvalidOperationError(type->fullName + ": GetInstance gave no stage follower");
    }
    dict_.push_back(*follower);
  }
}

void VTGameLifeCycle::SetLifeCycle(GameLifeCycle lifeCycle) {
  if (lifeCycle == mLifeCycle_) return;
  // Stored before anyone is told, so a listener that asks for LifeCycle() during its call already
  // gets the new stage.
  mLifeCycle_ = lifeCycle;
  GameLifeCycleMonitor::UpdateLifecycle(lifeCycle);
  int count = static_cast<int>(lifeCycleListeners_.size());
  for (int i = count - 1; i >= 0; --i) {
    // A listener may unregister others while it is called. With three listeners, if the one at
    // index 2 removes two, the size drops to 1 and index 1 is skipped here. One registered during
    // the walk lands past the counted range and is not reached by it.
    if (i >= static_cast<int>(lifeCycleListeners_.size())) continue;
    Ref<IGameLifeCycle> listener = lifeCycleListeners_[static_cast<std::size_t>(i)];
    if (listener) listener->UpdateGameLifeCycle(mLifeCycle_);
  }
}

void VTGameLifeCycle::Register(IGameLifeCycle* listener, bool getValueNow) {
  if (listener == nullptr) return;
  Ref<IGameLifeCycle> ref(listener);
  if (std::find(lifeCycleListeners_.begin(), lifeCycleListeners_.end(), ref) !=
      lifeCycleListeners_.end()) {
    return;
  }
  lifeCycleListeners_.push_back(ref);
  // Gives a late listener the current stage at once; otherwise it hears nothing until the next
  // change. A duplicate has returned above and is not told again.
  if (getValueNow) listener->UpdateGameLifeCycle(mLifeCycle_);
}

void VTGameLifeCycle::UnRegister(IGameLifeCycle* listener) {
  if (listener == nullptr) return;
  Ref<IGameLifeCycle> ref(listener);
  auto found = std::find(lifeCycleListeners_.begin(), lifeCycleListeners_.end(), ref);
  if (found != lifeCycleListeners_.end()) lifeCycleListeners_.erase(found);
}

}  // namespace vt::core

#pragma once

#include "base/callback.h"
#include "base/disposable.h"

namespace vt::core {
class IDisposableOnDestroy;
}

namespace vt::bag {

// The one-second countdown of a shop's screen or cell, bound to it: starting it again ends the
// one before, so that a second full answer never makes two ticks, and stopping it ends it (a
// subscription that is only dropped goes on ticking).
class ShopCountdown {
 public:
  // `tick` at once and then every second, until `Stop` or the binder's end.
  void Start(Callback<void()> tick, core::IDisposableOnDestroy* binder);
  void Stop();
  bool Running() const { return static_cast<bool>(subscription); }

 private:
  DisposablePtr subscription;
  // The first tick comes before the subscription is handed back; a stop in it still counts.
  bool starting = false;
  bool stoppedWhileStarting = false;
};

}  // namespace vt::bag

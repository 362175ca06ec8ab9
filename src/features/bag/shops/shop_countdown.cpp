/*
 * Holds one per-second subscription and copes with a tick that stops the countdown while the
 * subscribing call is still running.
 */
#include "features/bag/shops/shop_countdown.h"

#include <utility>

#include "core/timing/vt_tick_helper.h"

namespace vt::bag {

void ShopCountdown::Start(Callback<void()> tick, core::IDisposableOnDestroy* binder) {
  Stop();
  starting = true;
  stoppedWhileStarting = false;
  DisposablePtr started = core::VTTickHelper::SecondUpdate(std::move(tick), binder);
  starting = false;
  // Such a stop had no handle to dispose yet, so it is done here.
  if (stoppedWhileStarting && started) {
    started->Dispose();
    return;
  }
  subscription = std::move(started);
}

void ShopCountdown::Stop() {
  if (starting) stoppedWhileStarting = true;
  if (subscription) subscription->Dispose();
  subscription = nullptr;
}

}  // namespace vt::bag

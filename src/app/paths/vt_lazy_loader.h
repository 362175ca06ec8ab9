#pragma once

#include "core/lifecycle/vt_game_life_cycle.h"
#include "core/singletons/vt_singleton.h"

namespace vt::app {

// A per-frame singleton that follows the game stages for loads deferred to a later stage. It
// defers nothing yet, and nothing in the client creates it.
class VTLazyLoader final : public core::VTSingletonUpdate<VTLazyLoader>,
                           public core::IGameLifeCycle {
 public:
  void OnSingletonInit() override {
    VTSingletonUpdate<VTLazyLoader>::OnSingletonInit();
    core::VTGameLifeCycle::Instance()->Regist(this, true);
  }
  void OnSingletonRelease() override {
    if (core::VTGameLifeCycle::HasInstance()) core::VTGameLifeCycle::Instance()->UnRegist(this);
    VTSingletonUpdate<VTLazyLoader>::OnSingletonRelease();
  }
  void UpdateGameLifeCycle(core::GameLifeCycle lifeCycle) override { (void)lifeCycle; }
};

}  // namespace vt::app

/*
 * Signs up for the lifecycle's pause and quit notices while the bridge lives and hands both to the
 * engine.
 */
#include "engine/platform/lifecycle_bridge.h"

#include "engine/runtime/engine.h"

namespace vt::engine {

LifecycleBridge::LifecycleBridge(ApplicationLifecycle& lifecycle, Engine& engine)
    : lifecycle_(lifecycle), engine_(engine) {
  lifecycle_.AddPauseListener(Bind(this, &LifecycleBridge::OnPause));
  lifecycle_.AddQuitListener(Bind(this, &LifecycleBridge::OnQuit));
}

LifecycleBridge::~LifecycleBridge() {
  // Names the same object and methods as the constructor, so a listener added there needs its
  // counterpart here.
  lifecycle_.RemovePauseListener(Bind(this, &LifecycleBridge::OnPause));
  lifecycle_.RemoveQuitListener(Bind(this, &LifecycleBridge::OnQuit));
}

void LifecycleBridge::OnPause(bool paused) {
  engine_.SetApplicationPaused(paused);
}
void LifecycleBridge::OnQuit() {
  engine_.RequestQuit();
}

}  // namespace vt::engine

#pragma once

#include "base/ref.h"
#include "engine/platform/application_lifecycle.h"

namespace vt::engine {

class Engine;

// Passes the platform's pause, resume and quit notices on to the engine, which tells every
// component (`OnApplicationPause`, `OnApplicationQuit`). Lives no longer than either end.
class LifecycleBridge final : public Trackable {
 public:
  LifecycleBridge(ApplicationLifecycle& lifecycle, Engine& engine);
  ~LifecycleBridge() override;
  LifecycleBridge(const LifecycleBridge&) = delete;
  LifecycleBridge& operator=(const LifecycleBridge&) = delete;

 private:
  void OnPause(bool paused);
  void OnQuit();

  ApplicationLifecycle& lifecycle_;
  Engine& engine_;
};

}  // namespace vt::engine

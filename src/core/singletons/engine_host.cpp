#include "core/singletons/engine_host.h"

namespace vt::core {

void EngineHost::Attach(engine::Engine& engine) {
  engine_ = &engine;
  ++run_;
}

void EngineHost::Detach(const engine::Engine& engine) {
  if (engine_ == &engine) engine_ = nullptr;
}

}  // namespace vt::core

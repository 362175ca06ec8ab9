#include "core/singletons/engine_host.h"

#include "engine/runtime/engine.h"

namespace vt::core {

void EngineHost::Attach(engine::Engine& engine) {
  engine_ = &engine;
  poster_ = engine::MainThreadPoster(engine.MainThread());
  ++run_;
}

void EngineHost::Detach(const engine::Engine& engine) {
  if (engine_ != &engine) return;
  engine_ = nullptr;
  poster_ = engine::MainThreadPoster();
}

engine::Scene* EngineHost::Scene() {
  return engine_ ? &engine_->Scene() : nullptr;
}

bool EngineHost::PostToMainThread(std::function<void()> work) {
  return poster_.Post(std::move(work));
}

}  // namespace vt::core

#pragma once

#include "engine/runtime/engine.h"

namespace vt::core {

// The engine that the framework's singletons, component bases and timers work in. The program's
// owner of the engine attaches it after making it and detaches it before releasing it; a test
// does the same with its fresh engine. With none attached, nothing that needs a scene is made.
class EngineHost {
 public:
  static void Attach(engine::Engine& engine);
  // Detaches `engine` when it is the one attached.
  static void Detach(const engine::Engine& engine);
  // The attached engine, or null.
  static engine::Engine* Get() { return engine_; }
  static engine::Scene* Scene() { return engine_ ? &engine_->Scene() : nullptr; }
  // Counts attachments: a flag raised in one run of the application (the quitting flags) holds
  // only while this stays the same, so a new engine starts with every flag down.
  static int Run() { return run_; }

 private:
  // Not owned: set and cleared by the engine's owner around the engine's life.
  static inline engine::Engine* engine_ = nullptr;
  static inline int run_ = 0;
};

}  // namespace vt::core

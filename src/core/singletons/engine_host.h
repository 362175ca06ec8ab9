#pragma once

#include <functional>

#include "engine/time/main_thread.h"

namespace vt::engine {
class Engine;
class Preferences;
class Scene;
}  // namespace vt::engine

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
  static engine::Scene* Scene();
  // Posts to the attached engine's main thread; safe from any thread, and the work is dropped
  // once that engine is gone.
  static bool PostToMainThread(std::function<void()> work);
  // Counts attachments: a flag raised in one run of the application (the quitting flags) holds
  // only while this stays the same, so a new engine starts with every flag down.
  static int Run() { return run_; }

  // The engine's preferences storage that the preference helpers work on; null removes it. Not
  // owned: the platform services own it and outlive the framework.
  static void AttachPreferences(engine::Preferences* preferences) { preferences_ = preferences; }
  static engine::Preferences* Preferences() { return preferences_; }

 private:
  // Not owned: set and cleared by the engine's owner around the engine's life.
  static inline engine::Engine* engine_ = nullptr;
  static inline int run_ = 0;
  static inline engine::MainThreadPoster poster_;
  static inline engine::Preferences* preferences_ = nullptr;
};

}  // namespace vt::core

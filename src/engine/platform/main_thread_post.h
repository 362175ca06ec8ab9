#pragma once

#include <functional>

#include "engine/time/main_thread.h"

namespace vt::engine {

// Hands a piece of work to the main thread, where it runs at the start of a later frame. Must be
// callable from any thread. Services that finish work on other threads take one of these, so
// tests can run the work themselves.
using PostToMainThread = std::function<void(std::function<void()>)>;

// Posts to the engine's main-thread queue; work posted after the engine ended is dropped.
inline PostToMainThread PostTo(const MainThread& mainThread) {
  return [poster = MainThreadPoster(mainThread)](std::function<void()> work) {
    poster.Post(std::move(work));
  };
}

}  // namespace vt::engine

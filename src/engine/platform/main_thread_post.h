#pragma once

#include <functional>

namespace vt::engine {

// Hands a piece of work to the main thread, where it runs at the start of a later frame. The
// engine's main-thread queue fills it; tests may run the work themselves. Must be callable from
// any thread.
using PostToMainThread = std::function<void(std::function<void()>)>;

}  // namespace vt::engine

#pragma once

#include "base/callback.h"
#include "engine/scene/component.h"

namespace vt::ui {

class UIInput;

// Marks an object of a template whose text input a browser build would leave to the page; a
// desktop build has no such page and the marker does nothing.
class PralInputWebGLSkip : public engine::Component {};

// Marks a text input drawn by the engine's debug overlay instead of the kit.
class PralInputImmediate : public engine::Component {};

// A hook for browser builds to take over a text input; nothing here sets or calls it.
class PralInputWebGLSupport {
 public:
  static inline Callback<void(UIInput& input)> OnSupport;
  static void WebGLSupprt(UIInput& input) {
    if (OnSupport) OnSupport(input);
  }
};

}  // namespace vt::ui

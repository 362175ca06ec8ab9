#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/window.h"

namespace vt::engine::testing {

constexpr int kWindowWidth = 320;
constexpr int kWindowHeight = 180;

// One hidden window with a GL ES 3 context for the whole test program (opening a context costs
// more than most tests). Without a display the offscreen video driver gives a real context, so
// these tests run anywhere Mesa does. Null, with a failure added, when there is no context.
inline Window* SharedOffscreenWindow() {
  // Never closed: closing unloads the GL driver, whose own allocations then show as leaks of an
  // unknown module that no suppression can name.
  static Window* window = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.width = kWindowWidth;
    options.height = kWindowHeight;
    options.hidden = true;
    std::string error;
    auto opened = Window::Open(options, &error);
    if (!opened) ADD_FAILURE() << error;
    return opened.release();
  }();
  return window;
}

// A test that draws with the shared context.
class OffscreenWindowTest : public ::testing::Test {
 public:
  static constexpr int kWidth = kWindowWidth;
  static constexpr int kHeight = kWindowHeight;

 protected:
  void SetUp() override {
    if (SharedOffscreenWindow() == nullptr) GTEST_SKIP() << "no GL context";
  }
};

}  // namespace vt::engine::testing

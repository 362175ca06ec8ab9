#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/window.h"

namespace vt::engine::testing {

// One hidden window with a GL ES 3 context for a whole test suite. Without a display the
// offscreen video driver gives a real context, so these tests run anywhere Mesa does.
class OffscreenWindowTest : public ::testing::Test {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    std::string error;
    window_ = Window::Open(options, &error);
    if (!window_) FAIL() << error;
  }
  static void TearDownTestSuite() { window_.reset(); }

 protected:
  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no GL context";
  }
  static Window& TheWindow() { return *window_; }

 private:
  static inline std::unique_ptr<Window> window_;
};

}  // namespace vt::engine::testing

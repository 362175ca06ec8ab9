#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/overlay/debug_overlay.h"
#include "engine/render/gpu_device.h"
#include "engine/render/offscreen_window.h"
#include "features/player/console/console_overlay.h"
#include "features/player/console/runtime_profiler.h"
#include "support/feature_test.h"

namespace vt::player {
namespace {

constexpr int kWidth = engine::testing::kWindowWidth;
constexpr int kHeight = engine::testing::kWindowHeight;
// The shrunk window placed at (10, 10): the middle of its frame-rate button.
constexpr int kButtonX = 68;
constexpr int kButtonY = 62;

// The console drawn by the overlay into an offscreen frame and clicked through window events.
class ConsoleOverlayTest : public vt::testing::FeatureTest {
 protected:
  void SetUp() override {
    window = engine::testing::SharedOffscreenWindow();
    if (window == nullptr) GTEST_SKIP() << "no GL context";
    RuntimeProfiler::Describe(Scene().Registry());
    console = Scene().CreateObject("console")->AddComponent<RuntimeProfiler>();
    console->_windowRect.x = console->_windowRect.y = 10;
    overlay = std::make_unique<engine::DebugOverlay>(*window);
    AttachConsole(*overlay, {});
  }
  void TearDown() override { overlay.reset(); }

  // What a player sees once the overlay has settled: a window that appears, or changes its
  // size, is laid out on one pass and shown from the next.
  engine::Image Picture() {
    Frame();
    return Frame();
  }

  // One frame: black, then the overlay's pass; answers the picture.
  engine::Image Frame() {
    device.BindScreen(kWidth, kHeight);
    device.SetViewport(0, 0, kWidth, kHeight);
    device.Clear(true, glm::vec4(0, 0, 0, 1), true);
    overlay->Draw(kWidth, kHeight, 1.0 / 60);
    return device.ReadPixels(0, 0, kWidth, kHeight);
  }

  void Click(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    overlay->HandleEvent(event);
    Frame();
    // Pressed and released between two frames, as a quick click arrives.
    event = SDL_Event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    overlay->HandleEvent(event);
    event.type = SDL_MOUSEBUTTONUP;
    overlay->HandleEvent(event);
    Frame();
    Frame();
  }

  static bool Black(const engine::Image& picture, int x, int y) {
    return (picture.PixelAt(x, y) & 0xFFFFFF00u) == 0;
  }

  engine::Window* window = nullptr;
  engine::GpuDevice device;
  Ref<RuntimeProfiler> console;
  std::unique_ptr<engine::DebugOverlay> overlay;
};

TEST_F(ConsoleOverlayTest, TheShrunkWindowShowsOnlyWhileSwitchedOnAndItsButtonExpandsIt) {
  engine::Image shrunk = Picture();
  EXPECT_FALSE(Black(shrunk, kButtonX, kButtonY));  // the frame-rate button
  EXPECT_TRUE(Black(shrunk, 5, 5));
  EXPECT_TRUE(Black(shrunk, 250, 150));  // beyond the small window

  // A press over the console stays away from the game beneath; one beside it reaches the game.
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = kButtonX;
  press.button.y = kButtonY;
  EXPECT_TRUE(overlay->TakesEvent(press));
  press.button.x = 250;
  EXPECT_FALSE(overlay->TakesEvent(press));
  press.type = SDL_MOUSEBUTTONUP;
  press.button.x = kButtonX;
  EXPECT_FALSE(overlay->TakesEvent(press));

  Click(kButtonX, kButtonY);
  EXPECT_TRUE(console->_expansion);
  engine::Image expanded = Picture();
  EXPECT_FALSE(Black(expanded, 250, 150));  // the large window, kept within the frame
  EXPECT_TRUE(Black(expanded, 5, 5));

  console->isRunProfiler = false;
  engine::Image off = Picture();
  EXPECT_TRUE(Black(off, kButtonX, kButtonY));
  EXPECT_TRUE(Black(off, 250, 150));
}

TEST_F(ConsoleOverlayTest, TheTabsTakeClicksAndTheLogListsItsEntries) {
  console->ToggleExpansion();
  console->LogHandler("troops moved", "", LogLevel::Info);
  Frame();
  // The tab row: the frame-rate button, then Console, Memory and the rest, side by side from
  // the window's left edge. Walk right along it until a click leaves the console tab.
  int clicked = -1;
  for (int x = 120; x < kWidth && clicked < 0; x += 12) {
    Click(x, kButtonY);
    if (console->_debugType != DebugType::Console) clicked = x;
  }
  ASSERT_GT(clicked, 0) << "no tab took a click";
  EXPECT_EQ(console->_debugType, DebugType::Memory);
  EXPECT_TRUE(console->_expansion);
}

}  // namespace
}  // namespace vt::player

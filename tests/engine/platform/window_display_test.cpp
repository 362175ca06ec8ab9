/*
 * Checks how a display derives its scale and density from a window's size, when it tells its
 * listeners, and how an SDL window reports its context, resizes and keeps its picture. The display
 * tests set sizes by hand, while the window tests share one offscreen window, so a test that
 * resizes it must put the size back.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/display.h"
#include "engine/platform/window.h"
#include "engine/render/offscreen_window.h"

namespace vt::engine {
namespace {

TEST(DisplayTest, DesignScaleKeepsTheWholeLayoutInView) {
  struct Case {
    int width;
    int height;
    float scale;
  };
  // The expected scale is the smaller of width / 1280 and height / 720. For 1920x800 these are 1.5
  // and about 1.11, so height decides; for 1024x768 they are 0.8 and about 1.07, so width does.
  const Case cases[] = {
      {1280, 720, 1.0f},           // the layout size
      {2560, 1440, 2.0f},          // a high-density screen of the same shape
      {1920, 800, 800.0f / 720},   // wider than 16:9: by height
      {1024, 768, 0.8f},           // narrower: by width
      {720, 1280, 720.0f / 1280},  // a portrait window still shows the landscape layout
  };
  for (const Case& c : cases) {
    Display display;
    display.Set(c.width, c.height, 1);
    EXPECT_FLOAT_EQ(display.DesignScale(), c.scale) << c.width << "x" << c.height;
  }
}

TEST(DisplayTest, TellsListenersOnlyOfChanges) {
  Display display;
  int changes = 0;
  display.AddChangeListener(Unbound<void()>([&] { ++changes; }));
  display.Set(800, 600, 1);
  display.Set(800, 600, 1);
  display.Set(800, 600, 2);
  // The repeated 800x600 call is silent, while a change of density alone counts.
  EXPECT_EQ(changes, 2);
  EXPECT_FLOAT_EQ(display.Dpi(), 2 * Display::kBaseDpi);
  display.Set(0, -5, 0);  // nonsense from a minimised window stays usable
  EXPECT_EQ(display.Width(), 1);
  EXPECT_EQ(display.Height(), 1);
  EXPECT_FLOAT_EQ(display.PixelDensity(), 1);
}

class WindowTest : public testing::OffscreenWindowTest {};

TEST_F(WindowTest, ReportsItsContextAndFollowsResizes) {
  Window& window = *testing::SharedOffscreenWindow();
  EXPECT_EQ(window.VideoDriver(), "offscreen");
  EXPECT_NE(window.GlVersion().find("OpenGL ES 3"), std::string::npos) << window.GlVersion();
  window.Resize(400, 300);
  window.PumpEvents();
  Display display;
  display.UpdateFrom(window);
  // The display takes the drawable size, which can differ from the window's own size on a dense
  // screen.
  EXPECT_EQ(display.Width(), window.DrawableWidth());
  EXPECT_EQ(window.Width(), 400);
  // Restores the size that the other tests of this shared window expect.
  window.Resize(kWidth, kHeight);
  window.PumpEvents();
  EXPECT_FALSE(window.QuitRequested());
}

TEST_F(WindowTest, AnOffscreenWindowKeepsWhatWasDrawnOverASwap) {
  Window& window = *testing::SharedOffscreenWindow();
  ASSERT_TRUE(window.KeepsPictureOnSwap());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  window.SwapBuffers();
  std::uint8_t pixel[4] = {};
  // The pixel is read after the swap, so red is found only if the swap kept the picture.
  glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(pixel[0], 255);
  EXPECT_EQ(pixel[1], 0);
}

}  // namespace
}  // namespace vt::engine

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <glm/gtc/matrix_transform.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/collider.h"
#include "engine/input/input_system.h"
#include "engine/input/picking.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"

// Clicks made by the X server in a real window must reach the collider drawn under them, also
// after the window was resized. Needs an X display and xdotool; run through
// tests/engine/run_real_window_tests.sh (Xvfb). Skipped elsewhere.

namespace vt::engine {
namespace {

constexpr double kFar = 40000;
constexpr int kUiLayer = 5;
constexpr auto kEventWait = std::chrono::seconds(5);

std::string Shell(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    pclose(pipe);
  }
  while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
  return output;
}

class RealWindowTest : public vt::testing::EngineTest {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (std::getenv("DISPLAY") == nullptr || driver == nullptr || std::string(driver) != "x11") {
      GTEST_SKIP() << "needs an X display and SDL_VIDEODRIVER=x11 (run_real_window_tests.sh)";
    }
    if (Shell("command -v xdotool").empty()) GTEST_SKIP() << "needs xdotool";
    WindowOptions options;
    options.title = "vt-input-test-" + std::to_string(getpid());
    options.width = 800;
    options.height = 450;
    std::string error;
    window_ = Window::Open(options, &error);
    ASSERT_TRUE(window_) << error;
    module_ = std::make_unique<RenderModule>(Scene());
    input_ = std::make_unique<InputSystem>(GetEngine());
    window_->AddEventListener(Bind(input_.get(), &InputSystem::HandleEvent));
    // What the client's frame does first: take the window's events, follow its size.
    input_->SetEventPump(Unbound<void()>([this] {
      window_->PumpEvents();
      module_->Display().UpdateFrom(*window_);
    }));
    windowId_ = Shell("xdotool search --sync --name '^" + options.title + "$' | head -1");
    ASSERT_FALSE(windowId_.empty()) << "xdotool did not find the window";

    auto eye = Scene().CreateObject("camera");
    eye->GetTransform().SetPosition({kFar, 0, 0});
    eye->AddComponent<Camera>()->SetCullingMask(Camera::kAllLayers & ~(1u << kUiLayer));
    auto ui = Scene().CreateObject("ui camera");
    ui->GetTransform().SetPosition({0, 0, -10});
    auto uiCamera = ui->AddComponent<Camera>();
    uiCamera->SetOrthographic(true);
    uiCamera->SetOrthographicSize(1);
    uiCamera->SetDepth(10);
    uiCamera->SetCullingMask(1u << kUiLayer);
    left_ = Box("left", {kFar - 3, 0, 10});
    right_ = Box("right", {kFar + 3, 0, 10});
    button_ = Scene().CreateObject("button");
    button_->SetLayer(kUiLayer);
    button_->GetTransform().SetPosition({0, -0.9, 0});
    button_->AddComponent<BoxCollider2D>()->size = {0.1f, 0.1f};
    uiCamera_ = uiCamera;
    worldCamera_ = eye->GetComponent<Camera>();
  }
  void TearDown() override {
    input_.reset();
    module_.reset();
    window_.reset();
  }

  Ref<SceneObject> Box(const char* name, glm::dvec3 position) {
    auto object = Scene().CreateObject(name);
    object->GetTransform().SetPosition(position);
    object->AddComponent<BoxCollider>()->size = {2, 2, 2};
    return object;
  }

  // Where a camera draws a world point, in window points from the top left, as xdotool counts.
  glm::ivec2 WindowPointOf(const Camera& camera, glm::dvec3 world) const {
    glm::dvec3 pixel = camera.WorldToScreenPoint(world);
    double density = window_->PixelDensity();
    double height = module_->Display().Height();
    return {int(pixel.x / density), int((height - pixel.y) / density)};
  }

  template <class Done>
  bool WaitFor(Done done) {
    auto until = std::chrono::steady_clock::now() + kEventWait;
    while (std::chrono::steady_clock::now() < until) {
      Step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // Clicks at the window point and answers what the press picked, as a UI camera would.
  Ref<SceneObject> ClickAt(glm::ivec2 point) {
    Shell("xdotool mousemove --window " + windowId_ + " " + std::to_string(point.x) + " " +
          std::to_string(point.y) + " click 1");
    Ref<SceneObject> picked;
    bool pressed = WaitFor([&] {
      const Input& input = input_->GetInput();
      if (!input.GetMouseButtonDown(0)) return false;
      if (auto hit = PickAt(Scene(), input.MousePosition())) {
        picked = Ref<SceneObject>(&hit->collider->Object());
      }
      return true;
    });
    EXPECT_TRUE(pressed) << "no press arrived";
    return picked;
  }

  void Check() {
    const Camera& world = *worldCamera_;
    EXPECT_EQ(ClickAt(WindowPointOf(world, {kFar - 3, 0.5, 9})), left_);
    EXPECT_EQ(ClickAt(WindowPointOf(world, {kFar + 3, 0.5, 9})), right_);
    EXPECT_EQ(ClickAt(WindowPointOf(world, {kFar, 0, 9})), nullptr);
    // A button over the lower half of the right box: the UI camera draws last, so it wins there,
    // and the box still takes the clicks above it.
    glm::dvec3 under = world.WorldToScreenPoint({kFar + 3, -0.5, 9});
    glm::dvec3 place = uiCamera_->ScreenToWorldPoint({under.x, under.y, 10});
    button_->GetTransform().SetPosition({place.x, place.y, 0});
    EXPECT_EQ(ClickAt(WindowPointOf(world, {kFar + 3, -0.5, 9})), button_);
    EXPECT_EQ(ClickAt(WindowPointOf(world, {kFar + 3, 0.8, 9})), right_);
    button_->GetTransform().SetPosition({0, -0.9, 0});
  }

  std::unique_ptr<Window> window_;
  std::unique_ptr<RenderModule> module_;
  std::unique_ptr<InputSystem> input_;
  std::string windowId_;
  Ref<Camera> worldCamera_;
  Ref<Camera> uiCamera_;
  Ref<SceneObject> left_;
  Ref<SceneObject> right_;
  Ref<SceneObject> button_;
};

TEST_F(RealWindowTest, ClickReachesTheColliderUnderItAlsoAfterAResize) {
  ASSERT_TRUE(WaitFor([&] { return module_->Display().Width() == window_->DrawableWidth(); }));
  Check();
  Shell("xdotool windowsize --sync " + windowId_ + " 1200 500");
  ASSERT_TRUE(WaitFor([&] { return module_->Display().Width() == 1200; }))
      << "the window was not resized";
  Check();
}

// A window of the X server keeps what was drawn over a swap (through EGL's preserved swap), so
// that frames may draw only what changed straight into it.
TEST_F(RealWindowTest, KeepsWhatWasDrawnOverASwap) {
  ASSERT_TRUE(window_->KeepsPictureOnSwap()) << "no preserved swap on " << window_->GlVersion();
  for (const float red : {1.0f, 0.0f}) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(red, 1 - red, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    window_->SwapBuffers();
    std::uint8_t pixel[4] = {};
    glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], red > 0 ? 255 : 0);
    EXPECT_EQ(pixel[1], red > 0 ? 0 : 255);
  }
}

}  // namespace
}  // namespace vt::engine

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <glm/gtc/matrix_transform.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/collider.h"
#include "engine/input/input_system.h"
#include "engine/input/picking.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"

// Clicks made by the X server in a real window must reach the collider drawn under them, also
// after the window was resized. Needs an X display and xdotool; run through
// tests/engine/run_real_window_tests.sh (Xvfb). Skipped elsewhere.

namespace vt::engine {
namespace {

constexpr double kFar = 40000;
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
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    title_ = "vt-input-test-" + std::to_string(getpid());
    window_ =
        SDL_CreateWindow(title_.c_str(), 0, 0, 800, 450, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    input_ = std::make_unique<InputSystem>(GetEngine());
    input_->SetEventPump(Unbound<void()>([this] {
      SDL_Event event;
      while (SDL_PollEvent(&event) != 0) input_->HandleEvent(event);
    }));
    WaitFor([] { return true; });
    windowId_ = Shell("xdotool search --sync --name '^" + title_ + "$' | head -1");
    ASSERT_FALSE(windowId_.empty()) << "xdotool did not find the window";
    left_ = Box("left", {kFar - 3, 0, 10});
    right_ = Box("right", {kFar + 3, 0, 10});
  }
  void TearDown() override {
    input_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Ref<SceneObject> Box(const char* name, glm::dvec3 position) {
    auto object = Scene().CreateObject(name);
    object->GetTransform().SetPosition(position);
    object->AddComponent<BoxCollider>()->size = {2, 2, 2};
    return object;
  }

  // The camera as the renderer sets it up for the window's drawable now.
  PickView View() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    glm::dmat4 projection =
        glm::perspective(glm::radians(60.0), double(width) / double(height), 0.3, 1000.0);
    glm::dmat4 view =
        glm::lookAt(glm::dvec3(kFar, 0, 0), glm::dvec3(kFar, 0, 1), glm::dvec3(0, 1, 0));
    return {0, kAllLayers, projection * view, {0, 0, double(width), double(height)}};
  }

  // Where a world point is drawn, in window points from the top left, as xdotool counts.
  glm::ivec2 WindowPointOf(glm::dvec3 world) const {
    PickView view = View();
    glm::dvec4 clip = view.viewProjection * glm::dvec4(world, 1);
    glm::dvec2 pixel =
        (glm::dvec2(clip) / clip.w + 1.0) * 0.5 * glm::dvec2(view.viewport.z, view.viewport.w);
    int points = 0;
    int pixels = 0;
    SDL_GetWindowSize(window_, &points, nullptr);
    SDL_GetWindowSizeInPixels(window_, &pixels, nullptr);
    double density = points > 0 ? double(pixels) / points : 1;
    return {int(pixel.x / density), int((view.viewport.w - pixel.y) / density)};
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
      std::vector<PickView> views = {View()};
      if (auto hit = PickAt(Scene(), views, input.MousePosition())) {
        picked = Ref<SceneObject>(&hit->collider->Object());
      }
      return true;
    });
    EXPECT_TRUE(pressed) << "no press arrived";
    return picked;
  }

  std::string title_;
  std::string windowId_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<InputSystem> input_;
  Ref<SceneObject> left_;
  Ref<SceneObject> right_;
};

TEST_F(RealWindowTest, ClickReachesTheBoxUnderItAlsoAfterAResize) {
  EXPECT_EQ(ClickAt(WindowPointOf({kFar - 3, 0, 9})), left_);
  EXPECT_EQ(ClickAt(WindowPointOf({kFar + 3, 0, 9})), right_);
  EXPECT_EQ(ClickAt(WindowPointOf({kFar, 0, 9})), nullptr);

  Shell("xdotool windowsize --sync " + windowId_ + " 1200 500");
  ASSERT_TRUE(WaitFor([&] {
    int width = 0;
    SDL_GetWindowSize(window_, &width, nullptr);
    return width == 1200;
  })) << "the window was not resized";
  EXPECT_EQ(ClickAt(WindowPointOf({kFar + 3, 0, 9})), right_);
  EXPECT_EQ(ClickAt(WindowPointOf({kFar - 3, 0, 9})), left_);
}

}  // namespace
}  // namespace vt::engine

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

#include "engine/input/collider.h"
#include "engine/input/input_system.h"
#include "engine/input/picking.h"
#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"
#include "support/have.h"
#include "support/input_injection.h"

namespace vt::engine {
namespace {

using vt::testing::Have;

constexpr double kFar = 40000;  // scenes lie this far from the origin
constexpr int kUiLayer = 5;

// A perspective view from (kFar, 0, 0) looking down +z, and a UI view drawn over it.
PickView WorldView(double width, double height) {
  glm::dmat4 projection = glm::perspective(glm::radians(60.0), width / height, 0.3, 1000.0);
  glm::dmat4 view =
      glm::lookAt(glm::dvec3(kFar, 0, 0), glm::dvec3(kFar, 0, 1), glm::dvec3(0, 1, 0));
  return {0, kAllLayers & ~(1u << kUiLayer), projection * view, {0, 0, width, height}};
}
PickView UiView(double width, double height) {
  // One unit per pixel, the origin in the middle of the screen.
  glm::dmat4 projection = glm::ortho(-width / 2, width / 2, -height / 2, height / 2, -100.0, 100.0);
  return {10, 1u << kUiLayer, projection, {0, 0, width, height}};
}

class PickingTest : public vt::testing::EngineTest {
 protected:
  Ref<SceneObject> Box(const char* name, glm::dvec3 position, glm::vec3 size) {
    auto object = Scene().CreateObject(name);
    object->GetTransform().SetPosition(position);
    object->AddComponent<BoxCollider>()->size = size;
    return object;
  }
  Ref<SceneObject> Button(const char* name, glm::dvec3 position, glm::vec2 size) {
    auto object = Scene().CreateObject(name);
    object->SetLayer(kUiLayer);
    object->GetTransform().SetPosition(position);
    object->AddComponent<BoxCollider2D>()->size = size;
    return object;
  }
  Ref<SceneObject> PickedAt(const std::vector<PickView>& views, glm::vec2 point) {
    auto hit = PickAt(Scene(), views, point);
    return hit ? Ref<SceneObject>(&hit->collider->Object()) : nullptr;
  }
};

TEST_F(PickingTest, NearestBoxOfTheTopViewWins) {
  auto nearBox = Box("near", {kFar, 0, 10}, {2, 2, 2});
  auto farBox = Box("far", {kFar, 0, 20}, {8, 8, 8});
  auto button = Button("button", {100, 0, 0}, {80, 40});
  std::vector<PickView> views = {WorldView(1280, 720), UiView(1280, 720)};
  glm::vec2 centre(640, 360);
  EXPECT_EQ(PickedAt(views, centre), nearBox);
  // The button lies over the boxes in screen space only where it is drawn.
  EXPECT_EQ(PickedAt(views, centre + glm::vec2(100, 0)), button);
  EXPECT_EQ(PickedAt(views, centre + glm::vec2(141, 0)), farBox);  // beside the button
  nearBox->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(PickedAt(views, centre), farBox);
  farBox->SetActive(false);
  EXPECT_FALSE(PickedAt(views, centre));
  // A view's mask leaves out the layers it does not see.
  farBox->SetActive(true);
  farBox->SetLayer(kUiLayer);
  EXPECT_FALSE(PickedAt(views, centre));
}

TEST_F(PickingTest, SamePlaceHitsTheSameBoxAfterAResize) {
  auto left = Box("left", {kFar - 3, 0, 10}, {2, 2, 2});
  auto right = Box("right", {kFar + 3, 0, 10}, {2, 2, 2});
  for (glm::dvec2 size : {glm::dvec2(1280, 720), glm::dvec2(800, 450), glm::dvec2(1920, 1080)}) {
    std::vector<PickView> views = {WorldView(size.x, size.y)};
    // The boxes' screen places, worked out from the view as a renderer would draw them.
    auto project = [&](glm::dvec3 p) {
      glm::dvec4 clip = views[0].viewProjection * glm::dvec4(p, 1);
      glm::dvec2 ndc = glm::dvec2(clip) / clip.w;
      return glm::vec2((ndc + 1.0) * 0.5 * size);
    };
    EXPECT_EQ(PickedAt(views, project({kFar - 3, 0, 9})), left) << size.x;
    EXPECT_EQ(PickedAt(views, project({kFar + 3, 0, 9})), right) << size.x;
    EXPECT_FALSE(PickedAt(views, project({kFar, 0, 9}))) << size.x;
  }
}

TEST_F(PickingTest, ScenesCamerasPickFromTheTopDownAtAnyDisplaySize) {
  RenderModule module(Scene());
  auto eye = Scene().CreateObject("camera");
  eye->GetTransform().SetPosition({kFar, 0, 0});
  Ref<Camera> camera = eye->AddComponent<Camera>();
  auto box = Box("box", {kFar + 2, 0, 10}, {2, 2, 2});
  auto overlay = Scene().CreateObject("overlay")->AddComponent<Camera>();
  overlay->SetOrthographic(true);
  overlay->SetDepth(5);
  overlay->SetCullingMask(1u << kUiLayer);
  overlay->SetRect({0.5f, 0.5f, 0.5f, 0.5f});  // the top right quarter only
  auto button = Button("button", {0, 0, 5}, {1, 1});
  camera->SetCullingMask(Camera::kAllLayers & ~(1u << kUiLayer));
  for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(640, 640)}) {
    module.Display().Set(size.x, size.y, 1);
    glm::dvec3 onBox = camera->WorldToScreenPoint({kFar + 2, -0.5, 9});  // below the overlay
    EXPECT_EQ(Have(PickAt(Scene(), glm::vec2(onBox))).collider->Object().Name(), "box") << size.x;
    glm::dvec3 onButton = overlay->WorldToScreenPoint({0, 0, 5});
    EXPECT_EQ(Have(PickAt(Scene(), glm::vec2(onButton))).collider->Object().Name(), "button");
    // Input cameras that handle only the UI layers see no box; beside the button, the overlay
    // lets the click through to the camera below.
    EXPECT_FALSE(PickAt(Scene(), glm::vec2(onBox), 1u << kUiLayer)) << size.x;
    glm::dvec3 besideButton = overlay->WorldToScreenPoint({2, 0, 5});
    EXPECT_FALSE(PickAt(Scene(), *overlay, glm::vec2(besideButton)));
  }
  EXPECT_TRUE(box && button);
}

TEST_F(PickingTest, InjectedTapReachesTheColliderUnderIt) {
  InputSystem input(GetEngine());
  vt::testing::InputInjection inject(input, [this] { Step(); });
  auto button = Button("button", {0, 0, 0}, {100, 100});
  std::vector<PickView> views = {UiView(1280, 720)};
  Ref<SceneObject> pressed;
  int downs = 0;
  // What a UI camera does each frame: pick under a new press.
  inject.Press(650, 370);
  if (input.GetInput().GetMouseButtonDown(0)) {
    ++downs;
    pressed = PickedAt(views, input.GetInput().MousePosition());
  }
  inject.Release(650, 370);
  EXPECT_TRUE(input.GetInput().GetMouseButtonUp(0));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(pressed, button);
  inject.UseTouch(true);
  inject.Press(10, 10);
  ASSERT_EQ(input.GetInput().TouchCount(), 1);
  EXPECT_FALSE(PickedAt(views, input.GetInput().GetTouch(0).position));
}

}  // namespace
}  // namespace vt::engine

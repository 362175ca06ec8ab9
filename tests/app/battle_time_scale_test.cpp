/*
 * Wakes a ResizeCamera on orthographic cameras of three viewport widths and checks the size it
 * fits. The engine is attached to EngineHost for as long as the fixture lives.
 */
#include <gtest/gtest.h>

#include "app/components/resize_camera.h"
#include "core/singletons/engine_host.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace vt::app {
namespace {

class BattleTimeScaleTest : public testing::EngineTest {
 protected:
  BattleTimeScaleTest() { core::EngineHost::Attach(GetEngine()); }
  ~BattleTimeScaleTest() override { core::EngineHost::Detach(GetEngine()); }
};

TEST_F(BattleTimeScaleTest, TheCameraKeepsTheDesignedWidthInView) {
  // Screen shapes as parts of the 1280 x 720 layout: 1280 x 800 (the design), 4:3, and 16:9.
  struct Case {
    float viewportWidth;
    float size;
  } cases[] = {{0.9f, 3.2f}, {0.75f, 3.84f}, {1.0f, 3.2f}};
  for (const Case& c : cases) {
    Ref<engine::SceneObject> object = Scene().CreateObject("camera");
    // Kept inactive so that the resize component does not wake before the camera has its size and
    // rect.
    object->SetActive(false);
    Ref<engine::Camera> camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(3.2f);
    camera->SetRect({0, 0, c.viewportWidth, 1});
    Ref<ResizeCamera> resize = object->AddComponent<ResizeCamera>();
    object->SetActive(true);  // wakes: the design is taken from the camera, then fitted
    EXPECT_FLOAT_EQ(resize->DesignAspect, 1.6f);
    EXPECT_NEAR(camera->OrthographicSize(), c.size, 1e-4) << c.viewportWidth;
    Scene().DestroyImmediate(object);
  }
}

}  // namespace
}  // namespace vt::app

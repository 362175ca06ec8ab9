/*
 * Runs the battle's camera controller in a small scene of one camera and one target and checks
 * what it makes of an animation record. A record gives lengths, angles and zoom in thousandths.
 * `StartAnimation` turns them into a target orbit that later frames approach, while
 * `SetImmediately` places the camera at once. The tests therefore either read `TargetData`
 * straight after the call or step frames and look at where the camera stands.
 */
#include "features/battle/vtf_camera_animation_controller.h"

#include <cmath>

#include "core/singletons/engine_host.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/config/battle_camera.h"
#include "support/engine_fixture.h"

namespace vt::battle {
namespace {

class CameraAnimationTest : public vt::testing::EngineTest {
 protected:
  CameraAnimationTest() {
    // The constructor attaches this test's engine to the process-wide host and the destructor
    // detaches the same one, so the next test can attach its own.
    core::EngineHost::Attach(GetEngine());
    Ref<engine::SceneObject> object = Scene().CreateObject("camera");
    camera = object->AddComponent<engine::Camera>();
    mover = object->AddComponent<VTFCameraAnimationController>();
    mover->mainCam = camera;
    target = Ref<engine::Transform>(&Scene().CreateObject("target")->GetTransform());
    // Ten units from the target, which stays at the origin. The test of unset orbit parts reads
    // this distance back as the radius.
    object->GetTransform().SetPosition({0, 0, -10});
  }
  ~CameraAnimationTest() override { core::EngineHost::Detach(GetEngine()); }

  Ref<engine::Camera> camera;
  Ref<VTFCameraAnimationController> mover;
  Ref<engine::Transform> target;
};

Ptr<data::VTFCameraAnimation> Orbit() {
  auto anim = MakePtr<data::VTFCameraAnimation>(int8_t{0});
  anim->SetEnablePosition(true);
  return anim;
}

TEST_F(CameraAnimationTest, HorizontalAnglesWrapWithTheirSign) {
  struct Case {
    int thousandths;
    float degrees;
  };
  // Whole turns are dropped and the sign stays: 450 degrees less 360 is 90, and -390 plus 360 is
  // -30 rather than 330.
  for (Case c : {Case{450000, 90}, Case{-30000, -30}, Case{-390000, -30}, Case{360000, 0}}) {
    auto anim = Orbit();
    anim->SetHorizontalAngle(c.thousandths);
    mover->StartAnimation(anim, target, nullptr);
    EXPECT_FLOAT_EQ(mover->TargetData().horizontalAngle, c.degrees) << c.thousandths;
  }
}

TEST_F(CameraAnimationTest, UnsetOrbitPartsKeepTheCamerasOwn) {
  auto anim = Orbit();
  anim->SetVerticalAngle(30000);
  mover->StartAnimation(anim, target, nullptr);
  EXPECT_NEAR(mover->TargetData().radius, 10.0f, 1e-4) << "the current distance";
  EXPECT_FLOAT_EQ(mover->TargetData().verticalAngle, 30);
}

TEST_F(CameraAnimationTest, OrbitArrivesAndRunsTheFinishOnce) {
  auto anim = Orbit();
  anim->SetRadius(5000);
  anim->SetVerticalAngle(0);
  anim->SetHorizontalAngle(0);
  anim->SetPositionDuration(0);  // the shortest smoothing, never a division by zero
  int finished = 0;
  mover->StartAnimation(anim, target, [&] { ++finished; });
  StepFrames(120);
  EXPECT_EQ(finished, 1);
  // A radius of 5000 thousandths is 5 units. The tolerance is wide because smoothing comes close
  // to its goal without having to hit it exactly.
  EXPECT_NEAR(glm::length(mover->_Position() - target->Position()), 5.0, 0.02);
}

TEST_F(CameraAnimationTest, FollowModeNeverFinishes) {
  auto anim = Orbit();
  anim->SetRadius(5000);
  anim->SetEnableFollow(true);
  int finished = 0;
  mover->StartAnimation(anim, target, [&] { ++finished; });
  StepFrames(120);
  // The same 120 frames are enough for the orbit without follow to arrive and finish, so a count
  // of 0 here comes from the follow flag.
  EXPECT_EQ(finished, 0);
}

TEST_F(CameraAnimationTest, PlacingTestsPresenceNotValue) {
  auto anim = MakePtr<data::VTFCameraAnimation>(int8_t{0});
  anim->SetEnablePosition(false);
  anim->SetRadius(4000);
  anim->SetZoomValue(7500);
  mover->SetImmediately(anim, target);
  // The target is at the origin, so the length of the camera's position is the radius itself: 4000
  // thousandths give 4.
  EXPECT_NEAR(glm::length(mover->_Position()), 4.0, 1e-4) << "placed though the flag is false";
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 7.5f);
  // The smoothed form tests the value: the orbit stays off.
  mover->StartAnimation(anim, target, nullptr);
  glm::dvec3 before = mover->_Position();
  StepFrames(30);
  EXPECT_EQ(mover->_Position(), before);
}

TEST_F(CameraAnimationTest, AngleOfACameraOnOrAboveItsTargetIsANumber) {
  // The three degenerate directions: no distance at all, no horizontal part, and no height.
  for (glm::dvec3 cam : {glm::dvec3(0, 0, 0), glm::dvec3(0, 5, 0), glm::dvec3(3, 0, 0)}) {
    SimpleCameraData data = VTFCameraAnimationController::CalcAngle(cam, glm::dvec3(0));
    EXPECT_TRUE(std::isfinite(data.radius) && std::isfinite(data.verticalAngle) &&
                std::isfinite(data.horizontalAngle))
        << cam.x << "," << cam.y << "," << cam.z;
  }
}

TEST_F(CameraAnimationTest, ShakePausesTheOrbitAndPutsTheCameraBack) {
  mover->shakeOffset = glm::vec3(0.5f);
  auto anim = Orbit();
  anim->SetRadius(5000);
  // Long enough that the orbit is still moving when the shake starts five frames later. An orbit
  // that had already arrived would keep its radius with or without a shake.
  anim->SetPositionDuration(2000);
  mover->StartAnimation(anim, target, nullptr);
  StepFrames(5);
  float radius = mover->CurrentData().radius;
  auto shake = MakePtr<data::VTFCameraAnimation>(int8_t{0});
  shake->SetShakeDuration(200);
  // The call is static and names no controller, yet the one in the scene starts to shake.
  VTFCameraAnimationController::PlayCameraAnimation(shake, nullptr);
  EXPECT_TRUE(mover->IsShaking());
  StepFrames(5);
  EXPECT_FLOAT_EQ(mover->CurrentData().radius, radius) << "the orbit waits during the shake";
  StepFrames(20);
  EXPECT_FALSE(mover->IsShaking());
  StepFrames(1);
  EXPECT_NE(mover->CurrentData().radius, radius) << "and then goes on";
}

}  // namespace
}  // namespace vt::battle

/*
 * Checks that a call to the visited general's tip runs the action registered with
 * TweenWaitForSignal under the tip's signal.
 */
#include <gtest/gtest.h>

#include "app/tweens/tween_wait_for_signal.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "resources/support/resources_test.h"
#include "resources/tips/dungeon_general_tips.h"

namespace vt::resources {
namespace {

class TimelineSignalsTest : public testing::ResourcesTest {
 protected:
  // The test's action captures a local by reference, so it must not stay registered once the test
  // is over.
  ~TimelineSignalsTest() override { app::TweenWaitForSignal::Reset(); }
};

TEST_F(TimelineSignalsTest, TheVisitedGeneralsTapReleasesTheTimelineWaitingForIt) {
  int released = 0;
  app::TweenWaitForSignal::Register(
      VisitGeneralTip::kSignal,
      app::TweenWaitForSignal::Action::FromFunction({}, [&] { ++released; }));
  Ref<engine::SceneObject> object = Scene().CreateObject("visit");
  Ref<VisitGeneralTip> tip = object->AddComponent<VisitGeneralTip>();
  tip->OnFunction();
  EXPECT_EQ(released, 1);
  // The action has run once and still counts as waiting, so a second signal would reach it too.
  EXPECT_EQ(app::TweenWaitForSignal::WaitingFor(VisitGeneralTip::kSignal), 1) << "kept: not once";
}

}  // namespace
}  // namespace vt::resources

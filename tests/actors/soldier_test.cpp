/*
 * Checks that a soldier added to an object without a VTAISoldier still returns one from ai(), and
 * the same one when asked again.
 */
#include <gtest/gtest.h>

#include "actors/soldier.h"
#include "actors/vt_ai_soldier.h"
#include "core/singletons/engine_host.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace vt::actors {
namespace {

class SoldierTest : public testing::EngineTest {
 protected:
  SoldierTest() { core::EngineHost::Attach(GetEngine()); }
  ~SoldierTest() override { core::EngineHost::Detach(GetEngine()); }
};

TEST_F(SoldierTest, ASoldierWithoutItsBridgeGetsOneAndKeepsIt) {
  Ref<Soldier> soldier = Scene().CreateObject("soldier")->AddComponent<Soldier>();
  Ref<actors::VTAISoldier> bridge = soldier->ai();
  ASSERT_TRUE(bridge);
  EXPECT_EQ(soldier->ai().Get(), bridge.Get());
  // Counting the components also catches a second bridge left on the object, which comparing the
  // two returned pointers would miss.
  EXPECT_EQ(soldier->Object().GetComponents<actors::VTAISoldier>().size(), 1u);
}

}  // namespace
}  // namespace vt::actors

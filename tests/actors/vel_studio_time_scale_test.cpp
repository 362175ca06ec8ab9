#include "actors/vel_studio_time_scale.h"

#include <gtest/gtest.h>

#include "core/singletons/engine_host.h"
#include "core/support/core_test.h"
#include "engine/runtime/engine.h"

namespace vt::actors {
namespace {

class BattleClockTest : public testing::CoreTest {};

TEST_F(BattleClockTest, TheEngineRunsAtFactorTimesScaleAndAFreezeEndsWithItsEngine) {
  VelStudioTimeScale::SetFactor(1.5f);
  VelStudioTimeScale::SetScale(0);  // below the slowest
  EXPECT_DOUBLE_EQ(GetEngine().GetTime().TimeScale(), 1.5 * VelStudioTimeScale::kSlowest);
  VelStudioTimeScale::SetFrozen(true);
  EXPECT_EQ(GetEngine().GetTime().TimeScale(), 0);

  // A battle left frozen must not freeze the clock of the next engine.
  core::EngineHost::Detach(GetEngine());
  core::EngineHost::Attach(GetEngine());
  EXPECT_FALSE(VelStudioTimeScale::Frozen());
  EXPECT_EQ(VelStudioTimeScale::Factor(), 1);
}

}  // namespace
}  // namespace vt::actors

/*
 * Joins platform parts to a running engine and checks that their effects arrive there. Lifecycle
 * notices pass through a bridge that works only while it exists, and an asynchronous bundle load
 * posts to the engine's main thread, so frames must be stepped before it can finish.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/platform/file_io.h"
#include "engine/platform/lifecycle_bridge.h"
#include "engine/platform/main_thread_post.h"
#include "support/engine_fixture.h"

namespace vt::engine {
namespace {

class PlatformEngineTest : public vt::testing::EngineTest {};

TEST_F(PlatformEngineTest, LifecycleNoticesReachTheEngine) {
  ApplicationLifecycle lifecycle;
  {
    LifecycleBridge bridge(lifecycle, GetEngine());
    lifecycle.NotifyPause(true);
    EXPECT_TRUE(GetEngine().ApplicationPaused());
    lifecycle.NotifyPause(false);
    EXPECT_FALSE(GetEngine().ApplicationPaused());
  }
  // The bridge is gone: the engine hears nothing more.
  lifecycle.NotifyPause(true);
  EXPECT_FALSE(GetEngine().ApplicationPaused());
  // A second bridge can be attached to the same lifecycle once the first is destroyed.
  LifecycleBridge bridge(lifecycle, GetEngine());
  lifecycle.Quit();
  EXPECT_TRUE(GetEngine().QuitRequested());
}

TEST_F(PlatformEngineTest, BundlesOpenedAsynchronouslyFinishInAFrame) {
  BundleWriter writer;
  writer.Add("template", AssetType::Template, std::string_view("{}"));
  auto path = DataFolder() / "abs" / "1500000000000000007.bytes";
  ASSERT_TRUE(WriteFileAtomically(path, writer.Build()));
  AssetSystem assets(PostTo(GetEngine().MainThread()));
  auto opening = assets.OpenAsync(path);
  // The cap of 200 frames, with a pause of at least 1 ms in each, turns a load that never finishes
  // into a failure instead of a hang.
  for (int frame = 0; frame < 200 && !opening->IsDone(); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    StepFrames(1);
  }
  ASSERT_TRUE(opening->IsDone());
  ASSERT_TRUE(opening->Result());
  EXPECT_EQ(opening->Result()->MainAsset()->Name(), "template");
}

}  // namespace
}  // namespace vt::engine

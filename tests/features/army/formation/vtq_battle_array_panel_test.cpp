#include <gtest/gtest.h>

#include "features/army/formation/vtq_battle_array_panel.h"
#include "support/feature_test.h"
#include "support/packed_content.h"

namespace vt::army {
namespace {

class VTQBattleArrayPanelTest : public vt::testing::FeatureTest {
 protected:
  VTQBattleArrayPanelTest() { VTQBattleArrayPanel::Describe(Scene().Registry()); }
  Ref<VTQBattleArrayPanel> Open() {
    UseScenario("vtq_battle_array_panel.json");
    return RefCast<VTQBattleArrayPanel>(OpenTemplate(
        VTQBattleArrayPanel::kSceneId, vt::testing::PackedTemplate(VTQBattleArrayPanel::kSceneId)));
  }
};

TEST_F(VTQBattleArrayPanelTest, OpensFromItsTemplateAndClosesByItsButton) {
  Ref<VTQBattleArrayPanel> screen = Open();
  ASSERT_TRUE(screen);
  Tap(VTQBattleArrayPanel::CloseButton);
  Step();
  EXPECT_FALSE(screen);
}

}  // namespace
}  // namespace vt::army

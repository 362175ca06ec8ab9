#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/scene_template.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "resources/tips/child_star_level_up_dialog.h"
#include "resources/tips/tips_install.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::resources {
namespace {

using Tip = ChildStarLevelUpDialog;

// The child's star-up tip as the content ships it.
class ChildStarLevelUpLookTest : public vt::testing::FeatureTest {
 protected:
  ChildStarLevelUpLookTest() {
    InstallTipComponents(Scene().Registry());
    SetI32Dict(100046, {{1, 100}, {2, 200}});
  }

  Ref<Tip> Open() {
    Ref<engine::SceneObject> made =
        vt::testing::PackedInstance(Scene(), Tip::kContent, vt::testing::kComponentResource);
    if (!made) return nullptr;
    root = made;
    return root->GetComponentInChildren<Tip>(true);
  }
  static double StarX(Tip& tip, int star) {
    return tip.RefData()->GetEngineElementTransform(star)->Position().x;
  }
  // The middle of the stars a player sees: those not clear.
  static double LitMiddle(Tip& tip) {
    double left = 1e9, right = -1e9;
    for (int star = Tip::FirstStar; star <= Tip::LastStar; ++star) {
      if (ui::VTRefDataExtension::GetAlpha(*tip.RefData(), star) == 0) continue;
      left = std::min(left, StarX(tip, star));
      right = std::max(right, StarX(tip, star));
    }
    return (left + right) / 2;
  }

  Ref<engine::SceneObject> root;
};

// However many stars a level lights, they stand in the middle of the row, not at its left.
TEST_F(ChildStarLevelUpLookTest, TheLitStarsStandInTheMiddleOfTheRow) {
  struct Case {
    int32_t from, to;
  } cases[] = {{5, 6}, {7, 8}, {3, 4}, {9, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    Ref<Tip> tip = Open();
    ASSERT_TRUE(tip);
    StepFrames(1);
    // Places along the row in star pitches from the row's own place, which its opening scales.
    auto pitch = [&] { return StarX(*tip, Tip::FirstStar + 1) - StarX(*tip, Tip::FirstStar); };
    auto along = [&](double x) { return (x - StarX(*tip, Tip::OpenAnimation)) / pitch(); };
    ASSERT_GT(pitch(), 20) << "the template spreads its stars along a row";
    const double middle = along((StarX(*tip, Tip::FirstStar) + StarX(*tip, Tip::LastStar)) / 2);
    tip->Init({c.to, c.from});
    StepFrames(2);
    EXPECT_NEAR(along(LitMiddle(*tip)), middle, 0.01) << "the old level's stars, while they glow";
    StepFrames(90);  // the glow ends and the new level lights
    EXPECT_NEAR(along(LitMiddle(*tip)), middle, 0.01) << "the new level's stars";
    Scene().Destroy(root);
    StepFrames(1);
  }
}

}  // namespace
}  // namespace vt::resources

/*
 * Checks how GuideFeatureView reads the JSON record in a step's message and turns progress and
 * maximum into the fill of a bar. Parse and Fraction are called without a screen; the screen test
 * sends a record through Set_Data and steps frames until the bar has filled.
 */
#include <gtest/gtest.h>

#include "app/support/app_test.h"
#include "engine/scene/scene_object.h"
#include "protocol/item/resource.h"
#include "resources/guide/guide_feature_view.h"
#include "resources/guide/guide_install.h"
#include "support/screen_test.h"
#include "ui/toolkit/controls/ui_progress_bar.h"

namespace vt::resources::testing {
namespace {

TEST(GuideFeature, TheMessageRecordGivesTextsRewardAndProgressAndABarWithoutMaximumStaysEmpty) {
  auto item = GuideFeatureView::Parse(
      R"({"title": "The forge", "message": "Make weapons", "image": 31001,
          "resource": {"type": 3, "resource": "Iron", "num": 5}, "progress": 2, "maxValue": 4})");
  EXPECT_EQ(item.title, "The forge");
  EXPECT_EQ(item.message, "Make weapons");
  EXPECT_EQ(item.image, 31001);
  ASSERT_TRUE(item.resource);
  EXPECT_EQ(item.resource->Num(), 5);
  // Progress 2 of 4 gives 2 / 4 = 0.5.
  EXPECT_FLOAT_EQ(GuideFeatureView::Fraction(item.progress, item.maxValue), 0.5f);
  EXPECT_EQ(GuideFeatureView::Fraction(3, 0), 0) << "no division by a missing maximum";

  // A text that is not a record gives an empty item instead of an error, with no resource to read
  // from.
  auto broken = GuideFeatureView::Parse("not a record");
  EXPECT_TRUE(broken.title.empty());
  EXPECT_FALSE(broken.resource);
}

class GuideFeatureScreenTest : public vt::testing::ScreenTest {
 protected:
  GuideFeatureScreenTest() {
    core::VTServices::Instance()->Register<core::IThriftDataLoad>(
        MakePtr<vt::testing::MemoryTables>());
    GuideInstall::Install();
  }
};

TEST_F(GuideFeatureScreenTest,
       TheFirstStepsBarStartsEmptyWhateverTheTemplateLeftAndFillsToItsShare) {
  // The template's bar reads full; the first of four steps starts it empty, then a quarter.
  Ref<ui::UIProgressBar> bar;
  Ref<GuideFeatureView> view =
      OpenScreen<GuideFeatureView>(65014, [&](vt::testing::ScreenBuilder& b) {
        b.Label(GuideFeatureView::Title);
        b.Label(GuideFeatureView::ProgressText);
        bar = b.Node(GuideFeatureView::ProgressBar)->AddComponent<ui::UIProgressBar>();
        // Set to full on purpose: a bar that was at 0 already would pass the first check without
        // having been reset.
        bar->SetValue(1);
      });
  auto step = MakePtr<data::GuideItem>(3001, 65014);
  step->SetMessage(R"({"title": "The forge", "progress": 1, "maxValue": 4})");
  view->Set_Data(step);
  EXPECT_FLOAT_EQ(bar->value(), 0);
  StepFrames(60);
  // The target is 1 / 4 = 0.25, and 60 frames leave the fill time to arrive.
  EXPECT_NEAR(bar->value(), 0.25f, 0.01f);
}

}  // namespace
}  // namespace vt::resources::testing

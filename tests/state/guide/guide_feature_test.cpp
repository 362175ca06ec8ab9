/*
 * Checks that a guide message written as JSON is parsed into texts, image, reward and progress,
 * and that the progress fraction is 2 / 4 = 0.5 but 0 for a maximum of 0.
 */
#include <gtest/gtest.h>

#include "protocol/item/resource.h"
#include "state/guide/guide_feature_view.h"

namespace vt::state::testing {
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
  EXPECT_FLOAT_EQ(GuideFeatureView::Fraction(item.progress, item.maxValue), 0.5f);
  EXPECT_EQ(GuideFeatureView::Fraction(3, 0), 0) << "no division by a missing maximum";

  // Text that is not JSON yields an item with no title and a null resource.
  auto broken = GuideFeatureView::Parse("not a record");
  EXPECT_TRUE(broken.title.empty());
  EXPECT_FALSE(broken.resource);
}

}  // namespace
}  // namespace vt::state::testing

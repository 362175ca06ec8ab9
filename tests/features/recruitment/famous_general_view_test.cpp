#include <gtest/gtest.h>

#include "features/recruitment/famous_general_view.h"
#include "support/feature_test.h"
#include "support/packed_content.h"

namespace vt::recruitment {
namespace {

class FamousGeneralViewTest : public vt::testing::FeatureTest {
 protected:
  FamousGeneralViewTest() { FamousGeneralView::Describe(Scene().Registry()); }
  Ref<FamousGeneralView> Open() {
    UseScenario("famous_general_view.json");
    return RefCast<FamousGeneralView>(OpenTemplate(
        FamousGeneralView::kSceneId, vt::testing::PackedTemplate(FamousGeneralView::kSceneId)));
  }
};

TEST_F(FamousGeneralViewTest, OpensFromItsTemplateAndClosesByItsButton) {
  Ref<FamousGeneralView> screen = Open();
  ASSERT_TRUE(screen);
  Tap(FamousGeneralView::CloseButton);
  Step();
  EXPECT_FALSE(screen);
}

}  // namespace
}  // namespace vt::recruitment

/*
 * Opens the general list screen from its packed template with its scenario in use and checks that
 * the close button destroys it.
 */
#include <gtest/gtest.h>

#include "features/generals/vt_general_list_view.h"
#include "support/feature_test.h"
#include "support/packed_content.h"

namespace vt::generals {
namespace {

class VTGeneralListViewTest : public vt::testing::FeatureTest {
 protected:
  VTGeneralListViewTest() { VTGeneralListView::Describe(Scene().Registry()); }
  Ref<VTGeneralListView> Open() {
    UseScenario("vt_general_list_view.json");
    return RefCast<VTGeneralListView>(OpenTemplate(
        VTGeneralListView::kSceneId, vt::testing::PackedTemplate(VTGeneralListView::kSceneId)));
  }
};

TEST_F(VTGeneralListViewTest, OpensFromItsTemplateAndClosesByItsButton) {
  Ref<VTGeneralListView> screen = Open();
  ASSERT_TRUE(screen);
  Tap(VTGeneralListView::CloseButton);
  Step();
  // The Ref turns false when the screen is destroyed, so a screen that was merely hidden would
  // fail here.
  EXPECT_FALSE(screen);
}

}  // namespace
}  // namespace vt::generals

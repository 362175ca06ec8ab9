/*
 * Drives GuideIconView, whose icon flies to the button for the step's function, and checks when
 * the step finishes. Set_Data fills the view and OnNext looks for the button and starts the
 * flight; the two are matched by the button's guid and the step's function id. A hidden button is
 * shown and grown before the finish, a shown one lets the step end on landing, and without a
 * button the view stays open. The last test covers a GuideGeneralView step that ends inside
 * Set_Data.
 */
#include <gtest/gtest.h>

#include "app/support/app_test.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "resources/guide/guide_general_view.h"
#include "resources/guide/guide_icon_view.h"
#include "resources/guide/guide_install.h"
#include "support/screen_test.h"

namespace vt::resources::testing {
namespace {

constexpr int kFunction = 3005;

class GuideIconTest : public vt::testing::ScreenTest {
 protected:
  GuideIconTest() {
    tables = MakePtr<vt::testing::MemoryTables>();
    core::VTServices::Instance()->Register<core::IThriftDataLoad>(tables);
    GuideInstall::Install();
  }
  Ref<GuideIconView> Open() {
    auto step = MakePtr<data::GuideItem>(3001, 65012);
    step->SetFunctionId(kFunction);
    step->SetMessage("The stables are open");
    Ref<GuideIconView> view = OpenScreen<GuideIconView>(65012, [](vt::testing::ScreenBuilder& b) {
      b.Label(GuideIconView::MessageText);
      b.Sprite(GuideIconView::Icon);
    });
    view->SetOnFinish(Unbound<void()>([this] { ++finished; }));
    view->Set_Data(step);
    return view;
  }

  Ptr<vt::testing::MemoryTables> tables;
  int finished = 0;
};

TEST_F(GuideIconTest, AHiddenButtonGrowsInAfterTheFlightAndTheStepEndsHalfASecondLater) {
  Ref<ui::VTUIEventTrigger> button;
  OpenScreen<ui::VTSceneViewerNoneResponse>(
      68020, [&](vt::testing::ScreenBuilder& b) { button = b.Button(1, 0, {400, 250}); });
  button->SetGuid(kFunction);
  button->Object().SetActive(false);
  Ref<GuideIconView> view = Open();
  EXPECT_EQ(TextOf(GuideIconView::MessageText), "The stables are open");

  view->OnNext();
  EXPECT_TRUE(button->Object().ActiveSelf());
  // OnNext itself activates the button and sets the small starting scale, before a frame has
  // passed.
  EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 0.01f);
  StepFrames(10);
  // Growth from 0.01 to 1 is about half done after 10 frames: 0.01 + 0.99 / 2 = 0.505. The
  // tolerance allows for roughly one frame's growth.
  EXPECT_NEAR(button->GetTransform().LocalScale().x, 0.51f, 0.06f);
  StepFrames(12);
  EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(finished, 0);
  // 22 frames have passed so far, and 32 more make 54: enough for about 20 frames of growth and 30
  // of waiting.
  StepFrames(32);
  EXPECT_EQ(finished, 1);
}

TEST_F(GuideIconTest, WithoutItsButtonTheIconWaitsForOne) {
  Ref<GuideIconView> view = Open();
  view->OnNext();
  // A repeated click without a button must neither start a flight nor finish the step.
  view->OnNext();
  StepFrames(60);
  EXPECT_FALSE(view->Flying());
  EXPECT_EQ(finished, 0) << "the screen stays";

  Ref<ui::VTUIEventTrigger> button;
  OpenScreen<ui::VTSceneViewerNoneResponse>(
      68020, [&](vt::testing::ScreenBuilder& b) { button = b.Button(1, 0, {400, 250}); });
  button->SetGuid(kFunction);
  // The button is looked up again on each click, so one that appeared after the earlier clicks is
  // found.
  view->OnNext();
  EXPECT_TRUE(view->Flying());
  Step();
  EXPECT_EQ(finished, 1) << "a shown button ends the step when the icon lands";
}

}  // namespace
}  // namespace vt::resources::testing

namespace vt::resources::testing {
namespace {

TEST_F(GuideIconTest, AGeneralStepForAGeneralNotOwnedEndsAtOnce) {
  auto step = MakePtr<data::GuideItem>(3002, 65016);
  step->SetFunctionId(4242);
  Ref<GuideGeneralView> view =
      OpenScreen<GuideGeneralView>(65016, [](vt::testing::ScreenBuilder& b) {
        b.Node(GuideGeneralView::CardHolder);
        b.Label(GuideGeneralView::NameLabel);
      });
  // The callback must be set before Set_Data, which already ends the step.
  view->SetOnFinish(Unbound<void()>([this] { ++finished; }));
  view->Set_Data(step);
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace vt::resources::testing

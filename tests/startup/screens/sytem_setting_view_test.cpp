/*
 * Checks the layout arithmetic of SytemSettingView as a plain function, then opens the screen with
 * a few labels, an input and a push area. Keys go in through the function handler and server
 * records through OfferRecord; the results are read from the request queue and from the visibility
 * of elements.
 */
#include <gtest/gtest.h>

#include "protocol/message_ids.h"
#include "protocol/session/push_and_cooldown.h"
#include "startup/screens/sytem_setting_view.h"
#include "startup_screen_test.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::startup {
namespace {

TEST(SytemSettingViewTest, ThePushBackgroundGrowsByWholeCellsFromTheSecondRow) {
  EXPECT_EQ(SytemSettingView::GrownHeight(200, 52.5f, 1), 200) << "one row: no growth";
  // 200 + 52.5 is 252.5 and becomes 252, the even neighbour; 253.5 on the next line becomes 254.
  EXPECT_EQ(SytemSettingView::GrownHeight(200, 52.5f, 2), 252) << "halves round to even";
  EXPECT_EQ(SytemSettingView::GrownHeight(200, 53.5f, 2), 254);
  EXPECT_EQ(SytemSettingView::GrownHeight(200, 50.0f, 3), 300);
}

class SettingsScreenTest : public testing::StartupScreenTest {};

TEST_F(SettingsScreenTest, AGiftCodeIsSentOnlyWhenOneIsTyped) {
  Ref<SytemSettingView> screen =
      OpenScreen<SytemSettingView>(50019, [](vt::testing::ScreenBuilder& b) {
        for (int id : {1, 2, 3, 6}) b.Label(id);
        b.Node(SytemSettingView::GiftCodeInput)->AddComponent<ui::UIInput>();
        b.Node(SytemSettingView::PushArea);
      });
  // Requests sent while opening are discarded, so the counts of zero and one below belong to the
  // gift code key.
  TakeRequests();
  screen->OnFunction(SytemSettingView::GiftCodeKey);
  EXPECT_TRUE(TakeRequests().empty());
  screen->RefData()
      ->GetEngineElement<ui::UIInput>(SytemSettingView::GiftCodeInput)
      ->SetValue("SPRING2027");
  screen->OnFunction(SytemSettingView::GiftCodeKey);
  EXPECT_EQ(TakeRequests().size(), 1u);

  // No switches from the server: the push area stays hidden.
  auto pushes = MakePtr<messages::PushListResponse>();
  // The list has no entries, so accepting it must not bring the area into view.
  ASSERT_TRUE(screen->OfferRecord(pushes));
  EXPECT_FALSE(
      screen->RefData()->GetEngineElementSceneObject(SytemSettingView::PushArea)->ActiveSelf());
}

}  // namespace
}  // namespace vt::startup

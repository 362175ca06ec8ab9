/*
 * Shares a general's card whose portrait never loads and checks that the wait for it is limited.
 * The general's record fills the labels and starts the load; once the wait and two pauses are
 * over, the screen reports that it finished and closes itself.
 */
#include <gtest/gtest.h>

#include "protocol/general/general.h"
#include "startup/screens/share_general_view.h"
#include "startup_screen_test.h"

namespace vt::startup {
namespace {

class ShareGeneralViewTest : public testing::StartupScreenTest {};

TEST_F(ShareGeneralViewTest, ACardWhosePortraitNeverArrivesIsStillSharedAndClosed) {
  Ref<ShareGeneralView> card =
      OpenScreen<ShareGeneralView>(ShareGeneralView::kSceneId, [](vt::testing::ScreenBuilder& b) {
        b.Node(ShareGeneralView::PortraitTexture);
        b.Label(ShareGeneralView::PotentialLabel);
        b.Label(ShareGeneralView::NameLabel);
        b.Node(ShareGeneralView::SkillList);
      });
  int finished = 0;
  // A counter rather than a flag, so that a second call of the finish callback would show.
  card->onFinish = Unbound<void()>([&finished] { ++finished; });
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(1203);
  general->SetName(std::string("Guan Yu"));
  general->SetPotential(17);
  ASSERT_TRUE(card->OfferRecord(general));
  Step();
  EXPECT_EQ(TextOf(ShareGeneralView::NameLabel), "Guan Yu");
  EXPECT_EQ(card->PendingLoads(), 1) << "without skills only the portrait is waited for";

  // 80 frames of 0.1 seconds are 8 seconds, which have to cover the wait and both pauses.
  StepFrames(80, 0.1);  // the wait, then the two settling pauses
  EXPECT_FALSE(card) << "shared and closed after the wait";
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace vt::startup

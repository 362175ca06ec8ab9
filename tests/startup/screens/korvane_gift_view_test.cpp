#include <gtest/gtest.h>

#include "protocol/message_ids.h"
#include "protocol/session/channel_hall.h"
#include "resources/screens/resources_services.h"
#include "startup/screens/korvane_gift_view.h"
#include "startup_screen_test.h"

namespace vt::startup {
namespace {

class Pages final : public resources::IPlatformPages {
 public:
  void OpenWeb(std::string_view url) override { opened.emplace_back(url); }
  void EnterUI(std::string_view) override {}
  std::vector<std::string> opened;
};

class GiftHallTest : public testing::StartupScreenTest {
 protected:
  GiftHallTest() { core::VTServices::Instance()->Regist<resources::IPlatformPages>(pages); }
  ~GiftHallTest() override {
    core::VTServices::Instance()->Regist<resources::IPlatformPages>(nullptr);
  }
  Ptr<Pages> pages = MakePtr<Pages>();
};

TEST_F(GiftHallTest, ATabAsksForItsNodeByButtonId) {
  EXPECT_EQ(KorvaneGiftView::ButtonOf(10), 6702101);
  EXPECT_EQ(KorvaneGiftView::ButtonOf(11), 6702102);
  EXPECT_EQ(KorvaneGiftView::ButtonOf(21), 6702102);
  Ref<KorvaneGiftView> view =
      OpenScreen<KorvaneGiftView>(KorvaneGiftView::kSceneId, [](vt::testing::ScreenBuilder& b) {
        for (int id = 10; id <= 12; ++id) b.Node(id);
      });
  TakeRequests();
  view->_OnFunction(11);
  auto asked = ExpectRequest<messages::VTQ_LumoHallRequest>(
      static_cast<int16_t>(messages::RequestId::LumoHall));
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->ButtonID(), 6702102);
  EXPECT_EQ(KorvaneGiftView::s_selectNode, 6702102);
}

TEST_F(GiftHallTest, ANodeNotYetEarnedSendsThePlayerToTheTaskInsteadOfClaiming) {
  Ref<engine::SceneObject> node = Scene().CreateObject("node");
  Ref<KorvaneGiftNodePanel1> panel = node->AddComponent<KorvaneGiftNodePanel1>();
  vt::testing::ScreenBuilder builder(Scene(), *node, kUILayer);
  builder.Label(KorvaneGiftNodePanel::TaskAddress, "https://hall.example/task/7");
  auto hall = MakePtr<messages::VTQ_LumoHall>();
  hall->SetHallID(7);
  hall->SetHallState(KorvaneGiftNodePanel::NotEarned);
  panel->Init(hall);
  TakeRequests();
  panel->_OnFunction(KorvaneGiftNodePanel::ClaimKey);
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(pages->opened, std::vector<std::string>{"https://hall.example/task/7"});

  hall->SetHallState(KorvaneGiftNodePanel::Claimable);
  panel->_OnFunction(KorvaneGiftNodePanel::ClaimKey);
  auto claim = ExpectRequest<messages::VTQ_LumoHallRequest>(
      static_cast<int16_t>(messages::RequestId::LumoHall));
  ASSERT_TRUE(claim);
  EXPECT_EQ(claim->ReqType(), KorvaneGiftNodePanel::kClaim);
  EXPECT_EQ(claim->HallID(), 7);
}

}  // namespace
}  // namespace vt::startup

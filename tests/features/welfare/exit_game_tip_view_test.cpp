/*
 * Opens the exit-tip screen on a sign-out reply placed in the static GameCache and checks the
 * rows, links and buttons it builds from that reply. Tips makes the reply, Open stores it and
 * loads the packed template, and the tests then work on the returned view. Quits are observed
 * through a counting game control registered in the shared VTServices. Cache and registry both
 * outlive a single test, so the fixture's destructor clears them.
 */
#include <gtest/gtest.h>

#include "app/config/game_cache.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/welfare/gifts/exit_game_tip_view.h"
#include "features/welfare/welfare_install.h"
#include "protocol/session/sign_out.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::welfare {
namespace {

using messages::SignOutInfo;
using messages::VTQ_SignOutResponse;

// Turns a quit into a number that can be compared. Plain and forced exits are counted apart, so a
// test can tell which of the two the screen called.
class CountingGameControl final : public ui::IGameControl {
 public:
  void ProcessBackKey() override {}
  void ExitGame() override { ++exits; }
  void ForceExitGame() override { ++forcedExits; }
  void Relogin(bool) override {}
  int exits = 0;
  int forcedExits = 0;
};

// The entries are identical, so a test can tell them apart only by position. The content may carry
// link markup. A reply that is absent altogether is tested by passing null to Open instead.
Ptr<VTQ_SignOutResponse> Tips(int8_t node, int count, const std::string& content = "Come back") {
  auto tips = MakePtr<VTQ_SignOutResponse>();
  tips->SetNode(node);
  auto infos = List<Ptr<SignOutInfo>>::Make();
  for (int i = 0; i < count; ++i) {
    auto info = MakePtr<SignOutInfo>();
    info->SetTitle("Tomorrow's gift");
    info->SetContent(content);
    infos.Add(info);
  }
  tips->SetSignOutInfos(infos);
  return tips;
}

class ExitGameTipViewTest : public vt::testing::FeatureTest {
 protected:
  ExitGameTipViewTest() {
    Install(Scene().Registry());
    // The member initializer of game has already run when this body starts, so the pointer
    // registered here is not null.
    core::VTServices::Instance()->Register<ui::IGameControl>(game);
  }
  ~ExitGameTipViewTest() override {
    // Left in place, the control and the reply would carry over into the next test.
    core::VTServices::Instance()->Register<ui::IGameControl>(nullptr);
    app::GameCache::SignOutResponse = nullptr;
  }
  Ref<ExitGameTipView> Open(Ptr<VTQ_SignOutResponse> tips) {
    // The reply must be in the cache before the template opens, because the screen is given no
    // other argument to take its tips from.
    app::GameCache::SignOutResponse = std::move(tips);
    return RefCast<ExitGameTipView>(OpenTemplate(
        ExitGameTipView::kSceneId, vt::testing::PackedTemplate(ExitGameTipView::kSceneId)));
  }
  // Element 1 of the screen holds the list layout and element 2 the picture layout; each has an
  // element table of its own, in which the ids start afresh.
  static Ref<core::IVTRefData> Layout(const Ref<ExitGameTipView>& screen, int id) {
    return screen->RefData()->GetEngineElementSceneObject(id)->GetComponent<core::IVTRefData>();
  }
  // Returns the local x of each tip in the order of Tips(). The parent check does not stop the
  // test, so a wrong mount still yields the whole list for comparison.
  static std::vector<double> Xs(const Ref<ExitGameTipView>& screen, int mount) {
    std::vector<double> xs;
    for (const auto& tip : screen->Tips()) {
      engine::Transform& t = tip->Object().GetTransform();
      EXPECT_EQ(t.Parent(), Layout(screen, 2)->GetEngineElementTransform(mount));
      xs.push_back(t.LocalPosition().x);
    }
    return xs;
  }
  Ptr<CountingGameControl> game = MakePtr<CountingGameControl>();
};

TEST_F(ExitGameTipViewTest, APictureRowStandsAboutItsMiddleOrRunsFromItsFirstTip) {
  // The template steps 200 to the right.
  struct Case {
    int count;
    int mount;
    std::vector<double> xs;
  };
  // Three tips stand around the middle one at 0, giving -200, 0, 200, while two start at 0 and run
  // on to 200. Each count has its own mount, numbered 30 plus the count.
  for (const Case& c : {Case{3, 33, {-200, 0, 200}}, Case{2, 32, {0, 200}}, Case{1, 31, {0}}}) {
    Ref<ExitGameTipView> screen = Open(Tips(ExitGameTipView::PictureLayout, c.count));
    ASSERT_TRUE(screen);
    EXPECT_EQ(Xs(screen, c.mount), c.xs) << c.count << " tips";
    // Closing and stepping clears the screen away, so the next case does not open on top of this
    // one.
    screen->OnClose();
    StepFrames(2);
  }
}

TEST_F(ExitGameTipViewTest, ALinkRunsWithItsBracketsBackAfterTheScreenCloses) {
  Ref<ExitGameTipView> screen =
      Open(Tips(ExitGameTipView::ListLayout, 1,
                R"([url={"Items":<{"Sid":60401,"ExtraId":2}>}]Your daily activities wait[/url])"));
  // Square brackets delimit the url tag, so the list inside the command is written with angle
  // brackets. FollowLink has to turn <{...}> back into [{...}] before the command goes out.
  ASSERT_EQ(screen->Tips().size(), 1u);
  // The link under the pointer, as the text writes it.
  screen->Tips()[0]->FollowLink(R"({"Items":<{"Sid":60401,"ExtraId":2}>})");
  ASSERT_EQ(Screens().GotoTexts().size(), 1u);
  EXPECT_EQ(Screens().GotoTexts()[0], R"({"Items":[{"Sid":60401,"ExtraId":2}]})");
  StepFrames(2);
  // The test never resets this reference; it turns false because following the link closed the
  // screen.
  EXPECT_FALSE(screen);
  EXPECT_EQ(game->forcedExits, 0);
  // Text without a link under the pointer leads nowhere.
  Ref<ExitGameTipView> again = Open(Tips(ExitGameTipView::ListLayout, 1));
  again->Tips()[0]->FollowLink("");
  // The count is still the 1 left by the first link, so the empty link added nothing.
  EXPECT_EQ(Screens().GotoTexts().size(), 1u);
  EXPECT_TRUE(again);
}

TEST_F(ExitGameTipViewTest, TheExitButtonLeavesAtOnceAndWithoutTipsTheScreenStaysEmpty) {
  Ref<ExitGameTipView> screen = Open(Tips(ExitGameTipView::ListLayout, 2));
  EXPECT_EQ(screen->Tips().size(), 2u);
  TapObject(*Layout(screen, 1)->GetEngineElementSceneObject(ExitGameTipView::ExitButton));
  EXPECT_EQ(game->forcedExits, 1);
  // The counting control ends nothing, so the test closes the screen itself before opening the
  // next one.
  screen->OnClose();
  StepFrames(2);

  Ref<ExitGameTipView> empty = Open(nullptr);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->Tips().empty());
  EXPECT_FALSE(empty->RefData()->GetEngineElementSceneObject(1)->ActiveSelf());
}

}  // namespace
}  // namespace vt::welfare

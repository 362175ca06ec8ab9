/*
 * Opens the general match view on a packed template and plays the ladder server for it. Its two
 * tabs share one request and one response, and a type number in each message tells the player's
 * list from the common one. The tests check which types are asked for, then push answers and read
 * the groups, title labels and icons that result. The player owns two generals, and a third that
 * he lacks serves to test the marking of icons and the screen they open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens/scene_ids.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/generals/swap/general_match_view.h"
#include "protocol/cross_server/ladder.h"
#include "support/log_expectations.h"
#include "swap_fixture.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::generals {
namespace {

using messages::VTQ_CrossServiceLadderRequest;
using messages::VTQ_CrossServiceLadderResponse;
using messages::VTQ_GeneralResponse;
constexpr auto kLadderRequest = messages::RequestId::CrossServiceLadder;
constexpr int32_t kZhaoYun = 190001;
constexpr int32_t kGuanYu = 190002;
constexpr int32_t kJiangWei = 190014;

class GeneralMatchViewTest : public testing::SwapTest {
 protected:
  // Jiang Wei is left out on purpose of the tests below: he is the general the player does not
  // own.
  GeneralMatchViewTest() { Own({General(kZhaoYun, "Zhao Yun"), General(kGuanYu, "Guan Yu")}); }

  // The general's id is set before the first frames run, so that the opening request can carry it.
  // The result is empty if the screen did not open.
  Ref<GeneralMatchView> Open(int32_t general) {
    auto screen = RefCast<GeneralMatchView>(OpenTemplate(
        GeneralMatchView::kSceneId, vt::testing::PackedTemplate(GeneralMatchView::kSceneId),
        Row(GeneralMatchView::kSceneId, {messages::ResponseId::CrossServiceLadder})));
    if (screen) screen->SetMatchGeneralId(general);
    StepFrames(2);
    return screen;
  }
  // The kind is PlayerAnswer or CommonAnswer and decides which of the two lists the generals fill.
  static Ptr<VTQ_CrossServiceLadderResponse> Answer(
      int8_t kind, std::vector<Ptr<VTQ_GeneralResponse>> generals) {
    auto answer = MakePtr<VTQ_CrossServiceLadderResponse>();
    answer->SetRespType(kind);
    answer->SetGeneralList(List<Ptr<VTQ_GeneralResponse>>(std::move(generals)));
    return answer;
  }
  // Looks at the top screen, so it speaks for the match view only while nothing lies over it.
  bool Visible(int id) {
    return core::VTRefDataBaseExtension::GetVisible(*TopScreen()->RefData(), id, true);
  }
  // Gives the types of all ladder requests recorded so far, in order, the opening one included.
  std::vector<int8_t> Asked() {
    std::vector<int8_t> kinds;
    for (const auto& r : Requests<VTQ_CrossServiceLadderRequest>(kLadderRequest)) {
      kinds.push_back(r->ReqType());
    }
    return kinds;
  }
};

TEST_F(GeneralMatchViewTest, TheChosenTabAsksForTheGeneralAndEachTabForItsList) {
  Ref<GeneralMatchView> screen = Open(kZhaoYun);
  ASSERT_TRUE(screen);
  auto first = Requests<VTQ_CrossServiceLadderRequest>(kLadderRequest);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]->ReqType(), GeneralMatchView::PlayerAnswer);
  EXPECT_EQ(first[0]->General_id(), kZhaoYun);
  EXPECT_EQ(first[0]->User_id(), 0);
  EXPECT_EQ(first[0]->LayerNum(), 0);
  // Neither list shows before its answer.
  EXPECT_FALSE(Visible(GeneralMatchView::PlayerGroup));
  EXPECT_FALSE(Visible(GeneralMatchView::CommonGroup));

  Tap(GeneralMatchView::CommonKey);
  Tap(GeneralMatchView::PlayerKey);
  // Opening asks for 15, the common tab for 16, and going back asks for 15 again: a tab sends its
  // request anew even if it was asked before.
  EXPECT_EQ(Asked(), (std::vector<int8_t>{15, 16, 15}));
}

TEST_F(GeneralMatchViewTest, TheRankingPlayersAnswerShowsHisLineAsTypedAndMarksGeneralsNotOwned) {
  // Declared before any answer arrives, because the error is logged while the icons look for their
  // portraits.
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Ref<GeneralMatchView> screen = Open(kZhaoYun);
  ASSERT_TRUE(screen);
  auto answer = Answer(GeneralMatchView::PlayerAnswer,
                       {General(kGuanYu, "Guan Yu"), General(kJiangWei, "Jiang Wei")});
  answer->SetUser_id(880512);
  // The name contains colour markup for labels. The line has to print the brackets as plain
  // characters, which is why its encoding is checked to be off below.
  answer->SetUserName("[ff0000]Sima Yi[-]");
  answer->SetRankingStr("Rank 3");
  // The keys are label ids on the screen: 103 is written to label 103, while 77 has no label and
  // must not keep the rest of the answer from showing.
  auto titles = Map<int8_t, protocol::String>::Make();
  titles.Set(103, protocol::String("Fielded beside Zhao Yun"));
  titles.Set(77, protocol::String("a label the screen lacks"));
  answer->SetRecommendTitle(titles);
  Push(messages::ResponseId::CrossServiceLadder, answer);
  StepFrames(3);

  EXPECT_TRUE(Visible(GeneralMatchView::PlayerGroup));
  EXPECT_FALSE(Visible(GeneralMatchView::CommonGroup));
  EXPECT_EQ(TextOf(103), "Fielded beside Zhao Yun");
  // Name and rank are joined by four spaces.
  EXPECT_EQ(TextOf(GeneralMatchView::PlayerLine), "[ff0000]Sima Yi[-]    Rank 3");
  auto line = TopScreen()->RefData()->GetEngineElement<ui::UILabel>(GeneralMatchView::PlayerLine);
  ASSERT_TRUE(line);
  EXPECT_FALSE(line->supportEncoding());
  EXPECT_EQ(screen->_otherPlayerUserId, 880512);

  // Asserted because the second icon is fetched by index further down.
  ASSERT_EQ(screen->heroListItems.size(), 2u);
  std::vector<bool> notOwned;
  for (const auto& icon : screen->heroListItems) {
    notOwned.push_back(core::VTRefDataBaseExtension::GetVisible(
        *icon->RefData(), GeneralMatchView::kNotOwnedPart, true));
  }
  // The icons keep the order of the answer: Guan Yu is owned and unmarked, Jiang Wei is marked.
  EXPECT_EQ(notOwned, (std::vector<bool>{false, true}));

  // An icon opens the view of its general.
  Ref<core::IVTRefData> icon = screen->heroListItems[1]->RefData();
  ASSERT_TRUE(icon);
  // The second icon is Jiang Wei's, so the tap has to lead to the screen for generals not owned.
  TapObject(*icon->GetEngineElementSceneObject(ui::VTGeneralAbstractItem::ClickArea));
  StepFrames(2);
  ASSERT_FALSE(openableScreens->loads.empty());
  EXPECT_EQ(openableScreens->loads.back(), app::SceneIds::kGeneralNotOwned);
}

TEST_F(GeneralMatchViewTest, TheCommonAnswerHidesThePlayersListAndLeavesHisLine) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Ref<GeneralMatchView> screen = Open(kZhaoYun);
  ASSERT_TRUE(screen);
  auto player = Answer(GeneralMatchView::PlayerAnswer, {General(kGuanYu, "Guan Yu")});
  player->SetUserName("Sima Yi");
  player->SetRankingStr("Rank 3");
  Push(messages::ResponseId::CrossServiceLadder, player);
  StepFrames(3);
  // The second answer carries no name or rank, so the line checked below is what the first one
  // left.
  Push(messages::ResponseId::CrossServiceLadder,
       Answer(GeneralMatchView::CommonAnswer,
              {General(kZhaoYun, "Zhao Yun"), General(kJiangWei, "Jiang Wei"),
               General(190015, "Pang Tong")}));
  StepFrames(3);
  EXPECT_FALSE(Visible(GeneralMatchView::PlayerGroup));
  EXPECT_TRUE(Visible(GeneralMatchView::CommonGroup));
  EXPECT_EQ(TextOf(GeneralMatchView::PlayerLine), "Sima Yi    Rank 3");
  int shown = 0;
  // Active icons alone are counted, so hidden ones in the list do not matter; the answer named
  // three generals.
  for (const auto& icon : screen->commonHeroItems) shown += icon->Object().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 3);
}

}  // namespace
}  // namespace vt::generals

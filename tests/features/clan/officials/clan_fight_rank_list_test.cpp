// The clan-fight ranking: its medals and the unranked own row, the pinned own row, the reward
// cells' order and claim animation, and the claim-all answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/clan/clan_install.h"
#include "features/clan/officials/clan_fight_rank_list_view.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/item/resource.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanFightAward;
using messages::ClanFightRanking;
using View = ClanFightRankListView;
namespace Events = app::GameEventConst;

// Makes a ranking row whose name follows from the user id, so Rank(4, 7, 500) is "Player 7" in
// fourth place with 500 merit. It carries no reward; a test that looks at reward cells sets one
// itself.
Ptr<ClanFightRanking> Rank(int32_t rank, int32_t user, int32_t contribute) {
  auto row = MakePtr<ClanFightRanking>();
  row->SetRanking_id(rank);
  row->SetUser_id(user);
  row->SetPlayerName("Player " + std::to_string(user));
  row->SetContribute(contribute);
  return row;
}

// The state goes in as a raw number. In the view's names 2 is a claimable reward and 3 a claimed
// one, as the claim-all test below shows.
Ptr<ClanFightAward> Award(int32_t quest, int8_t state) {
  auto award = MakePtr<ClanFightAward>();
  award->SetQuest_id(quest);
  award->SetState(state);
  award->SetProgressDesc("Merit " + std::to_string(quest));
  return award;
}

class ClanFightRankListTest : public vt::testing::FeatureTest {
 protected:
  // The clan types and the packed components are in place before the template opens, so the view
  // can use both while it loads. The 40 frames let the opening run out before a test raises its
  // first event.
  ClanFightRankListTest() {
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
    StepFrames(40);
  }
  // Install is a static call, so what it set up would last into the next test if it were not taken
  // back here.
  ~ClanFightRankListTest() override { vt::testing::PackedComponents::Uninstall(); }
  template <class T>
  void Raise(int32_t event, T value) {
    app::GameEventManager::Instance()->Dispatch(event, app::MakeInput(value));
    Step();
  }
  static bool Shown(core::IVTRefData& t, int id) {
    return VTRefDataBaseExtension::GetVisible(t, id, true);
  }
  ui::VTUITriggerState ClaimAllState() {
    return view->RefData()->GetEngineElement<ui::VTUIEventTrigger>(View::ClaimAllButton)->State();
  }
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
};

TEST_F(ClanFightRankListTest, AsksForTheRankingOnceAfterOpening) {
  auto asked = Requests<messages::VTQ_ClanFightRequest>(messages::RequestId::ClanFight);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), View::kRankingReq);
}

TEST_F(ClanFightRankListTest, TheFirstThreeTakeMedalsAndAnUnrankedOwnRowShowsNoRank) {
  // Rank 2 is missing, so rank 4 sits at position 2. It must show its number there, which proves
  // that medals go by rank and not by position. The last row is the player's own with no merit,
  // and shows neither a medal nor its rank of 9.
  Raise(Events::ClanFight_Init_RankList,
        List<Ptr<ClanFightRanking>>(
            {Rank(1, 5, 18200), Rank(3, 6, 700), Rank(4, 7, 500), Rank(9, kPlayer, 0)}));
  ASSERT_EQ(view->players.size(), 4u);
  struct Case {
    int row;
    bool medal, number;
  } cases[] = {{0, true, false}, {1, true, false}, {2, false, true}, {3, false, false}};
  for (const Case& c : cases) {
    core::IVTRefData& t = *view->players[c.row]->RefData();
    EXPECT_EQ(Shown(t, ClanFightRankPlayerItemView::MedalSprite), c.medal) << c.row;
    EXPECT_EQ(Shown(t, ClanFightRankPlayerItemView::RankLabel), c.number) << c.row;
  }
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*view->players[2]->RefData(),
                                             ClanFightRankPlayerItemView::RankLabel),
            "4");
  // Merit reads as it stands up to 99999 and in a unit word above it.
  const auto merit = [&](int row) {
    return *ui::VTRefDataExtension::GetText(*view->players[row]->RefData(),
                                            ClanFightRankPlayerItemView::ContributeLabel);
  };
  EXPECT_EQ(merit(0), "18200");
  Raise(Events::ClanFight_Init_RankList,
        List<Ptr<ClanFightRanking>>({Rank(1, 5, 99999), Rank(2, 6, 123456)}));
  EXPECT_EQ(merit(0), "99999");
  // Comparing with GetValString alone would also accept plain digits, so the next line rules those
  // out.
  EXPECT_EQ(merit(1), app::Utils::GetValString(123456));
  EXPECT_NE(merit(1), "123456");
  // The player's own row is pinned once, also when a second list arrives.
  ASSERT_TRUE(view->self);
  EXPECT_FALSE(Shown(*view->self->RefData(), ClanFightRankPlayerItemView::OwnRowHidden));
  Raise(Events::ClanFight_Init_RankList, List<Ptr<ClanFightRanking>>({Rank(2, kPlayer, 50)}));
  // The list before this one had no row for the player, yet the pinned row stayed. It now takes
  // the new data and is still the only child of its parent.
  EXPECT_EQ(view->self->VTThriftData()->Ranking_id(), 2);
  engine::Transform* pinned = view->RefData()->GetEngineElementTransform(View::OwnRowParent);
  EXPECT_EQ(pinned->ChildCount(), 1);
}

TEST_F(ClanFightRankListTest, AClaimedCellPlaysItsAnimationOnlyWhenItWasClaimable) {
  Raise(Events::ClanFight_Init_RankAwardList,
        List<Ptr<ClanFightAward>>({Award(1, 3), Award(2, 2), Award(3, 0)}));
  EXPECT_EQ(ClaimAllState(), ui::VTUITriggerState::Normal);
  auto playing = [this](int quest) {
    for (const auto& cell : view->awards) {
      if (cell->VTThriftData()->Quest_id() == quest)
        return ui::VTRefDataExtension::IsPlayingAnimation(
            *cell->RefData(), ClanFightRankAwardItemView::ClaimAnimation);
    }
    return false;
  };
  EXPECT_FALSE(playing(1)) << "bound claimed from the start";
  // Quest 2 goes from 2 to 3 while its cell is on screen, which starts the animation; quest 1
  // already came as 3 and never had that change. With quest 2 claimed, no claimable reward is left
  // and the button goes disabled.
  Raise(Events::ClanFight_Update_RankAward, Award(2, 3));
  EXPECT_TRUE(playing(2));
  EXPECT_EQ(ClaimAllState(), ui::VTUITriggerState::ShowButDisable);
  // Claiming a reward drops its weight from 100 to -100. State 1 only has to weigh more than state
  // 0; the exact values are left open.
  EXPECT_EQ(View::Weight(2), 100);
  EXPECT_GT(View::Weight(1), View::Weight(0));
  EXPECT_EQ(View::Weight(3), -100);
}

TEST_F(ClanFightRankListTest, AnEmptyClaimAllAnswerLeavesTheButtonAndTheCells) {
  Raise(Events::ClanFight_Init_RankAwardList,
        List<Ptr<ClanFightAward>>({Award(1, 2), Award(2, 2)}));
  Raise(Events::CLANFIGHT_ONEUPDATE_RANKAWARD, List<Ptr<ClanFightAward>>::Make());
  EXPECT_EQ(ClaimAllState(), ui::VTUITriggerState::Normal);
  EXPECT_FALSE(view->isOnekey);
  // The answer names quest 2 alone. Its cell turns claimed and quest 1 stays claimable, but the
  // button is disabled all the same, so after this event it follows the answer and not the cells
  // that are left.
  Raise(Events::CLANFIGHT_ONEUPDATE_RANKAWARD, List<Ptr<ClanFightAward>>({Award(2, 3)}));
  EXPECT_EQ(ClaimAllState(), ui::VTUITriggerState::ShowButDisable);
  EXPECT_TRUE(view->isOnekey);
  EXPECT_EQ(view->awards[1]->state, ClanFightRankAwardItemView::Claimed);
  EXPECT_EQ(view->awards[0]->state, ClanFightRankAwardItemView::Claimable);
  // isOnekey is a passing state: an answer with rewards sets it, and it drops by itself within
  // these frames.
  StepFrames(40);
  EXPECT_FALSE(view->isOnekey);
}

// Each row keeps one reward cell under its mount, showing that row's reward, however often its
// rows are reused: a second list before the first cells arrived, a shorter and a longer list,
// and the ranking closed and opened again.
TEST_F(ClanFightRankListTest, EveryRowShowsItsOwnRewardAcrossReusedRowsAndAReopen) {
  // Each user gets a reward with its own name and amount, so a cell left over from another row or
  // list can be told apart. ranked({21, 22}) gives rank 1 with 979 merit and rank 2 with 978.
  auto ranked = [](std::initializer_list<int32_t> users) {
    auto list = List<Ptr<ClanFightRanking>>::Make();
    int32_t rank = 0;
    for (int32_t user : users) {
      Ptr<ClanFightRanking> row = Rank(++rank, user, 1000 - user);
      auto reward = MakePtr<messages::VTQ_ResourceResponse>();
      reward->SetResource("Merit chest " + std::to_string(user));
      reward->SetNum(user);
      row->SetResourceResponse(reward);
      list.Add(row);
    }
    return list;
  };
  // Counts the active rows and checks the cell of each. A failed ASSERT leaves only this lambda,
  // so the count is then not compared and the test goes on with its next list.
  auto expectCells = [this](int shown) {
    int active = 0;
    for (const auto& row : view->players) {
      if (!row || !row->Object().ActiveSelf()) continue;
      ++active;
      SCOPED_TRACE(row->VTThriftData()->PlayerName().Str());
      engine::Transform* mount =
          row->RefData()->GetEngineElementTransform(ClanFightRankPlayerItemView::RewardMount);
      ASSERT_TRUE(mount);
      ASSERT_EQ(mount->ChildCount(), 1) << "one cell under the mount";
      ASSERT_TRUE(row->award);
      EXPECT_TRUE(row->award->Object().ActiveInHierarchy());
      EXPECT_EQ(&row->award->Object().GetTransform(), &mount->GetChild(0));
      EXPECT_EQ(row->award->Response(), row->VTThriftData()->ResourceResponse());
    }
    EXPECT_EQ(active, shown);
  };
  // A second list comes before the first's cells are loaded.
  components->holdUnits = true;
  Raise(Events::ClanFight_Init_RankList, ranked({11, 12, 13}));
  Raise(Events::ClanFight_Init_RankList, ranked({21, 22, 23}));
  // Both lists were raised while loading was held, so cells asked for by either arrive only from
  // here on, when the rows already stand for 21, 22 and 23.
  components->Release();
  StepFrames(20);
  expectCells(3);
  Raise(Events::ClanFight_Init_RankList, ranked({31}));
  StepFrames(20);
  expectCells(1);
  Raise(Events::ClanFight_Init_RankList, ranked({41, 42, 43, 44}));
  StepFrames(20);
  expectCells(4);
  // expectCells captures this and not the view, so after the assignment below it checks the newly
  // opened one.
  Screens().Remove(View::kSceneId, true, false);
  StepFrames(5);
  view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
  StepFrames(40);
  Raise(Events::ClanFight_Init_RankList, ranked({51, 52}));
  StepFrames(20);
  expectCells(2);
}

}  // namespace
}  // namespace vt::clan

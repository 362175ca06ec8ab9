/*
 * Plays awards through the reward viewer frame by frame and checks how many cells stand in
 * Items(), in which order, when the done mark shows, and what closing does. OpenAward builds the
 * dialog's scene by hand, hands the viewer its data and returns it; no cell appears until a test
 * steps frames. The waits follow one sum: 6 frames of first delay and 6 per cell, so cell n is due
 * by frame 6 + 6n, and the tests step a little past that. Closing, by OnBack or by a key, empties
 * Items() and raises kClosedEvent, which the tests count with a registered listener. The supremacy
 * test builds a scene of its own for RewardAniTip but shares the Done and Rewards helpers.
 */
#include <gtest/gtest.h>

#include <utility>

#include "app/config/vt_user_info.h"
#include "app/events/game_event_manager.h"
#include "protocol/dungeon/supremacy.h"
#include "protocol/item/award.h"
#include "protocol/item/item_detail.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "resources/tips/reward_ani_viewer.h"
#include "support/log_expectations.h"
#include "ui/framework/components/component_fixture.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/controls/spring_panel.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::resources::testing {
namespace {

using ui::testing::ItemCost;
using ui::testing::Resources;

class RewardAniViewerTest : public ui::testing::ComponentTest {
 protected:
  // The award dialog as its template lays it out: a six-column table in a scroll panel.
  Ref<RewardAniViewer> OpenAward(Resources rewards, std::string message = "Victory spoils") {
    // Filled in by the builder lambda, which has to run before OpenScreen returns, since SetData
    // is called on the view right after it.
    Ref<RewardAniViewer> view;
    OpenScreen<ui::testing::HostView>(ui::testing::kHostScene, [&](vt::testing::ScreenBuilder& b) {
      Ref<engine::SceneObject> root = b.Node(1);
      root->AddComponent<ui::VTRefData>();
      vt::testing::ScreenBuilder parts(Scene(), *root, kUILayer);
      Ref<engine::SceneObject> panel = parts.Node(RewardAniViewer::ScrollPanel);
      parts.Node(RewardAniViewer::CellGrid, panel.Get())->AddComponent<ui::UITable>()->columns = 6;
      Ref<engine::SceneObject> done = parts.Node(RewardAniViewer::DoneMark);
      // Hidden from the start, so that a later true from Done() can only come from the viewer
      // showing it.
      done->SetActive(false);
      parts.Label(RewardAniViewer::MessageLabel);
      // Added last, so that the table, the mark and the label already exist whatever the viewer
      // looks up when it is added.
      view = root->AddComponent<RewardAniViewer>();
    });
    auto award = MakePtr<messages::VTQ_AwardResponse>();
    award->SetListResponse(std::move(rewards));
    award->SetAward_msg(std::move(message));
    auto item = MakePtr<VTDialogItem>();
    item->componentId = RewardAniViewer::kComponent;
    item->data = award;
    view->SetData(item);
    return view;
  }
  bool Done(RewardAniViewer& view) {
    return view.RefData()->GetEngineElementSceneObject(RewardAniViewer::DoneMark)->ActiveSelf();
  }
  // Each record gets its own id and name, so Rewards(3) holds "Reward 0" to "Reward 2" and a test
  // can tell the order of the cells by name.
  static Resources Rewards(int count) {
    Resources records = Resources::Make();
    for (int i = 0; i < count; ++i)
      records.Add(ItemCost(2001 + i, 1, "Reward " + std::to_string(i)));
    return records;
  }
};

TEST_F(RewardAniViewerTest, AFewRewardsPlayCellByCellThenTheDialogIsDone) {
  Ref<RewardAniViewer> view = OpenAward(Rewards(4));
  EXPECT_EQ(view->Items().size(), 0u);
  StepFrames(6);  // 0.1 s: the first delay
  EXPECT_EQ(view->Items().size(), 0u);
  StepFrames(7);  // and one cell delay (0.1 s)
  EXPECT_EQ(view->Items().size(), 1u);
  StepFrames(6);
  EXPECT_EQ(view->Items().size(), 2u);
  EXPECT_FALSE(Done(*view));
  StepFrames(20);
  EXPECT_EQ(view->Items().size(), 4u);
  EXPECT_TRUE(Done(*view));
  EXPECT_EQ(view->Items()[0]->ItemName(), "Reward 0") << "cells keep the award's order";
}

TEST_F(RewardAniViewerTest, ManyRewardsFillAFirstRowAndAHalfThenTheRestWithTheSpecialOnesFirst) {
  // The test cells have no portraits of the generals whose seals these are.
  vt::testing::ExpectLoggedError noPortrait("Not found cache generalIcon");
  Resources rewards = Rewards(14);
  // Two records are replaced, not added, so the total stays 14. They sit at 3 and 9 to show the
  // reordering: the later one, Seal B, must end up ahead of Seal A.
  rewards[3] = ItemCost(3001, 1, "Seal A", RewardAniViewer::kSpecialGoodsType);
  rewards[9] = ItemCost(3002, 1, "Seal B", RewardAniViewer::kSpecialGoodsType);
  Ref<RewardAniViewer> view = OpenAward(rewards);
  // The first delay, seven cell delays and 3 spare frames make 51; at the same pace an eighth cell
  // would not be due before frame 54.
  StepFrames(6 + 7 * 6 + 3);
  EXPECT_EQ(view->Items().size(), 7u) << "seven cells, then the rows' animation";
  StepFrames(60);
  EXPECT_EQ(view->Items().size(), 14u);
  EXPECT_TRUE(Done(*view));
  EXPECT_EQ(view->Items()[0]->ItemName(), "Seal B") << "the last special record first";
  EXPECT_EQ(view->Items()[1]->ItemName(), "Seal A");
  // OpenAward puts no SpringPanel on this node, so finding one shows that the viewer has scrolled.
  // With six columns, cells 1 to 12 fill two rows and the thirteenth opens the third, which moves
  // the target by a single step.
  auto spring = view->RefData()->GetEngineElement<ui::SpringPanel>(RewardAniViewer::ScrollPanel);
  ASSERT_TRUE(spring) << "the thirteenth cell scrolls the panel";
  EXPECT_EQ(spring->target.y, RewardAniViewer::kScrollStep);
}

TEST_F(RewardAniViewerTest, BackReturnsEveryCellOnceAndTellsTheAwardsEnd) {
  struct Listener : Trackable {
    int heard = 0;
    Ptr<app::OutEventParam> On(const Ptr<app::InputEventParam>&) {
      ++heard;
      return nullptr;
    }
  } listener;
  app::GameEventManager::Instance()->Register(RewardAniViewer::kClosedEvent,
                                              Bind(&listener, &Listener::On));
  Ref<RewardAniViewer> view = OpenAward(Rewards(3));
  // Three cells are due by frame 6 + 3 * 6 = 24, so 30 frames leave none still to come when the
  // dialog is closed.
  StepFrames(30);
  ASSERT_EQ(view->Items().size(), 3u);
  view->OnBack();
  EXPECT_TRUE(view->Items().empty());
  // Items() is already empty, so this call has no cells left to return, yet it raises the event
  // again: one event for each OnBack, hence the two heard below.
  view->OnBack();
  EXPECT_EQ(listener.heard, 2);
}

// A reward's name may take two lines under its cell rather than be cut; the cell goes back to
// its pool with the lines, height and place that every other screen gives its name.
TEST_F(RewardAniViewerTest, ANameTakesTwoLinesHereAndOneAgainInThePool) {
  Ref<RewardAniViewer> view = OpenAward(Rewards(2));
  StepFrames(30);
  ASSERT_EQ(view->Items().size(), 2u);
  // Holding the cell itself keeps it within reach after OnBack has emptied Items().
  Ref<ui::ItemCellView> cell = view->Items()[0];
  Ref<ui::UILabel> name =
      cell->RefData()->GetEngineElement<ui::UILabel>(ui::ItemCellView::NameLabel);
  ASSERT_TRUE(name);
  EXPECT_EQ(name->maxLineCount(), 2);
  EXPECT_EQ(name->height(), 50);
  // Taken as a copy before closing, because OnBack moves the same transform.
  const glm::dvec3 twoLines = name->Object().GetTransform().LocalPosition();
  view->OnBack();
  // Back in the pool: the pool's own lines and height, and the place a name of that height has,
  // the two-line name having been lowered by half its growth.
  EXPECT_NE(name->maxLineCount(), 2);
  EXPECT_NE(name->height(), 50);
  // With y growing upwards, a pooled height of 26, say, would put the name (50 - 26) / 2 = 12
  // above its two-line place. The height check before this one rules out an offset of zero, and
  // dividing by 2.0 keeps the half of an odd difference.
  EXPECT_DOUBLE_EQ(name->Object().GetTransform().LocalPosition().y,
                   twoLines.y + (50 - name->height()) / 2.0);
}

// Collect and the corner's close both tell the award's end, once.
TEST_F(RewardAniViewerTest, CollectAndTheCloseButtonEachTellTheAwardsEndOnce) {
  struct Listener : Trackable {
    int heard = 0;
    Ptr<app::OutEventParam> On(const Ptr<app::InputEventParam>&) {
      ++heard;
      return nullptr;
    }
  };
  // The cast gives both keys one type, which the braced list needs for its element type to be
  // deduced.
  for (int key : {int(RewardAniViewer::CollectKey), ui::kCloseKey}) {
    SCOPED_TRACE(key);
    Listener listener;
    app::GameEventManager::Instance()->Register(RewardAniViewer::kClosedEvent,
                                                Bind(&listener, &Listener::On));
    Ref<RewardAniViewer> view = OpenAward(Rewards(2));
    StepFrames(30);
    ASSERT_EQ(view->Items().size(), 2u);
    view->PressKey(key);
    EXPECT_EQ(listener.heard, 1);
    EXPECT_TRUE(view->Items().empty()) << "the cells go back to their pool";
    // The listener lives for one pass of the loop, so its registration has to end with it; the
    // next pass registers a new one that counts from zero.
    app::GameEventManager::Instance()->UnRegister(RewardAniViewer::kClosedEvent,
                                                  Bind(&listener, &Listener::On));
  }
}

TEST_F(RewardAniViewerTest, ATableWithoutColumnsCountsAsSixAndCellsArrivingLateGoBack) {
  Ref<RewardAniViewer> view = OpenAward(Rewards(2));
  // Overrides the six columns OpenAward has set, so the six that MaxColumn() gives must come from
  // its fallback and not from the table.
  view->RefData()->GetEngineElement<ui::UITable>(RewardAniViewer::CellGrid)->columns = 0;
  EXPECT_EQ(view->MaxColumn(), RewardAniViewer::kDefaultColumns);

  // Set before any frame is stepped, so the cells asked for during the next 20 frames stay pending
  // instead of arriving.
  loader->hold = true;
  StepFrames(20);
  Ref<engine::SceneObject> dialog(&view->Object());
  Scene().Destroy(dialog);
  // The dialog must be gone before the loader lets the cells through, so a frame passes between
  // the two. No expectation follows the release: the test passes if the late arrivals run through
  // without a failure.
  Step();
  loader->Release();  // the cells arrive for a dialog that has gone
  Step();
}

}  // namespace
}  // namespace vt::resources::testing

namespace vt::resources::testing {
namespace {

TEST_F(RewardAniViewerTest, TheSupremacyAwardHidesTheOtherPlayerMarkForThePlayersOwnRank) {
  SetText(RewardAniTip::kRankingText, "Rank {0}: {1}");
  // Matches the award's user id set below, which makes this the player's own rank and so hides
  // OtherPlayerMark.
  app::VTUserInfo::GameUserId = 77;
  Ref<RewardAniTip> tip;
  OpenScreen<ui::testing::HostView>(ui::testing::kHostScene, [&](vt::testing::ScreenBuilder& b) {
    Ref<engine::SceneObject> root = b.Node(1);
    root->AddComponent<ui::VTRefData>();
    vt::testing::ScreenBuilder parts(Scene(), *root, kUILayer);
    // No scroll panel is built here; two rewards stay in the first row and never reach the cell
    // that scrolls.
    parts.Node(RewardAniViewer::CellGrid)->AddComponent<ui::UITable>()->columns = 6;
    parts.Node(RewardAniViewer::DoneMark);
    parts.Label(RewardAniTip::RankingLabel);
    parts.Node(RewardAniTip::OtherPlayerMark);
    tip = root->AddComponent<RewardAniTip>();
  });
  auto award = MakePtr<messages::VTQ_WorldDungeonPVPAwardResponse>();
  award->SetRanking(1);
  award->SetUser_id(77);
  award->SetUser_name("Cao Cao");
  award->SetAwardResource(Rewards(2));
  // Starts false, so a true at the end can only have come through the callback, by way of YesKey.
  bool answer = false;
  auto item = MakePtr<VTDialogItem>();
  item->data = award;
  item->callback = Unbound<void(bool)>([&](bool yes) { answer = yes; });
  tip->SetData(item);
  Ref<core::IVTRefData> table = tip->RefData();
  EXPECT_EQ(LabelText(*table, RewardAniTip::RankingLabel), "Rank 1: Cao Cao");
  EXPECT_FALSE(table->GetEngineElementSceneObject(RewardAniTip::OtherPlayerMark)->ActiveSelf());
  // Unlike OpenAward, this scene does not hide the mark itself, so the check falls on what the tip
  // does with it when given its data.
  EXPECT_FALSE(Done(*tip));
  StepFrames(30);
  EXPECT_EQ(tip->Items().size(), 2u);
  tip->OnFunction(RewardAniTip::YesKey);
  EXPECT_TRUE(answer);
  // GameUserId is static and outlives the test, so it is cleared to keep 77 from reaching other
  // tests. The checks above are EXPECTs, which carry on after a failure, so a failed one does not
  // skip this line.
  app::VTUserInfo::GameUserId = 0;
}

}  // namespace
}  // namespace vt::resources::testing

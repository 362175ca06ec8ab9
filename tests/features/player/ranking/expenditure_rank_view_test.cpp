/*
 * Pushes gold ranking answers at the spending screen and checks its ranks, its reward rows and the
 * pinned row of the signed-in player. A full answer replaces the whole state, while a claim answer
 * names one reward that leaves the target list at once and whose row then animates out. Reward
 * descriptions are cut into text and sprite pieces by DescriptionPieces, and a row reuses the
 * labels and sprites it already has when it is filled again.
 */
#include <gtest/gtest.h>

#include <utility>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/player/ranking/expenditure_rank_view.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::player {
namespace {

using messages::GoldConsumeRankInfo;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_GoldConsumeRankRequest;
using messages::VTQ_GoldConsumeRankResponse;
using View = ExpenditureRankView;
using Item = ExpenditureRankItem;
constexpr int32_t kOwnId = 1001;  // the fixture's signed-in player

Ptr<GoldConsumeRankInfo> Ranked(int32_t rank, int32_t userId, int32_t gold) {
  auto entry = MakePtr<GoldConsumeRankInfo>();
  entry->SetRank(rank);
  entry->SetUserId(userId);
  entry->SetName("Spender " + std::to_string(userId));
  entry->SetPay_gold(gold);
  return entry;
}

// The id is ten times the award id, so a claim that mixes up the two fields is noticed: award 7
// has id 70. The maximum is 5, so num 5 is reached and num 3 is not.
Ptr<GoldConsumeRankInfo> Target(int32_t awardId, int32_t num, std::string desc = "Spend gold") {
  auto entry = MakePtr<GoldConsumeRankInfo>();
  entry->SetId(awardId * 10);
  entry->SetAwardId(awardId);
  entry->SetNum(num);
  entry->SetMaxNum(5);
  entry->SetDesc(std::move(desc));
  return entry;
}

// A null target list leaves the player's awards unset, which makes the screen show the rank
// rewards at once. The "#" in the description separates the texts of its two labels.
Ptr<VTQ_GoldConsumeRankResponse> Full(List<Ptr<GoldConsumeRankInfo>> ranks,
                                      List<Ptr<GoldConsumeRankInfo>> targets) {
  auto answer = MakePtr<VTQ_GoldConsumeRankResponse>();
  answer->SetRespType(View::FullState);
  answer->SetPlayerRankList(ranks);
  answer->SetAwardRankList({Target(1, 0, "First place")});
  if (targets) answer->SetPlayerAwardList(targets);
  answer->SetDesc("Spend gold#Rewards at the end");
  return answer;
}

// The award id is all that ties this answer to a target.
Ptr<VTQ_GoldConsumeRankResponse> Claim(int32_t awardId) {
  auto answer = MakePtr<VTQ_GoldConsumeRankResponse>();
  answer->SetRespType(View::ClaimAnswer);
  answer->SetAwardId(awardId);
  return answer;
}

class ExpenditureRankViewTest : public vt::testing::FeatureTest {
 protected:
  ExpenditureRankViewTest() {
    static_assert(kOwnId == kPlayer);
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(packed);
    SetText(View::kOwnNameText, "Me");
    SetText(ui::RankingItem::kUnrankedText, "Unranked");
  }
  ~ExpenditureRankViewTest() override { vt::testing::PackedComponents::Uninstall(); }
  Ref<View> Open() {
    Ref<View> view =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                   Row(View::kSceneId, {ResponseId::GoldConsumeRank})));
    StepFrames(2);
    return view;
  }
  static std::string Text(core::IVTRefData& table, int id) {
    Ref<ui::UILabel> label = table.GetEngineElement<ui::UILabel>(id);
    return label ? label->text() : std::string("(none)");
  }
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(ExpenditureRankViewTest, AnUnrankedOwnEntryIsPinnedApartAndTheRowIsMadeOnce) {
  Ref<View> view = Open();
  // The own entry has rank -1, so it is taken out of the list of three and shown on the pinned
  // row.
  Push(ResponseId::GoldConsumeRank,
       Full({Ranked(1, 2002, 9000), Ranked(-1, kOwnId, 0), Ranked(2, 2003, 0)}, nullptr));
  EXPECT_EQ(view->rankInfos.Count(), 2) << "the own unranked entry leaves the list";
  Ref<ui::RankingItem> own = view->OwnRow();
  ASSERT_TRUE(own);
  // This reference is used again after the next answer, which relies on the pinned row staying the
  // same object.
  core::IVTRefData& row = *own->RefData();
  EXPECT_EQ(Text(row, ui::RankingItem::NameLabel), "Me");
  EXPECT_EQ(Text(row, ui::RankingItem::RankLabel), "Unranked");
  // The entry's gold is 0, but an unranked player is shown a dash instead of a number.
  EXPECT_EQ(Text(row, ui::RankingItem::ValueLabel), "-");
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(row, ui::RankingItem::Portrait, true));
  EXPECT_EQ(TextOf(View::FirstDesc), "Spend gold");
  EXPECT_EQ(TextOf(View::SecondDesc), "Rewards at the end");

  // Absent from the next state: a stand-in entry of the own player, on the same pinned row.
  Push(ResponseId::GoldConsumeRank, Full({Ranked(1, 2002, 9000)}, nullptr));
  EXPECT_EQ(view->OwnRow(), own) << "one pinned row for the screen's life";
  EXPECT_EQ(own->GoldCRankInfo->UserId(), kOwnId);
  EXPECT_EQ(Text(row, ui::RankingItem::RankLabel), "Unranked");
  EXPECT_EQ(Text(row, ui::RankingItem::ValueLabel), "-");
  EXPECT_EQ(view->consumeRankInfos.size(), 1u) << "no targets: the rank rewards show at once";
}

TEST_F(ExpenditureRankViewTest, ATargetIsClaimableOnceReached) {
  Ref<View> view = Open();
  Push(ResponseId::GoldConsumeRank, Full({Ranked(1, 2002, 9000)}, {Target(7, 5), Target(8, 3)}));
  // The reward rows follow the open tab, so the targets have to be brought up before their rows
  // are read.
  view->OnFunction(View::TargetTabKey);
  ASSERT_EQ(view->consumeRankInfos.size(), 2u);
  struct Case {
    size_t row;
    const char* progress;
    ui::VTUITriggerState state;
  };
  // Both progress texts end in the maximum of 5. The row that is short keeps its button visible
  // but disabled.
  for (const Case& c : {Case{0, "5/5", ui::VTUITriggerState::Normal},
                        Case{1, "3/5", ui::VTUITriggerState::ShowButDisable}}) {
    core::IVTRefData& row = *view->consumeRankInfos[c.row]->RefData();
    EXPECT_EQ(Text(row, Item::ProgressLabel), c.progress);
    EXPECT_EQ(row.GetEngineElement<ui::VTUIEventTrigger>(Item::ClaimButton)->State(), c.state);
  }
  // Requests from opening and switching tabs are dropped, so the single one counted below is the
  // claim.
  TakeRequests();
  view->consumeRankInfos[0]->OnFunction();
  auto asked = Requests<VTQ_GoldConsumeRankRequest>(RequestId::GoldConsumeRank);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->ReqType(), Item::kClaim);
  EXPECT_EQ(asked[0]->Id(), 70);
  EXPECT_EQ(asked[0]->AwardId(), 7);
}

TEST_F(ExpenditureRankViewTest, TwoClaimsAnimateOutAndTheGridClosesAfterTheLast) {
  Ref<View> view = Open();
  // Awards 7 and 8 are complete and 9 stands at 1 of 5, so two rows can leave and one has to
  // remain.
  Push(ResponseId::GoldConsumeRank,
       Full({Ranked(1, 2002, 9000)}, {Target(7, 5), Target(8, 5), Target(9, 1)}));
  view->OnFunction(View::TargetTabKey);
  Push(ResponseId::GoldConsumeRank, Claim(7));
  Push(ResponseId::GoldConsumeRank, Claim(8));
  // pCount is the number of rows still animating. The data moves ahead of the picture:
  // targetAwards is already down from three to one while both rows are still on their way out.
  EXPECT_EQ(view->pCount, 2);
  EXPECT_EQ(view->targetAwards.Count(), 1);
  Push(ResponseId::GoldConsumeRank, Claim(42));  // no such reward: nothing changes
  EXPECT_EQ(view->targetAwards.Count(), 1);
  // Enough frames for both animations to end. The rows keep their places in consumeRankInfos, so
  // the claimed ones are found inactive at 0 and 1 and the remaining one at 2.
  StepFrames(60);
  EXPECT_EQ(view->pCount, 0);
  EXPECT_FALSE(view->consumeRankInfos[0]->Object().ActiveSelf());
  EXPECT_FALSE(view->consumeRankInfos[1]->Object().ActiveSelf());
  EXPECT_TRUE(view->consumeRankInfos[2]->Object().ActiveSelf());
}

// Braces cut the text into pieces, and a piece with "#" is a sprite written as name#width#height.
// It is dropped unless both sizes are there and are numbers: "jade#40" lacks one and
// "jade#wide#40" has a word. "Rank #1 to #3" splits into "Rank ", "1 to " and "3", and as "1 to "
// is no number nothing is left. A piece without "#" stays text, even with a stray brace in it.
TEST_F(ExpenditureRankViewTest, ADescriptionIsCutIntoTextsAndSizedSprites) {
  struct Case {
    const char* desc;
    std::vector<std::string> texts;  // "name WxH" for a sprite
  };
  const Case cases[] = {
      {"Spend {1001#40#40} gold", {"Spend ", "1001 40x40", " gold"}},
      {"{Spend }1001#40#40{ gold}", {"Spend ", "1001 40x40", " gold"}},  // a sprite outside braces
      {"Win {jade#40} now", {"Win ", " now"}},
      {"Win {jade#wide#40} now", {"Win ", " now"}},
      {"Rank #1 to #3", {}},  // a "#" piece whose sizes are no numbers is left out
      {"{bonus} and more", {"bonus", " and more"}},
      {"a{}b", {"a", "", "b"}},  // an empty token is an empty text
      {"{}{x}", {"", "x"}},
      {"Spend {gold", {"Spend {gold"}},  // an unclosed brace leaves the rest as one piece
      // A "#" run holding a stray or unclosed brace names no sprite.
      {"\nA}\xff#6#0# 66", {}},
      {"x}{gold#1#2}y}z#3#4", {"x}", "gold 1x2"}},
      {"Spend {gold#1#2", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const DescriptionPiece& piece : DescriptionPieces(c.desc)) {
      // Folds a piece into one string, so a sprite "1001" of 40 by 40 compares as "1001 40x40" and
      // text compares as it is.
      got.push_back(piece.sprite ? piece.text + " " + std::to_string(piece.width) + "x" +
                                       std::to_string(piece.height)
                                 : piece.text);
    }
    EXPECT_EQ(got, c.texts) << c.desc;
  }
}

TEST_F(ExpenditureRankViewTest, ARowReusesItsParkedPiecesAndMakesOnlyTheMissingOnes) {
  Ref<View> view = Open();
  // The description gives the texts "Spend " and " gold" around one sprite: two labels and one
  // sprite.
  Push(ResponseId::GoldConsumeRank,
       Full({Ranked(1, 2002, 9000)}, {Target(7, 5, "Spend {1001#40#40} gold")}));
  view->OnFunction(View::TargetTabKey);
  Ref<Item> row = view->consumeRankInfos[0];
  ASSERT_EQ(row->uILabels.size(), 2u);
  ASSERT_EQ(row->uISprites.size(), 1u);
  // Kept to prove later that the first label is the same object and not an equal new one.
  const Ref<ui::UILabel> first = row->uILabels[0];
  EXPECT_EQ(row->uISprites[0]->width(), 40);
  // Three texts and two sprites are needed now, so the row makes one label and one sprite beside
  // those it has. The list is replaced directly, and selecting the tab again fills the row from
  // it.
  view->targetAwards = List<Ptr<GoldConsumeRankInfo>>{Target(8, 1, "a{x#1#2}b{y#3#4}c")};
  view->OnFunction(View::TargetTabKey);
  EXPECT_EQ(row->uILabels.size(), 3u);
  EXPECT_EQ(row->uISprites.size(), 2u);
  EXPECT_EQ(row->uILabels[0], first);
  EXPECT_EQ(first->text(), "a");
}

}  // namespace
}  // namespace vt::player

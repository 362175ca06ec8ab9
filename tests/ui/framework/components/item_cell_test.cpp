/*
 * Drives a single item cell through its setters and reads the result back by element id from the
 * cell's reference table. The fixture opens a host screen and makes a new cell in it for each
 * test, so nothing a cell remembers passes from one test to the next. Within a test the order of
 * calls matters, because the cell skips work for a value, icon or mode it already has until it is
 * reset or returned to its pool. Game tables, bag contents and player attributes are put in place
 * before the call that reads them. Tests of bubbles and rolling numbers step the frames
 * themselves.
 */
#include <gtest/gtest.h>

#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "component_fixture.h"
#include "protocol/item/equipment.h"
#include "state/general_mgr.h"
#include "support/log_expectations.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui::testing {
namespace {

using Cell = ItemCellView;
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

class ItemCellTest : public ComponentTest {
 protected:
  void SetUp() override {
    // The host screen holds one node, id 1, to serve as the cell's parent. It must be open before
    // the next statement, which finds that node through TopScreen().
    OpenScreen<HostView>(kHostScene, [](vt::testing::ScreenBuilder& b) { b.Node(1); });
    cell = MakeItemCell(Scene(), TopScreen()->RefData()->GetEngineElementTransform(1))
               ->GetComponent<ItemCellView>();
    // This is the cell's own table, not the host screen's: the helpers below look up their element
    // ids here.
    table = cell->RefData();
  }
  std::string Text(int id) { return LabelText(*table, id); }
  // The fill of the pair's bar: have over need, with a surplus held at 1, so that 7 of 5 gives 1
  // and not 1.4.
  float Bar() { return table->GetEngineElement<UIProgressBar>(Cell::HaveNeedBar)->value(); }
  glm::vec4 Colour(int id) { return VTRefDataExtension::GetColor(*table, id); }

  Ref<ItemCellView> cell;
  Ref<core::IVTRefData> table;
};

// The last case of the table must stay last: the steps after the loop build on the counts 3 and 5
// and on the bar of 0.6 that it leaves behind.
TEST_F(ItemCellTest, HaveAndNeedFollowTheCountsAndColourAShortfall) {
  struct Case {
    int64_t have;
    int32_t need;
    std::string text;
    float bar;
    bool less;
  };
  // A large count is written in its short words, so that the pair keeps to one line of the cell.
  for (const Case& c : {Case{125000, 1200, app::Utils::GetValString(125000) + "/1200", 1.0f, false},
                        Case{7, 5, "7/5", 1.0f, false}, Case{3, 5, "[FF0000]3[-]/5", 0.6f, true}}) {
    // The two counts arrive by separate calls, and between them the cell still holds the need of
    // the case before, so nothing is checked until both are set.
    cell->SetItemNum(c.have);
    cell->SetItemNumReq(c.need);
    EXPECT_EQ(Text(Cell::HaveNeedLabel), c.text);
    EXPECT_FLOAT_EQ(Bar(), c.bar);
    EXPECT_EQ(cell->IsLess(), c.less);
    // The needed count is coloured through its label's own colour, while the pair's label marks
    // just the have figure, by markup inside the text.
    EXPECT_EQ(Colour(Cell::RequiredLabel), c.less ? kRed : kWhite);
  }
  // Counts that did not change do not rewrite the text.
  VTRefDataExtension::SetText(*table, Cell::HaveNeedLabel, "untouched");
  // The same 3 and 5 as in the last case, so the marker text written above must survive both
  // calls. A rewrite would turn it back into the pair.
  cell->SetItemNum(3);
  cell->SetItemNumReq(5);
  EXPECT_EQ(Text(Cell::HaveNeedLabel), "untouched");
  // A negative need leaves text and bar alone; a need of nothing empties the pair and leaves
  // the bar: "4/0" would tell the player of a need there is not.
  cell->SetItemNumReq(-1);
  EXPECT_EQ(Text(Cell::HaveNeedLabel), "untouched");
  cell->SetItemNum(4);
  cell->SetItemNumReq(0);
  EXPECT_EQ(Text(Cell::HaveNeedLabel), "");
  // Still 3 / 5 = 0.6 from the table's last case: neither the count of 4 nor the need of 0 has
  // moved the bar.
  EXPECT_FLOAT_EQ(Bar(), 0.6f);
}

// A cell told only a count, as the reward and bag lists tell theirs, shows no have/need pair; a
// pooled cell forgets the need its last screen told it.
TEST_F(ItemCellTest, APairShowsOnlyWhereTheScreenToldANeed) {
  cell->SetItemNum(6);
  EXPECT_EQ(Text(Cell::HaveNeedLabel), "");
  // The 6 told before was kept though no pair was shown, so the need alone completes it. As 6 is
  // short of 8, the figure is red.
  cell->SetItemNumReq(8);
  EXPECT_EQ(Text(Cell::HaveNeedLabel), "[FF0000]6[-]/8");
  cell->OnPoolPush();
  // Had the need of 8 outlived the pool, this count would bring up "9/8" on a screen that never
  // asked for a pair.
  cell->SetItemNum(9);
  EXPECT_EQ(Text(Cell::HaveNeedLabel), "");
}

TEST_F(ItemCellTest, RecordsBindByTheirDetailsAndAPlainResourceIsAlwaysLowestQuality) {
  // Maps a trait to the sprite of the quality frame. Both records below carry trait 4: the
  // currency is still given 300, the sprite of trait 0, and the piece of equipment gets 304.
  SetI32Dict(100016, {{0, 300}, {4, 304}});
  auto plain = Currency(2, 150000, "Gold", 9);
  plain->SetTrait(4);
  plain->SetExpandStr("x2");
  cell->SetResponse(plain);
  EXPECT_EQ(*VTRefDataExtension::GetSpriteName(*table, Cell::QualityFrame), "300");
  EXPECT_EQ(Text(Cell::NameLabel), "Gold");
  EXPECT_EQ(*VTRefDataExtension::GetSpriteName(*table, Cell::IconSprite), "9");
  EXPECT_EQ(Text(Cell::CountLabel), app::Utils::GetValString(150000));
  EXPECT_TRUE(Shown(*table, Cell::ExpandTag));
  EXPECT_EQ(Text(Cell::ExpandTag), "x2");

  auto entry = MakePtr<messages::VTQ_WuQiBagResponse>();
  auto detail = MakePtr<messages::VTQ_WuQiDetailResponse>();
  detail->SetId(77);
  detail->SetName("Iron Helm");
  detail->SetTrait(4);
  detail->SetRequiredLevel(12);
  detail->SetIconID(5077);
  entry->SetDetail(detail);
  entry->SetNum(2);
  // Setting the mode between the two records is the reset that the check on the name speaks of.
  // After it the screen's own text stays on the name label, while ItemName() still follows the new
  // record.
  cell->SetMode(Cell::Mode::Normal);
  VTRefDataExtension::SetText(*table, Cell::NameLabel, "written by the screen");
  cell->SetResponse(entry);
  // The bag entry itself is given just a detail and a count; id, name, level and frame are taken
  // from the detail.
  EXPECT_EQ(cell->ItemId(), 77);
  EXPECT_EQ(cell->ItemName(), "Iron Helm");
  EXPECT_EQ(Text(Cell::NameLabel), "written by the screen") << "after a reset the name is left";
  EXPECT_EQ(Text(Cell::LevelLabel), "12");
  EXPECT_EQ(*VTRefDataExtension::GetSpriteName(*table, Cell::QualityFrame), "304");
  EXPECT_EQ(Text(Cell::CountLabel), "2");

  // A record of another type is kept and shows nothing new.
  auto other = MakePtr<messages::VTQ_PlayerBagResponse>();
  cell->SetResponse(other);
  EXPECT_TRUE(cell->Response() == other);
  EXPECT_EQ(cell->ItemName(), "Iron Helm");
}

TEST_F(ItemCellTest, TheModeAppliesOnceUntilTheCellReturnsToItsPool) {
  // Element 6 is hidden by the Normal mode and element 7 by the Simple mode, so the visibility of
  // the two tells which mode was applied.
  SetI32List(100101, {6});
  SetI32List(100105, {7});
  cell->SetModeInvisible(Cell::Mode::Normal);
  // Ignored, as a mode has been applied already: 6 stays hidden and 7 stays visible.
  cell->SetModeInvisible(Cell::Mode::Simple);
  EXPECT_FALSE(cell->IsVisible(6));
  EXPECT_TRUE(cell->IsVisible(7));
  // Gives the cell state that the return to the pool has to clear: a click handler, which brings
  // up the click area, and a scale other than 1.
  cell->SetClickEvent(Unbound<void(Ref<ItemCellView>)>([](Ref<ItemCellView>) {}));
  cell->SetScale(1.5f);
  EXPECT_TRUE(Shown(*table, Cell::ClickArea));

  cell->OnPoolPush();
  EXPECT_FALSE(Shown(*table, Cell::ClickArea));
  EXPECT_FLOAT_EQ(cell->Scale(), 1);
  // The very call that was ignored above now takes effect, and the element hidden by the earlier
  // mode is visible again.
  cell->SetModeInvisible(Cell::Mode::Simple);
  EXPECT_TRUE(cell->IsVisible(6));
  EXPECT_FALSE(cell->IsVisible(7));
}

TEST_F(ItemCellTest, TheSameIconIsNotDrawnAgainUntilAReset) {
  cell->SetItemIcon(12);
  // Written past the cell, which still remembers 12 as its icon. A redraw would replace this name,
  // so it shows whether one took place.
  VTRefDataExtension::SetSpriteName(*table, Cell::IconSprite, "drawn elsewhere");
  // Changing the kind of icon does not make the same id count as a new one; the reset below is
  // what makes the cell draw 12 again.
  cell->SetIsGeneralIcon(true);
  cell->SetItemIcon(12);
  EXPECT_EQ(*VTRefDataExtension::GetSpriteName(*table, Cell::IconSprite), "drawn elsewhere");
  cell->ResetData();
  cell->SetItemIcon(12);
  EXPECT_EQ(*VTRefDataExtension::GetSpriteName(*table, Cell::IconSprite), "12");
}

TEST_F(ItemCellTest, BubblesRiseInTheirColourAndGo) {
  cell->OnAnimationBubbleLabel(Cell::CountLabel, 0);
  EXPECT_EQ(cell->BubbleCount(), 0);
  cell->OnAnimationBubbleLabel(Cell::CountLabel, -3);
  cell->OnAnimationBubbleLabel(Cell::CountLabel, 5);
  engine::Transform* root = table->GetEngineElementTransform(Cell::ScaleRoot);
  // The bubbles hang under the scale root in the order they were started, so child 0 is the loss
  // and child 1 the gain. The change of 0 added none.
  ASSERT_EQ(root->ChildCount(), 2);
  Ref<UILabel> down = root->GetChild(0).Object().GetComponent<UILabel>();
  Ref<UILabel> up = root->GetChild(1).Object().GetComponent<UILabel>();
  EXPECT_EQ(down->text(), "-3");
  // Alpha is left out of the comparison, as the red or green alone tells a loss from a gain.
  EXPECT_EQ(glm::vec3(down->color()), glm::vec3(1, 0, 0));
  EXPECT_EQ(up->text(), "+5");
  EXPECT_EQ(glm::vec3(up->color()), glm::vec3(0, 1, 0));
  StepFrames(80);
  EXPECT_EQ(cell->BubbleCount(), 0);
  // The cell's count of bubbles is already 0 here; one more frame is stepped before the label's
  // reference is expected to read as null.
  StepFrames(1);
  EXPECT_FALSE(down);
}

TEST_F(ItemCellTest, ANumberRollsToItsTargetAndAnEqualRollOnlyWritesIt) {
  cell->OnAnimationLabel(Cell::CountLabel, 100, 100);
  // A roll is drawn on a clone of the label, registered under RollLabelBase plus the label's id.
  // Its absence shows that equal start and target values start no roll.
  EXPECT_FALSE(table->Exist(Cell::RollLabelBase + Cell::CountLabel)) << "nothing is cloned";
  cell->OnAnimationLabel(Cell::CountLabel, 0, 10);
  ASSERT_TRUE(table->Exist(Cell::RollLabelBase + Cell::CountLabel));
  // Thirty frames land in the middle of the roll, and the 45 after them, 75 in all, carry it to
  // its target.
  StepFrames(30);
  EXPECT_GT(cell->CurrentAniValue(), 0);
  EXPECT_LT(cell->CurrentAniValue(), 10);
  StepFrames(45);
  EXPECT_EQ(cell->CurrentAniValue(), 10);
  EXPECT_EQ(Text(Cell::RollLabelBase + Cell::CountLabel), "10");
  EXPECT_FLOAT_EQ(VTRefDataExtension::GetAlpha(*table, Cell::CountLabel), 1);
}

// Builds a general whose recruit cost is an item resource counting recruitShards, which the cell
// takes as its needed count. In the test below state 1 stands for a general not owned and state 0
// for an owned one.
Ptr<messages::VTQ_GeneralResponse> General(int32_t id, int8_t state, int32_t recruitShards) {
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(id);
  general->SetName("Zhao Yun");
  general->SetState(state);
  auto cost = MakePtr<Resource>();
  cost->SetNum(recruitShards);
  general->SetItemResource(cost);
  return general;
}

TEST_F(ItemCellTest, ASoulRewardShowsRecruitProgressOnlyForAGeneralNotOwned) {
  SetText(50031, "Ready to recruit");
  // No portraits are cached in this test, so binding a soul logs this error. The expectation has
  // to be in place before the first SetAwardData.
  vt::testing::ExpectLoggedError noPortraits("Not found cache generalIcon");
  auto soul = ItemCost(501, 3, "Zhao Yun shards", 8);
  PushBag(1, 501, 12);
  // A soul finds its general by id: the goods id plus kSoulGeneralOffset.
  PushGeneral(General(501 + Cell::kSoulGeneralOffset, 1, 10));
  cell->SetAwardData(soul);
  // The record itself counts 3, but the progress shows the 12 in the bag against the 10 that
  // recruiting takes, so the need is met.
  EXPECT_EQ(cell->ItemNum(), 12);
  EXPECT_EQ(cell->ItemNumReq(), 10);
  EXPECT_TRUE(cell->IsEnoughReq());
  cell->OnEndUpdateSlider();
  EXPECT_EQ(cell->ItemTipMessage(), "Ready to recruit");

  auto other = ItemCost(502, 3, "Ma Chao shards", 8);
  PushGeneral(General(502 + Cell::kSoulGeneralOffset, 0, 10));
  cell->SetAwardData(other);
  EXPECT_EQ(cell->ItemNum(), 3) << "an owned general shows the record's own count";
}

// Owned resources and checks. ----------------------------------------------------------------

TEST_F(ItemCellTest, ChecksStopAtTheFirstShortRecordAndReportOnlyThat) {
  SetText(50030, "Not enough {0}");
  PushBag(1, 601, 5);
  std::vector<std::string> reported;
  auto note = [&](const std::string& message, const Ptr<Resource>&) {
    reported.push_back(message);
  };
  auto records = Resources::Make();
  // The bag holds 5 of item 601. A cost of 5 passes, the cost of 6 fails and ends the check, and
  // item 602, of which the bag has none, is not reached.
  records.Add(ItemCost(601, 5, "Jade"));
  records.Add(ItemCost(601, 6, "Jade"));
  records.Add(ItemCost(602, 1, "Silk"));
  EXPECT_FALSE(ItemCellView::CheckSelfResources(records, note));
  EXPECT_EQ(reported, (std::vector<std::string>{"Not enough Jade"}));
  // An empty list fails as well, without a report: the count of messages is still 1 at the end of
  // the test.
  EXPECT_FALSE(ItemCellView::CheckSelfResources(Resources::Make(), note));

  vt::testing::ExpectLoggedError noCheck("No Implement Check");
  EXPECT_FALSE(ItemCellView::CheckSelfResources(Currency(3, 1, "Food", 3), note));
  EXPECT_EQ(reported.size(), 1u) << "a kind without a checker is not reported";
}

TEST_F(ItemCellTest, OwnedAmountsComeFromTheBagTheAttributesAndTheEquipmentBag) {
  // Ties resource type 2 to the gold attribute. Type 5 has no entry, so its owned amount is 0.
  SetI32Dict(100018, {{2, static_cast<int>(PlayerAttribute::gold)}});
  PushAttribute(PlayerAttribute::gold, 320);
  EXPECT_EQ(ItemCellView::GetVTQ_ResourceNum(Currency(2, 1, "Gold", 9)), 320)
      << "a 64-bit value of 0 is read again as the 32-bit one";
  EXPECT_EQ(ItemCellView::GetVTQ_ResourceNum(Currency(5, 1, "Unmapped", 9)), 0);

  // With an equipment detail added to an item cost, the item wins, and the owned amount is read
  // from the item bag.
  auto both = ItemCost(601, 1, "Jade");
  both->SetWuqiDetail(MakePtr<messages::VTQ_WuQiDetailResponse>());
  EXPECT_EQ(ItemCellView::GetResourceType(*both), VTQ_ResourceResponseType::Item);
  PushBag(1, 601, 4);
  EXPECT_EQ(ItemCellView::GetVTQ_ResourceNum(both), 4);

  auto piece = MakePtr<Resource>();
  auto detail = MakePtr<messages::VTQ_WuQiDetailResponse>();
  detail->SetId(31);
  detail->SetType(2);
  piece->SetWuqiDetail(detail);
  EXPECT_EQ(ItemCellView::GetVTQ_ResourceNum(piece), 0) << "no equipment bag answers";
  struct Bag : Trackable {
    Ptr<app::OutEventParam> Answer(const Ptr<app::InputEventParam>& in) {
      // Answers just for type 2 and id 31, the values set on the piece above. The count of 6
      // therefore proves that both were passed, in this order and with these integer widths.
      if (in->GetParam<int8_t>(0) != 2 || in->GetParam<int32_t>(1) != 31) return nullptr;
      auto entry = MakePtr<messages::VTQ_WuQiBagResponse>();
      entry->SetNum(6);
      return app::MakeOutput(entry);
    }
  } bag;
  app::GameEventManager::Instance()->Register(6802312, Bind(&bag, &Bag::Answer));
  EXPECT_EQ(ItemCellView::GetVTQ_ResourceNum(piece), 6);
}

TEST_F(ItemCellTest, CostCellsHideByWhetherTheCostShowsHaveAndNeed) {
  // The numbers in the two lists are the icon ids of the currencies below: copper carries 44, gold
  // carries 9.
  SetI32List(100027, {44});
  SetI32List(100019, {9});
  EXPECT_EQ(ItemCellView::GetItem6CostShowNodes(*ItemCost(601, 1, "Jade")), Cell::BackslashNodeIds);
  EXPECT_EQ(ItemCellView::GetItem6CostShowNodes(*Currency(1, 1, "Copper", 44)),
            Cell::BackslashNodeIds);
  EXPECT_EQ(ItemCellView::GetItem6CostShowNodes(*Currency(2, 1, "Gold", 9)),
            Cell::NoBackslashNodeIds);
  cell->SetResponse(Currency(2, 1, "Gold", 9));
  EXPECT_FALSE(ItemCellView::CanClickCostItem(*cell));
  cell->SetResponse(Currency(1, 1, "Copper", 44));
  EXPECT_TRUE(ItemCellView::CanClickCostItem(*cell));
}

}  // namespace
}  // namespace vt::ui::testing

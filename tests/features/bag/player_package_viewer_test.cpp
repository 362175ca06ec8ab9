/*
 * Drives the player's bag screen through a fixture that fills the bag store, opens the packed
 * template, and reads back what the cells show and which requests went out. The tests change the
 * bag from three sides: the store before opening, server pushes while it is open, and key presses
 * or dialog answers. Sent requests wait until AnswerSent plays the scenario's replies, so a use or
 * a sale reaches the cells after that call. Filling the store under an open bag has to be followed
 * by InitPackage. Timed behaviour is measured by stepping frames of a known length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/events/game_event_manager.h"
#include "engine/scene/scene_object.h"
#include "features/bag/player_package_viewer.h"
#include "features/bag/prop_select_view.h"
#include "protocol/item/bag.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/equip_bag_manager.h"
#include "state/package_start_toggle.h"
#include "state/player_bag_mgr.h"
#include "state/player_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/components/items/item_cell_list.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/item_viewer.h"
#include "ui/toolkit/controls/ui_wrap_content.h"

namespace vt::bag {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_BagResponse;
using messages::VTQ_PlayerBagRequest;
using messages::VTQ_WuQiBagResponse;
using View = PlayerPackageViewer;

// One bag record in short form. Tests fill it by position, so the order of the fields matters:
// {802, 11, 4, false, 0, true, true, 1} is instance 802 of item 11, four pieces, not usable, no
// synthesis, sellable, with details, goods type 1. New fields belong at the end, or those lists
// change meaning.
struct Stack {
  int32_t instance;
  int32_t itemId;
  int32_t nums;
  bool usable = false;
  int32_t synthesis = 0;
  bool sellable = true;
  bool details = true;
  int8_t goodsType = 0;
};

// Turns a Stack into the record the server would send. The slot index comes from the last two
// digits of the instance id, so 516 lies in slot 16, a number the goto test checks later.
Ptr<VTQ_BagResponse> Make(const Stack& s) {
  auto bag = MakePtr<VTQ_BagResponse>();
  bag->SetInstanceID(s.instance);
  bag->SetItemId(s.itemId);
  bag->SetNums(s.nums);
  bag->SetIndex(s.instance % 100);
  if (s.synthesis) bag->SetSynthesis_num(s.synthesis);
  // Without details the record carries no ItemDetail at all, so usable, sellable and goodsType of
  // such a Stack have no effect.
  if (s.details) {
    auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
    detail->SetItemId(s.itemId);
    detail->SetGoodsName("Item " + std::to_string(s.itemId));
    detail->SetIsCanUse(s.usable);
    detail->SetIsCanSellNpc(s.sellable);
    detail->SetGoodsType(s.goodsType);
    detail->SetIconID(s.itemId);
    bag->SetItemDetail(detail);
  }
  return bag;
}

// Remembers the dialogs queued: the fixture has no dialog host to show them.
class Dialogs final : public resources::IDialogMonitor, public Trackable {
 public:
  void OnAppendDialog(const Ptr<resources::VTDialogItem>& item) override { items.push_back(item); }
  std::vector<Ptr<resources::VTDialogItem>> items;
};

// The bag as the HUD opens it, over a bag store the test fills, with the item popup openable.
class PlayerPackageViewerTest : public vt::testing::FeatureTest {
 protected:
  // Member initialisers have run by now, so the dialogs monitor and the packed components exist
  // before they are registered here.
  PlayerPackageViewerTest() {
    View::Describe(Scene().Registry());
    PropSelectView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    resources::DialogMgr::Instance()->Register(dialogs);
    // The popup is created when the bag asks for its scene id, not here. Until a cell is pressed,
    // popup stays empty.
    Openable(ui::ItemViewer::kSceneId, [this] {
      popup = RefCast<ui::ItemViewer>(OpenTemplate(
          ui::ItemViewer::kSceneId, vt::testing::PackedTemplate(ui::ItemViewer::kSceneId)));
    });
  }
  // Undoes the two registrations while dialogs and components are still alive, since members are
  // destroyed after this body. The dialog manager is reached through Instance() and is shared
  // beyond one test.
  ~PlayerPackageViewerTest() override {
    resources::DialogMgr::Instance()->Unregister(dialogs);
    vt::testing::PackedComponents::Uninstall();
  }

  // Hands the store a complete new list, in the order given. It does not touch an open bag, which
  // is why the test that fills twice calls InitPackage afterwards.
  void Fill(const std::vector<Stack>& stacks) {
    auto list = List<Ptr<VTQ_BagResponse>>::Make();
    for (const Stack& s : stacks) list.Add(Make(s));
    state::PlayerBagMgr::Instance()->Init(list, true);
  }
  Ref<View> Open() {
    // The scenario is chosen before the template opens, so that requests sent from then on find
    // their replies.
    UseScenario("player_package_viewer.json");
    bag = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId)));
    // Gives the view a few frames to build its rows before a test reads them.
    StepFrames(3);
    return bag;
  }
  // The instance ids the active cells of row `row` show, in cell order.
  std::vector<int32_t> Shown(int row) {
    std::vector<int32_t> ids;
    // A row without a cell list counts as an empty row, so callers can compare sizes without
    // checking for it.
    const Ref<ui::ItemCellList>& list = bag->Rows()[static_cast<size_t>(row)];
    if (!list) return ids;
    for (const Ref<ui::ItemCellView>& cell : list->Datas()) {
      // Cells are reused and hidden rather than missing, so a hidden one is skipped even if it
      // still holds a record.
      if (!cell || !cell->Object().ActiveSelf()) continue;
      if (auto stack = cell->GetResponse<VTQ_BagResponse>()) ids.push_back(stack->InstanceID());
    }
    return ids;
  }
  // Finds the visible cell that shows a given stack. It looks at the built rows, not at the store,
  // so a stack that has not been scrolled into view gives null as well.
  Ref<ui::ItemCellView> CellOf(int32_t instance) {
    for (const Ref<ui::ItemCellList>& list : bag->Rows()) {
      for (const Ref<ui::ItemCellView>& cell : list->Datas()) {
        auto stack = cell ? cell->GetResponse<VTQ_BagResponse>() : nullptr;
        if (stack && stack->InstanceID() == instance && cell->Object().ActiveSelf()) return cell;
      }
    }
    return nullptr;
  }
  // Every bag request sent since the test began, answered or not. The counts add up over a test:
  // after three sales in a first run, the first sale of a second run makes four.
  std::vector<Ptr<VTQ_PlayerBagRequest>> BagRequests() {
    return Requests<VTQ_PlayerBagRequest>(RequestId::PlayerBag);
  }
  // The dialog queued last, answered as the player would.
  void Answer(bool yes) {
    // The ASSERT macros return from this helper alone, so after a failure here the calling test
    // still runs on.
    ASSERT_FALSE(dialogs.items.empty());
    ASSERT_TRUE(dialogs.items.back()->callback);
    dialogs.items.back()->callback(yes);
    StepFrames(2);
  }

  Ref<View> bag;
  // Turns false once the popup has closed, which tests use to check that a key press dismissed it.
  Ref<ui::ItemViewer> popup;
  Dialogs dialogs;
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// The smallest wrap index is one minus the number of rows: 13 stacks fill two rows and give -1, 50
// fill eight and give -7, and an empty bag gives 1.
TEST_F(PlayerPackageViewerTest, RowsHoldSevenEachAndTheWrapRangeFollowsTheRows) {
  struct Case {
    int records;
    int realRows;
    int minIndex;
    std::vector<size_t> perRow;
  };
  for (const Case& c : {Case{13, 2, -1, {7, 6, 0}}, Case{0, 0, 1, {0, 0}},
                        Case{50, 8, -7, {7, 7, 7, 7, 7, 7, 7}}}) {
    std::vector<Stack> stacks;
    stacks.reserve(c.records);
    // Instance ids count up from 600, so the last of 50 stacks is 649, the one stack in the eighth
    // row.
    for (int i = 0; i < c.records; ++i) stacks.push_back({600 + i, 3000 + i, 1});
    Fill(stacks);
    ASSERT_TRUE(Open());
    EXPECT_EQ(bag->RealRows(), c.realRows) << c.records;
    auto* table = bag->RefData().Get();
    auto wrap = table->GetEngineElement<ui::UIWrapContent>(View::WrapElement);
    ASSERT_TRUE(wrap);
    EXPECT_EQ(wrap->minIndex, c.minIndex) << c.records;
    // Rows past the last stack must show no cells: with 13 stacks the rows hold seven, six and
    // none.
    for (size_t r = 0; r < c.perRow.size(); ++r) {
      EXPECT_EQ(Shown(static_cast<int>(r)).size(), c.perRow[r]) << c.records << " row " << r;
    }
    // The 50th stack is not among the seven rows until the grid scrolls to it.
    if (c.records == 50) {
      for (int r = 0; r < View::WrapCount; ++r) {
        for (int32_t id : Shown(r)) EXPECT_NE(id, 649);
      }
    }
    // Closes the bag so that the next case opens a fresh one over its own stacks.
    bag->OnBack();
    StepFrames(2);
  }
}

// A gear page passes the keep-category flag before its goto; when that goto leads to another
// screen, the bag opened later still shows its first category rather than nothing.
TEST_F(PlayerPackageViewerTest, AFlagWhoseGotoPickedNoCategoryLeavesTheFirstCategory) {
  Fill({{601, 3001, 2}, {602, 3002, 5}});
  // The flag is passed with no SetPackageType after it, which is the state left when the goto led
  // elsewhere.
  state::PackageStartToggle::PassStartToggle();
  ASSERT_TRUE(Open());
  EXPECT_EQ(Shown(0), (std::vector<int32_t>{601, 602}));
  bag->OnBack();
  StepFrames(2);
  EXPECT_FALSE(state::PackageStartToggle::IsPassed()) << "the flag outlives the bag";
}

// By item id alone the first three would come out as 703, 702, 701. Usability and synthesis
// outrank the id, which turns that order round.
TEST_F(PlayerPackageViewerTest, UsableStacksComeFirstThenIdsAndCombinationsCountEveryStack) {
  // A usable (id 9), B synthesisable (id 3), C nothing (id 1); D needs two of 101 and one of 102,
  // and the two of 101 lie in two stacks of one.
  Fill({{701, 9, 1, true},
        {702, 3, 5, false, 5},
        {703, 1, 1},
        {704, 50, 1},
        {705, 101, 1},
        {706, 101, 1}});
  auto d = state::PlayerBagMgr::Instance()->GetByK1(704);
  // Set before the bag opens, on the record the store itself holds, so the view sees the recipe
  // when it builds its list.
  d->SetCombineMap(Map<int32_t, int32_t>{{101, 2}, {102, 1}});
  ASSERT_TRUE(Open());
  std::vector<int32_t> order;
  for (const auto& record : bag->Items())
    order.push_back(PtrCast<VTQ_BagResponse>(record)->InstanceID());
  ASSERT_EQ(order.size(), 6u);
  EXPECT_EQ(order[0], 701);
  EXPECT_EQ(order[1], 702);
  EXPECT_EQ(order[2], 703);
  // The two stacks of item 101 add up to the two pieces needed, so item 102 alone is what keeps
  // this false.
  EXPECT_FALSE(bag->CheckCombineMap(d));

  // The missing ingredient arrives: D is combinable, and its mark follows at once.
  Push(ResponseId::PlayerBag, [] {
    auto push = MakePtr<messages::VTQ_PlayerBagResponse>();
    push->SetBagResponse(Make({707, 102, 1}));
    return push;
  }());
  // No frame is stepped after the push: the answer has to be right as soon as the new stack is in
  // the store.
  EXPECT_TRUE(bag->CheckCombineMap(d));
}

// Goods type 0 belongs to the goods category here and type 1 does not, so 801 and 804 count as
// goods while 802 and 803 do not.
TEST_F(PlayerPackageViewerTest, StoreChangesEditOneCellAndAddedStacksFollowTheCategory) {
  Fill({{801, 10, 6}, {802, 11, 4, false, 0, true, true, 1}});
  ASSERT_TRUE(Open());
  bag->SetPackageType(View::GoodsCategory);
  StepFrames(2);
  EXPECT_EQ(Shown(0), std::vector<int32_t>{801});

  auto push = MakePtr<messages::VTQ_PlayerBagResponse>();
  push->SetBagResponse(Make({803, 12, 1, false, 0, true, true, 1}));
  Push(ResponseId::PlayerBag, push);
  StepFrames(2);
  EXPECT_EQ(Shown(0), std::vector<int32_t>{801}) << "a material is not a good";

  bag->SetPackageType(View::AllCategory);
  StepFrames(2);
  // Stack 803 was hidden by the category, not dropped: it appears with 801 and 802 once the whole
  // bag is shown.
  EXPECT_EQ(Shown(0).size(), 3u);
  auto goods = MakePtr<messages::VTQ_PlayerBagResponse>();
  goods->SetBagResponse(Make({804, 13, 2}));
  Push(ResponseId::PlayerBag, goods);
  StepFrames(2);
  EXPECT_EQ(Shown(0).size(), 4u);

  // The update names a new total, not a difference: six pieces become two.
  auto lowered = MakePtr<messages::VTQ_PlayerBagItemUpdateResponse>();
  lowered->SetInstance_id(801);
  lowered->SetNums(2);
  Push(ResponseId::PlayerBagItemUpdate, lowered);
  ASSERT_TRUE(CellOf(801));
  EXPECT_EQ(CellOf(801)->ItemNum(), 2);
  auto gone = MakePtr<messages::VTQ_PlayerBagItemUpdateResponse>();
  gone->SetInstance_id(801);
  // A total of zero removes the stack, from the visible cells and from Items alike, leaving 802,
  // 803 and 804.
  gone->SetNums(0);
  Push(ResponseId::PlayerBagItemUpdate, gone);
  EXPECT_FALSE(CellOf(801));
  EXPECT_EQ(bag->Items().Count(), 3);
}

// A category that holds nothing says so, and so does one whose last stack is used up.
TEST_F(PlayerPackageViewerTest, ACategoryThatHoldsNothingSaysSo) {
  Fill({{801, 10, 6}});
  ASSERT_TRUE(Open());
  // Reads the hint afresh at each call, since its state changes with every tab and push below.
  auto hintShown = [&] {
    return bag->RefData()->GetEngineElementSceneObject(View::EmptyHint)->ActiveSelf();
  };
  bag->SetPackageType(View::GoodsCategory);
  StepFrames(2);
  EXPECT_FALSE(hintShown());
  bag->SetPackageType(View::MaterialCategory);
  StepFrames(2);
  EXPECT_TRUE(hintShown());

  bag->SetPackageType(View::GoodsCategory);
  StepFrames(2);
  // The hint must follow the push directly, with no tab change and no frame in between.
  auto gone = MakePtr<messages::VTQ_PlayerBagItemUpdateResponse>();
  gone->SetInstance_id(801);
  gone->SetNums(0);
  Push(ResponseId::PlayerBagItemUpdate, gone);
  EXPECT_TRUE(hintShown());
}

// Using goes out at once, while selling waits for a yes. Both start from the same popup, opened by
// pressing a cell.
TEST_F(PlayerPackageViewerTest, UseTwoThenSellAnotherAfterTheConfirmation) {
  // The confirmation is queued; the fixture's dialog host does not load.
  vt::testing::ExpectLoggedError host{"DialogManageView"};
  vt::testing::ExpectLoggedError load{"Scene Load Error [50002]"};
  Fill({{502, 1003, 15}, {503, 1004, 22}});
  ASSERT_TRUE(Open());
  CellOf(502)->OnFunction();
  StepFrames(3);
  ASSERT_TRUE(popup);
  // The popup starts at one piece, so a single plus makes two. The right key uses them and the
  // left key, further down, sells.
  popup->_OnFunction(ui::ItemViewer::PlusKey);
  popup->_OnFunction(ui::ItemViewer::RightKey);
  AnswerSent();
  StepFrames(3);
  ASSERT_EQ(BagRequests().size(), 1u);
  EXPECT_EQ(BagRequests()[0]->ReqType(), View::UseOperation);
  EXPECT_EQ(BagRequests()[0]->Instance_id(), 502);
  EXPECT_EQ(BagRequests()[0]->Num(), 2);
  ASSERT_TRUE(CellOf(502)) << "the cell stays, its count lowered in place";
  // 15 pieces less the two used.
  EXPECT_EQ(CellOf(502)->ItemNum(), 13);
  EXPECT_FALSE(popup);

  CellOf(503)->OnFunction();
  StepFrames(3);
  ASSERT_TRUE(popup);
  popup->_OnFunction(ui::ItemViewer::LeftKey);
  StepFrames(2);
  EXPECT_EQ(BagRequests().size(), 1u) << "nothing before the confirmation";
  // Declining sends nothing and leaves the stack in place, so the same cell can be pressed again
  // for the second try.
  Answer(false);
  EXPECT_EQ(BagRequests().size(), 1u);
  CellOf(503)->OnFunction();
  StepFrames(3);
  popup->_OnFunction(ui::ItemViewer::LeftKey);
  StepFrames(2);
  Answer(true);
  // The cell goes when the server's reply is played, not when the player confirms.
  AnswerSent();
  StepFrames(2);
  ASSERT_EQ(BagRequests().size(), 2u);
  EXPECT_EQ(BagRequests()[1]->ReqType(), View::SellOperation);
  EXPECT_EQ(BagRequests()[1]->Instance_id(), 503);
  EXPECT_FALSE(CellOf(503));
}

// The first sale waits 1.5 s and the others follow at 2.0, 2.5 and 3.0 s. Stack 904 is refused by
// the merchant and takes no turn in that sequence.
TEST_F(PlayerPackageViewerTest, SellAllSendsWholeSellableStacksHalfASecondApart) {
  Fill({{901, 1, 3},
        {902, 2, 4},
        {903, 3, 5},
        {904, 4, 6, false, 0, false},
        {905, 5, 7, false, 0, true, false}});
  ASSERT_TRUE(Open());
  bag->SellAll();
  StepFrames(28, 0.05);
  EXPECT_TRUE(BagRequests().empty()) << "1.4 s";
  StepFrames(3, 0.05);
  ASSERT_EQ(BagRequests().size(), 1u) << "1.55 s";
  StepFrames(10, 0.05);
  EXPECT_EQ(BagRequests().size(), 2u) << "2.05 s";
  // Two more seconds reach 4.05 s, enough for the last two sales and for a fifth at 3.5 s if 904
  // were offered by mistake.
  StepFrames(40, 0.05);
  ASSERT_EQ(BagRequests().size(), 4u) << "the stack the merchant does not take stays";
  std::vector<int32_t> nums;
  for (const auto& r : BagRequests()) {
    EXPECT_EQ(r->ReqType(), View::SellOperation);
    nums.push_back(r->Num());
  }
  EXPECT_EQ(nums, (std::vector<int32_t>{3, 4, 5, 7})) << "a stack without details goes too";
}

// A second press while the sale runs offers no stack twice; closing the bag ends the sale, so no
// stack goes after the player has left it.
TEST_F(PlayerPackageViewerTest, SellAllRunsOnceAndEndsWithTheBag) {
  enum { SellAllButton = 250, CloseButton = 900 };
  Fill({{901, 1, 3}, {902, 2, 4}, {903, 3, 5}});
  ASSERT_TRUE(Open());
  Tap(SellAllButton);
  // 32 steps of 0.05 s make 1.6 s, just past the first sale and well before the second.
  StepFrames(32, 0.05);
  ASSERT_EQ(BagRequests().size(), 1u);
  // Pressed again before the server has answered the first sale.
  bag->SellAll();
  StepFrames(100, 0.05);
  std::vector<int32_t> sold;
  // Compares instance ids rather than a count, so a stack offered twice would show up even if
  // another were left out.
  for (const auto& r : BagRequests()) sold.push_back(r->Instance_id());
  EXPECT_EQ(sold, (std::vector<int32_t>{901, 902, 903}));

  Fill({{911, 1, 3}, {912, 2, 4}, {913, 3, 5}});
  // Rebuilds the open bag from the refilled store, so the second sale works on 911 to 913.
  bag->InitPackage();
  StepFrames(2);
  Tap(SellAllButton);
  StepFrames(32, 0.05);
  // Three sales from the first run and one from the second.
  ASSERT_EQ(BagRequests().size(), 4u);
  Tap(CloseButton);
  StepFrames(100, 0.05);
  EXPECT_FALSE(bag) << "the bag closed";
  EXPECT_EQ(BagRequests().size(), 4u) << "nothing sold after the bag closed";
}

// A stack that goes takes its cell with it as its removal comes, while the sale goes on; the
// stacks after it keep their places until the list is built again, and a stack the merchant
// does not take stays.
TEST_F(PlayerPackageViewerTest, EachStackSoldLeavesItsGapUntilTheListIsBuiltAgain) {
  // Eight stacks make one full row and a second row with a single cell, so any early closing of
  // the gap would pull 908 into the first row. Two stacks are sellable.
  Fill({{901, 1, 3},
        {902, 2, 4},
        {903, 3, 5, false, 0, false},
        {904, 4, 6, false, 0, false},
        {905, 5, 7, false, 0, false},
        {906, 6, 8, false, 0, false},
        {907, 7, 9, false, 0, false},
        {908, 8, 1, false, 0, false}});
  ASSERT_TRUE(Open());
  ASSERT_EQ(Shown(1), (std::vector<int32_t>{908}));
  bag->SellAll();
  // The first sale goes out at 1.5 s and is answered at once; the next waits half a second.
  StepFrames(31, 0.05);
  ASSERT_EQ(BagRequests().size(), 1u);
  AnswerSent();
  StepFrames(1, 0.05);
  EXPECT_EQ(Shown(0), (std::vector<int32_t>{902, 903, 904, 905, 906, 907}));
  EXPECT_EQ(Shown(1), (std::vector<int32_t>{908}));
  StepFrames(10, 0.05);
  ASSERT_EQ(BagRequests().size(), 2u);
  AnswerSent();
  StepFrames(40, 0.05);
  EXPECT_EQ(BagRequests().size(), 2u);
  EXPECT_EQ(Shown(0), (std::vector<int32_t>{903, 904, 905, 906, 907}));
  EXPECT_EQ(Shown(1), (std::vector<int32_t>{908}));
  // The rebuild lays the six remaining stacks out from the start, and 908 moves up into the first
  // row.
  bag->InitPackage();
  StepFrames(2);
  EXPECT_EQ(Shown(0), (std::vector<int32_t>{903, 904, 905, 906, 907, 908}));
}

// A tab with nothing the merchant buys (the artifacts, the equipment) sends nothing on Sell all.
TEST_F(PlayerPackageViewerTest, SellAllOverATabWithNothingToSellSendsNothing) {
  Fill({{901, 1, 3}});
  state::EquipBagManager::Instance()->Init(List<Ptr<VTQ_WuQiBagResponse>>::Make());
  ASSERT_TRUE(Open());
  bag->SetPackageType(View::GodheadCategory);
  StepFrames(2);
  bag->SellAll();
  // Three seconds, twice the wait before a first sale.
  StepFrames(60, 0.05);
  EXPECT_TRUE(BagRequests().empty());
  EXPECT_FALSE(bag->Selling());
}

// Each event restarts a wait of 0.25 s, so a burst of events costs one rebuild of the list.
TEST_F(PlayerPackageViewerTest, EquipmentEventsMakeOneRebuildAfterTheLast) {
  Fill({});
  auto equipment = state::EquipBagManager::Instance();
  equipment->Init(List<Ptr<VTQ_WuQiBagResponse>>::Make());
  ASSERT_TRUE(Open());
  bag->SetPackageType(View::GemCategory);
  StepFrames(2);
  auto gem = MakePtr<VTQ_WuQiBagResponse>();
  gem->SetInstance_id(1);
  gem->SetWuqi_id(2101);
  gem->SetNum(1);
  auto detail = MakePtr<messages::VTQ_WuQiDetailResponse>();
  detail->SetType(2);
  gem->SetDetail(detail);
  equipment->Add(gem);
  Step(0.1);
  app::GameEventManager::Instance()->Dispatch(state::EquipBagManager::kEntryAddedEvent);
  Step(0.1);
  app::GameEventManager::Instance()->Dispatch(state::EquipBagManager::kEntryAddedEvent);
  // Now at 0.4 s, 0.2 s after the second event. Counted from the first event, at 0.1 s, the wait
  // would have ended at 0.35 s, so an empty list here shows that the second one restarted it.
  Step(0.2);
  EXPECT_EQ(bag->Items().Count(), 0) << "not before 0.25 s after the last event";
  // At 0.5 s the last event is 0.3 s old and the gem has been picked up.
  Step(0.1);
  EXPECT_EQ(bag->Items().Count(), 1);
}

// Pressing a cell leads to the choose-one view if its details carry a goto, and to the ordinary
// popup otherwise. The stack is handed over through static values of PropSelectView.
TEST_F(PlayerPackageViewerTest, APackageWithAGotoNamesItsStackToTheChooseOneView) {
  Fill({{516, 1030, 3}, {517, 1031, 2}});
  auto package = state::PlayerBagMgr::Instance()->GetByK1(516);
  package->ItemDetail()->SetCmdGoTo(R"({"Items":[{"Sid":60302}]})");
  state::PlayerBagMgr::Instance()->GetByK1(517)->ItemDetail()->SetCmdGoTo("0");
  ASSERT_TRUE(Open());
  CellOf(517)->OnFunction();
  StepFrames(3);
  EXPECT_TRUE(popup) << "\"0\" is no goto: the popup opens";
  // Closes the popup before the next cell is pressed.
  if (popup) popup->OnBack();
  StepFrames(2);
  CellOf(516)->OnFunction();
  StepFrames(3);
  EXPECT_EQ(PropSelectView::ItemInstanceId(), 516);
  // Slot 16 is what Make derived from instance 516.
  EXPECT_EQ(PropSelectView::ItemIndex(), 16);
}

}  // namespace
}  // namespace vt::bag

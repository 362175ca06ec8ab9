/*
 * Tests two equipment dialogs by calling their function keys directly. The detail dialog lets the
 * player choose how many pieces to sell or compose, within a limit worked out from the stack, and
 * hands the choice to a callback. The salvage dialog adds up the prices of the picked stacks and
 * sends their instance ids.
 */
#include <gtest/gtest.h>

#include "component_fixture.h"
#include "protocol/item/artifice.h"
#include "protocol/item/equipment.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/equipment_dialogs.h"
#include "ui/toolkit/controls/ui_grid.h"

namespace vt::ui::testing {
namespace {

// Every piece shares equipment id 77 and differs by its instance id, which is what the salvage
// request carries. `needed` is the number of pieces one composition uses up.
Ptr<messages::VTQ_WuQiBagResponse> Piece(int32_t instance, int32_t num, int32_t needed,
                                         int32_t price, int8_t trait = 1) {
  auto detail = MakePtr<messages::VTQ_WuQiDetailResponse>();
  detail->SetId(77);
  detail->SetName("Iron Helm");
  detail->SetTrait(trait);
  detail->SetPrice(price);
  detail->SetSynthesis_num(needed);
  detail->SetSynthesis_money(500);
  auto entry = MakePtr<messages::VTQ_WuQiBagResponse>();
  entry->SetInstance_id(instance);
  entry->SetWuqi_id(77);
  entry->SetNum(num);
  entry->SetDetail(detail);
  return entry;
}

class EquipmentDialogsTest : public ComponentTest {};

TEST_F(EquipmentDialogsTest, TheSubViewKeepsTheCountWithinWhatThePiecesAllow) {
  Ref<ResDetail> detail =
      OpenScreen<ResDetail>(ResDetail::kSceneId, [](vt::testing::ScreenBuilder& b) {
        b.Node(ResDetail::SubPanel);
        b.Label(ResDetail::ChosenLabel);
        b.Label(ResDetail::TotalLabel);
      });
  std::vector<std::pair<ResDetailEventType, int32_t>> confirmed;
  auto sub = Unbound<void(ResDetailEventType, int32_t)>(
      [&](ResDetailEventType style, int32_t count) { confirmed.emplace_back(style, count); });
  // The last two arguments give the left key selling and the right key composing.
  detail->Display(Piece(1, 3, 5, 100), nullptr, nullptr, nullptr, sub, ResDetailEventType::Vend,
                  ResDetailEventType::Compose);
  // 3 pieces with 5 needed allow 3 / 5 = 0 compositions, so plus cannot raise the count either.
  detail->_OnFunction(ResDetail::RightKey);  // compose, with fewer pieces than needed
  EXPECT_EQ(detail->VolatileNumber(), 0);
  detail->_OnFunction(ResDetail::PlusKey);
  EXPECT_EQ(detail->VolatileNumber(), 0);

  detail->Display(Piece(1, 3, 0, 100), nullptr, nullptr, nullptr, sub, ResDetailEventType::Vend,
                  ResDetailEventType::Compose);
  detail->_OnFunction(ResDetail::RightKey);
  EXPECT_EQ(detail->MaxLimit(), 0) << "nothing is needed to compose: no count, no division";
  detail->_OnFunction(ResDetail::MaxKey);
  EXPECT_EQ(detail->VolatileNumber(), 0);

  // 2,000,000 x 4000 = 8,000,000,000 is beyond a 32-bit integer, so the total has to be computed
  // in 64 bits.
  detail->Display(Piece(1, 2000000, 5, 4000), nullptr, nullptr, nullptr, sub,
                  ResDetailEventType::Vend, ResDetailEventType::Compose);
  detail->_OnFunction(ResDetail::LeftKey);  // sell
  detail->_OnFunction(ResDetail::MaxKey);
  EXPECT_EQ(TextOf(ResDetail::TotalLabel), "8000000000") << "two million at 4000 each";
  detail->_OnFunction(ResDetail::MinusKey);
  EXPECT_EQ(detail->VolatileNumber(), 1999999);
  detail->_OnFunction(ResDetail::SubRightKey);
  // The earlier tries to compose confirmed nothing, so the sale is the only entry.
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_EQ(confirmed[0].first, ResDetailEventType::Vend);
  Step();
  EXPECT_FALSE(detail) << "confirming closes the dialog";
}

TEST_F(EquipmentDialogsTest, TheSalvageTotalFollowsThePickAndOnlyAPickIsSent) {
  Ref<RecycleView> view =
      OpenScreen<RecycleView>(RecycleView::kSceneId, [](vt::testing::ScreenBuilder& b) {
        b.Node(RecycleView::CellList)->AddComponent<UIGrid>();
        b.Label(RecycleView::TotalLabel);
        b.Sprite(RecycleView::MarkerTemplate)->Object().SetActive(false);
      });
  auto pieces = List<Ptr<messages::VTQ_WuQiBagResponse>>::Make();
  pieces.Add(Piece(11, 2, 5, 300, 1));
  pieces.Add(Piece(12, 1, 5, 900, 4));
  view->InitData(pieces);
  ASSERT_EQ(view->Cells().size(), 2u);
  view->_OnFunction(3);
  EXPECT_TRUE(TakeRequests().empty()) << "nothing picked, nothing sent";

  // A stack counts with all its pieces, 2 x 300 = 600. The second adds 1 x 900 for 1500, and
  // tapping it again takes the 900 off.
  view->Cells()[0]->OnFunction();
  EXPECT_EQ(TextOf(RecycleView::TotalLabel), "600");
  view->Cells()[1]->OnFunction();
  EXPECT_EQ(TextOf(RecycleView::TotalLabel), "1500");
  view->Cells()[1]->OnFunction();
  EXPECT_EQ(TextOf(RecycleView::TotalLabel), "600");
  view->_OnFunction(3);
  auto sent = ExpectRequest<messages::VTQ_ArtificeRequest>(
      static_cast<int16_t>(messages::RequestId::Artifice));
  ASSERT_TRUE(sent);
  // Only the stack still picked is sent; the one picked and dropped again is not.
  EXPECT_EQ(sent->InstanceIdList().Count(), 1);
  EXPECT_EQ(sent->InstanceIdList()[0], 11);

  view->SetDynamicText("many");
  view->Cells()[1]->OnFunction();
  EXPECT_EQ(TextOf(RecycleView::TotalLabel), "many") << "a total that is no number stays";
  // Reset writes "0" whatever the text was, so the total can be added to again.
  view->Reset();
  EXPECT_EQ(TextOf(RecycleView::TotalLabel), "0");
}

}  // namespace
}  // namespace vt::ui::testing

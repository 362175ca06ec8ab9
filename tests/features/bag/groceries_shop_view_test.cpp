/*
 * Opens the groceries shop against its scenario and follows a purchase from the tap, through the
 * quantity panel, to the answer that lowers the points and the goods left. The quantity rules and
 * the text readers are also tested alone, without an open shop. Tests that use the shop must call
 * Open first, because the fixture's helpers read the view it stores.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "features/bag/bag_texts.h"
#include "features/bag/shops/groceries_shop_view.h"
#include "net/request_factory.h"
#include "protocol/item/groceries_shop.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/shop/shop_input_panel.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::bag {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_GroceriesShopRequest;
using View = GroceriesShopView;

// The shop as its goto opens it, against its scenario: 50 festival points, two goods by quantity.
class GroceriesShopViewTest : public vt::testing::FeatureTest {
 protected:
  GroceriesShopViewTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    // The day text is set before the view opens, so the time label can be compared with "1 d"
    // whatever the game's own texts say.
    SetText(View::kDaysText, "{0} d");
  }
  ~GroceriesShopViewTest() override { vt::testing::PackedComponents::Uninstall(); }
  // Stores the view as well as returning it, so that a test can assert on the call and then use
  // `shop`. The request names shop type 4, which the buys are later expected to carry.
  Ref<View> Open() {
    UseScenario("groceries_shop_view.json");
    shop = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::GroceriesShop})));
    net::RequestFactory::SendVTQ_GroceriesShopRequest(0, 4, 0, 0);
    AnswerSent();
    StepFrames(3);
    return shop;
  }
  // Leaves out the request that Open sends for the shop itself, so a test's first buy is at index
  // 0.
  std::vector<Ptr<VTQ_GroceriesShopRequest>> Buys() {
    std::vector<Ptr<VTQ_GroceriesShopRequest>> found;
    for (const auto& r : Requests<VTQ_GroceriesShopRequest>(RequestId::GroceriesShop)) {
      if (r->ReqType() == View::kBuyRequest) found.push_back(r);
    }
    return found;
  }
  // Needs an open shop and an index within its items. A missing button gives Null, which matches
  // none of the states the tests expect.
  ui::VTUITriggerState BuyState(int index) {
    auto button = shop->Items()[static_cast<size_t>(index)]
                      ->RefData()
                      ->GetEngineElement<ui::VTUIEventTrigger>(GroceriesShopItem::BuyButton);
    return button ? button->State() : ui::VTUITriggerState::Null;
  }

  // Null until Open has run.
  Ref<View> shop;
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(GroceriesShopViewTest, FixedGoodsBuyAtOnceAndQuantityGoodsThroughThePanel) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(shop->Items().size(), 6u);
  // The scenario leaves 90000 s; a day is 86400 s, so one whole day shows and the rest is dropped.
  EXPECT_EQ(TextOf(View::TimeLabel), "1 d") << "a day and more shows whole days";
  EXPECT_EQ(shop->TotalCount(), 50);
  EXPECT_EQ(BuyState(3), ui::VTUITriggerState::ShowButDisable) << "sold out";
  EXPECT_EQ(BuyState(0), ui::VTUITriggerState::Normal);

  shop->Items()[0]->OnFunction();
  ASSERT_EQ(Buys().size(), 1u);
  EXPECT_EQ(Buys()[0]->Id(), 1);
  // A good bought at once sends 0 as its number; the panel's buy below sends the chosen 2.
  EXPECT_EQ(Buys()[0]->BuyNum(), 0);
  EXPECT_EQ(Buys()[0]->Shop_type(), 4);

  shop->Items()[1]->OnFunction();
  StepFrames(3);
  Ref<ui::ShopInputPanel> panel = shop->Object().GetComponentInChildren<ui::ShopInputPanel>();
  ASSERT_TRUE(panel) << "the quantity panel opens over the shop";
  EXPECT_EQ(panel->numberValue, 1);
  // The first plus goes from 1 to 2; the second is refused, since three would cost 60 of the 50
  // points.
  panel->OnFunction(ui::ShopInputPanel::PlusKey);
  panel->OnFunction(ui::ShopInputPanel::PlusKey);
  EXPECT_EQ(panel->numberValue, 2) << "50 points pay for two at 20";
  panel->OnFunction(ui::ShopInputPanel::BuyKey);
  ASSERT_EQ(Buys().size(), 2u);
  EXPECT_EQ(Buys()[1]->Id(), 2);
  EXPECT_EQ(Buys()[1]->BuyNum(), 2);

  AnswerSent();
  StepFrames(2);
  // Two at 20 leave 10 of the 50 points. The good's kept record is updated too, so its text now
  // says how many are left after the buy.
  EXPECT_EQ(shop->TotalCount(), 10);
  EXPECT_EQ(TextOf(View::CurrencyLabel), "10");
  EXPECT_EQ(shop->Items()[1]->Response()->Discount_num().Str(), "Cost:20\nLeft:1");
}

// The quantity panel's rules for a good bought by quantity, as the shop sets them; a unit cost
// of 0 buys nothing rather than dividing by it.
// The rare mark on a good's corner draws over the cell that came after it, not under it.
TEST_F(GroceriesShopViewTest, TheRareMarkDrawsOverItsGoodsCell) {
  ASSERT_TRUE(Open());
  // An element may hold several widgets, so all their depths are gathered; the lowest of the mark
  // must then lie above the highest of the cell.
  auto depths = [this](int good, int element) {
    std::vector<int> found;
    Ref<core::IVTRefData> table = shop->Items()[static_cast<size_t>(good)]->RefData();
    Ref<engine::SceneObject> part = table->GetEngineElementSceneObject(element);
    for (const Ref<ui::UIWidget>& widget : part->GetComponentsInChildren<ui::UIWidget>(true)) {
      found.push_back(widget->depth());
    }
    return found;
  };
  // The client's loader lifts a cell above its screen's frames; the mark follows it.
  Ref<GroceriesShopItem> good = shop->Items()[1];
  Ref<engine::SceneObject> mount =
      good->RefData()->GetEngineElementSceneObject(GroceriesShopItem::CellMount);
  for (const Ref<ui::UIWidget>& widget : mount->GetComponentsInChildren<ui::UIWidget>(true)) {
    widget->SetDepth(widget->depth() + 500);
  }
  // Setting the good up again with its own data makes the mark take its depth from the lifted
  // cell; without this the check would see the depths from before the lift.
  good->Init(good->Response());
  const std::vector<int> cell = depths(1, GroceriesShopItem::CellMount);
  const std::vector<int> mark = depths(1, GroceriesShopItem::RareMark);
  // These assertions also guard the comparison below: the smallest or largest value of an empty
  // range is undefined.
  ASSERT_FALSE(cell.empty()) << "the cell has come";
  ASSERT_FALSE(mark.empty());
  EXPECT_GT(std::ranges::min(mark), std::ranges::max(cell));
}

TEST_F(GroceriesShopViewTest, QuantityRulesFollowTheCurrencyAndTheCount) {
  // The first three numbers are the shop's side: money held, unit cost and goods left. The rest is
  // what the panel must answer, with one typed number and whether it is taken.
  struct Case {
    int32_t total, cost, remaining;
    int32_t opensAt, plusReaches, maximum;
    int32_t typed;
    bool typedTaken;
  };
  // Money limits the first case: 50 / 20 pays for 2 of the 3 left. Stock limits the second: 100 /
  // 10 pays for 10 but 3 are left, so a typed 5 is refused. In the last two nothing can be bought,
  // and the panel opens at 0.
  for (const Case& c : {Case{50, 20, 3, 1, 2, 2, 2, true}, Case{100, 10, 3, 1, 3, 3, 5, false},
                        Case{10, 20, 3, 0, 0, 0, 1, false}, Case{50, 0, 3, 0, 0, 0, 1, false}}) {
    Ref<ui::ShopInputPanel> made =
        Scene().CreateObject("quantity")->AddComponent<ui::ShopInputPanel>();
    ui::ShopInputPanel& panel = *made;
    std::vector<int32_t> bought;
    int32_t held = c.total;
    // The money is passed as a function, not a number, so each check reads `held` anew. `held`,
    // `bought` and the panel must all live through the loop body, because the callbacks refer to
    // them.
    View::SetUpQuantity(
        panel, [&] { return held; }, c.cost, c.remaining, [&](int32_t n) { bought.push_back(n); });
    EXPECT_EQ(panel.numberValue, c.opensAt) << c.total << "/" << c.cost;
    // Asks for one more at a time until the panel refuses, which finds the limit that plus keeps
    // to.
    int32_t reached = panel.numberValue;
    while (panel.AddCallBack(reached + 1)) ++reached;
    EXPECT_EQ(reached, c.plusReaches) << c.total << "/" << c.cost;
    EXPECT_EQ(panel.MaxCallBack(), c.maximum) << c.total << "/" << c.cost;
    EXPECT_EQ(panel.InputCallBack(c.typed), c.typedTaken) << c.total << "/" << c.cost;
    EXPECT_FALSE(panel.InputCallBack(0));
    EXPECT_TRUE(panel.MinusCallBack(0));
    panel.BuyCallBack(0);
    EXPECT_TRUE(bought.empty()) << "buying 0 sends nothing";
    // An answer while the panel is open changes the money held; the checks follow it.
    held = 0;
    // Nothing was set up again after the money changed; a limit worked out once at the start would
    // still give the old maximum here.
    EXPECT_EQ(panel.MaxCallBack(), 0) << c.total << "/" << c.cost;
    EXPECT_FALSE(panel.AddCallBack(1)) << c.total << "/" << c.cost;
  }
}

// The server's texts: a price line's number is its second colon part, a second "#" ends a
// piece, and a third line of a cost text changes neither the cost nor what is left.
TEST(BagTextsTest, PiecesAndNumbersOfTheServersTexts) {
  struct Case {
    std::string_view text;
    char separator;
    size_t index;
    std::string_view piece;
  };
  // An index past the last piece gives an empty piece, as with "a" at 1, and index 0 gives what
  // stands before the first separator.
  for (const Case& c :
       {Case{"a#b#c", '#', 1, "b"}, Case{"a#b", '#', 1, "b"}, Case{"a", '#', 1, ""},
        Case{"a#b#c", '#', 0, "a"}, Case{"Cost:5\nLeft:7\nNote:x", '\n', 1, "Left:7"}}) {
    EXPECT_EQ(Piece(c.text, c.separator, c.index), c.piece) << c.text;
  }
  EXPECT_EQ(NumberAfterColon("Left:7"), 7);
  EXPECT_EQ(NumberAfterColon("a:5:b"), 5);
  // A colon with nothing after it gives no value rather than 0, so a caller can tell an absent
  // number from a real zero; a text without a colon gives none either.
  EXPECT_EQ(NumberAfterColon("Left:"), std::nullopt);
  EXPECT_EQ(NumberAfterColon("Left 7"), std::nullopt);
}

TEST_F(GroceriesShopViewTest, EachFullAnswerRestartsTheOneCountdown) {
  ASSERT_TRUE(Open());
  net::RequestFactory::SendVTQ_GroceriesShopRequest(0, 4, 0, 0);
  AnswerSent();  // the shop again, 90000 s left
  StepFrames(61);
  // A countdown left running from Open would take its own seconds off as well, and more than 2
  // would be gone.
  EXPECT_EQ(shop->TimeLeft(), 90000 - 2) << "one tick at once, one a second later";
  // This full answer sets no time left, so the countdown that was running must stop, not merely
  // fail to restart.
  auto timeless = MakePtr<messages::VTQ_GroceriesShopResponse>();
  timeless->SetRespType(View::FullAnswer);
  Push(ResponseId::GroceriesShop, timeless);
  EXPECT_FALSE(shop->CountingDown()) << "a shop without a time left has no countdown";
}

}  // namespace
}  // namespace vt::bag

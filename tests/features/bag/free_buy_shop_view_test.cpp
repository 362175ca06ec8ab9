/*
 * Tests the free-buy shop: choosing a pack, bargaining its price down, the countdown that closes
 * the screen, and the second list's layout. Each test opens the screen with Open and then either
 * presses keys, which are answered from the scenario, or pushes an answer built from JSON to reach
 * a state directly. Results are read from label texts, the areas shown and the types of the
 * requests sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "features/bag/shops/free_buy_shop_view.h"
#include "net/request_factory.h"
#include "protocol/item/gift_shop.h"
#include "protocol/runtime/record_json.h"
#include "support/feature_test.h"
#include "support/packed_content.h"

namespace vt::bag {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_GiftShopRequest;
using messages::VTQ_GiftShopResponse;
using View = FreeBuyShopView;

// The free-buy shop against its scenario: five packs of 100 jade, one purchase left each; choosing
// pack 21 selects it with an hour left, and a bargain brings it to 60.
class FreeBuyShopViewTest : public vt::testing::FeatureTest {
 protected:
  // The gift cells are described apart from the view, and both descriptions are in place before
  // Open loads the template.
  FreeBuyShopViewTest() {
    View::Describe(Scene().Registry());
    DescribeGiftCells(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
  }
  ~FreeBuyShopViewTest() override { vt::testing::PackedComponents::Uninstall(); }
  // Returns the view so that a test can assert it before going on; the opening request has type 0,
  // and its answer fills the shelves.
  Ref<View> Open() {
    UseScenario("free_buy_shop_view.json");
    shop = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::GiftShop})));
    net::RequestFactory::SendVTQ_GiftShopRequest(0, 30, 0, 0, 0, 0);
    AnswerSent();
    StepFrames(3);
    return shop;
  }
  // Counts by request type, which keeps the opening request out of the bargain and buy counts.
  size_t Sent(int8_t reqType) {
    size_t n = 0;
    for (const auto& r : Requests<VTQ_GiftShopRequest>(RequestId::GiftShop)) {
      if (r->ReqType() == reqType) ++n;
    }
    return n;
  }
  // A part the view's data does not hold counts as not shown.
  bool Shown(int id) {
    Ref<engine::SceneObject> part = shop->RefData()->GetEngineElementSceneObject(id);
    return part && part->ActiveSelf();
  }
  size_t CellsOn(int shelf) { return shop->Shelves().at(shelf)->Items().size(); }

  Ref<View> shop;
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(FreeBuyShopViewTest, ChoosingAPackShowsItAloneAndABargainRollsItsPriceDown) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(shop->Shelves().size(), 2u) << "five packs on shelves of four";
  EXPECT_EQ(CellsOn(1), 1u);
  EXPECT_TRUE(Shown(View::ListArea));
  // With no pack selected, neither key may send anything; the sum of both counts covers the two
  // presses at once.
  shop->OnFunction(View::BargainKey);
  shop->OnFunction(View::BuyKey);
  EXPECT_EQ(Sent(View::kBargainRequest) + Sent(GiftShopItem::BuyRequest), 0u)
      << "nothing is chosen yet";

  // The second cell of the first shelf is pack 21. Choosing it swaps the list area for the
  // selected area once the answer arrives.
  shop->Shelves().at(0)->Items()[1]->OnFunction();
  AnswerSent();
  StepFrames(2);
  ASSERT_TRUE(shop->SelectedPack());
  EXPECT_EQ(shop->SelectedPack()->Id(), 21);
  EXPECT_TRUE(Shown(View::SelectedArea));
  EXPECT_FALSE(Shown(View::ListArea));
  EXPECT_EQ(TextOf(View::PriceLabel), "100 jade");

  shop->OnFunction(View::BargainKey);
  ASSERT_EQ(Sent(View::kBargainRequest), 1u);
  AnswerSent();
  // The price falls by a share of what remains: from 100 towards 60 it drops 12 to 88, then 9 to
  // 79, so the steps shrink.
  StepFrames(1);
  EXPECT_EQ(TextOf(View::PriceLabel), "88 jade") << "a third of the way, each frame";
  StepFrames(1);
  EXPECT_EQ(TextOf(View::PriceLabel), "79 jade");
  // The roll has to settle on exactly 60, in the label as well as in CurrentPrice.
  StepFrames(40);
  EXPECT_EQ(TextOf(View::PriceLabel), "60 jade");
  EXPECT_EQ(shop->CurrentPrice(), 60);
}

// A bargain result naming a pack that its list lacks leaves the price shown alone, rather than
// rolling it to a bargain that never came (0 before any bargain).
TEST_F(FreeBuyShopViewTest, ABargainForAPackNotListedChangesNoPrice) {
  ASSERT_TRUE(Open());
  shop->Shelves().at(0)->Items()[1]->OnFunction();
  AnswerSent();
  StepFrames(2);
  ASSERT_EQ(TextOf(View::PriceLabel), "100 jade");
  // The answer selects pack 99 but lists only pack 22 at 40. Neither is the chosen pack 21, so its
  // price must stay at 100.
  auto stray = MakePtr<VTQ_GiftShopResponse>();
  protocol::RecordJson::Read(
      R"({"RespType":4,"SelectedGiftShopId":99,"GiftInfoList":[{"Id":22,"Price":40}]})", *stray);
  Push(ResponseId::GiftShop, stray);
  StepFrames(5);
  EXPECT_EQ(TextOf(View::PriceLabel), "100 jade");
  EXPECT_EQ(shop->SelectedPack()->Id(), 21);
}

// The chosen pack's countdown closes the screen on the tick that shows one second; with no
// purchases left its buy key is disabled.
TEST_F(FreeBuyShopViewTest, TheChosenPacksTimeClosesTheScreen) {
  ASSERT_TRUE(Open());
  // This answer selects a pack with three seconds left, so the test needs neither a tap nor the
  // scenario's hour.
  auto answer = MakePtr<VTQ_GiftShopResponse>();
  protocol::RecordJson::Read(
      R"({"RespType":3,"SelectedGiftShopId":22,"GiftInfoList":[{"Id":22,"Name":"Drum pack",)"
      R"("UsePriceDesc":"{0} gold","Price":80,"FiniteDesc":"Left:0","DownTime":3}]})",
      *answer);
  Push(ResponseId::GiftShop, answer);
  StepFrames(2);
  EXPECT_EQ(TextOf(View::LimitLabel), "Left:0");
  // Fifteen frames of 0.1 seconds make 1.5 seconds: the display has gone from 3 to 2 and the
  // screen is still open. The next 1.5 seconds pass the tick that shows 1.
  StepFrames(15, 0.1);
  EXPECT_TRUE(shop) << "3 and 2 shown";
  StepFrames(15, 0.1);
  EXPECT_FALSE(shop) << "closed on the tick that shows 1";
}

// Four packs in an answer of type 20 fill one shelf of three and leave one for the second, unlike
// the first list's four to a shelf.
TEST_F(FreeBuyShopViewTest, TheSecondListLaysPacksThreeToAShelfInTheirSecondLook) {
  ASSERT_TRUE(Open());
  auto answer = MakePtr<VTQ_GiftShopResponse>();
  protocol::RecordJson::Read(
      R"({"RespType":20,"GiftShopId":31,"GiftInfoList":[{"Id":1},{"Id":2},{"Id":3},{"Id":4}],)"
      R"("MyResource":{"Type":2,"Resource":"Gold","Resource_id":1,"Num":5,"Icon":1010}})",
      *answer);
  Push(ResponseId::GiftShop, answer);
  StepFrames(2);
  ASSERT_EQ(shop->Shelves().size(), 2u);
  EXPECT_EQ(CellsOn(0), 3u);
  // The cell's object name tells which look was used.
  EXPECT_EQ(shop->Shelves().at(0)->Items()[0]->Object().Name(), "bargain_pack");
  // The two keys of the same cell must each send their own request type, once.
  shop->Shelves().at(0)->Items()[0]->_OnFunction(GiftShopItem::SecondKey);
  shop->Shelves().at(0)->Items()[0]->_OnFunction(GiftShopItem::BuyKey);
  EXPECT_EQ(Sent(GiftShopItem::SecondKeyRequest), 1u);
  EXPECT_EQ(Sent(GiftShopItem::BuyKeyRequest), 1u) << "no money data: the server buys";
  // The currency's name is taken from the answer's MyResource.
  EXPECT_EQ(TextOf(View::CurrencyName), "Gold");
}

}  // namespace
}  // namespace vt::bag

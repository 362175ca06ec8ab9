/*
 * Drives the growth shop screen from its packed template against a scenario that plays the server.
 * Open() loads the scenario, opens the screen, asks for the shop of general 1101 and hands the
 * answer over; the tests then tap tabs and packs and read back which are active. A paid pack ends
 * in the registered payment service, while the other kind ends in a request whose answer changes
 * the tabs. The service registry and the packed components are shared beyond one fixture, so the
 * constructor installs them and the destructor takes them out again.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "features/bag/recharge/general_growth_shop_view.h"
#include "net/request_factory.h"
#include "protocol/general/growth_shop.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/screens/resources_services.h"

namespace vt::bag {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_GenralAwardRequest;
using View = GeneralGrowthShopView;

// Payment that charges nothing: it reports itself open and keeps each call as amount, goods id and
// shop id, in that order.
class KeptPay final : public ui::IPayService {
 public:
  bool IsOpenPay() override { return true; }
  void Recharge(int32_t amount, int32_t goodsId, int32_t shopId) override {
    asked.push_back({amount, goodsId, shopId});
  }
  std::vector<std::array<int32_t, 3>> asked;
};

// The growth shop of general 1101 against its scenario: tabs Training (a paid pack and one bought
// from the server), Arms (a paid pack) and Steeds (one pack bought from the server).
class GeneralGrowthShopViewTest : public vt::testing::FeatureTest {
 protected:
  GeneralGrowthShopViewTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    core::VTServices::Instance()->Register<ui::IPayService>(pay);
  }
  ~GeneralGrowthShopViewTest() override {
    core::VTServices::Instance()->Register<ui::IPayService>(nullptr);
    vt::testing::PackedComponents::Uninstall();
  }
  Ref<View> Open() {
    UseScenario("general_growth_shop_view.json");
    shop = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      Row(View::kSceneId, {ResponseId::GenralAward})));
    // This opening request has the same id as a purchase, so Buys() already holds one entry before
    // a test taps anything.
    net::RequestFactory::SendVTQ_GenralAwardRequest(0, 1101, 0);
    AnswerSent();
    StepFrames(3);
    return shop;
  }
  std::vector<int32_t> Shown() {
    std::vector<int32_t> ids;
    for (const auto& cell : shop->ShopItems()) {
      // Inactive cells are passed over, so a cell that exists but is switched off does not count
      // as a pack on show.
      if (cell && cell->Object().ActiveSelf()) ids.push_back(cell->Resp()->Id());
    }
    return ids;
  }
  std::vector<Ptr<VTQ_GenralAwardRequest>> Buys() {
    return Requests<VTQ_GenralAwardRequest>(RequestId::GenralAward);
  }
  size_t ActiveTabs() {
    size_t n = 0;
    for (const auto& tab : shop->MenuItems()) n += tab && tab->Object().ActiveSelf();
    return n;
  }

  Ref<View> shop;
  Ptr<KeptPay> pay = MakePtr<KeptPay>();
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(GeneralGrowthShopViewTest, PaidPacksPayAndAnEmptiedTabGivesWayToTheFirstLeft) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(ActiveTabs(), 3u);
  EXPECT_EQ(Shown(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(TextOf(View::TitleLabel), "Packs for Zhao Yun");

  shop->ShopItems()[0]->OnFunction();
  ASSERT_EQ(pay->asked.size(), 1u);
  EXPECT_EQ(pay->asked[0], (std::array<int32_t, 3>{6, 9201, 1}))
      << "the pack's id names the payment's shop";

  shop->MenuItems()[2]->OnFunction();  // Steeds
  StepFrames(2);
  EXPECT_EQ(Shown(), (std::vector<int32_t>{4}));
  shop->ShopItems()[0]->OnFunction();
  // The first request is the one Open() sent; the tap on the pack added the second, which is why
  // the purchase is read at index 1.
  ASSERT_EQ(Buys().size(), 2u);
  EXPECT_EQ(Buys()[1]->ReqType(), View::kBuyRequest);
  EXPECT_EQ(Buys()[1]->Genral_id(), 1101);
  EXPECT_EQ(Buys()[1]->Id(), 4);
  AnswerSent();
  StepFrames(3);
  EXPECT_EQ(ActiveTabs(), 2u) << "the emptied tab goes";
  EXPECT_EQ(Shown(), (std::vector<int32_t>{1, 2})) << "and the first tab left is chosen";
  EXPECT_TRUE(shop);
}

TEST_F(GeneralGrowthShopViewTest, BuyingTheLastPackOfTheLastTabClosesTheShop) {
  ASSERT_TRUE(Open());
  // With the other two tabs hidden, Training is the only active one, so emptying it leaves no tab
  // to fall back on.
  for (int tab : {2, 1}) {
    shop->MenuItems()[static_cast<size_t>(tab)]->Object().SetActive(false);
  }
  // The list is a handle onto the tab's own record: removing an entry through this local name also
  // shortens what the tab shows when it is chosen next.
  auto training = shop->MenuItems()[0]->Resp()->GenralAwardInfoList();
  training.RemoveAt(0);  // only pack 2 is left
  shop->MenuItems()[0]->OnFunction();
  StepFrames(2);
  ASSERT_EQ(Shown(), (std::vector<int32_t>{2}));
  shop->ShopItems()[0]->OnFunction();
  AnswerSent();
  StepFrames(3);
  // A Ref turns false once its object is destroyed, so this checks that the screen is gone and not
  // merely hidden.
  EXPECT_FALSE(shop);
}

}  // namespace
}  // namespace vt::bag

/*
 * Opens the cost-effective gift shop on scripted server answers and follows its packs from being
 * shown, through a purchase, to leaving the list. The fixture registers a recording pay service
 * and the packed components for the length of one test, and the test then opens the screen itself.
 * From there the scripted answers to Load change the shop's data, while taps are made by calling
 * the cells' and tabs' OnFunction directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "features/bag/shops/cost_effective_gift_shop_view.h"
#include "net/request_factory.h"
#include "protocol/item/gift_shop.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::bag {
namespace {

using messages::ResponseId;
using View = CostEffectiveGiftShopView;

// Reports payment as open and stores what Recharge was given instead of charging, so a purchase
// can be compared as plain numbers.
class KeptPay final : public ui::IPayService {
 public:
  bool IsOpenPay() override { return true; }
  void Recharge(int32_t amount, int32_t goodsId, int32_t shopId) override {
    asked.push_back({amount, goodsId, shopId});
  }
  // One entry per Recharge call, ordered amount, goods id, shop id.
  std::vector<std::array<int32_t, 3>> asked;
};

// The cost-effective shop against its scenario: tab 1 with four packs (the third not on sale),
// tab 2 with two; its second answer reports pack 41 of tab 1 bought.
class CostEffectiveGiftShopViewTest : public vt::testing::FeatureTest {
 protected:
  CostEffectiveGiftShopViewTest() {
    View::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    core::VTServices::Instance()->Register<ui::IPayService>(pay);
  }
  // The service registry is a singleton that outlives the fixture, so the recording service is
  // taken out again before the next test runs.
  ~CostEffectiveGiftShopViewTest() override {
    core::VTServices::Instance()->Register<ui::IPayService>(nullptr);
    vt::testing::PackedComponents::Uninstall();
  }
  void Load(int32_t shopId) {
    net::RequestFactory::SendVTQ_GiftShopRequest(0, shopId, 0, 0, 0, 0);
    AnswerSent();
    StepFrames(3);
  }
  // Ids in cell order, leaving out null and inactive cells: a cell that is hidden but still held
  // in Packs() does not count as shown.
  std::vector<int32_t> ShownPacks() {
    std::vector<int32_t> ids;
    for (const auto& cell : shop->Packs()) {
      if (cell && cell->Object().ActiveSelf()) ids.push_back(cell->Resp()->Id());
    }
    return ids;
  }

  Ref<View> shop;
  Ptr<KeptPay> pay = MakePtr<KeptPay>();
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(CostEffectiveGiftShopViewTest, FirstTabShowsAtOnceAndABoughtPackLeavesItsGroup) {
  UseScenario("cost_effective_gift_shop_view.json");
  shop = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                    Row(View::kSceneId, {ResponseId::GiftShop})));
  ASSERT_TRUE(shop);
  Load(40);
  ASSERT_EQ(shop->Tabs().size(), 2u);
  EXPECT_EQ(ShownPacks(), (std::vector<int32_t>{40, 41, 42, 43}));
  EXPECT_EQ(TextOf(View::TitleLabel), "Refreshed every day");
  // Index 2 is pack 42, the one not on sale: its buy button stays visible but disabled.
  auto off = shop->Packs()[2]->RefData()->GetEngineElement<ui::VTUIEventTrigger>(
      CostEffectiveGiftShopItem::BuyButton);
  ASSERT_TRUE(off);
  EXPECT_EQ(off->State(), ui::VTUITriggerState::ShowButDisable);

  shop->Packs()[1]->OnFunction(1);
  ASSERT_EQ(pay->asked.size(), 1u);
  EXPECT_EQ(pay->asked[0], (std::array<int32_t, 3>{2, 9101, 41}))
      << "the pack's id names the payment's shop";

  shop->Tabs()[1]->OnFunction();
  StepFrames(2);
  EXPECT_EQ(ShownPacks(), (std::vector<int32_t>{44, 45}));
  Load(41);  // pack 41 of the tab not shown: it leaves the group, nothing flies
  EXPECT_EQ(ShownPacks(), (std::vector<int32_t>{44, 45}));
  shop->Tabs()[0]->OnFunction();
  StepFrames(2);
  EXPECT_EQ(ShownPacks(), (std::vector<int32_t>{40, 42, 43})) << "one pack fewer";
  // The cell is held from before the answer, because index 0 may stand for another pack once pack
  // 40 has left.
  Ref<CostEffectiveGiftShopItem> leaving = shop->Packs()[0];
  Ref<ui::nTweenGroup> flyOut =
      leaving->RefData()->GetEngineElement<ui::nTweenGroup>(CostEffectiveGiftShopItem::FlyOut);
  ASSERT_TRUE(flyOut);
  // Read before the fly-out starts to move the cell; the tween's target is this start plus the
  // template's 1200, so a cell at 300 would head for 1500.
  const auto x = static_cast<float>(leaving->GetTransform().LocalPosition().x);
  Load(42);  // pack 40, shown: its cell flies out from where it stands, then goes
  ASSERT_EQ(flyOut->tweens.size(), 2u);
  EXPECT_FLOAT_EQ(flyOut->tweens[1].tweener.to.x, x + 1200);
  // Enough frames for the fly-out to end, after which the cell is hidden and its tween holds the
  // template's values again.
  StepFrames(40);
  EXPECT_EQ(ShownPacks(), (std::vector<int32_t>{42, 43}));
  EXPECT_FLOAT_EQ(flyOut->tweens[1].tweener.to.x, 1200) << "the template's offsets again";
  EXPECT_FLOAT_EQ(flyOut->tweens[0].tweener.from.x, 0);
}

}  // namespace
}  // namespace vt::bag

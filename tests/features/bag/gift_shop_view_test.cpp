/*
 * Opens gift shop screens in a test scene, lets a scenario answer the shop request, then checks
 * what the cells show and what a tap on them sends. The fixture describes the view types and
 * installs the packed components first, since the opened templates are built from them. Taps leave
 * by two routes: requests to the server, which are logged for the whole test, and calls to
 * services, which recorders registered in the shared service table keep. Pushed answers then show
 * how an open shop changes in place.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "features/bag/shops/gift_shop_view.h"
#include "net/request_factory.h"
#include "protocol/item/gift_shop.h"
#include "protocol/item/resource.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/shop/shop_input_panel.h"
#include "ui/framework/screens/resources_services.h"

namespace vt::bag {
namespace {

using messages::GiftInfo;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_GiftShopRequest;
using messages::VTQ_GiftShopResponse;

// Reports payment as open and keeps each recharge as {amount, goods id, shop id}, so a test can
// tell a pack paid for with money from one bought by a server request.
class KeptPay final : public ui::IPayService {
 public:
  bool IsOpenPay() override { return true; }
  void Recharge(int32_t amount, int32_t goodsId, int32_t shopId) override {
    asked.push_back({amount, goodsId, shopId});
  }
  std::vector<std::array<int32_t, 3>> asked;
};

// Wraps one pack in an answer; whatever is not set here stays at the message's defaults, so an
// update test speaks only of that pack.
Ptr<VTQ_GiftShopResponse> Update(int8_t respType, Ptr<GiftInfo> pack) {
  auto answer = MakePtr<VTQ_GiftShopResponse>();
  answer->SetRespType(respType);
  answer->SetGiftInfoList(List<Ptr<GiftInfo>>{std::move(pack)});
  return answer;
}

// Sets nothing but the id, which is how an update finds its pack; the test adds the one field it
// is about.
Ptr<GiftInfo> Pack(int32_t id) {
  auto pack = MakePtr<GiftInfo>();
  pack->SetId(id);
  return pack;
}

// Keeps {resource id, required number} for each call; a null record is kept as id 0 rather than
// dereferenced.
class Finder final : public ui::IItemSourceFinder {
 public:
  void OpenFindView(const Ptr<messages::VTQ_ResourceResponse>& record, int32_t required) override {
    opened.push_back({record ? record->Resource_id() : 0, required});
  }
  std::vector<std::array<int32_t, 2>> opened;
};

// The gift shops as their gotos open them, against their scenarios: shop 12 with seven packs of
// every kind, and the continuity-buy shop 14 with eight packs.
class GiftShopViewTest : public vt::testing::FeatureTest {
 protected:
  // The members declared at the end of the class are already made when this body runs, so `pay`
  // and `components` can be handed over here.
  GiftShopViewTest() {
    GiftShopView::Describe(Scene().Registry());
    ContinuityBuyShopView::Describe(Scene().Registry());
    DescribeGiftCells(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    core::VTServices::Instance()->Register<ui::IPayService>(pay);
  }
  // The service table outlives the fixture, so the pay service is cleared here; otherwise a later
  // test would find this test's recorder.
  ~GiftShopViewTest() override {
    core::VTServices::Instance()->Register<ui::IPayService>(nullptr);
    vt::testing::PackedComponents::Uninstall();
  }
  // The order matters: the scenario is chosen before anything is answered, and the view is open
  // before the answer comes, so that it is there to receive it. The frames afterwards let the
  // cells be built. The result is null if the opened view is not of the asked type, hence the
  // assertion in the tests.
  template <class View>
  Ref<View> Open(const std::string& scenario, int32_t shopId) {
    UseScenario(scenario);
    Ref<View> view =
        RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                   Row(View::kSceneId, {ResponseId::GiftShop})));
    net::RequestFactory::SendVTQ_GiftShopRequest(0, shopId, 0, 0, 0, 0);
    AnswerSent();
    StepFrames(3);
    return view;
  }
  // The log runs from the start of the test, so the counts grow: a later size of 2 includes the
  // buy checked earlier. Filtering by type keeps the request that Open sends out of the count.
  std::vector<Ptr<VTQ_GiftShopRequest>> Sent(int8_t reqType) {
    std::vector<Ptr<VTQ_GiftShopRequest>> found;
    for (const auto& r : Requests<VTQ_GiftShopRequest>(RequestId::GiftShop)) {
      if (r->ReqType() == reqType) found.push_back(r);
    }
    return found;
  }
  // A missing button and an inactive one both read as Hide, whatever state the button itself
  // holds.
  static ui::VTUITriggerState BuyState(const Ref<GiftShopItem>& cell) {
    auto button = cell->RefData()->GetEngineElement<ui::VTUIEventTrigger>(GiftShopItem::BuyButton);
    return button && button->Object().ActiveSelf() ? button->State() : ui::VTUITriggerState::Hide;
  }
  static bool CellShows(const Ref<GiftShopItem>& cell, int id) {
    engine::Transform* element = cell->RefData()->GetEngineElementTransform(id);
    return element && element->Object().ActiveSelf();
  }
  // An element without text and one with empty text both give "".
  static std::string CellText(const Ref<GiftShopItem>& cell, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*cell->RefData(), id);
    return text ? *text : "";
  }

  Ptr<KeptPay> pay = MakePtr<KeptPay>();
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// The player's resources above the shelves are half-size cost cells; a tap tells where to get
// more of one, not its tip.
TEST_F(GiftShopViewTest, ATapOnAResourceOpensWhereToGetMore) {
  auto finder = MakePtr<Finder>();
  core::VTServices::Instance()->Register<ui::IItemSourceFinder>(finder);
  Ref<GiftShopView> shop = Open<GiftShopView>("gift_shop_view.json", 12);
  ASSERT_TRUE(shop);
  Ref<ui::ResourcePrefabControl> strip = shop->ResourceCells();
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->ItemScale(), GiftShopView::kResourceScale);
  ASSERT_GE(strip->Cells().size(), 2u);
  // Calls the strip's tip handler directly, as a tap would; the second cell holds resource 1003,
  // and 0 is passed as the required number.
  strip->ShowItemTip(strip->Cells()[1]);
  EXPECT_EQ(finder->opened, (std::vector<std::array<int32_t, 2>>{{1003, 0}}));
  core::VTServices::Instance()->Register<ui::IItemSourceFinder>(nullptr);
}

// Four cells stand for four ways to act: cell 0 buys at once, cell 1 goes to payment, cell 4
// claims and cell 2 asks for a quantity. The steps share one request log, so moving one changes
// the counts that follow.
TEST_F(GiftShopViewTest, PacksLieOnShelvesOfThreeAndEachKindBuysItsOwnWay) {
  Ref<GiftShopView> shop = Open<GiftShopView>("gift_shop_view.json", 12);
  ASSERT_TRUE(shop);
  ASSERT_EQ(shop->Shelves().size(), 3u);
  EXPECT_EQ(shop->Shelves().at(2)->Items().size(), 1u) << "seven packs: 3, 3 and 1";
  std::vector<Ref<GiftShopItem>> cells = shop->Cells();
  ASSERT_EQ(cells.size(), 7u);
  EXPECT_EQ(BuyState(cells[0]), ui::VTUITriggerState::Normal);
  EXPECT_EQ(BuyState(cells[3]), ui::VTUITriggerState::ShowButDisable) << "sold out";
  EXPECT_EQ(BuyState(cells[4]), ui::VTUITriggerState::Hide) << "a claimable pack hides the button";
  EXPECT_EQ(CellText(cells[2], GiftShopItem::PriceLabel), "120") << "the icon is split off";
  EXPECT_TRUE(CellShows(cells[2], GiftShopItem::CurrencySprite));
  for (int plain : {0, 1, 4}) {
    EXPECT_FALSE(CellShows(cells[plain], GiftShopItem::CurrencySprite))
        << "pack " << plain << "'s price names no currency, so none is pictured";
  }

  cells[0]->OnFunction();
  ASSERT_EQ(Sent(GiftShopItem::BuyRequest).size(), 1u);
  EXPECT_EQ(Sent(GiftShopItem::BuyRequest)[0]->GiftShopId(), 12);
  EXPECT_EQ(Sent(GiftShopItem::BuyRequest)[0]->GiftId(), 1);
  // A pack bought at once sends 0 as its number; only the quantity panel sends a real count.
  EXPECT_EQ(Sent(GiftShopItem::BuyRequest)[0]->Num(), 0);

  cells[1]->OnFunction();
  ASSERT_EQ(pay->asked.size(), 1u);
  // Amount 6 and goods 9001 come from the pack; the last number is the pack's id 2, not shop 12.
  EXPECT_EQ(pay->asked[0], (std::array<int32_t, 3>{6, 9001, 2}))
      << "the pack's id names the payment's shop";
  EXPECT_EQ(Sent(GiftShopItem::BuyRequest).size(), 1u) << "a paid pack asks the server nothing";

  cells[4]->OnFunction();
  ASSERT_EQ(Sent(GiftShopItem::ClaimRequest).size(), 1u);
  EXPECT_EQ(Sent(GiftShopItem::ClaimRequest)[0]->GiftId(), 5);

  cells[2]->OnFunction();
  StepFrames(3);
  Ref<ui::ShopInputPanel> panel = shop->Object().GetComponentInChildren<ui::ShopInputPanel>();
  ASSERT_TRUE(panel) << "a pack bought by quantity opens the quantity panel";
  EXPECT_EQ(panel->numberValue, 5) << "it opens at the largest quantity";
  // With 5 as the largest quantity, 6 is refused. Stepping down to 0 is allowed though typing 0 is
  // not, so the buy itself must also turn 0 away.
  EXPECT_FALSE(panel->AddCallBack(6));
  EXPECT_TRUE(panel->MinusCallBack(0));
  EXPECT_FALSE(panel->InputCallBack(0));
  panel->BuyCallBack(0);
  EXPECT_EQ(Sent(GiftShopItem::BuyRequest).size(), 1u) << "buying 0 sends nothing";
  // The callbacks above were only asked and did not move numberValue, so the panel's own buy key
  // still sends 5.
  panel->OnFunction(ui::ShopInputPanel::BuyKey);
  ASSERT_EQ(Sent(GiftShopItem::BuyRequest).size(), 2u);
  EXPECT_EQ(Sent(GiftShopItem::BuyRequest)[1]->GiftId(), 3);
  EXPECT_EQ(Sent(GiftShopItem::BuyRequest)[1]->Num(), 5);

  // The first buy's answer carries only the limit: price and buttons stay as they were.
  AnswerSent();
  StepFrames(2);
  EXPECT_EQ(CellText(cells[0], GiftShopItem::LimitLabel), "Left: 1");
  EXPECT_EQ(CellText(cells[0], GiftShopItem::PriceLabel), "60 jade");
  EXPECT_EQ(BuyState(cells[0]), ui::VTUITriggerState::Normal);
  EXPECT_EQ(TextOf(GiftShopView::CurrencyNum), "1220");
}

// A pack's countdown asks the server once, a second after 0 shows; a pack whose time arrives
// spent leaves the shop and the shelves are laid out again.
TEST_F(GiftShopViewTest, CountdownExpiresOnceAndASpentPackLeaves) {
  Ref<GiftShopView> shop = Open<GiftShopView>("gift_shop_view.json", 12);
  ASSERT_TRUE(shop);
  auto timed = Pack(7);
  timed->SetDownTime(2);
  Push(ResponseId::GiftShop, Update(GiftShopView::UpdateAnswer, timed));
  // 25 frames of 0.1 s make 2.5 s: 2 shows at the start, 1 after a second and 0 after two, so the
  // request is due at about 3 s. The next 10 frames reach 3.5 s and see it; 30 more would show a
  // repeat.
  StepFrames(25, 0.1);
  EXPECT_TRUE(Sent(GiftShopItem::ExpiredRequest).empty()) << "2, 1, 0 shown first";
  StepFrames(10, 0.1);
  ASSERT_EQ(Sent(GiftShopItem::ExpiredRequest).size(), 1u);
  EXPECT_EQ(Sent(GiftShopItem::ExpiredRequest)[0]->GiftId(), 7);
  StepFrames(30, 0.1);
  EXPECT_EQ(Sent(GiftShopItem::ExpiredRequest).size(), 1u) << "once";

  auto spent = Pack(6);
  spent->SetDownTime(0);
  Push(ResponseId::GiftShop, Update(GiftShopView::UpdateAnswer, spent));
  StepFrames(2);
  std::vector<Ref<GiftShopItem>> cells = shop->Cells();
  ASSERT_EQ(cells.size(), 6u);
  // Six packs fill two shelves of three, so the third shelf has to go with the pack.
  EXPECT_EQ(shop->Shelves().size(), 2u);
  for (const Ref<GiftShopItem>& cell : cells) EXPECT_NE(cell->Response()->Id(), 6);
}

TEST_F(GiftShopViewTest, ContinuityShopShowsSevenPacksAndUpdatesOneInPlace) {
  Ref<ContinuityBuyShopView> shop =
      Open<ContinuityBuyShopView>("continuity_buy_shop_view.json", 14);
  ASSERT_TRUE(shop);
  ASSERT_EQ(shop->Items().size(), 7u) << "an eighth pack has no place";
  EXPECT_EQ(shop->Items()[6]->Object().Name(), "final_pack");
  EXPECT_EQ(shop->Items()[5]->Object().Name(), "day_pack");
  // Only a lower bound is checked, since the frames stepped by Open may already have taken time
  // off the countdown.
  EXPECT_GT(shop->RemainTime(), 259000);

  shop->Items()[2]->OnFunction();
  ASSERT_EQ(Sent(GiftShopItem::BuyRequest).size(), 1u);
  EXPECT_EQ(Sent(GiftShopItem::BuyRequest)[0]->GiftShopId(), 14);
  AnswerSent();
  StepFrames(2);
  // The answer to the buy disables this cell's button, and the count below shows that the other
  // packs were kept.
  EXPECT_EQ(BuyState(shop->Items()[2]), ui::VTUITriggerState::ShowButDisable);
  EXPECT_EQ(shop->Items().size(), 7u);
}

}  // namespace
}  // namespace vt::bag

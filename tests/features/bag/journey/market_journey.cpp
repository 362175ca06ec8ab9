#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "features/bag/market_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/ui_sprite.h"

// The market as a player opens it from the Others screen: the general store first, then the
// quality shop chosen from the menu.
namespace vt::bag {
namespace {

using testing::HubRoad;

constexpr int32_t kShopFunction = 101005;
constexpr int8_t kQualityShop = 3;
constexpr int kShopRequest = 171;

void Picture(testing::Journey& journey, const char* name) {
  const char* folder = std::getenv("VTQ_JOURNEY_PICTURES");
  if (folder == nullptr) return;
  std::filesystem::create_directories(folder);
  journey.Screenshot(std::filesystem::path(folder) / name);
}

// Whether every part of `cell` is drawn over the ground of the entry that holds it.
bool DrawnOver(const ui::ItemCellView& cell, const MarketItemView& entry) {
  Ref<ui::UISprite> ground = entry.Object().GetComponent<ui::UISprite>();
  if (!ground) return false;
  for (const Ref<ui::UIWidget>& part : cell.Object().GetComponentsInChildren<ui::UIWidget>(true)) {
    if (part->depth() <= ground->depth()) return false;
  }
  return true;
}

// How many shown goods entries show the picture of their goods, over the entry's ground.
int PicturedGoods(const MarketView& market) {
  int pictured = 0;
  for (const Ref<MarketItemView>& entry : market.Items()) {
    if (!entry || !entry->Object().ActiveInHierarchy()) continue;
    Ref<ui::ItemCellView> cell = entry->Object().GetComponentInChildren<ui::ItemCellView>(false);
    auto shown = cell ? cell->GetResponse<messages::VTQ_ResourceResponse>() : nullptr;
    if (cell && cell->Object().ActiveInHierarchy() && shown &&
        shown->Resource_id() == entry->VTThriftData()->Resource()->Resource_id() &&
        DrawnOver(*cell, *entry)) {
      ++pictured;
    }
  }
  return pictured;
}

int ShownGoods(const MarketView& market) {
  int shown = 0;
  for (const Ref<MarketItemView>& entry : market.Items()) {
    if (entry && entry->Object().ActiveInHierarchy()) ++shown;
  }
  return shown;
}

TEST(MarketJourney, TheQualityShopsTabsLieOverItsGoodsAndEveryGoodsShowsItsPicture) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  ASSERT_TRUE(road.TapOtherFunction(kShopFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(MarketView::kSceneId));
  Ref<MarketView> market = resources::SceneMgr::Instance()->Get<MarketView>(MarketView::kSceneId);
  ASSERT_TRUE(market);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return market->Menus().size() == 3 && ShownGoods(*market); }));
  EXPECT_TRUE(journey.WaitUntil([&] { return PicturedGoods(*market) == ShownGoods(*market); }))
      << PicturedGoods(*market) << " of " << ShownGoods(*market) << " goods show their picture";
  Picture(journey, "market_general.png");
  journey.Step(30);  // past the menu's own choice of its shop

  Ref<MarketMenuItemView> quality;
  for (const Ref<MarketMenuItemView>& entry : market->Menus()) {
    if (entry && entry->VTThriftData()->Shop_type() == kQualityShop) quality = entry;
  }
  ASSERT_TRUE(quality);
  journey.TapObject(Ref<engine::SceneObject>(&quality->Object()));
  ASSERT_TRUE(journey.WaitUntil([&] {
    return market->ShopType() == kQualityShop && market->Toggles().size() == 3 &&
           ShownGoods(*market) > 0;
  }));
  journey.Step(10);
  Picture(journey, "market_quality.png");
  EXPECT_TRUE(journey.WaitUntil([&] { return PicturedGoods(*market) == ShownGoods(*market); }))
      << PicturedGoods(*market) << " of " << ShownGoods(*market) << " goods show their picture";
  // The tabs stand in a row over the goods, the first over the first goods entry; none lies
  // over the menu on the left.
  Ref<MarketItemView> firstGoods;
  for (const Ref<MarketItemView>& entry : market->Items()) {
    if (entry && entry->Object().ActiveInHierarchy()) {
      firstGoods = entry;
      break;
    }
  }
  ASSERT_TRUE(firstGoods);
  const double goodsX = firstGoods->Object().GetTransform().Position().x;
  const double menuX = quality->Object().GetTransform().Position().x;
  double lastX = menuX;
  for (const Ref<ChildToggleItem>& tab : market->Toggles()) {
    ASSERT_TRUE(tab);
    const double x = tab->Object().GetTransform().Position().x;
    EXPECT_GT(x, lastX) << tab->CardName;
    lastX = x;
  }
  ASSERT_EQ(market->Toggles().size(), 3u);
  const double firstTabX = market->Toggles().front()->Object().GetTransform().Position().x;
  EXPECT_NEAR(firstTabX, goodsX, (goodsX - menuX) / 4) << "the first tab over the first goods";

  // Bought: the goods entry shows itself sold out. Refreshed for its price: the stock comes again.
  const int32_t site = firstGoods->VTThriftData()->Site();
  journey.TapIn(Ref<engine::SceneObject>(&firstGoods->Object()), MarketItemView::BuyButton);
  EXPECT_TRUE(journey.WaitUntil([&] {
    return firstGoods->VTThriftData() && firstGoods->VTThriftData()->Site() == site &&
           firstGoods->VTThriftData()->IsSaleOff();
  })) << "the bought goods are not shown sold out";
  journey.Tap(MarketView::RefreshButton);
  EXPECT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kShopRequest, R"({"ReqType": 2, "Shop_type": 3})") &&
           !firstGoods->VTThriftData()->IsSaleOff();
  })) << "the refreshed stock did not come";
}

}  // namespace
}  // namespace vt::bag

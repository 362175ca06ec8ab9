#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/events/game_event_manager.h"
#include "features/bag/player_package_viewer.h"
#include "features/bag/prop_select_view.h"
#include "features/bag/shops/smithy_view.h"
#include "features/support/hub_road.h"
#include "protocol/config/screen_config.h"
#include "protocol/item/bag.h"
#include "protocol/item/equipment.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "support/hint_log.h"
#include "support/journey.h"
#include "ui/framework/components/items/item_cell_list.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/item_viewer.h"
#include "ui/toolkit/core/ui_sprite.h"

// The bag as a player reaches it from the HUD: an item used and another sold, a package opened
// on a chosen reward, and the smithy's stock bought from and refreshed towards a quality.
namespace vt::bag {
namespace {

using testing::HubRoad;

constexpr int32_t kBagFunction = 101003;
constexpr int16_t kBagRequest = 12;
constexpr int16_t kShopRequest = 171;
constexpr int16_t kPackageRequest = 184;
// The popup's plus, sell and use buttons; the confirmation's confirm button.
constexpr int kPlusButton = 21;
constexpr int kSellButton = 4;
constexpr int kUseButton = 3;
constexpr int kConfirmButton = 10;
// The bag's smithy button and the cast's stacks: jade discs (15), rice pouches (20), the general's
// chest.
constexpr int kSmithyButton = 208;
constexpr int32_t kJade = 502;
constexpr int32_t kRice = 506;
constexpr int32_t kChest = 516;
// The equipment store's type of a gem.
constexpr int32_t kGemType = 2;

void Picture(testing::Journey& journey, const char* name) {
  const char* folder = std::getenv("VTQ_JOURNEY_PICTURES");
  if (folder == nullptr) return;
  std::filesystem::create_directories(folder);
  journey.Screenshot(std::filesystem::path(folder) / name);
}

template <class T>
Ref<T> Top() {
  return RefCast<T>(resources::SceneMgr::Instance()->TopScene());
}

Ref<ui::ItemCellView> CellOf(const Ref<PlayerPackageViewer>& bag, int32_t instance) {
  if (!bag) return nullptr;
  for (const Ref<ui::ItemCellList>& row : bag->Rows()) {
    if (!row) continue;
    for (const Ref<ui::ItemCellView>& cell : row->Datas()) {
      auto stack = cell ? cell->GetResponse<messages::VTQ_BagResponse>() : nullptr;
      if (stack && stack->InstanceID() == instance && cell->Object().ActiveInHierarchy()) {
        return cell;
      }
    }
  }
  return nullptr;
}

Ref<engine::SceneObject> ObjectOf(const Ref<ui::ItemCellView>& cell) {
  return cell ? Ref<engine::SceneObject>(&cell->Object()) : nullptr;
}

// The count a stack's cell shows, -1 while no cell shows it.
int64_t CountOf(const Ref<PlayerPackageViewer>& bag, int32_t instance) {
  Ref<ui::ItemCellView> cell = CellOf(bag, instance);
  return cell ? cell->ItemNum() : -1;
}

// Opens the popup of a stack and raises its count to two.
bool ChooseTwo(testing::Journey& journey, const Ref<PlayerPackageViewer>& bag, int32_t instance) {
  journey.TapIn(ObjectOf(CellOf(bag, instance)), ui::ItemCellView::ClickArea);
  if (!journey.WaitUntilScreen(ui::ItemViewer::kSceneId)) return false;
  journey.Tap(kPlusButton);
  journey.Step(20);
  return true;
}

// Opens the bag from the HUD and waits for its first category to be filled.
Ref<PlayerPackageViewer> OpenBag(HubRoad& road) {
  testing::Journey& journey = road.journey;
  EXPECT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  EXPECT_TRUE(road.TapHudFunction(kBagFunction));
  EXPECT_TRUE(journey.WaitUntilScreen(PlayerPackageViewer::kSceneId));
  Ref<PlayerPackageViewer> bag = Top<PlayerPackageViewer>();
  EXPECT_TRUE(journey.WaitUntil([&] { return bag && CellOf(bag, kJade); }));
  return bag;
}

TEST(BagJourney, UseTwoThenSellAnotherAfterTheConfirmation) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  testing::Journey& journey = road.journey;
  Ref<PlayerPackageViewer> bag = OpenBag(road);
  ASSERT_TRUE(bag);
  Picture(journey, "bag.png");
  // Every stack draws its picture, the equipment's gems (whose pictures lie in the equipment's
  // own atlas) among them.
  int gems = 0;
  for (const Ref<ui::ItemCellList>& row : bag->Rows()) {
    if (!row) continue;
    for (const Ref<ui::ItemCellView>& cell : row->Datas()) {
      if (!cell || !cell->Object().ActiveInHierarchy()) continue;
      Ref<ui::UISprite> icon =
          cell->RefData()->GetEngineElement<ui::UISprite>(ui::ItemCellView::IconSprite);
      ASSERT_TRUE(icon);
      EXPECT_TRUE(icon->isValid()) << "no picture " << icon->spriteName();
      auto entry = cell->GetResponse<messages::VTQ_WuQiBagResponse>();
      if (entry && entry->Detail() && entry->Detail()->Type() == kGemType) ++gems;
    }
  }
  EXPECT_GT(gems, 0) << "the starting bag shows no gem";

  ASSERT_TRUE(ChooseTwo(journey, bag, kJade));
  journey.Tap(kUseButton);
  EXPECT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kBagRequest, R"({"ReqType": 6, "Instance_id": 502, "Num": 2})");
  }));
  ASSERT_TRUE(journey.WaitUntil([&] { return CountOf(bag, kJade) == 13; }))
      << "the push lowers the count in place";

  // Two of the twenty rice pouches sold: the server's count of what is left stays in place.
  ASSERT_TRUE(ChooseTwo(journey, bag, kRice));
  journey.Tap(kSellButton);
  journey.Step(20);
  EXPECT_FALSE(road.GamePeerSaw(kBagRequest, R"({"ReqType": 3})")) << "not before confirming";
  journey.Tap(kConfirmButton);
  EXPECT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kBagRequest, R"({"ReqType": 3, "Instance_id": 506, "Num": 2})");
  }));
  EXPECT_TRUE(journey.WaitUntil([&] { return CountOf(bag, kRice) == 18; }))
      << "the rest of the stack stays";
  EXPECT_TRUE(CellOf(bag, kJade));
}

TEST(BagJourney, APackageOpensOnItsStackAndClosesOnceOpened) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  Ref<PlayerPackageViewer> bag = OpenBag(road);
  ASSERT_TRUE(bag);
  ASSERT_TRUE(journey.WaitUntil([&] { return bool(CellOf(bag, kChest)); }));
  journey.TapIn(ObjectOf(CellOf(bag, kChest)), ui::ItemCellView::ClickArea);
  ASSERT_TRUE(journey.WaitUntilScreen(PropSelectView::kSceneId));
  Ref<PropSelectView> view = Top<PropSelectView>();
  ASSERT_TRUE(journey.WaitUntil([&] { return view && view->Choices().size() == 4; }));
  journey.Step(10);
  // Confirming without a choice only tells the player to choose.
  journey.Tap(PropSelectView::OpenButton);
  journey.Step(10);
  EXPECT_FALSE(road.GamePeerSaw(kPackageRequest, R"({"ReqType": 1})"));
  // Plus stops at the stack of three.
  for (int i = 0; i < 4; ++i) {
    journey.Tap(PropSelectView::PlusButton);
    journey.Step(20);
  }
  EXPECT_EQ(view->CalculateCount(), 3);
  journey.TapPart(Ref<engine::SceneObject>(&view->Choices()[1]->Object()));
  ASSERT_TRUE(journey.WaitUntil([&] { return bool(view->CurrentSelect()); }));
  journey.Tap(PropSelectView::OpenButton);
  EXPECT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kPackageRequest,
                            R"({"ReqType": 1, "ItemId": 1079, "ItemNumber": 3, "Index": 16})");
  }));
  EXPECT_TRUE(journey.WaitUntil([&] { return !view; })) << "the opened answer closes the view";
  EXPECT_TRUE(journey.WaitUntil([&] { return !CellOf(bag, kChest); }))
      << "the three opened packages leave the bag";
}

TEST(BagJourney, TheSmithyBuysAndRefreshesUntilTheTargetQuality) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  testing::Journey& journey = road.journey;
  Ref<PlayerPackageViewer> bag = OpenBag(road);
  ASSERT_TRUE(bag);
  journey.Tap(kSmithyButton);
  ASSERT_TRUE(journey.WaitUntilScreen(SmithyView::kSceneId));
  Ref<SmithyView> smithy = Top<SmithyView>();
  ASSERT_TRUE(journey.WaitUntil([&] { return smithy && smithy->ShopItems().size() == 6; }));
  EXPECT_TRUE(road.GamePeerSaw(kShopRequest, R"({"ReqType": 0, "Shop_type": 36})"));

  // The grid lays the cards out on its next update.
  journey.Step(10);
  Ref<SmithyItem> first = smithy->ShopItems()[0];
  journey.TapIn(Ref<engine::SceneObject>(&first->Object()), SmithyItem::BuyButton);
  EXPECT_TRUE(journey.WaitUntil([&] { return first->IsBought(); })) << "it shows bought";
  EXPECT_TRUE(road.GamePeerSaw(kShopRequest, R"({"ReqType": 1, "Site": 1})"));
  Picture(journey, "smithy.png");

  journey.Tap(SmithyView::NextButton);
  journey.Step(20);
  journey.Tap(SmithyView::NextButton);
  journey.Step(20);
  ASSERT_EQ(smithy->CurTrait(), 4);
  testing::HintLog hints;
  journey.Tap(SmithyView::StartButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return smithy->IsAuto(); }));
  EXPECT_TRUE(journey.WaitUntil([&] { return !smithy->IsAuto(); }, 15.0));
  EXPECT_TRUE(journey.WaitUntil([&] {
    return hints.Heard("The stock holds the quality you were after.");
  })) << "the refresh that brings the quality says so";
  EXPECT_TRUE(road.GamePeerSaw(kShopRequest, R"({"ReqType": 2, "Shop_type": 36})"));
  EXPECT_EQ(journey.GamePeer().Peer().RequestCount(kShopRequest), 4)
      << "load, buy and one refresh per pause until the purple came";
  EXPECT_TRUE(smithy->ShopItems()[0]->Resp()->Resource()->Trait() >= 4);
}

}  // namespace
}  // namespace vt::bag

#include <gtest/gtest.h>

#include "features/bag/shops/customization_shop_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/components/items/resource_prefab_control.h"

// The customization shop as its goto opens it: a tapped slot asks for its candidates and opens
// the selection panel on them.
namespace vt::bag {
namespace {

using testing::HubRoad;

constexpr int16_t kCustomizeRequest = 224;
// What an entry of the shop runs: the screen and the request for shop 7's packs.
constexpr const char* kShopGoto =
    R"({"Items":[{"Sid":60311,"Request":"{\"RequestType\":224,\"Request\":\"{\\\"reqType\\\":0,\\\"id\\\":7}\"}"}]})";

TEST(CustomizationShopJourney, ATappedSlotOpensItsCandidates) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  resources::SceneMgr::Instance()->Goto(kShopGoto);
  ASSERT_TRUE(journey.WaitUntilScreen(CustomizationShopView::kSceneId));
  Ref<CustomizationShopView> shop =
      resources::SceneMgr::Instance()->Get<CustomizationShopView>(CustomizationShopView::kSceneId);
  ASSERT_TRUE(shop);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return shop->Packs().size() == 3 && shop->Packs()[0]->Slots().size() == 3; }));
  journey.Step(10);
  engine::Transform* tap = shop->Packs()[0]->Slots()[1]->GetTransform().Find("tap");
  ASSERT_NE(tap, nullptr);
  journey.TapObject(Ref<engine::SceneObject>(&tap->Object()));
  ASSERT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kCustomizeRequest, R"({"ReqType": 1, "Id": 7, "ShopId": 71})");
  }));
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return shop->SelectPanel() && shop->SelectPanel()->Candidates().size() == 3; }));
}

}  // namespace
}  // namespace vt::bag

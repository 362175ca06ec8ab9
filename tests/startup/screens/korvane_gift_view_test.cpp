/*
 * Tests the gift hall's screen and its node panel without a server. Taps go straight to
 * _OnFunction, and the results are read from the requests the client queued, from the web pages it
 * asked to open and from the reward cells on show. The services the panel relies on are registered
 * in the process-wide VTServices, so they are set before the panel needs them and set back to null
 * at the end.
 */
#include <gtest/gtest.h>

#include "app/loader/vt_loader.h"
#include "core/components/neighbour_services.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "protocol/session/channel_hall.h"
#include "protocol/session/channel_privilege.h"
#include "resources/loader/vt_pool.h"
#include "startup/screens/korvane_gift_view.h"
#include "startup_screen_test.h"
#include "support/packed_content.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/screens/resources_services.h"

namespace vt::startup {
namespace {

// Keeps the addresses it is asked to open instead of opening them, so that a test can compare
// them.
class Pages final : public ui::IPlatformPages {
 public:
  void OpenWeb(std::string_view url) override { opened.emplace_back(url); }
  void EnterUI(std::string_view) override {}
  std::vector<std::string> opened;
};

class GiftHallTest : public testing::StartupScreenTest {
 protected:
  // The default initialiser of pages has run before this body, so a live object is registered. The
  // destructor takes it out again, because the registry outlives the test.
  GiftHallTest() { core::VTServices::Instance()->Register<ui::IPlatformPages>(pages); }
  ~GiftHallTest() override { core::VTServices::Instance()->Register<ui::IPlatformPages>(nullptr); }
  Ptr<Pages> pages = MakePtr<Pages>();
};

TEST_F(GiftHallTest, ATabAsksForItsNodeByButtonId) {
  // Ids 11 and 21 give the same button, and 10 gives the one before it.
  EXPECT_EQ(KorvaneGiftView::ButtonOf(10), 6702101);
  EXPECT_EQ(KorvaneGiftView::ButtonOf(11), 6702102);
  EXPECT_EQ(KorvaneGiftView::ButtonOf(21), 6702102);
  Ref<KorvaneGiftView> view =
      OpenScreen<KorvaneGiftView>(KorvaneGiftView::kSceneId, [](vt::testing::ScreenBuilder& b) {
        for (int id = 10; id <= 12; ++id) b.Node(id);
      });
  // Drops what the opening of the screen sent, so that the request found below comes from the tab.
  TakeRequests();
  view->_OnFunction(11);
  auto asked = ExpectRequest<messages::VTQ_LumoHallRequest>(
      static_cast<int16_t>(messages::RequestId::LumoHall));
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->ButtonID(), 6702102);
  EXPECT_EQ(KorvaneGiftView::s_selectNode, 6702102);
}

TEST_F(GiftHallTest, ANodeNotYetEarnedSendsThePlayerToTheTaskInsteadOfClaiming) {
  Ref<engine::SceneObject> node = Scene().CreateObject("node");
  Ref<KorvaneGiftNodePanel> panel = node->AddComponent<KorvaneGiftNodePanel>();
  vt::testing::ScreenBuilder builder(Scene(), *node, kUILayer);
  // The panel takes the address to open from this label, so the label must be there before the
  // tap.
  builder.Label(KorvaneGiftNodePanel::TaskAddress, "https://hall.example/task/7");
  auto hall = MakePtr<messages::VTQ_LumoHall>();
  hall->SetHallID(7);
  hall->SetHallState(KorvaneGiftNodePanel::NotEarned);
  panel->Init(hall);
  TakeRequests();
  panel->_OnFunction(KorvaneGiftNodePanel::ClaimKey);
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(pages->opened, std::vector<std::string>{"https://hall.example/task/7"});

  // Init is not called again: the panel keeps the same hall record and reads its state at the tap,
  // so the same key now claims.
  hall->SetHallState(KorvaneGiftNodePanel::Claimable);
  panel->_OnFunction(KorvaneGiftNodePanel::ClaimKey);
  auto claim = ExpectRequest<messages::VTQ_LumoHallRequest>(
      static_cast<int16_t>(messages::RequestId::LumoHall));
  ASSERT_TRUE(claim);
  EXPECT_EQ(claim->ReqType(), KorvaneGiftNodePanel::kClaim);
  EXPECT_EQ(claim->HallID(), 7);
}

// Components and pooled cells from the packed content, as the client's loader serves them.
class PackedLoader final : public core::IResourceLoader {
 public:
  // Passes a core request on to the app's loader and hands the object and the error flag back. The
  // resource type is cast by number, so both enumerations must agree in their values. The callback
  // is captured by copy, as it may run after this call has returned.
  void Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) override {
    app::VTLRequest load;
    load.id = request.id;
    load.resType = static_cast<app::VTLResType>(request.resType);
    load.parent = request.parent;
    app::VTLoader::Load(
        load, app::VTLLoaded::FromFunction({}, [onLoaded](const app::VTLAsset& asset, bool error) {
          onLoaded(core::PoolUnitResult{asset.object, error});
        }));
  }
};
class Pools final : public core::IPoolRegistry {
 public:
  Ptr<core::IVTPool> GetPool(int64_t resId) override { return resources::PoolMgr::GetPool(resId); }
};

TEST_F(GiftHallTest, ANodeShowsItsRewardsInTheSharedItemCells) {
  // Three layers are needed before Init: the packed components serve the content, and the two
  // adapters let the item cells reach it as a loader and as pools.
  app::VTLoader::SetLoader(MakePtr<vt::testing::PackedComponents>(Scene()));
  core::VTServices::Instance()->Register<core::IResourceLoader>(MakePtr<PackedLoader>());
  core::VTServices::Instance()->Register<core::IPoolRegistry>(MakePtr<Pools>());
  Ref<engine::SceneObject> node = Scene().CreateObject("node");
  node->SetLayer(kUILayer);
  Ref<KorvaneGiftNodePanel> panel = node->AddComponent<KorvaneGiftNodePanel>();
  vt::testing::ScreenBuilder builder(Scene(), *node, kUILayer);
  builder.Node(KorvaneGiftNodePanel::RewardList);
  auto hall = MakePtr<messages::VTQ_LumoHall>();
  hall->SetHallState(KorvaneGiftNodePanel::Claimable);
  auto hovers = List<Ptr<messages::HoverResource>>::Make();
  // Two rewards of three pieces each: the panel is to show one cell for each reward, so the count
  // below is 2 and not 6.
  for (int32_t item : {1001, 1002}) {
    auto reward = MakePtr<messages::VTQ_ResourceResponse>();
    reward->SetResource_id(item);
    reward->SetNum(3);
    auto hover = MakePtr<messages::HoverResource>();
    hover->SetResource(reward);
    hovers.Add(hover);
  }
  hall->SetHoverList(hovers);
  panel->Init(hall);
  // The cells are filled over the following frames, so frames are run before counting.
  StepFrames(4);
  ASSERT_TRUE(panel->items);
  std::size_t shown = 0;
  for (const Ref<ui::ItemCellView>& cell : panel->items->Cells()) {
    // Null and hidden cells are passed over, because the list may hold more cells than are in use.
    if (cell && cell->Object().ActiveSelf()) ++shown;
  }
  EXPECT_EQ(shown, 2u);

  // The next node reuses the cells.
  hovers.RemoveAt(1);
  // hall sees the shortened list without a new SetHoverList, as both share one list. One reward is
  // left, so the second cell must be hidden when the panel is filled again.
  panel->Init(hall);
  StepFrames(4);
  shown = 0;
  for (const Ref<ui::ItemCellView>& cell : panel->items->Cells()) {
    if (cell && cell->Object().ActiveSelf()) ++shown;
  }
  EXPECT_EQ(shown, 1u);
  // Set back to null so that no later test loads through objects tied to this test's scene.
  core::VTServices::Instance()->Register<core::IResourceLoader>(nullptr);
  core::VTServices::Instance()->Register<core::IPoolRegistry>(nullptr);
  app::VTLoader::SetLoader(nullptr);
}

}  // namespace
}  // namespace vt::startup

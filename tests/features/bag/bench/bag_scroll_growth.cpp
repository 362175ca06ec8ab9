// bag_scroll_growth: the main thread's processor time of a frame while the bag's grid scrolls
// through a bag of 5,000 records, over that of a bag of 50 (at most 1.2). Both are the bag of the
// whole client with its seven reused rows of seven cells, each row refilled as it comes round.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/components/i_vt_ref_data.h"
#include "features/bag/player_package_viewer.h"
#include "features/support/bench_figures.h"
#include "features/support/hub_road.h"
#include "main/client_host.h"
#include "protocol/item/bag.h"
#include "protocol/item/item_detail.h"
#include "resources/screens/scene_mgr.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/components/items/item_cell_list.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace {

using vt::bag::PlayerPackageViewer;
constexpr int kSmallBag = 50;
constexpr int kLargeBag = 5000;
// Two pixels a frame over 240 frames: they pass four rows of 120 pixels, within the small bag's
// eight, so both bags do the same work but for their length.
constexpr vt::testing::ScrollTiming kTiming{.rounds = 10, .frames = 240, .pixelsPerFrame = 2};

void FillBag(int records) {
  auto list = vt::List<vt::Ptr<vt::messages::VTQ_BagResponse>>::Make();
  for (int k = 1; k <= records; ++k) {
    auto detail = vt::MakePtr<vt::messages::VTQ_ItemDetailResponse>();
    detail->SetItemId(k);
    detail->SetGoodsName("Item " + std::to_string(k));
    detail->SetIconID(1001 + k % 20);
    detail->SetTrait(static_cast<int8_t>(k % 5));
    auto stack = vt::MakePtr<vt::messages::VTQ_BagResponse>();
    stack->SetInstanceID(k);
    stack->SetItemId(k);
    stack->SetNums(1 + k % 9);
    stack->SetIndex(k);
    stack->SetItemDetail(detail);
    list.Add(stack);
  }
  vt::state::PlayerBagMgr::Instance()->Init(list, true);
}

double Failed(const char* what) {
  std::fprintf(stderr, "bag bench: %s\n", what);
  return -1;
}

// The deepest record the seven rows show now.
int DeepestShown(const PlayerPackageViewer& bag) {
  int deepest = 0;
  for (const auto& row : bag.Rows()) {
    if (!row) continue;
    for (const auto& cell : row->Datas()) {
      auto stack = cell ? cell->GetResponse<vt::messages::VTQ_BagResponse>() : nullptr;
      if (stack && cell->Object().ActiveInHierarchy()) deepest = std::max(deepest, stack->ItemId());
    }
  }
  return deepest;
}

// Seconds per scrolled frame of a bag of `records`, the least of a few rounds; -1 when the
// screen did not come up.
double ScrolledFrameSeconds(int records) {
  // Opened as a player opens it, over the world map: the start-up scene alone moves on to the
  // sign-in after a few seconds and closes what stands over it.
  vt::testing::HubRoad road({.loginScenario = "first_start_login.json",
                             .gameScenario = "sign_in_game.json",
                             .draw = true});
  if (!road.EnterTheWorldMap()) return Failed("no world map");
  vt::testing::Journey& journey = road.journey;
  FillBag(records);
  auto screens = vt::resources::SceneMgr::Instance();
  screens->LoadAsync(PlayerPackageViewer::kSceneId, nullptr);
  if (!journey.WaitUntilScreen(PlayerPackageViewer::kSceneId)) return Failed("no bag screen");
  auto bag = vt::RefCast<PlayerPackageViewer>(screens->TopScene());
  if (!bag) return Failed("no bag view");
  // The rows' cells are pooled parts that arrive over frames.
  if (!journey.WaitUntil(
          [&] { return bag && DeepestShown(*bag) >= PlayerPackageViewer::COLUMNS; })) {
    return Failed("no cells");
  }
  journey.Step(5);
  vt::Ref<vt::core::IVTRefData> table = bag->RefData();
  if (!table) return Failed("no parts");
  auto scroll = table->GetEngineElement<vt::ui::UIScrollView>(PlayerPackageViewer::PanelElement);
  if (!scroll) return Failed("no grid");
  scroll->restrictWithinPanel = false;
  int deepest = 0;
  const double best = vt::testing::BestScrolledFrameSeconds(journey, scroll, kTiming, [&] {
    if (!bag) return false;
    deepest = std::max(deepest, DeepestShown(*bag));
    return true;
  });
  if (best < 0) return Failed("the bag screen closed while it scrolled");
  // Records past the first 49 are shown only when the rows are reused.
  const int shownAtOnce = PlayerPackageViewer::WrapCount * PlayerPackageViewer::COLUMNS;
  if (deepest <= shownAtOnce) return Failed("no reuse of the rows");
  return best;
}

}  // namespace

int main() {
  return vt::testing::PrintScrollGrowth("bag_scroll_growth", kSmallBag, kLargeBag,
                                        ScrolledFrameSeconds);
}

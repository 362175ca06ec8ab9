// ranking_scroll_growth: the main thread's processor time of a frame while the rankings' list
// scrolls through a ranking of 5,000 rows, over that of a ranking of 50 (at most 1.2). Both are the
// rankings screen of the whole client with its seven recycled ranking rows, each refilled as it
// comes round.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/components/i_vt_ref_data.h"
#include "features/player/ranking/ranking_view.h"
#include "features/support/bench_figures.h"
#include "features/support/hub_road.h"
#include "main/client_host.h"
#include "protocol/session/ranking.h"
#include "resources/screens/scene_mgr.h"
#include "support/log_expectations.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace {

using vt::player::RankingView;
constexpr int kSmallRanking = 50;
constexpr int kLargeRanking = 5000;
// Two pixels a frame over 240 frames: they pass about seven rows of 68 pixels, within the small
// ranking, so both lists do the same work but for their length.
constexpr vt::testing::ScrollTiming kTiming{.rounds = 10, .frames = 240, .pixelsPerFrame = 2};

vt::Ptr<vt::messages::TopResponse> Opening(int rows) {
  auto type = vt::MakePtr<vt::messages::TopTypeResponse>();
  type->SetResp(2);
  type->SetType_name("Power");
  type->SetType_value("Fighting power");
  auto list = vt::List<vt::Ptr<vt::messages::TopPlayerResponse>>::Make();
  for (int k = 1; k <= rows; ++k) {
    auto row = vt::MakePtr<vt::messages::TopPlayerResponse>();
    row->SetTop_id(k);
    row->SetTop_name(std::to_string(3000000 - k));
    row->SetUser_id(5000 + k);
    row->SetUser_name("Player " + std::to_string(k));
    row->SetContrast(k % 7 - 3);
    list.Add(row);
  }
  type->SetTop(list);
  auto answer = vt::MakePtr<vt::messages::TopResponse>();
  answer->SetRespType(RankingView::TypesAndWorship);
  answer->SetTop({type});
  return answer;
}

double Failed(const char* what) {
  std::fprintf(stderr, "player bench: %s\n", what);
  return -1;
}

// Seconds per scrolled frame of a ranking of `rows`, the least of a few rounds; -1 when the
// screen did not come up.
double ScrolledFrameSeconds(int rows) {
  // Drawn, as a player sees it: the rows' widgets and their panel are part of the frame.
  // Opened over the world map, as a player opens it: the start-up scene alone moves on to the
  // sign-in after a few seconds and closes what stands over it.
  vt::testing::HubRoad road({.loginScenario = "first_start_login.json",
                             .gameScenario = "sign_in_game.json",
                             .draw = true});
  if (!road.EnterTheWorldMap()) return Failed("no world map");
  vt::testing::Journey& journey = road.journey;
  auto screens = vt::resources::SceneMgr::Instance();
  screens->LoadAsync(RankingView::kSceneId, nullptr);
  if (!journey.WaitUntilScreen(RankingView::kSceneId)) return Failed("no rankings screen");
  auto view = vt::RefCast<RankingView>(screens->TopScene());
  if (!view) return Failed("no rankings view");
  view->OfferRecord(Opening(rows));
  // The type buttons are pooled parts that arrive over frames; the first then shows its rows.
  if (!journey.WaitUntil([&] { return static_cast<bool>(view->currentItem); })) {
    return Failed("no rows");
  }
  journey.Step(5);
  auto scroll = view->RefData()->GetEngineElement<vt::ui::UIScrollView>(RankingView::RowScroll);
  if (!scroll || !view->currentItem) return Failed("no rows");
  scroll->restrictWithinPanel = false;
  int deepest = 0;
  const double best = vt::testing::BestScrolledFrameSeconds(journey, scroll, kTiming, [&] {
    for (int id = RankingView::FirstRow; id <= RankingView::LastRow; ++id) {
      auto row = view->RefData()->GetEngineElement<vt::ui::RankingItem>(id);
      if (row && row->Response) deepest = std::max(deepest, row->Response->Top_id());
    }
    return true;
  });
  if (best < 0) return Failed("the screen closed while it scrolled");
  // Rows past the first seven would never be shown if the list did not recycle its rows.
  if (deepest <= RankingView::LastRow - RankingView::FirstRow + 1) return Failed("no recycling");
  return best;
}

}  // namespace

int main() {
  // The road declares the errors it logs; they are collected as in the play tests.
  vt::testing::InstallLogChecks();
  return vt::testing::PrintScrollGrowth("ranking_scroll_growth", kSmallRanking, kLargeRanking,
                                        ScrolledFrameSeconds);
}

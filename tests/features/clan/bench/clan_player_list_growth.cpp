// clan_player_list_growth: the main thread's processor time of a frame while the clan player list
// scrolls through 10,000 players, over that of a list of 100 (at most 1.2). Both are the list
// screen of the whole client with its seven recycled rows, each refilled as it comes round.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/components/i_vt_ref_data.h"
#include "features/clan/officials/clan_player_list_view.h"
#include "features/support/bench_figures.h"
#include "features/support/hub_road.h"
#include "main/client_host.h"
#include "protocol/clan/clan_cabinet.h"
#include "resources/screens/scene_mgr.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace {

using vt::clan::ClanPlayerListView;
using vt::clan::PlayerItem;
constexpr int kSmallList = 100;
constexpr int kLargeList = 10000;
// Two pixels a frame over 240 frames: they pass about seven rows of 62 pixels, within the small
// list, so both lists do the same work but for their length.
constexpr vt::testing::ScrollTiming kTiming{.rounds = 10, .frames = 240, .pixelsPerFrame = 2};

vt::List<vt::Ptr<vt::messages::CabinetMemberInfo>> Members(int count) {
  auto list = vt::List<vt::Ptr<vt::messages::CabinetMemberInfo>>::Make();
  for (int k = 1; k <= count; ++k) {
    auto player = vt::MakePtr<vt::messages::CabinetPlayerInfo>();
    player->SetUser_id(5000 + k);
    player->SetUser_name("Player " + std::to_string(k));
    player->SetMax_fighting_capacity(3000000 - k);
    player->SetEfficacyNum(k % 977);
    player->SetEfficacyNumToDay(k % 31);
    player->SetPoint_name("Hanzhong");
    auto member = vt::MakePtr<vt::messages::CabinetMemberInfo>();
    member->SetIndex(static_cast<int8_t>(k % 9));
    member->SetCabinetName("Minister");
    member->SetTrait(static_cast<int8_t>(k % 5));
    member->SetPlayerInfo(player);
    list.Add(member);
  }
  return list;
}

double Failed(const char* what) {
  std::fprintf(stderr, "clan bench: %s\n", what);
  return -1;
}

// Seconds per scrolled frame of a list of `count` players, the least of a few rounds; -1 when
// the screen did not come up.
double ScrolledFrameSeconds(int count) {
  // Drawn, as a player sees it: the rows' widgets and their panel are part of the frame.
  // Opened over the world map, as a player opens it: the start-up scene alone moves on to the
  // sign-in after a few seconds and closes what stands over it.
  vt::testing::HubRoad road({.loginScenario = "first_start_login.json",
                             .gameScenario = "sign_in_game.json",
                             .draw = true});
  if (!road.EnterTheWorldMap()) return Failed("no world map");
  vt::testing::Journey& journey = road.journey;
  auto screens = vt::resources::SceneMgr::Instance();
  screens->LoadAsync(ClanPlayerListView::kSceneId, nullptr);
  if (!journey.WaitUntilScreen(ClanPlayerListView::kSceneId)) return Failed("no player list");
  auto view = vt::RefCast<ClanPlayerListView>(screens->TopScene());
  if (!view) return Failed("no player list view");
  view->Init(Members(count));
  journey.Step(5);
  auto scroll =
      view->RefData()->GetEngineElement<vt::ui::UIScrollView>(ClanPlayerListView::ScrollView);
  if (!scroll) return Failed("no rows");
  scroll->restrictWithinPanel = false;
  int deepest = 0;
  const double best = vt::testing::BestScrolledFrameSeconds(journey, scroll, kTiming, [&] {
    for (int id = ClanPlayerListView::FirstRow;
         id < ClanPlayerListView::FirstRow + ClanPlayerListView::kRowCount; ++id) {
      auto row = view->RefData()->GetEngineElement<PlayerItem>(id);
      if (row && row->Response() && row->Response()->PlayerInfo())
        deepest = std::max(deepest, row->Response()->PlayerInfo()->User_id() - 5000);
    }
    return true;
  });
  if (best < 0) return Failed("the screen closed while it scrolled");
  // Players past the first seven would never be shown if the list did not recycle its rows.
  if (deepest <= ClanPlayerListView::kRowCount) return Failed("no recycling");
  return best;
}

}  // namespace

int main() {
  return vt::testing::PrintScrollGrowth("clan_player_list_growth", kSmallList, kLargeList,
                                        ScrolledFrameSeconds);
}

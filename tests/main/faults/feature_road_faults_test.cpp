// The server closes the connection, falls silent or sends garbage at the first request of each
// feature's screen, opened from the world map as a player opens it, and at the request a player's
// tap on that screen sends (a claim, a tab, a throw, a fight's start): the client recovers by
// itself or offers the relogin, the relogin leads back to the world map, and the player's input is
// not left locked (the HUD's settings button opens the settings afterwards).
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/time/clock.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/clan_fight/map/clan_fight_map_item.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "features/dungeon_city/dungeon_city_items.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/player/ranking/ranking_view.h"
#include "features/support/hub_road.h"
#include "features/welfare/daily/daily_rows.h"
#include "features/welfare/daily/new_daily_viewer.h"
#include "features/welfare/halls/welfare_hall_gift_item.h"
#include "features/welfare/halls/welfare_hall_view.h"
#include "features/world_map/vt_conquer_view.h"
#include "main/faults/server_faults.h"
#include "net/net_mgr.h"
#include "net/socket_client.h"
#include "peer/peer_server.h"
#include "resources/loading/ui_load_level.h"
#include "resources/screens/scene_mgr.h"
#include "startup/screens/korvane_gift_view.h"
#include "startup/screens/login_component.h"
#include "support/journey.h"
#include "support/log_expectations.h"
#include "ui/toolkit/core/ui_camera.h"

namespace vt::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLoginScenario = "first_start_login.json";
constexpr const char* kGameScenario = "hub.json";
constexpr int kReloginButton = 204;
constexpr int kMessageClose = 10;
constexpr int kWorldMap = world_map::VTConquerView::kSceneId;
// Clock seconds the client has to make up its mind (past the transport's silence limit of two
// minutes), the real seconds that may take, and the clock's step meanwhile.
constexpr double kSettleSeconds = 130.0;
constexpr double kOutcomeSeconds = 120.0;
constexpr double kSettleFrameSeconds = 0.25;
constexpr double kFrameSeconds = 1.0 / 60.0;
// Back presses that take the player from a feature's screen (and a screen it stacked) to the map.
constexpr int kMostBackPresses = 4;

using server_faults::Fault;
using server_faults::FaultName;
using server_faults::InputLocked;
using server_faults::ReloginOffered;
// How the player opens the screen from the world map.
enum class Open { Hud, Others, City };

struct Road {
  const char* name;
  Open open;
  // The HUD function's id, or the city's.
  int32_t target;
  // The screen that opens, and the request the fault strikes at.
  int scene;
  int request;
  // What the player does on the screen before the request goes (null: the screen's opening
  // sends it), and the request's properties that tell it from the opening's form.
  void (*then)(HubRoad&) = nullptr;
  const char* fields = "";
};

// The dice march's throw, once the board's answer has come (the throws left show).
void ThrowTheDice(HubRoad& hub) {
  constexpr int kThrowsLeftLabel = 200;
  constexpr int kThrowButton = 300;
  ASSERT_TRUE(hub.journey.WaitUntil(
      [&] { return hub.journey.TextOf(kThrowsLeftLabel) == "Throws left:5"; }, 20.0));
  hub.journey.Tap(kThrowButton);
}

template <class T>
Ref<T> Top() {
  return RefCast<T>(resources::SceneMgr::Instance()->TopScene());
}

// The top screen of type T once `ready` holds for it, or null.
template <class T, class Ready>
Ref<T> WaitForTop(HubRoad& hub, Ready ready) {
  Ref<T> top;
  const bool came = hub.journey.WaitUntil(
      [&] {
        top = Top<T>();
        return top && ready(*top);
      },
      20.0);
  return came ? top : nullptr;
}

// The welfare hall's first gift claimed, once the page the hall names has come.
void ClaimAWelfareGift(HubRoad& hub) {
  using welfare::WelfareHallGiftItem;
  using welfare::WelfareHallView;
  Ref<WelfareHallView> hall = WaitForTop<WelfareHallView>(hub, [](WelfareHallView& shown) {
    return shown.ShownGifts() && !shown.ShownGifts()->empty();
  });
  ASSERT_TRUE(hall);
  Ref<WelfareHallGiftItem> gift = hall->ShownGifts()->at(0);
  hub.journey.TapObject(
      gift->RefData()->GetEngineElementSceneObject(WelfareHallGiftItem::ClaimMark));
}

// The first leader of the rankings' worship view worshipped.
void WorshipTheFirstLeader(HubRoad& hub) {
  using player::RankingWorshipView;
  using player::WorshipItem;
  Ref<RankingWorshipView> view = WaitForTop<RankingWorshipView>(
      hub, [](RankingWorshipView& shown) { return !shown.wItems.empty(); });
  ASSERT_TRUE(view);
  Ref<WorshipItem> leader = view->wItems[0];
  hub.journey.TapObject(leader->RefData()->GetEngineElementSceneObject(WorshipItem::WorshipButton));
}

// The gift hall's daily node claimed, once the tab the overview opens has come.
void ClaimTheDailyGift(HubRoad& hub) {
  constexpr int kClaimButton = 6;
  Ref<startup::KorvaneGiftNodePanel> daily;
  ASSERT_TRUE(hub.journey.WaitUntil(
      [&] {
        auto hall = Top<startup::KorvaneGiftView>();
        daily = hall ? hall->Object().GetComponentInChildren<startup::KorvaneGiftNodePanel>(false)
                     : nullptr;
        return daily && daily->currentData && daily->items;
      },
      20.0));
  hub.journey.TapIn(Ref<engine::SceneObject>(&daily->Object()), kClaimButton);
}

// The quests' activity tab, and its second box (the one the day's points reach) opened.
void OpenTheActivityBox(HubRoad& hub) {
  using welfare::DailyAwardBoxItem;
  using welfare::NewDailyViewer;
  ASSERT_TRUE(WaitForTop<NewDailyViewer>(
      hub, [](NewDailyViewer& shown) { return !shown.Tasks().empty(); }));
  hub.journey.Tap(NewDailyViewer::ActivityTab);
  ASSERT_TRUE(hub.journey.WaitUntil([&] { return Top<NewDailyViewer>()->Boxes().size() > 1; }));
  Ref<DailyAwardBoxItem> reached = Top<NewDailyViewer>()->Boxes().at(1);
  hub.journey.TapObject(
      reached->RefData()->GetEngineElementSceneObject(DailyAwardBoxItem::BoxButton));
}

// A tap on Hulao, the clan's own point on the clan war map, which asks for the point's menu.
void TapTheClansPoint(HubRoad& hub) {
  using clan_fight::ClanFightMapItem;
  using clan_fight::ClanFightMapView;
  constexpr int32_t kHulao = 5, kShu = 2;
  Ref<ClanFightMapItem> hulao;
  ASSERT_TRUE(hub.journey.WaitUntil([&] {
    auto map = Top<ClanFightMapView>();
    hulao = map ? map->GetPoint(kHulao) : nullptr;
    return hulao && hulao->VTThriftData() && hulao->oldClanId == kShu;
  }));
  // The map comes to rest at the player's station before the tap.
  hub.journey.Settle(6.0);
  hub.journey.TapObject(
      hulao->RefData()->GetEngineElementSceneObject(ClanFightMapItem::IconButton));
}

// Wancheng's open gate: the formation editor, every general placed with one key, and the fight.
void FightAtTheGate(HubRoad& hub) {
  constexpr int32_t kOpenGate = 10001;
  Journey& journey = hub.journey;
  auto scenes = resources::SceneMgr::Instance();
  Ref<dungeon_city::DungeonCityView> city =
      scenes->Get<dungeon_city::DungeonCityView>(dungeon_city::DungeonCityView::kMultipleScene);
  ASSERT_TRUE(city);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return city->GetLevelItem(kOpenGate) && city->MapCompleted(); }));
  // The gate stands under the HUD's day's activities as the map opens on the player's city: a
  // player drags the land to bring it out.
  journey.Step(30);
  journey.DragAt({700, 380}, {-300, 0});
  journey.Step(60);
  engine::Transform* gate = city->GetLevelItem(kOpenGate)->GetTransform().Find("gate");
  ASSERT_TRUE(gate);
  journey.TapObject(Ref<engine::SceneObject>(&gate->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(army::VTQBattleArrayPanel::kSceneId));
  auto editor = scenes->Get<army::VTQBattleArrayPanel>(army::VTQBattleArrayPanel::kSceneId);
  ASSERT_TRUE(editor);
  ASSERT_TRUE(journey.WaitUntil([&] { return editor->IsFillDone(); }));
  journey.Tap(army::VTQBattleArrayPanel::OneKeyButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return editor->embattleSum > 0; }));
  journey.Tap(army::VTQBattleArrayPanel::FightButton);
}

// One road a feature folder: its HUD entry's screen and the first game request that screen sends
// on open; a second row where a later request matters more (a throw, a fight's start; the battle
// has no screen of its own on the map, its road is the fight the city's gate starts). The bag's own
// screen and the chat's send nothing on open (the bag is the player data's, the chat the store's):
// the bag's row is its shop, and the chat's first request is a line the player sends, which no road
// here types.
const std::vector<Road> kRoads = {
    {"activities events", Open::Hud, 101202, 60402, 124},
    {"activities march throw", Open::Hud, 101205, 69079, 214, ThrowTheDice, R"({"ReqType": 1})"},
    {"allies fishing", Open::Hud, 101382, 6807010, 250},
    {"army", Open::Hud, 101002, 68003, 168},
    {"bag shop", Open::Others, 101005, 60227, 171},
    {"campaign capture", Open::Others, 101426, 62900, 258},
    {"clan country", Open::Hud, 100007, 60801, 92},
    {"clan fight map", Open::Hud, 101320, 68070, 189},
    {"clan fight point", Open::Hud, 101320, 68070, 189, TapTheClansPoint,
     R"({"ReqType": 1, "Point_id": 5})"},
    {"cross server siege", Open::Hud, 101390, 68201, 247},
    {"dungeon city", Open::City, 3, 68010, 158},
    {"battle at the gate", Open::City, 3, 68010, 158, FightAtTheGate, R"({"ReqType": 2})"},
    {"family harem", Open::Others, 101440, 60900, 231},
    {"gear godhead", Open::Hud, 101353, 6812000, 226},
    {"generals", Open::Hud, 101001, 60201, 181},
    {"mail", Open::Hud, HubRoad::kMailFunction, 68019, 49},
    {"main gifts", Open::Hud, 101201, 50020, 245},
    {"main gifts claim", Open::Hud, 101201, 50020, 245, ClaimTheDailyGift, R"({"ReqType": 2})"},
    {"player ranking", Open::Hud, 100405, 60204, 83},
    {"player ranking worship", Open::Hud, 100405, 60204, 83, WorshipTheFirstLeader,
     R"({"ReqType": 100})"},
    {"pve grotto", Open::Hud, 101375, 69061, 173},
    {"recruitment visits", Open::Hud, 101395, 68036, 160},
    {"welfare", Open::Hud, 101204, 60720, 252},
    {"welfare claim", Open::Hud, 101204, 60720, 252, ClaimAWelfareGift, R"({"ReqType": 2})"},
    {"welfare quests box", Open::Hud, 101101, welfare::NewDailyViewer::kSceneId, 90,
     OpenTheActivityBox, R"({"ReqType": 1})"},
    {"world map escort", Open::Hud, 101415, 68113, 248},
};

// The rules of a scenario and of those it includes, in the order the peer tries them.
void CollectRules(const fs::path& file, std::vector<nlohmann::json>& rules) {
  std::ifstream in(file);
  nlohmann::json scenario = nlohmann::json::parse(in);
  for (const nlohmann::json& rule : scenario.value("rules", nlohmann::json::array())) {
    rules.push_back(rule);
  }
  for (const nlohmann::json& name : scenario.value("include", nlohmann::json::array())) {
    CollectRules(file.parent_path() / name.get<std::string>(), rules);
  }
}

// The hub's scenario with one rule before all of its own: the first `road.request` (of the
// road's form) is answered with the fault; later ones as the hub answers them.
std::string FaultyScenario(const fs::path& folder, const Road& road, Fault fault) {
  const fs::path hub = fs::path(VT_FAULTS_CONTENT_DIR) / "peer" / kGameScenario;
  std::vector<nlohmann::json> rules;
  CollectRules(hub, rules);
  nlohmann::json faulty = {{"request", road.request}, {"send", nlohmann::json::array()}};
  for (const nlohmann::json& rule : rules) {
    if (rule.value("request", 0) == road.request) {
      faulty = rule;
      break;
    }
  }
  faulty.erase("fields");
  faulty.erase("then");
  faulty.erase("keep");
  if (*road.fields) faulty["fields"] = nlohmann::json::parse(road.fields);
  server_faults::StrikeOnce(faulty, fault);
  nlohmann::json scenario = {{"rules", nlohmann::json::array({faulty})},
                             {"include", nlohmann::json::array({hub.string()})}};
  const fs::path path = folder / "faulty_hub.json";
  std::ofstream(path) << scenario.dump(1);
  return path.string();
}

// What the client did about the fault, for the test's record.
std::string Outcome(Journey& journey) {
  if (ReloginOffered()) return "relogin offered";
  if (journey.TopSceneId() == StartupRoad::kDialogHostScene) return "message";
  if (journey.TopSceneId() == StartupRoad::kLoginScene) return "login screen";
  return "screen " + std::to_string(journey.TopSceneId());
}

void PrintTo(const Road& road, std::ostream* out) {
  *out << road.name << " (request " << road.request << ")";
}

class FeatureRoadFaults : public ::testing::TestWithParam<std::tuple<Road, Fault>> {
 protected:
  void SetUp() override {
    std::random_device seed;
    folder_ = fs::temp_directory_path() / ("vtq-feature-fault-" + std::to_string(seed()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Opens the road's screen from the world map as the player does.
  static void OpenScreen(HubRoad& hub, const Road& road) {
    Journey& journey = hub.journey;
    switch (road.open) {
      case Open::Hud:
        ASSERT_TRUE(journey.WaitUntil([&] { return hub.HudFunctionShown(road.target); }, 30.0))
            << "the HUD has no button " << road.target;
        journey.TapObject(hub.HudFunction(road.target));
        break;
      case Open::Others: ASSERT_TRUE(hub.TapOtherFunction(road.target)); break;
      case Open::City: hub.TapCity(road.target); break;
    }
  }

  fs::path folder_;
};

TEST_P(FeatureRoadFaults, TheClientRecoversOrOffersTheReloginAndLeavesInputFree) {
  // Faults are logged as errors by the transport and the screens; that is what they are for.
  AllowLoggedErrors faults;
  const auto [road, fault] = GetParam();
  HubRoad hub(
      {.loginScenario = kLoginScenario, .gameScenario = FaultyScenario(folder_, road, fault)});
  Journey& journey = hub.journey;
  journey.Start();
  // The transport's time-outs run on the journey's clock, so that a silence lasts its minutes
  // without taking them.
  const engine::Clock& clock = journey.ClientClock();
  net::NetMgr::Instance()->Socket().SetClock(
      [&clock] { return static_cast<int64_t>(clock.Now() * 1000.0); });
  StartupRoad startup(journey);
  startup.FastStartToWorldMap();
  ASSERT_TRUE(journey.WaitUntilScreen(kWorldMap, 30.0));
  hub.SettleHudButtons();
  OpenScreen(hub, road);
  if (road.then) {
    ASSERT_TRUE(journey.WaitUntilScreen(road.scene, 20.0)) << journey.TopSceneId();
    road.then(hub);
    if (HasFatalFailure()) return;
  }
  peer::PeerServer& server = journey.GamePeer();
  ASSERT_TRUE(journey.WaitUntil([&] { return hub.GamePeerSaw(road.request, road.fields); }, 30.0))
      << "the screen never sent request " << road.request << "; top " << journey.TopSceneId();
  if (fault == Fault::Close) server.CloseClient();

  // What the player sees once the client has made up its mind: the relogin prompt, the message
  // that the request came to nothing, or the screen itself; never a lock.
  const double faultAt = clock.Now();
  journey.SetFrameSeconds(kSettleFrameSeconds);
  journey.WaitUntil(
      [&] {
        const bool unanswered =
            journey.TopSceneId() == StartupRoad::kDialogHostScene && !InputLocked();
        return ReloginOffered() || unanswered || clock.Now() - faultAt > kSettleSeconds;
      },
      kOutcomeSeconds);
  journey.SetFrameSeconds(kFrameSeconds);
  ASSERT_FALSE(InputLocked()) << "input is locked; top screen " << journey.TopSceneId();
  RecordProperty("outcome", Outcome(journey));
  RecordProperty("connections", server.Accepted());
  if (!ReloginOffered() && journey.TopSceneId() == StartupRoad::kDialogHostScene) {
    journey.Tap(kMessageClose);
    journey.WaitUntil([&] { return journey.TopSceneId() != StartupRoad::kDialogHostScene; });
  }

  bool signInAgain = journey.TopSceneId() == StartupRoad::kLoginScene;
  if (ReloginOffered()) {
    // The relogin starts the client again; this time the server answers.
    Ref<resources::UILoadLevel> overlay = resources::UILoadLevel::Instance();
    journey.TapIn(Ref<engine::SceneObject>(&overlay->Object()), kReloginButton);
    startup.PassUpdateCheck();
    signInAgain = true;
  }
  if (signInAgain) {
    // The player tries again from the page the login screen shows.
    if (startup.WaitForPage<startup::FastGameScript>(1.0)) {
      journey.TapIn(startup.PagePart(), StartupRoad::kFastStartButton);
    }
    startup.EnterGame();
  } else {
    // Still in the game: the client is connected again by itself, and the player backs out of
    // the screen to the map.
    EXPECT_TRUE(
        journey.WaitUntil([] { return net::NetMgr::Instance()->Socket().IsConnected(); }, 30.0))
        << "the client stays in the game without a connection or the relogin";
    for (int press = 0; press < kMostBackPresses && journey.TopSceneId() != kWorldMap; ++press) {
      journey.PressBack();
      journey.WaitUntil([&] { return journey.TopSceneId() == kWorldMap; }, 5.0);
    }
  }
  ASSERT_TRUE(journey.WaitUntilScreen(kWorldMap, 30.0))
      << "not back on the world map; top " << journey.TopSceneId();
  ASSERT_FALSE(InputLocked());
  // Input answers: the HUD's settings button opens the settings.
  ASSERT_TRUE(
      journey.WaitUntil([&] { return hub.HudFunctionShown(HubRoad::kSettingsFunction); }, 30.0));
  journey.TapObject(hub.HudFunction(HubRoad::kSettingsFunction));
  EXPECT_TRUE(journey.WaitUntilScreen(HubRoad::kSettingsScene, 20.0))
      << "the settings did not open; top " << journey.TopSceneId();
}

INSTANTIATE_TEST_SUITE_P(EveryFeature, FeatureRoadFaults,
                         ::testing::Combine(::testing::ValuesIn(kRoads),
                                            ::testing::Values(Fault::Close, Fault::Silence,
                                                              Fault::Garbage)),
                         [](const ::testing::TestParamInfo<FeatureRoadFaults::ParamType>& info) {
                           return server_faults::CaseName(std::get<0>(info.param).name,
                                                          std::get<1>(info.param));
                         });

}  // namespace
}  // namespace vt::testing

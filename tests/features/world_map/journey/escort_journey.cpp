#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "app/config/vt_user_info.h"
#include "app/utils/utils.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/support/hub_road.h"
#include "features/world_map/escort/escort_ctrl.h"
#include "features/world_map/escort/escort_map_items.h"
#include "features/world_map/escort/escort_map_view.h"
#include "features/world_map/escort/escort_pack_view.h"
#include "features/world_map/escort/escort_player_view.h"
#include "resources/screens/scene_mgr.h"
#include "state/embattle_mgr.h"
#include "state/general_mgr.h"
#include "support/journey.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::world_map {
namespace {

using testing::HubRoad;

constexpr int32_t kEscortFunction = 101415;
constexpr int kEscortRequest = 248;
constexpr int kFightResultScene = 68006;
constexpr int kWonBanner = 11;
constexpr int kLeaveButton = 21;
constexpr int kWorldMapScene = 68020;

template <class T>
Ref<T> Top() {
  return RefCast<T>(resources::SceneMgr::Instance()->TopScene());
}

// The button under `part` that hands its screen the key `key`.
Ref<engine::SceneObject> ButtonOfKey(engine::SceneObject& part, int key) {
  for (const Ref<ui::VTUIEventTrigger>& button :
       part.GetComponentsInChildren<ui::VTUIEventTrigger>()) {
    if (button->key == key) return Ref<engine::SceneObject>(&button->Object());
  }
  return nullptr;
}

// The escort run as a new player plays it: the HUD's escort entry opens the map, Start the goods,
// a free slot the troop picker; the run sets out, the own caravan moves each second with its
// countdown; the map left and entered again half an hour later, when the run is over, shows the
// caravan at the market: it leaves the map, its gift is taken and the cooling counts down to the
// next run.
TEST(EscortJourney, ACaravanSetsOutArrivesAndItsGiftIsTaken) {
  static std::atomic<int64_t> later{0};
  later = 0;
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .peerClock = [] {
         return std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count() +
                later.load();
       }});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kEscortFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(EscortMapView::kSceneId, 20.0));
  Ref<EscortMapView> map;
  ASSERT_TRUE(journey.WaitUntil([&] {
    map = Top<EscortMapView>();
    return map && map->Players().Count() == 5;
  }));
  journey.ExpectText(EscortMapView::StatusLabel, "Runs left today: 3");

  journey.Tap(EscortMapView::MainButton);
  ASSERT_TRUE(journey.WaitUntilScreen(EscortPackView::kSceneId));
  Ref<EscortPackView> pack;
  ASSERT_TRUE(journey.WaitUntil([&] {
    pack = Top<EscortPackView>();
    return pack && pack->TroopItems().size() == 3;
  }));
  journey.Settle(2.0);
  journey.TapIn(Ref<engine::SceneObject>(&pack->TroopItems()[1]->Object()),
                EscortPackTroopItem::SlotButton);
  ASSERT_TRUE(journey.WaitUntilScreen(EscortTroopsView::kSceneId));
  Ref<EscortTroopsView> picker;
  ASSERT_TRUE(journey.WaitUntil([&] {
    picker = Top<EscortTroopsView>();
    return picker && picker->Items().size() == 2;
  }));
  journey.Settle(1.0);
  journey.TapIn(Ref<engine::SceneObject>(&picker->Items()[1]->Object()),
                EscortPackTroopItem::UsedToggle);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kEscortRequest, R"({"ReqType": 12})"); }));
  ASSERT_TRUE(journey.WaitUntilScreen(EscortPackView::kSceneId));
  journey.Settle(1.0);
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->OldTroopNum(), 2);
  journey.Tap(EscortPackView::SetOutButton);
  ASSERT_TRUE(journey.WaitUntilScreen(EscortMapView::kSceneId));
  Ref<EscortPlayerItem> own;
  ASSERT_TRUE(journey.WaitUntil([&] {
    own = map ? map->Players().Get(app::VTUserInfo::GameUserId, nullptr) : nullptr;
    return own && map->EscortState() == 1;
  }));
  const double setOut = own->GetTransform().LocalPosition().x;
  const int32_t leftAtFirst = map->SelfLeftTime();
  journey.Step(150);
  ASSERT_TRUE(own);
  EXPECT_GT(own->GetTransform().LocalPosition().x, setOut) << "the caravan moves each second";
  EXPECT_LT(map->SelfLeftTime(), leftAtFirst);
  EXPECT_EQ(journey.TextOf(EscortMapView::StatusLabel),
            app::Utils::GetTimeHHMMSS(map->SelfLeftTime()));

  EXPECT_GT(leftAtFirst, 25 * 60) << "the run takes the half hour that the goods said";

  // Half an hour later the caravan is at the market: it leaves the map and the gift waits.
  journey.PressBack();
  ASSERT_TRUE(journey.WaitUntil(
      [] { return !resources::SceneMgr::Instance()->Get(EscortMapView::kSceneId); }, 20.0));
  later = int64_t{31} * 60 * 1000;
  ASSERT_TRUE(road.TapHudFunction(kEscortFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(EscortGiftView::kSceneId, 30.0));
  EXPECT_TRUE(road.GamePeerSaw(kEscortRequest, R"({"ReqType": 18})"));
  journey.Settle(1.0);
  journey.Tap(EscortGiftView::TakeButton);
  ASSERT_TRUE(journey.WaitUntilScreen(EscortMapView::kSceneId));
  ASSERT_TRUE(journey.WaitUntil([&] {
    map = resources::SceneMgr::Instance()->Get<EscortMapView>(EscortMapView::kSceneId);
    return map && map->EscortState() == 3;
  }));
  EXPECT_TRUE(journey.TextOf(EscortMapView::StatusLabel).starts_with("Resting: "));
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kEscortRequest, R"({"ReqType": 19})"); }, 15.0));
  ASSERT_TRUE(journey.WaitUntil([&] { return map && map->EscortState() == 0; }));
  journey.ExpectText(EscortMapView::StatusLabel, "Runs left today: 2");
}

// A war report's replay from the escort's reports: the player's caravan held off Cao Ren's
// attack, so the defender reads a victory; leaving the battle comes back to the reports over
// the escort map, not to the world map alone.
TEST(EscortJourney, AReportsReplayComesBackToTheReports) {
  HubRoad road;
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kEscortFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(EscortMapView::kSceneId, 20.0));
  journey.Settle(2.0);
  Ref<EscortMapView> map = Top<EscortMapView>();
  ASSERT_TRUE(map);
  journey.TapObject(ButtonOfKey(map->Object(), EscortMapView::ReportKey));
  ASSERT_TRUE(journey.WaitUntilScreen(EscortReportView::kSceneId));
  Ref<EscortReportView> reports;
  ASSERT_TRUE(journey.WaitUntil([&] {
    reports = Top<EscortReportView>();
    return reports && !reports->Items().empty();
  }));
  journey.Settle(1.0);
  journey.TapObject(ButtonOfKey(reports->Items()[0]->Object(), EscortReportItem::ReplayKey));
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kEscortRequest, R"({"ReqType": 100, "Report_id": 71})"); }));
  ASSERT_TRUE(journey.WaitUntilScreen(kFightResultScene, 60.0));
  journey.Step(60);
  Ref<engine::SceneObject> panel =
      resources::SceneMgr::Instance()->Get(kFightResultScene)->GetSceneObject();
  Ref<engine::SceneObject> won = testing::Journey::FindElementIn(panel, kWonBanner);
  ASSERT_TRUE(won);
  EXPECT_TRUE(won->ActiveSelf()) << "the attack on the player's caravan was held off";
  journey.Tap(kLeaveButton);

  auto scenes = resources::SceneMgr::Instance();
  ASSERT_TRUE(
      journey.WaitUntil([&] { return scenes->TopSceneId() == EscortReportView::kSceneId; }, 20.0))
      << "top screen " << scenes->TopSceneId();
  EXPECT_TRUE(scenes->Get(EscortMapView::kSceneId)) << "the escort map stands beneath";
  EXPECT_TRUE(scenes->Get(kWorldMapScene));
  ASSERT_TRUE(journey.WaitUntil([&] {
    reports = Top<EscortReportView>();
    return reports && !reports->Items().empty();
  })) << "the reports are asked for again";
  ASSERT_TRUE(journey.WaitUntil([&] {
    map = scenes->Get<EscortMapView>(EscortMapView::kSceneId);
    return map && map->Players().Count() == 5;
  })) << "the map enters the escort again";
}

// An attack on a rival's caravan: the formation editor opens over the escort map, which stays
// beneath it; the fight plays to its result and leaving it comes back to the escort map.
TEST(EscortJourney, AnAttackOnACaravanComesBackToTheEscortMap) {
  HubRoad road;
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kEscortFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(EscortMapView::kSceneId, 20.0));
  auto scenes = resources::SceneMgr::Instance();
  Ref<EscortMapView> map;
  ASSERT_TRUE(journey.WaitUntil([&] {
    map = Top<EscortMapView>();
    return map && map->Players().Count() == 5;
  }));
  // A tap on Lu Meng's caravan opens its screen.
  journey.Settle(1.0);
  Ref<EscortPlayerItem> caravan = map->Players().Get(2011, nullptr);
  ASSERT_TRUE(caravan);
  journey.TapObject(Ref<engine::SceneObject>(&caravan->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(EscortPlayerView::kSceneId));
  Ref<engine::SceneObject> attack;
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto caravan = Top<EscortPlayerView>();
    attack = caravan ? ButtonOfKey(caravan->Object(), EscortPlayerTroopItem::AttackKey) : nullptr;
    return bool(attack);
  }));
  journey.Settle(1.0);
  journey.TapObject(attack);
  ASSERT_TRUE(journey.WaitUntilScreen(army::kFormationEditorScene, 20.0));
  EXPECT_TRUE(scenes->Get(EscortMapView::kSceneId)) << "the editor opens over the escort map";
  auto editor = scenes->Get<army::VTQBattleArrayPanel>(army::kFormationEditorScene);
  ASSERT_TRUE(editor);
  ASSERT_TRUE(journey.WaitUntil([&] { return editor->IsFillDone(); }));
  journey.Tap(army::VTQBattleArrayPanel::OneKeyButton);
  journey.Step(10);
  // One key places the strongest generals, not the saved troop: they are the ones who fight.
  std::vector<std::string> placed;
  const auto site =
      state::EmbattleMgr::Instance()->GetSite(messages::EmbattleType::EscortAttack, 0);
  ASSERT_TRUE(site);
  for (const auto& [cell, generalId] : site) {
    if (auto general = state::GeneralMgr::Instance()->GetGeneralResponse(generalId))
      placed.push_back(general->Name().Str());
  }
  ASSERT_FALSE(placed.empty());
  EXPECT_NE(std::ranges::count(placed, "Lu Bu"), 0) << "one key places the strongest";
  journey.Tap(army::VTQBattleArrayPanel::FightButton);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kEscortRequest, R"({"ReqType": 9})"); }));
  ASSERT_TRUE(journey.WaitUntilScreen(kFightResultScene, 60.0));
  journey.Step(60);
  // The result names the fight's own sides: the generals the formation placed against Lu Meng's
  // guard of Cao Cao, Xiahou Dun and Zhang Liao.
  std::vector<std::string> names;
  for (const Ref<ui::UILabel>& label :
       scenes->Get(kFightResultScene)->GetSceneObject()->GetComponentsInChildren<ui::UILabel>()) {
    if (label->Object().ActiveInHierarchy()) names.push_back(label->text());
  }
  auto shown = [&](const char* name) { return std::ranges::count(names, name) > 0; };
  for (const std::string& name : placed) {
    EXPECT_TRUE(shown(name.c_str())) << name << ": every placed general fought";
  }
  for (const char* name : {"Cao Cao", "Xiahou Dun", "Zhang Liao"}) {
    EXPECT_TRUE(shown(name)) << name << ": every general of the guard fought";
  }
  if (std::ranges::count(placed, "Zhao Yun") == 0) {
    EXPECT_FALSE(shown("Zhao Yun")) << "the saved troop's general, taken out, does not fight";
  }
  EXPECT_FALSE(shown("Hua Xiong")) << "the result of another scripted battle";
  journey.Tap(kLeaveButton);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return scenes->TopSceneId() == EscortMapView::kSceneId; }, 20.0))
      << "top screen " << scenes->TopSceneId();
  ASSERT_TRUE(journey.WaitUntil([&] {
    map = scenes->Get<EscortMapView>(EscortMapView::kSceneId);
    return map && map->Players().Count() == 5;
  })) << "the map enters the escort again";
}

}  // namespace
}  // namespace vt::world_map

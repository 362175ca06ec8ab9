#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/battle/battle_ids.h"
#include "features/battle/fight_loader.h"
#include "features/dungeon_city/dungeon_city_items.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/pve/sweep/suppress_results_tip.h"
#include "features/pve/sweep/suppress_send_tip.h"
#include "features/pve/sweep/suppress_tip_view.h"
#include "features/recruitment/famous_general_detail_view.h"
#include "features/recruitment/famous_general_item.h"
#include "features/recruitment/famous_general_view.h"
#include "features/support/hub_road.h"
#include "features/world_map/satrap/satrap_new_view.h"
#include "protocol/session/player_attribute.h"
#include "resources/screens/scene_mgr.h"
#include "state/player_mgr.h"
#include "support/journey.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/text/ui_label.h"

// Sweeping a won stage as a player does: the HUD's ladder button, Dong Zhuo's stages, Li Jue won
// with three stars, Sweep, one more sweep in the count dialog, Send; the results come row by
// row with their totals, the food falls by the sweeps' cost, and a click closes the results.
namespace vt::pve {
namespace {

using testing::HubRoad;

constexpr int32_t kLadderFunction = 101305;
constexpr int32_t kFirstRechargeFunction = 101260;
constexpr int32_t kDongZhuo = 2;
constexpr int32_t kLiJue = 21;
constexpr int16_t kLadderRequest = 165;

int32_t Food() {
  return state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::food);
}

// A button of the top screen by what it says, as the player finds it.
Ref<engine::SceneObject> Button(std::string_view text) {
  Ref<resources::IVTSceneViewer> top = resources::SceneMgr::Instance()->TopScene();
  Ref<engine::SceneObject> root = top ? top->GetSceneObject() : nullptr;
  if (!root) return nullptr;
  for (const auto& button : root->GetComponentsInChildren<ui::VTUIEventTrigger>(false)) {
    if (!button) continue;
    for (const auto& label : button->Object().GetComponentsInChildren<ui::UILabel>(false)) {
      if (label && label->text() == text) return Ref<engine::SceneObject>(&button->Object());
    }
  }
  return nullptr;
}

TEST(SweepJourney, AWonStageIsSweptTwiceFromTheLadderAndItsResultsShowRowByRow) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  // The first recharge's button joins the ladder's row after the row is laid out and moves the
  // ladder aside: the tap waits for the row to settle.
  ASSERT_TRUE(road.HudFunctionShown(kFirstRechargeFunction));
  journey.Step(10);
  journey.TapObject(road.HudFunction(kLadderFunction));
  auto scenes = resources::SceneMgr::Instance();
  ASSERT_TRUE(journey.WaitUntilScreen(recruitment::FamousGeneralView::kSceneId));
  auto ladder =
      scenes->Get<recruitment::FamousGeneralView>(recruitment::FamousGeneralView::kSceneId);
  ASSERT_TRUE(ladder);
  ASSERT_TRUE(journey.WaitUntil([&] { return ladder->items.size() == 5; }));
  Ref<recruitment::FamousGeneralItem> dongZhuo;
  for (const auto& item : ladder->items) {
    if (item && item->VTThriftData() && item->VTThriftData()->General_id() == kDongZhuo)
      dongZhuo = item;
  }
  ASSERT_TRUE(dongZhuo);
  journey.Step(60);
  journey.TapIn(Ref<engine::SceneObject>(&dongZhuo->Object()),
                recruitment::FamousGeneralItem::ActionButton);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return dongZhuo->detailView && dongZhuo->detailView->current; }));
  Ref<recruitment::FamousGeneralDetailView> stages = dongZhuo->detailView;
  Ref<recruitment::FamousGeneralIEnemytem> liJue;
  for (const auto& item : stages->items) {
    if (item && item->VTThriftData() && item->VTThriftData()->General_id() == kLiJue) liJue = item;
  }
  ASSERT_TRUE(liJue);
  journey.Step(60);
  journey.TapIn(Ref<engine::SceneObject>(&liJue->Object()),
                recruitment::FamousGeneralIEnemytem::IconSprite);
  ASSERT_TRUE(journey.WaitUntil([&] { return stages->current == liJue; }));
  journey.TapIn(Ref<engine::SceneObject>(&stages->Object()),
                recruitment::FamousGeneralDetailView::ActionButton);

  // The count dialog: as many sweeps as are left, one food cost each.
  ASSERT_TRUE(journey.WaitUntilScreen(SuppressSendTip::kSceneId));
  auto dialog = scenes->Get<SuppressSendTip>(SuppressSendTip::kSceneId);
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(journey.WaitUntil([&] { return dialog->VTThriftData() != nullptr; }));
  EXPECT_EQ(dialog->MaxCount(), 3);
  EXPECT_EQ(dialog->count, 1);
  const int32_t food = Food();
  ASSERT_GE(food, 30);
  journey.Step(20);
  journey.Tap(SuppressSendTip::AddButton);
  journey.Step(10);
  EXPECT_EQ(dialog->count, 2);
  journey.Tap(SuppressSendTip::SendButton);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kLadderRequest, R"({"ReqType": 3, "Clear_up_time": 2})"); }));

  // The results, row by row, then the totals; the food has fallen by two sweeps.
  ASSERT_TRUE(journey.WaitUntilScreen(SuppressResultsTip::kSceneId));
  auto results = scenes->Get<SuppressResultsTip>(SuppressResultsTip::kSceneId);
  ASSERT_TRUE(results);
  ASSERT_TRUE(journey.WaitUntil([&] { return bool(results->ClosingRow()); }));
  EXPECT_EQ(results->Rows().size(), 2u);
  EXPECT_EQ(Food(), food - 2 * 15);
  journey.Step(20);
  journey.Tap(SuppressResultsTip::ClickArea);
  EXPECT_TRUE(journey.WaitUntil([&] { return !scenes->Contain(SuppressResultsTip::kSceneId); }));
}

// The single city's passed general: Luoyang's satrap screen enters the city, the taken camp's
// Sweep asks for the offer, the tip's Sweep opens the count dialog, Send brings the result rows,
// and the food the HUD shows falls by the sweep's cost.
TEST(SweepJourney, APassedGeneralOfTheSingleCityIsSweptAndTheHudsFoodStaysFallen) {
  constexpr int kLuoyang = 2;
  constexpr int kSatrapScene = 68027;
  constexpr int kFoodCounter = 2;
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  journey.Step(30);
  road.TapCity(kLuoyang);
  ASSERT_TRUE(journey.WaitUntilScreen(kSatrapScene, 10.0));
  // The page knows its city once its record has come: before that its gate leads nowhere.
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto page = resources::SceneMgr::Instance()->Get<world_map::SatrapNewView>(kSatrapScene);
    return page && page->DungeonId() == kLuoyang;
  }));
  ASSERT_TRUE(journey.WaitUntil([&] { return static_cast<bool>(Button("Enter the city")); }));
  journey.TapObject(Button("Enter the city"));
  using dungeon_city::DungeonCityView;
  ASSERT_TRUE(journey.WaitUntilScreen(DungeonCityView::kSingleScene, 20.0));
  auto scenes = resources::SceneMgr::Instance();
  Ref<DungeonCityView> city = scenes->Get<DungeonCityView>(DungeonCityView::kSingleScene);
  ASSERT_TRUE(city);
  ASSERT_TRUE(journey.WaitUntil([&] { return city->MapCompleted() && !city->Dungeons().empty(); }))
      << "completions " << city->MapCompletions() << ", items " << city->Dungeons().size()
      << ", pieces loading " << city->PendingMapItems() << ", items loading "
      << city->PendingDungeonItems();
  journey.Step(60);
  // The player's figure, a few units of the world high, stands on a map of interface units: it
  // is drawn many times its own size, or it would be a speck on the road.
  ASSERT_TRUE(journey.WaitUntil([&] { return static_cast<bool>(city->Player()); }));
  EXPECT_GE(city->Player()->GetTransform().LocalScale().y, 20.0f);
  Ref<engine::SceneObject> sweep;
  for (const auto& item : city->Dungeons()) {
    Ref<core::IVTRefData> table = item ? item->RefData() : nullptr;
    Ref<engine::SceneObject> camp =
        table ? table->GetEngineElementSceneObject(dungeon_city::DungeonCityDungeonItem::TakenCamp)
              : nullptr;
    if (!camp || !camp->ActiveInHierarchy()) continue;
    if (engine::Transform* button = camp->GetTransform().Find("sweep"))
      sweep = Ref<engine::SceneObject>(&button->Object());
  }
  ASSERT_TRUE(sweep) << "no taken camp with its Sweep";
  journey.TapObject(sweep);

  ASSERT_TRUE(journey.WaitUntilScreen(SuppressTipView::kSceneId));
  ASSERT_TRUE(journey.WaitUntil([&] { return static_cast<bool>(Button("Sweep")); }));
  journey.Step(20);
  journey.TapObject(Button("Sweep"));
  ASSERT_TRUE(journey.WaitUntilScreen(SuppressSendTip::kSceneId));
  auto dialog = scenes->Get<SuppressSendTip>(SuppressSendTip::kSceneId);
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(journey.WaitUntil([&] { return dialog->VTThriftData() != nullptr; }));
  const int32_t food = Food();
  ASSERT_GT(food, 0);
  const int32_t cost = dialog->VTThriftData()->Food();
  ASSERT_GT(cost, 0);
  EXPECT_EQ(road.HudCounter(kFoodCounter), food);
  journey.Step(20);
  journey.Tap(SuppressSendTip::SendButton);

  ASSERT_TRUE(journey.WaitUntilScreen(SuppressResultsTip::kSceneId));
  auto results = scenes->Get<SuppressResultsTip>(SuppressResultsTip::kSceneId);
  ASSERT_TRUE(results);
  ASSERT_TRUE(journey.WaitUntil([&] { return bool(results->ClosingRow()); }));
  EXPECT_EQ(results->Rows().size(), 1u);
  EXPECT_EQ(Food(), food - cost);
  journey.Step(20);
  journey.Tap(SuppressResultsTip::ClickArea);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return scenes->TopSceneId() == DungeonCityView::kSingleScene; }));
  EXPECT_EQ(road.HudCounter(kFoodCounter), food - cost);

  // The offer asked again answers with what the player now holds: the food stays spent.
  journey.Step(30);
  journey.TapObject(sweep);
  ASSERT_TRUE(journey.WaitUntilScreen(SuppressTipView::kSceneId));
  auto tip = scenes->Get<SuppressTipView>(SuppressTipView::kSceneId);
  ASSERT_TRUE(tip);
  ASSERT_TRUE(journey.WaitUntil([&] { return static_cast<bool>(Button("Sweep")); }));
  journey.Step(20);
  EXPECT_EQ(Food(), food - cost);
  EXPECT_EQ(road.HudCounter(kFoodCounter), food - cost);
}

// The single city's current general as a new player fights it: Luoyang's satrap screen enters
// the city, the general's camp opens the formation editor, one key fills it, Fight plays the
// battle, and back in the city the camp is taken, its pass shown, and the avatar walks on to the
// next general.
TEST(SweepJourney, TheSingleCitysCurrentGeneralIsFoughtAndTheAvatarWalksOn) {
  constexpr int kLuoyang = 2;
  constexpr int kSatrapScene = 68027;
  constexpr int kResultLeaveButton = 21;
  using dungeon_city::DungeonCityDungeonItem;
  using dungeon_city::DungeonCityView;
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  journey.Step(30);
  road.TapCity(kLuoyang);
  ASSERT_TRUE(journey.WaitUntilScreen(kSatrapScene, 10.0));
  // The page knows its city once its record has come: before that its gate leads nowhere.
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto page = resources::SceneMgr::Instance()->Get<world_map::SatrapNewView>(kSatrapScene);
    return page && page->DungeonId() == kLuoyang;
  }));
  ASSERT_TRUE(journey.WaitUntil([&] { return static_cast<bool>(Button("Enter the city")); }));
  journey.TapObject(Button("Enter the city"));
  ASSERT_TRUE(journey.WaitUntilScreen(DungeonCityView::kSingleScene, 20.0));
  auto scenes = resources::SceneMgr::Instance();
  Ref<DungeonCityView> city = scenes->Get<DungeonCityView>(DungeonCityView::kSingleScene);
  ASSERT_TRUE(city);
  ASSERT_TRUE(journey.WaitUntil([&] { return city->MapCompleted() && !city->Dungeons().empty(); }));
  ASSERT_TRUE(journey.WaitUntil([&] { return static_cast<bool>(city->Player()); }));
  // The current general's camp is known and the avatar, walked in, stands: its place holds for
  // half a second of frames, however many frames the walk in took.
  constexpr int kStillFrames = 30;
  Ref<DungeonCityDungeonItem> current;
  glm::dvec3 standing{};
  int still = 0;
  ASSERT_TRUE(journey.WaitUntil(
      [&] {
        current = nullptr;
        for (const auto& item : city->Dungeons()) {
          if (item && item->LType == DungeonCityDungeonItem::DungeonGeneral &&
              item->VTThriftData() &&
              item->VTThriftData()->State() == DungeonCityDungeonItem::Current) {
            current = item;
            break;
          }
        }
        const glm::dvec3 at = city->Player()->GetTransform().LocalPosition();
        still = glm::distance(at, standing) < 1e-6 ? still + 1 : 0;
        standing = at;
        return current && still >= kStillFrames;
      },
      20.0))
      << "no current general, or the avatar never stands";
  const int32_t general = current->VTThriftData()->Dungeon_general_id();
  engine::Transform* camp =
      current->RefData()->GetEngineElementTransform(DungeonCityDungeonItem::EntryButton);
  ASSERT_TRUE(camp);
  journey.TapObject(Ref<engine::SceneObject>(&camp->Object()));

  ASSERT_TRUE(journey.WaitUntilScreen(army::VTQBattleArrayPanel::kSceneId));
  auto editor = scenes->Get<army::VTQBattleArrayPanel>(army::VTQBattleArrayPanel::kSceneId);
  ASSERT_TRUE(editor);
  ASSERT_TRUE(journey.WaitUntil([&] { return editor->IsFillDone(); }));
  journey.Tap(army::VTQBattleArrayPanel::OneKeyButton);
  journey.Step(10);
  ASSERT_GT(editor->embattleSum, 0);
  journey.Tap(army::VTQBattleArrayPanel::FightButton);
  ASSERT_TRUE(journey.WaitUntil(
      [] { return bool(battle::VTFightLoader::Instance()->Controller()); }, 20.0));
  ASSERT_TRUE(journey.WaitUntilScreen(battle::kFightResultScene, 60.0));
  journey.Step(120);
  journey.Tap(kResultLeaveButton);
  ASSERT_TRUE(journey.WaitUntil([] { return !battle::VTFightLoader::Instance()->Controller(); }));

  ASSERT_TRUE(journey.WaitUntil(
      [&] {
        city = scenes->Get<DungeonCityView>(DungeonCityView::kSingleScene);
        return city && city->IsShow() && scenes->TopSceneId() == DungeonCityView::kSingleScene;
      },
      20.0));
  Ref<DungeonCityDungeonItem> beaten;
  ASSERT_TRUE(journey.WaitUntil(
      [&] {
        for (const auto& item : city->Dungeons()) {
          if (item && item->VTThriftData() &&
              item->VTThriftData()->Dungeon_general_id() == general &&
              item->VTThriftData()->State() == DungeonCityDungeonItem::Passed) {
            beaten = item;
          }
        }
        return static_cast<bool>(beaten);
      },
      20.0))
      << "the fought general is not passed";
  EXPECT_TRUE(journey.WaitUntil(
      [&] {
        Ref<engine::SceneObject> taken =
            beaten->RefData()->GetEngineElementSceneObject(DungeonCityDungeonItem::TakenCamp);
        return taken && taken->ActiveInHierarchy();
      },
      10.0))
      << "the taken camp does not show";
  EXPECT_TRUE(journey.WaitUntil(
      [&] {
        return city->Player() &&
               glm::distance(glm::dvec3(city->Player()->GetTransform().LocalPosition()), standing) >
                   20.0;
      },
      15.0))
      << "the avatar stays where it stood";
}

}  // namespace
}  // namespace vt::pve

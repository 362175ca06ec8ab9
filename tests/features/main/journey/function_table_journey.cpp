#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "features/main/daily_trace_view.h"
#include "features/main/more_functions_view.h"
#include "features/support/hub_road.h"
#include "features/world_map/open_ground.h"
#include "features/world_map/vt_conquer_view.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

// Every button of the HUD opens the screen its goto names: the bars and columns of the function
// table, the server's own row (chat, mail and the rest) and, through Others, the entries without
// room on the HUD. One player taps them one after another, back on the world map between two.
namespace vt::main {
namespace {

using testing::HubRoad;

struct FunctionCase {
  int32_t function;
  const char* name;
  int scene;
  // Reached through the Others screen rather than a button of the HUD.
  bool other = false;
};

// The scene each button's goto opens, by the function table and the hub's scenario.
const std::vector<FunctionCase>& Cases() {
  static const std::vector<FunctionCase> cases = {
      // The bar of the main features.
      {101001, "Generals", 60201},
      {101002, "Army", 68003},
      {101003, "Bag", 60301},
      {101353, "Godhead", 6812000},
      {101375, "Grotto", 69061},
      {101382, "Fishing", 6807010},
      {101383, "Review", 6807020},
      {101385, "Legend", 68094},
      {101415, "Escort", 68113},
      // The left columns.
      {101101, "Quests", 60401},
      {101226, "Duels", 69050},
      {101227, "Cards", 6907911},
      {101229, "Spending", 6907913},
      {101230, "Pairs", 6907914},
      {101231, "Idioms", 6907915},
      {101390, "Siege", 68201},
      {101395, "Visits", 68036},
      // No clan yet: the country button offers to join one.
      {100007, "Country", 60801},
      // The top right bar and the row under it.
      {101201, "Gifts", 50020},
      {101202, "Events", 60402},
      {101203, "Recharge", 60223},
      {101204, "Welfare", 60720},
      {101205, "March", 69079},
      {101225, "Exchange", 6907910},
      {101244, "Hall", 68035},
      {101305, "Famous", 68016},
      {101320, "Clan war", 68070},
      {101301, "Arena", 69078},
      // The server's row.
      {100401, "Chat", 60055},
      {100402, "Mail", 68019},
      {100403, "Service", 60042},
      {100404, "Settings", 50019},
      {100405, "Ranking", 60203},
      {101499, "Others", MoreFunctionsView::kSceneId},
      // Others.
      {101005, "Market", 60227, true},
      {101425, "Crusade", 6807030, true},
      {101426, "Meng Huo", 62900, true},
      {101440, "Harem", 60900, true},
      {101450, "Activities", 69011, true},
      {101451, "Custom packs", 60311, true},
      {101452, "Treasure draw", 60701, true},
      {101453, "Campaign road", 62920, true},
      {101228, "Examination", 6907912, true},
  };
  return cases;
}

// The window titles that name their function in other words than its button; any other window
// is titled with its button's words, in whatever case. Screens without a window (the maps) have
// no title plate and are not looked at.
const std::map<int32_t, std::string>& OtherWordsOfTitles() {
  static const std::map<int32_t, std::string> titles = {
      {101231, "Idiom spelling"}, {101395, "Generals of the city"}, {101201, "Gift hall"},
      {101383, "Month review"},   {101230, "Speed pairing"},        {101499, "Other functions"},
      {101425, "Allied crusade"},
  };
  return titles;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The first part named `name` under `at`, nearest first; a part the theme adds to a template
// carries a mark after its name ("title~2").
engine::Transform* FindNamed(engine::Transform& at, const std::string& name) {
  for (int i = 0; i < at.ChildCount(); ++i) {
    const std::string& own = at.GetChild(i).Object().Name();
    if (own == name || own.starts_with(name + "~")) return &at.GetChild(i);
  }
  for (int i = 0; i < at.ChildCount(); ++i) {
    if (engine::Transform* found = FindNamed(at.GetChild(i), name)) return found;
  }
  return nullptr;
}

// The words on the title plate of a screen's window, empty for a screen without one.
std::string WindowTitle(int scene) {
  Ref<ui::IVTSceneViewer> screen = resources::SceneMgr::Instance()->Get(scene);
  Ref<engine::SceneObject> root = screen ? screen->GetSceneObject() : nullptr;
  engine::Transform* plate = root ? FindNamed(root->GetTransform(), "title") : nullptr;
  if (!plate) return {};
  Ref<ui::UILabel> label = plate->Object().GetComponentInChildren<ui::UILabel>();
  return label ? label->text() : std::string();
}

// Back keys until the world map is on top again, each waiting for the screen it closes to go
// and for whatever the close brings up to settle.
bool BackToTheMap(testing::Journey& journey) {
  auto screens = resources::SceneMgr::Instance();
  for (int step = 0; step < 6; ++step) {
    journey.Settle(5.0);
    const int top = journey.TopSceneId();
    if (top == world_map::VTConquerView::kSceneId && !screens->IsLoading(top)) return true;
    journey.PressBack();
    journey.WaitUntil([&] { return journey.TopSceneId() != top; }, 5.0);
  }
  return journey.WaitUntilScreen(world_map::VTConquerView::kSceneId, 2.0);
}

// Taps the button of `function` on the Others screen, the list dragged first when the button
// lies under the list's edge, as a player drags it.
bool TapOnOthers(HubRoad& road, int32_t function) {
  testing::Journey& journey = road.journey;
  if (!road.TapHudFunction(HubRoad::kOthersFunction, 10.0)) return false;
  if (!journey.WaitUntilScreen(MoreFunctionsView::kSceneId)) return false;
  auto others =
      resources::SceneMgr::Instance()->Get<MoreFunctionsView>(MoreFunctionsView::kSceneId);
  if (!others) return false;
  Ref<VTMenuItem> target;
  for (const Ref<VTMenuItem>& button : others->Buttons()) {
    if (button && button->FunctionId() == function && button->Object().ActiveInHierarchy())
      target = button;
  }
  if (!target || others->Buttons().empty()) return false;
  Ref<ui::UIPanel> view = target->Object().GetComponentInParent<ui::UIPanel>();
  const auto inView = [&] {
    return view && view->IsVisible(glm::vec3(target->GetTransform().Position()));
  };
  if (!inView()) {
    journey.DragObject(Ref<engine::SceneObject>(&others->Buttons().front()->Object()),
                       glm::vec2(0, 300));
    if (!journey.WaitUntil(inView, 5.0)) return false;
    journey.Settle(2.0);
  }
  journey.TapObject(Ref<engine::SceneObject>(&target->Object()));
  return true;
}

TEST(FunctionTableJourney, EveryHudButtonOpensTheScreenItsGotoNames) {
  HubRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  for (const FunctionCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(BackToTheMap(journey)) << "the way back ended on " << journey.TopSceneId();
    if (c.other) {
      ASSERT_TRUE(TapOnOthers(road, c.function)) << "no button to tap on the Others screen";
    } else {
      ASSERT_TRUE(road.TapHudFunction(c.function, 10.0)) << "no button on the HUD";
    }
    auto screens = resources::SceneMgr::Instance();
    EXPECT_TRUE(journey.WaitUntil(
        [&] { return screens->Get(c.scene) != nullptr && !screens->IsLoading(c.scene); }, 20.0))
        << "opened " << journey.TopSceneId() << " instead of " << c.scene;
    journey.Settle(1.0);
    // The window says what the player pressed: a title of other words is a screen other than
    // the one the button names, to the player.
    const std::string title = WindowTitle(c.scene);
    if (title.empty()) continue;
    const auto other = OtherWordsOfTitles().find(c.function);
    const std::string expected = other != OtherWordsOfTitles().end() ? other->second : c.name;
    EXPECT_NE(Lower(title).find(Lower(expected)), std::string::npos)
        << "the window is titled \"" << title << "\"";
  }
}

// The back key on a screen opened from Others does what the screen's row says, and every entry
// says the same: it closes that screen, and the player is back on the Others screen, where the
// entry was chosen, whatever the entry's level.
TEST(FunctionTableJourney, TheBackKeyOnEveryOthersEntryReturnsToTheOthersScreen) {
  HubRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  auto screens = resources::SceneMgr::Instance();
  for (const FunctionCase& c : Cases()) {
    if (!c.other) continue;
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(BackToTheMap(journey)) << "the way back ended on " << journey.TopSceneId();
    ASSERT_TRUE(TapOnOthers(road, c.function)) << "no button to tap on the Others screen";
    ASSERT_TRUE(journey.WaitUntil(
        [&] { return journey.TopSceneId() == c.scene && !screens->IsLoading(c.scene); }, 20.0))
        << "opened " << journey.TopSceneId() << " instead of " << c.scene;
    journey.Settle(1.0);
    Ref<ui::IVTSceneViewer> entry = screens->Get(c.scene);
    ASSERT_TRUE(entry && entry->GetConfigure());
    ASSERT_EQ(entry->GetConfigure()->BackKeyState(), resources::SceneMgr::kBackKeyCloseToo)
        << "the entry's back key does something else than close it";
    journey.PressBack();
    EXPECT_TRUE(journey.WaitUntil(
        [&] {
          return journey.TopSceneId() == MoreFunctionsView::kSceneId && !screens->Contain(c.scene);
        },
        10.0))
        << "the back key left " << journey.TopSceneId() << " on top";
  }
}

// A row of the day panel beside the HUD opens the day's activities.
TEST(FunctionTableJourney, ADayPanelRowOpensTheDayActivities) {
  HubRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  Ref<DailyTraceItem> row;
  ASSERT_TRUE(journey.WaitUntil(
      [&] {
        Ref<VTMainUI> hud = road.Hud();
        if (!hud) return false;
        for (const Ref<DailyTraceItem>& item :
             hud->Object().GetComponentsInChildren<DailyTraceItem>())
          if (item && item->Object().ActiveInHierarchy() && !item->TraceDailyData().Content.empty())
            row = item;
        return bool(row);
      },
      20.0))
      << "the day panel shows no activity";
  journey.Settle(2.0);
  Ref<ui::VTUIEventTrigger> tap = row->Object().GetComponentInChildren<ui::VTUIEventTrigger>();
  ASSERT_TRUE(tap) << "the row takes no tap";
  journey.TapPart(Ref<engine::SceneObject>(&tap->Object()));
  constexpr int kDayActivities = 60401;
  EXPECT_TRUE(journey.WaitUntilScreen(kDayActivities, 20.0))
      << "opened " << journey.TopSceneId() << " instead of the day's activities";
}

// The arrow at the day panel's edge slides the panel away, and back on a second tap.
TEST(FunctionTableJourney, TheDayPanelArrowFoldsAndUnfoldsThePanel) {
  HubRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  Ref<VTMainUI> hud;
  ASSERT_TRUE(journey.WaitUntil([&] { return bool(hud = road.Hud()); }));
  Ref<ui::VTUIEventTrigger> arrow;
  for (const Ref<ui::VTUIEventTrigger>& trigger :
       hud->Object().GetComponentsInChildren<ui::VTUIEventTrigger>())
    if (trigger && trigger->key == VTMainUI::TraceKey) arrow = trigger;
  ASSERT_TRUE(arrow) << "no arrow beside the day panel";
  journey.Settle(3.0);
  const bool wasOut = hud->TracePanelOut();
  Ref<engine::SceneObject> panel = road.HudElement(50);
  ASSERT_TRUE(panel);
  const double x = panel->GetTransform().LocalPosition().x;
  journey.TapPart(Ref<engine::SceneObject>(&arrow->Object()));
  ASSERT_TRUE(journey.WaitUntil([&] { return hud->TracePanelOut() != wasOut; }, 5.0));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return std::abs(panel->GetTransform().LocalPosition().x - x) > 300; }, 5.0))
      << "the panel did not slide";
  journey.Settle(1.0);
  journey.TapPart(Ref<engine::SceneObject>(&arrow->Object()));
  EXPECT_TRUE(journey.WaitUntil([&] { return hud->TracePanelOut() == wasOut; }, 5.0));
}

// A tap on the coins or the grain of the player's plate opens where more of it is found, the
// currency drawn in the finder's cell.
TEST(FunctionTableJourney, TheCoinAndGrainCountersOpenTheFinderWithTheirPictureAndCount) {
  HubRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  constexpr int kFinderScene = 68001;
  for (int counter : {0, 2}) {
    SCOPED_TRACE(counter);
    ASSERT_TRUE(BackToTheMap(journey));
    ASSERT_TRUE(journey.WaitUntil([&] { return bool(road.PlateCounter(counter)); }));
    Ref<ui::VTUIEventTrigger> tap = road.HudElement(VTMainUI::FirstCounter + counter)
                                        ->GetComponentInChildren<ui::VTUIEventTrigger>();
    ASSERT_TRUE(tap) << "the counter takes no tap";
    journey.TapPart(Ref<engine::SceneObject>(&tap->Object()));
    ASSERT_TRUE(journey.WaitUntilScreen(kFinderScene, 20.0)) << "opened " << journey.TopSceneId();
    journey.Settle(1.0);
    auto finder = resources::SceneMgr::Instance()->Get<ui::VTSceneViewerCore>(kFinderScene);
    ASSERT_TRUE(finder);
    Ref<ui::ItemCellView> cell = finder->RefData()->GetEngineElement<ui::ItemCellView>(1);
    ASSERT_TRUE(cell);
    EXPECT_NE(cell->ItemIcon(), 0) << "the currency has no picture";
    // The cell counts what the purse holds, as the plate's counter does.
    EXPECT_EQ(cell->ItemNum(), road.HudCounter(counter)) << "the finder counts another purse";
  }
}

// The siege's map takes the mini chat strip into its bottom left corner, whole on the screen.
TEST(FunctionTableJourney, TheSiegeMapShowsTheMiniChatWholeInItsCorner) {
  HubRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  constexpr int32_t kSiegeFunction = 101390;
  constexpr int kSiegeScene = 68201;
  constexpr int kChatPlace = 678;
  ASSERT_TRUE(road.TapHudFunction(kSiegeFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(kSiegeScene, 20.0)) << "opened " << journey.TopSceneId();
  journey.Settle(2.0);
  auto siege = resources::SceneMgr::Instance()->Get<ui::VTSceneViewerCore>(kSiegeScene);
  ASSERT_TRUE(siege && siege->RefData()->Exist(kChatPlace));
  Ref<engine::SceneObject> place = siege->RefData()->GetEngineElementSceneObject(kChatPlace);
  Ref<engine::Camera> camera = journey.UICamera();
  ASSERT_TRUE(camera);
  const glm::ivec4 screen = camera->PixelRect();
  int shown = 0;
  for (const Ref<ui::UIWidget>& widget : place->GetComponentsInChildren<ui::UIWidget>()) {
    if (!widget || !widget->Object().ActiveInHierarchy() || widget->alpha() <= 0) continue;
    ++shown;
    for (const glm::vec3& corner : widget->worldCorners()) {
      const glm::dvec3 at = camera->WorldToScreenPoint(glm::dvec3(corner));
      EXPECT_TRUE(at.x >= screen.x - 1 && at.x <= screen.x + screen.z + 1 && at.y >= screen.y - 1 &&
                  at.y <= screen.y + screen.w + 1)
          << widget->Object().Name() << " reaches " << at.x << ", " << at.y;
    }
  }
  EXPECT_GT(shown, 0) << "the mini chat is not on the siege's map";
}

// The HUD's rows, with every button the hub's player has, leave the world map in sight: what they
// draw over it, the plate, the chat and the day's panel included, covers little more than half of
// the screen (rows of full-sized tiles covered three fifths of it).
TEST(FunctionTableJourney, TheHudsRowsLeaveTheMapInSight) {
  HubRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  road.SettleHudButtons();
  Ref<VTMainUI> hud = road.Hud();
  ASSERT_TRUE(hud);
  Ref<ui::UICamera> camera = ui::UICamera::FindCameraForLayer(hud->Object().Layer());
  ASSERT_TRUE(camera && camera->cachedCamera());
  std::vector<world_map::ScreenBox> covered;
  world_map::AddDrawnBoxes(hud->Object(), *camera->cachedCamera(), {}, covered);
  ASSERT_FALSE(covered.empty());
  const glm::ivec4 pixels = camera->cachedCamera()->PixelRect();
  // The share of the screen's 8-pixel cells that something of the HUD lies on.
  constexpr int kCell = 8;
  const int across = pixels.z / kCell;
  const int down = pixels.w / kCell;
  std::vector<bool> under(static_cast<std::size_t>(across * down), false);
  for (const world_map::ScreenBox& box : covered) {
    const int x0 = std::max(0, static_cast<int>((box.min.x - pixels.x) / kCell));
    const int x1 = std::min(across, static_cast<int>(std::ceil((box.max.x - pixels.x) / kCell)));
    const int y0 = std::max(0, static_cast<int>((box.min.y - pixels.y) / kCell));
    const int y1 = std::min(down, static_cast<int>(std::ceil((box.max.y - pixels.y) / kCell)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x)
        under[static_cast<std::size_t>(y) * static_cast<std::size_t>(across) +
              static_cast<std::size_t>(x)] = true;
    }
  }
  const double share =
      static_cast<double>(std::count(under.begin(), under.end(), true)) / under.size();
  EXPECT_LT(share, 0.55) << "the HUD covers " << share << " of the map";
}

}  // namespace
}  // namespace vt::main

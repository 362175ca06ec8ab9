#include <gtest/gtest.h>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/army/formation/multi_embattle_item.h"
#include "features/army/formation/multi_embattle_view.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/support/hub_road.h"
#include "features/world_map/satrap/defend_troops_item.h"
#include "features/world_map/satrap/invade_result_panel.h"
#include "features/world_map/satrap/satrap_cards.h"
#include "features/world_map/satrap/satrap_new_view.h"
#include "features/world_map/satrap/satrap_view.h"
#include "features/world_map/vt_conquer_item.h"
#include "net/request_factory.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::world_map {
namespace {

using testing::HubRoad;
using View = SatrapNewView;

constexpr int32_t kZhugeLiang = 190006;
constexpr int kGarrisonDialog = 6802705;
constexpr int32_t kLuoyang = 2;
constexpr int32_t kOccupied = 3;  // a city's state while another player holds it
constexpr int kFightResultScene = 68006;
constexpr int kResultLeaveButton = 21;

class SatrapRoad : public HubRoad {
 public:
  Ref<View> Screen() { return RefCast<View>(resources::SceneMgr::Instance()->TopScene()); }
  bool Shown(int id) {
    Ref<View> view = Screen();
    return view && view->RefData() &&
           core::VTRefDataBaseExtension::GetVisible(*view->RefData(), id, false);
  }
  Ref<SatrapGeneralItem> Card(int32_t general) {
    Ref<View> view = Screen();
    if (!view) return nullptr;
    for (const auto& card : view->Cards()) {
      if (card && card->GeneralId() == general) return card;
    }
    return nullptr;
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
};

// Satraps played as a new player would, in the whole client against the scripted peer: an own
// city opens from the map, a general is appointed and speaks, the map's city shows him, a held
// upgrade raises the city and its yields, and a garrison filled by one key stands in its seats.
TEST(SatrapJourney, AppointASatrapUpgradeHisCityAndGarrisonIt) {
  SatrapRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;

  // A city with output to collect gives it first; the next tap opens the satrap city.
  ASSERT_TRUE(journey.WaitUntil([&] { return road.CityMarkShown(1); }));
  journey.DragObject(road.MapLand(), {-120, 0});
  journey.Step(30);
  road.TapCity(1);
  ASSERT_TRUE(journey.WaitUntil([&] { return !road.CityMarkShown(1); }));
  ASSERT_TRUE(road.CloseCollectedNotice()) << road.TopScene();
  // The map glides the tapped city into view; the player taps it again where it rests.
  journey.Step(90);
  road.TapCity(1);
  ASSERT_TRUE(journey.WaitUntilScreen(View::kSceneId, 10.0));
  ASSERT_TRUE(journey.WaitUntil([&] { return journey.TextOf(View::CityName) == "Xuchang"; }));
  EXPECT_TRUE(road.Shown(View::AppointButton));

  journey.Tap(View::AppointButton);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return road.Shown(View::ListHost) && road.Card(kZhugeLiang); }));
  journey.Step(20);
  journey.TapIn(Ref<engine::SceneObject>(&road.Card(kZhugeLiang)->Object()),
                SatrapGeneralItem::CardButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return road.Shown(View::ConfirmButton); }));
  journey.Tap(View::ConfirmButton);
  const double confirmedAt = journey.ClientClock().Now();
  EXPECT_TRUE(journey.WaitForRequest(journey.GamePeer(), 87));
  ASSERT_TRUE(journey.WaitUntil([&] {
    return road.Screen()->Response() && road.Screen()->Response()->General_id() == kZhugeLiang;
  }));
  EXPECT_TRUE(road.GamePeerSaw(87, R"({"ReqType": 15, "General_id": 190006})"));
  EXPECT_TRUE(journey.WaitUntil([&] { return road.Shown(View::TalkBubble); }))
      << "the new satrap says nothing";
  // His words stay up long enough to be read: still there 2.5 s after the confirmation.
  journey.WaitUntil([&] { return journey.ClientClock().Now() - confirmedAt >= 2.5; });
  EXPECT_TRUE(road.Shown(View::TalkBubble)) << "the talk was gone 2.5 s after Confirm";
  EXPECT_NE(journey.TextOf(View::TalkText), "");
  EXPECT_TRUE(road.Shown(View::SatrapPicture));
  EXPECT_TRUE(journey.WaitUntil([&] { return road.Shown(View::ChangeButton); }));

  // Held: the city grows, and its yields roll to their new counts.
  journey.Step(40);
  ASSERT_TRUE(journey.WaitUntil([&] { return road.Shown(View::UpgradeButton); }));
  journey.HoldObject(journey.FindShown(View::UpgradeButton), 1.5);
  EXPECT_TRUE(journey.WaitUntil([&] { return journey.TextOf(View::CityLevel) == "Lv.4"; }))
      << journey.TextOf(View::CityLevel);
  EXPECT_TRUE(road.GamePeerSaw(87, R"({"ReqType": 10, "Dungeon_id": 1})"));

  // An empty seat opens the garrison of every city; one key fills it and the save seats them.
  ASSERT_FALSE(road.Screen()->Seats().empty());
  journey.TapObject(Ref<engine::SceneObject>(&road.Screen()->Seats()[0]->Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(kGarrisonDialog, 10.0));
  journey.Step(20);
  auto dialog = RefCast<army::MultiEmbattleView>(resources::SceneMgr::Instance()->TopScene());
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->Embattles().size(), 3u) << "a row for each of the player's cities";
  for (const auto& entry : dialog->Embattles()) {
    ASSERT_TRUE(entry);
    EXPECT_NE(journey.TextIn(Ref<engine::SceneObject>(&entry->Object()), 1), "")
        << "the row of city " << entry->id << " has no name";
  }
  ASSERT_TRUE(road.Button("One-key"));
  ASSERT_TRUE(road.Button("Save"));
  journey.TapObject(road.Button("One-key"));
  journey.Step(60);
  std::vector<int32_t> chosen;  // the generals one key seated, in seat order
  {
    // The selected city's cells show what one key put in its seats, as the player sees them.
    Ref<army::MultiEmbattleItem> selected = dialog->Current();
    ASSERT_TRUE(selected && selected->embattle);
    int drawn = 0;
    for (const auto& [seat, general] : selected->embattle) {
      if (general != 0) chosen.push_back(general);
      Ref<army::MultiEmbattleCellItem> cell = dialog->CellOf(seat);
      if (!cell || general == 0) continue;
      ASSERT_TRUE(cell->General());
      EXPECT_EQ(cell->General()->GeneralId(), general) << "seat " << seat;
      drawn += cell->General()->Item() && cell->General()->Item()->Object().ActiveInHierarchy();
    }
    EXPECT_GT(drawn, 0) << "one key filled the seats but their cells stayed empty";
  }
  journey.TapObject(road.Button("Save"));
  EXPECT_TRUE(journey.WaitUntil([&] { return road.GamePeerSaw(87, R"({"ReqType": 17})"); }));
  ASSERT_TRUE(journey.WaitUntilScreen(View::kSceneId, 10.0));
  EXPECT_TRUE(journey.WaitUntil([&] {
    Ref<View> view = road.Screen();
    return view && !view->Seats().empty() && view->Seats()[0]->VTThriftData() &&
           view->Seats()[0]->VTThriftData()->Icon() != 0;
  })) << "the garrison's portraits";
  {
    // The city shows the garrison that was saved, not another one.
    Ref<View> view = road.Screen();
    ASSERT_TRUE(view);
    const std::size_t seats = std::min(view->Seats().size(), chosen.size());
    ASSERT_GT(seats, 0u);
    for (std::size_t i = 0; i < seats; ++i) {
      ASSERT_TRUE(view->Seats()[i]->VTThriftData()) << "seat " << i;
      EXPECT_EQ(view->Seats()[i]->VTThriftData()->Icon(), chosen[i]) << "seat " << i;
    }
  }

  // The yields open over the city; closing them goes back to the city, not to the world map.
  ASSERT_TRUE(road.Button("City details"));
  journey.TapObject(road.Button("City details"));
  ASSERT_TRUE(journey.WaitUntilScreen(SatrapView::kSceneId, 10.0));
  journey.Step(30);
  journey.Tap(SatrapView::CloseButton);
  EXPECT_TRUE(journey.WaitUntil([&] { return journey.TopSceneId() == View::kSceneId; }))
      << "closing the yields left screen " << journey.TopSceneId();
}

// An occupier expelled as a player would: the won fight's result closes onto the world map, the
// map and the city's page both say Luoyang is the player's again, and a tap on it opens its own
// page, not the battle's result a second time.
TEST(SatrapJourney, ExpelTheOccupierAndOpenTheCityAgain) {
  SatrapRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;
  using Panel = SatrapExpulsionOrInvadeResultPanel;
  auto openLuoyang = [&] {
    road.TapCity(kLuoyang);
    journey.Step(90);
    if (journey.TopSceneId() != View::kSceneId) road.TapCity(kLuoyang);
    return journey.WaitUntilScreen(View::kSceneId, 10.0);
  };
  auto resultShown = [&] {
    Ref<View> view = road.Screen();
    Ref<Panel> panel = view ? view->ResultPanel() : nullptr;
    return panel && panel->Object().ActiveInHierarchy();
  };

  ASSERT_TRUE(openLuoyang());
  ASSERT_TRUE(journey.WaitUntil([&] { return road.Shown(View::OccupiedPanel); }));
  journey.Step(30);
  ASSERT_TRUE(road.Button("Expel"));
  journey.TapObject(road.Button("Expel"));
  ASSERT_TRUE(journey.WaitUntilScreen(army::VTQBattleArrayPanel::kSceneId, 10.0));
  auto editor = resources::SceneMgr::Instance()->Get<army::VTQBattleArrayPanel>(
      army::VTQBattleArrayPanel::kSceneId);
  ASSERT_TRUE(editor && journey.WaitUntil([&] { return editor->IsFillDone(); }));
  journey.Tap(army::VTQBattleArrayPanel::OneKeyButton);
  journey.Step(10);
  journey.Tap(army::VTQBattleArrayPanel::FightButton);
  ASSERT_TRUE(journey.WaitUntilScreen(kFightResultScene, 60.0)) << road.TopScene();
  journey.Step(120);
  journey.Tap(kResultLeaveButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return resultShown(); }, 20.0)) << road.TopScene();
  journey.Step(60);
  ASSERT_TRUE(road.Button("Close"));
  journey.TapObject(road.Button("Close"));
  ASSERT_TRUE(journey.WaitUntilScreen(VTConquerView::kSceneId, 10.0)) << road.TopScene();
  journey.Step(30);
  EXPECT_NE(road.City(kLuoyang)->stateOccupy, kOccupied);

  // Opened again, the page is the player's city, and no result stands over it.
  ASSERT_TRUE(openLuoyang());
  EXPECT_TRUE(journey.WaitUntil([&] { return road.Shown(View::OwnPanel); }))
      << "Luoyang's page still shows the occupier";
  journey.Step(60);
  EXPECT_FALSE(resultShown()) << "the battle's result opened again over the city";
  EXPECT_FALSE(road.Shown(View::OccupiedPanel));
  EXPECT_EQ(journey.TextOf(View::CityName), "Luoyang");

  // The map asked for afresh, as its timer does, keeps the city the player's.
  journey.Tap(View::CloseButton);
  ASSERT_TRUE(journey.WaitUntilScreen(VTConquerView::kSceneId, 10.0));
  const int asked = journey.RequestCount(journey.GamePeer(), 87);
  net::RequestFactory::SendVTQ_WorldMapCommonRequest(VTConquerView::Refresh);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return journey.RequestCount(journey.GamePeer(), 87) > asked; }));
  journey.Step(30);
  EXPECT_NE(road.City(kLuoyang)->stateOccupy, kOccupied) << "the refreshed map lost the city";
}

}  // namespace
}  // namespace vt::world_map

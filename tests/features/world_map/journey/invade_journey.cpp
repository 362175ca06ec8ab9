#include <gtest/gtest.h>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/support/hub_road.h"
#include "features/world_map/satrap/attack_dungeon_item.h"
#include "features/world_map/satrap/invade_result_panel.h"
#include "features/world_map/satrap/invade_view.h"
#include "features/world_map/satrap/occupy_troops_view.h"
#include "features/world_map/vt_conquer_item.h"
#include "features/world_map/vt_conquer_view.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::world_map {
namespace {

using testing::HubRoad;
using Editor = army::VTQBattleArrayPanel;

constexpr int kInvadeButton = 20;
constexpr int32_t kWancheng = 3;
constexpr int16_t kWorldMapRequest = 87;
// The battle's report and its Leave button.
constexpr int kFightResultScene = 68006;
constexpr int kResultLeaveButton = 21;

Ref<InvadeView> Invasion() {
  return resources::SceneMgr::Instance()->Get<InvadeView>(InvadeView::kSceneId);
}

bool Shown(const Ref<core::IVTRefData>& table, int id) {
  return table && core::VTRefDataBaseExtension::GetVisible(*table, id, false);
}

// An invasion played as a player would, in the whole client against the scripted peer: the
// world map's Invade opens the target's map, a city's detail leads to the formation editor, the
// won fight's result offers Occupy, the troops panel sends the chosen troop, and the city takes
// the player's banner.
TEST(InvadeJourney, WinACityAndOccupyItWithATroop) {
  HubRoad road;
  ASSERT_TRUE(road.EnterTheWorldMap()) << road.TopScene();
  testing::Journey& journey = road.journey;

  journey.Tap(kInvadeButton);
  ASSERT_TRUE(journey.WaitUntilScreen(InvadeView::kSceneId, 10.0));
  EXPECT_TRUE(journey.WaitForRequest(journey.GamePeer(), kWorldMapRequest));
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<InvadeView> view = Invasion();
    return view && view->CityItem(kWancheng) && view->CityItem(kWancheng)->intrusionState == 1;
  }));
  // The player's own slogan stands in its field, ready to be written again.
  const std::string* slogan =
      ui::VTRefDataExtension::GetInputValue(*Invasion()->RefData(), InvadeView::SloganLabel);
  ASSERT_TRUE(slogan);
  EXPECT_EQ(*slogan, "Shu stands firm: turn back");
  EXPECT_EQ(journey.TextOf(InvadeView::CountLabel), "2/5");

  // The city's detail replaces the map; Attack opens the editor for the invasion's kind.
  journey.Step(120);
  journey.TapIn(Ref<engine::SceneObject>(&Invasion()->CityItem(kWancheng)->Object()),
                VTConquerItem::CityPicture);
  EXPECT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kWorldMapRequest,
                            R"({"ReqType": 2, "Dungeon_id": 3, "User_id": 2002})");
  }));
  ASSERT_TRUE(journey.WaitUntil([&] { return Shown(Invasion()->RefData(), InvadeView::Detail); }));
  EXPECT_FALSE(Shown(Invasion()->RefData(), InvadeView::Overview));
  Ref<engine::SceneObject> detail =
      Invasion()->RefData()->GetEngineElementSceneObject(InvadeView::Detail);
  EXPECT_EQ(journey.TextIn(detail, AttackDungeonItem::CityName), "Wancheng");
  EXPECT_EQ(journey.TextIn(detail, AttackDungeonItem::OwnerServer), "Luoyang");
  // The scenario's city yields three things and is defended by three of its holder's generals.
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return detail->GetComponent<AttackDungeonItem>()->Defenders().size() == 3u; }));

  journey.Tap(InvadeView::AttackButton);
  ASSERT_TRUE(journey.WaitUntilScreen(Editor::kSceneId, 10.0));
  auto editor = resources::SceneMgr::Instance()->Get<Editor>(Editor::kSceneId);
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->EmbattleType(), 52);
  ASSERT_TRUE(journey.WaitUntil([&] { return editor->IsFillDone(); }));
  // The generals the player may send: no longer "0/0".
  ASSERT_GT(editor->MaxEmbattleSum, 0);
  journey.Tap(Editor::OneKeyButton);
  journey.Step(10);
  ASSERT_GT(editor->embattleSum, 0);
  journey.Tap(Editor::FightButton);
  EXPECT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kWorldMapRequest,
                            R"({"ReqType": 5, "Dungeon_id": 3, "User_id": 2002})");
  }));
  const int attackRequests = journey.RequestCount(journey.GamePeer(), kWorldMapRequest);

  // The attack plays its battle first; leaving its report brings the invasion map back, which
  // asks for the city again and is answered with the outcome.
  ASSERT_TRUE(journey.WaitUntilScreen(kFightResultScene, 60.0)) << road.TopScene();
  journey.Step(120);
  journey.Tap(kResultLeaveButton);
  EXPECT_TRUE(journey.WaitUntil(
      [&] {
        return road.GamePeerSaw(kWorldMapRequest, R"({"ReqType": 2, "Dungeon_id": 3})") &&
               journey.RequestCount(journey.GamePeer(), kWorldMapRequest) > attackRequests;
      },
      20.0));

  // Won: the result stands over the invasion map, which is open beneath it.
  ASSERT_TRUE(journey.WaitUntilScreen(InvadeView::kSceneId, 10.0)) << road.TopScene();
  ASSERT_TRUE(journey.WaitUntil([&] {
    return Invasion() && Invasion()->satrapExpulsionOrInvadeResultPanel &&
           Shown(Invasion()->satrapExpulsionOrInvadeResultPanel->RefData(),
                 SatrapExpulsionOrInvadeResultPanel::OccupyButton);
  }));
  journey.Step(60);
  const Ref<engine::SceneObject> result(&Invasion()->satrapExpulsionOrInvadeResultPanel->Object());
  // The result tells of the city attacked, not of another.
  EXPECT_EQ(journey.TextIn(result, SatrapExpulsionOrInvadeResultPanel::WonText),
            "Wancheng fell after three charges: its garrison is routed.");
  journey.TapIn(result, SatrapExpulsionOrInvadeResultPanel::OccupyButton);

  // Occupy opens the troops panel for the won city; the free troop goes.
  ASSERT_TRUE(journey.WaitUntilScreen(OccupyTroopsView::kSceneId, 10.0)) << road.TopScene();
  auto troops = resources::SceneMgr::Instance()->Get<OccupyTroopsView>(OccupyTroopsView::kSceneId);
  ASSERT_TRUE(troops);
  EXPECT_EQ(troops->OpenType(), OccupyTroopsView::Occupy);
  ASSERT_TRUE(
      journey.WaitUntil([&] { return bool(journey.FindShown(OccupyTroopsView::OccupyButton)); }));
  journey.Step(30);
  journey.Tap(OccupyTroopsView::OccupyButton);
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kWorldMapRequest, R"({"ReqType": 6, "Dungeon_id": 3})"); }));

  // The city stands under the player's banner on the invasion map.
  ASSERT_TRUE(journey.WaitUntilScreen(InvadeView::kSceneId, 10.0)) << road.TopScene();
  EXPECT_TRUE(journey.WaitUntil([&] {
    Ref<VTConquerItem> city = Invasion()->CityItem(kWancheng);
    return city && city->intrusionState == InvadeView::kOccupied && city->flagObj &&
           city->flagObj->ActiveInHierarchy();
  }));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return journey.TextOf(InvadeView::IdleLabel).find('1') != std::string::npos; }));
}

}  // namespace
}  // namespace vt::world_map

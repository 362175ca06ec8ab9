/*
 * Plays the army's pages from the HUD onward: a test taps its way to a page, presses a button, and
 * checks what the page shows and which requests the game peer received. HubRoad covers entering
 * the game and its Journey does the tapping, stepping and waiting. Waits poll a condition, since
 * pages and answers arrive some frames later, and the fixed steps between them let the interface
 * come to rest before the next tap. The expected numbers, such as a soul at level 3, come from the
 * hub's records.
 */
#include <gtest/gtest.h>

#include "features/army/character/character_view.h"
#include "features/army/character/concrete_soldier_panel.h"
#include "features/army/character/soldier_tab.h"
#include "features/army/character/technique_view.h"
#include "features/army/general_pages/vtq_fighting_spirit_page.h"
#include "features/generals/hub/general_information_view.h"
#include "features/generals/roster/vt_general_list_view.h"
#include "features/support/hub_road.h"
#include "protocol/general/soldier_training.h"
#include "protocol/runtime/record_codec.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"

// The soldiers tab of the character screen and the spirit page of the general's screen, as a
// player reaches them from the HUD on the hub's own records.
namespace vt::army {
namespace {

using generals::GeneralInformationView;
using generals::VTGeneralListView;
using testing::HubRoad;

constexpr int32_t kArmyFunction = 101002;
constexpr int32_t kGeneralsFunction = 101001;
constexpr int32_t kZhaoYun = 190001;
// Tab numbers index NavigationItems from zero, so the tests wait until the list is longer than the
// number before using it.
constexpr int kSoldiersTab = 5;
constexpr int kTechniquesTab = 6;
// Request ids as the peer records them. One id covers several actions, which the record's ReqType
// tells apart.
constexpr int16_t kTechniqueRequest = 208;
constexpr int16_t kTrainRequest = 159;
constexpr int16_t kSoulRequest = 154;
constexpr int kCavalryTab = 12;
// The general screen's spirit tab and the element its page is placed under.
constexpr int kSpiritTab = 37;
constexpr int kSpiritPage = 14;

// Enters the world map and opens the character screen from the HUD. Returns null if either step
// fails, so callers assert the result before using it.
Ref<CharacterView> OpenCharacter(HubRoad& road) {
  if (!road.EnterTheWorldMap()) return nullptr;
  testing::Journey& journey = road.journey;
  journey.TapObject(road.HudFunction(kArmyFunction));
  if (!journey.WaitUntilScreen(CharacterView::kSceneId)) return nullptr;
  return RefCast<CharacterView>(resources::SceneMgr::Instance()->TopScene());
}

// Counts the nodes whose state is 1. An absent node or one without a response adds 0, so this can
// be polled while the panel is still filling.
int Trained(ConcreteSoldierPanel& panel) {
  int n = 0;
  for (int i = 0; i < ConcreteSoldierPanel::kNodes; ++i) {
    auto node = panel.Node(i);
    n += node && node->response && node->response->State() == 1;
  }
  return n;
}

// The training requests the game server received.
int Trainings(testing::Journey& journey) {
  int n = 0;
  for (const peer::PeerRequest& request : journey.GamePeer().Peer().Requests()) {
    // Skips other requests before decoding, because the payload is read as a training record and
    // the peer's list holds requests of other kinds too.
    if (request.id != kTrainRequest) continue;
    messages::VTQ_PlayerSoldiersTrainRequest record;
    protocol::RecordCodec::Deserialize(request.payload, record);
    // Opening a kind goes out under the same id with ReqType 1, so the id alone would count it as
    // a training.
    n += record.ReqType() == ConcreteSoldierPanel::TrainRequest;
  }
  return n;
}

// The footmen's kind opens its training on their level; a training asks once and the next node
// shows trained.
TEST(ArmyPagesJourney, TheSoldiersTabOpensAKindAndTrainsItsNextNode) {
  HubRoad road;
  Ref<CharacterView> screen = OpenCharacter(road);
  ASSERT_TRUE(screen);
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(journey.WaitUntil([&] { return screen->NavigationItems().size() > kSoldiersTab; }));
  // The tab row's settling time turned into frames at 60 a second, with 10 to spare, so that the
  // tap meets the tab where it stays.
  journey.Step(static_cast<int>(CharacterView::kTabRowSettleSeconds * 60) + 10);
  journey.TapObject(Ref<engine::SceneObject>(&screen->NavigationItems()[kSoldiersTab]->Object()));
  Ref<SoldierTab> tab;
  ASSERT_TRUE(journey.WaitUntil([&] {
    // Looked up again on each poll: the shown page may still be null or another tab's, and its
    // data arrives later than the page itself.
    Ref<engine::SceneObject> page = screen->currentShowItem();
    tab = page ? page->GetComponent<SoldierTab>() : nullptr;
    return tab && tab->VTThriftData();
  })) << "the soldiers tab has no kinds";
  Ref<SoldierIndexItem> footmen = tab->RefData()->GetEngineElement<SoldierIndexItem>(1);
  ASSERT_TRUE(footmen);
  journey.Step(10);
  journey.TapPart(Ref<engine::SceneObject>(&footmen->Object()));
  // The panel is null until the kind opens, hence the check before counting. Four nodes are
  // trained in the hub's records, and the training below makes it five.
  ASSERT_TRUE(journey.WaitUntil([&] { return tab->csp && Trained(*tab->csp) == 4; }))
      << "the footmen's training did not open on its level";
  EXPECT_TRUE(road.GamePeerSaw(kTrainRequest, R"({"ReqType": 1, "Soldiers_id": 1, "Level": 3})"));
  journey.Step(20);

  journey.TapIn(Ref<engine::SceneObject>(&tab->csp->Object()), ConcreteSoldierPanel::TrainButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return Trained(*tab->csp) == 5; }));
  EXPECT_TRUE(road.GamePeerSaw(kTrainRequest, R"({"ReqType": 2, "Soldiers_id": 1, "Level": 3})"));
  // One tap asks for one training.
  journey.Step(60);
  // The 60 frames before this give a repeated request time to show up.
  EXPECT_EQ(Trainings(journey), 1);
}

// Zhao Yun's spirit page loads his soul and raises it a level with one request.
TEST(ArmyPagesJourney, TheSpiritPageRaisesTheGeneralsSoul) {
  HubRoad road;
  testing::Journey& journey = road.journey;
  road.EnterTheGame();
  ASSERT_TRUE(road.TapHudFunction(kGeneralsFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(VTGeneralListView::kSceneId, 10.0));
  // Fetches the roster by scene id on each call, so it can be polled while the screen is not there
  // yet.
  auto roster = [] {
    return resources::SceneMgr::Instance()->Get<VTGeneralListView>(VTGeneralListView::kSceneId);
  };
  ASSERT_TRUE(
      journey.WaitUntil([&] { return roster() && roster()->ownGeneralList.Get(kZhaoYun); }));
  journey.Step(10);
  journey.Tap(kCavalryTab);
  journey.Step(10);
  // The button is looked for inside Zhao Yun's own card, because its element number is the same on
  // the other generals' cards.
  journey.TapPart(journey.FindElementIn(
      Ref<engine::SceneObject>(&roster()->ownGeneralList.Get(kZhaoYun)->Object()),
      ui::VTGeneralHalfImageItem::Button));
  ASSERT_TRUE(journey.WaitUntilScreen(GeneralInformationView::kSceneId, 10.0));
  journey.Step(10);

  journey.Tap(kSpiritTab);
  Ref<VTQFightingSpiritPage> page;
  // Reads through `page`, which is null at first. The wait below tests `page` before calling this,
  // and later calls come after that wait has succeeded.
  auto title = [&] {
    return journey.TextIn(Ref<engine::SceneObject>(&page->Object()),
                          VTQFightingSpiritPage::TitleLabel);
  };
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto hub = resources::SceneMgr::Instance()->Get<GeneralInformationView>(
        GeneralInformationView::kSceneId);
    auto mount = hub ? hub->RefData()->GetEngineElementSceneObject(kSpiritPage) : nullptr;
    page = mount ? mount->GetComponentInChildren<VTQFightingSpiritPage>() : nullptr;
    return page && title() == "Zhao Yun's spirit, level 3";
  })) << "the spirit page shows no soul";
  journey.Step(20);
  // Loading the page has already used this request id, so the raise is checked as one more than
  // this count and not as a total of 1.
  const int before = journey.RequestCount(journey.GamePeer(), kSoulRequest);
  journey.TapIn(Ref<engine::SceneObject>(&page->Object()), VTQFightingSpiritPage::UpgradeButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return title() == "Zhao Yun's spirit, level 4"; }));
  EXPECT_EQ(journey.RequestCount(journey.GamePeer(), kSoulRequest), before + 1);
  EXPECT_TRUE(road.GamePeerSaw(kSoulRequest, R"({"ReqType": 1, "General_id": 190001})"));
}

// The techniques tab asks for the lord's renown and lists the techniques of the hub's records,
// with his renown level read from the answer.
TEST(ArmyPagesJourney, TheTechniquesTabListsTheTechniquesAndTheRenownLevel) {
  HubRoad road;
  Ref<CharacterView> screen = OpenCharacter(road);
  ASSERT_TRUE(screen);
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(journey.WaitUntil([&] { return screen->NavigationItems().size() > kTechniquesTab; }));
  journey.Step(static_cast<int>(CharacterView::kTabRowSettleSeconds * 60) + 10);
  journey.TapObject(Ref<engine::SceneObject>(&screen->NavigationItems()[kTechniquesTab]->Object()));
  Ref<TechniqueTabView> tab;
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<engine::SceneObject> page = screen->currentShowItem();
    tab = page ? page->GetComponent<TechniqueTabView>() : nullptr;
    // Having cells is not enough: the level starts at 0 and is filled from the answer, so the wait
    // covers both.
    return tab && !tab->items.empty() && tab->currentLv > 0;
  })) << "the techniques tab lists no technique";
  EXPECT_TRUE(road.GamePeerSaw(kTechniqueRequest, R"({"ReqType": 1})"));
  EXPECT_EQ(tab->currentLv, 3);
  journey.Step(10);
  EXPECT_EQ(
      journey.TextIn(Ref<engine::SceneObject>(&tab->items[0]->Object()), TechniqueCell::NameLabel),
      "Art of War");
  EXPECT_EQ(journey.TextIn(Ref<engine::SceneObject>(&tab->Object()), TechniqueTabView::LevelLabel),
            "Renown level 3");
}

// The hub's second technique waits on both chapters of the first. Activating the first's last
// two parts by tapping them unlocks it; its one-key button then completes the two children whose
// slips the bag holds, which change state at once and move behind the lacking one 3.3 s later.
TEST(ArmyPagesJourney, MergingAPrerequisitesLastChildUnlocksItsDependantWhoseOneKeyResorts) {
  HubRoad road;
  Ref<CharacterView> screen = OpenCharacter(road);
  ASSERT_TRUE(screen);
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(journey.WaitUntil([&] { return screen->NavigationItems().size() > kTechniquesTab; }));
  journey.Step(static_cast<int>(CharacterView::kTabRowSettleSeconds * 60) + 10);
  journey.TapObject(Ref<engine::SceneObject>(&screen->NavigationItems()[kTechniquesTab]->Object()));
  Ref<TechniqueTabView> tab;
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<engine::SceneObject> page = screen->currentShowItem();
    tab = page ? page->GetComponent<TechniqueTabView>() : nullptr;
    return tab && tab->items.size() == 2 && tab->currentLv > 0;
  })) << "the techniques tab does not list both techniques";
  journey.Step(10);
  // This reference is kept across the unlocking, and the checks further down read the same cell,
  // so the tab has to update it in place.
  Ref<TechniqueCell> dependant = tab->items[1];
  EXPECT_FALSE(dependant->isActive);
  EXPECT_EQ(
      journey.TextIn(Ref<engine::SceneObject>(&dependant->Object()), TechniqueCell::RequiredLabel),
      "Complete both chapters of Art of War");

  journey.TapObject(Ref<engine::SceneObject>(&tab->items[0]->Object()));
  ASSERT_TRUE(journey.WaitUntil([&] {
    return tab->techniqueOperationPanel && tab->techniqueOperationPanel->pId == 1;
  })) << "the first technique's panel does not open";
  journey.Step(60);  // the panel's opening
  // The same panel serves both techniques: tapping the second one refills it, and pId changes from
  // 1 to 2.
  Ref<TechniqueOperationPanel> panel = tab->techniqueOperationPanel;
  // Finds a row by child id in whichever of the panel's three lists holds it. Null means the panel
  // has not built that row, which the waits below rely on.
  auto child = [&](int32_t id) -> Ref<TechniqueChildRow> {
    for (const auto* cells : {&panel->readyRows, &panel->lackingRows, &panel->completeRows}) {
      for (const auto& cell : *cells) {
        if (cell && cell->Response && cell->Response->ChildId() == id) return cell;
      }
    }
    return nullptr;
  };
  // The first part of a child whose slip is in the bag, the kind a tap can activate. Null if the
  // row is not there or holds no such part.
  auto heldPart = [&](int32_t id) -> Ref<TechniquePartCell> {
    Ref<TechniqueChildRow> cell = child(id);
    if (!cell) return nullptr;
    for (const auto& part : cell->list) {
      if (part && part->IsBagHold) return part;
    }
    return nullptr;
  };
  // Planning's two parts stand apart once its part grid has laid them out.
  ASSERT_TRUE(journey.WaitUntil([&] {
    // Until the grid has run both parts share one position, and a tap aimed at one could land on
    // the other.
    Ref<TechniqueChildRow> planning = child(11);
    return planning && planning->list.size() == 2 &&
           planning->list[0]->GetTransform().LocalPosition().x !=
               planning->list[1]->GetTransform().LocalPosition().x;
  }));
  journey.Step(30);
  for (int32_t id : {11, 12}) {
    // Looked up inside the loop, because completing one child may change where the rows are
    // listed.
    Ref<TechniquePartCell> part = heldPart(id);
    ASSERT_TRUE(part) << "child " << id << " shows no part its slip can activate";
    journey.TapObject(Ref<engine::SceneObject>(&part->Object()));
    ASSERT_TRUE(journey.WaitUntil([&] { return child(id)->State == TechniqueChildRow::Complete; }))
        << "child " << id << " is not completed";
  }
  EXPECT_TRUE(road.GamePeerSaw(kTechniqueRequest, R"({"ReqType": 3, "Id": 1, "PartId": 3403})"));
  EXPECT_TRUE(dependant->isActive);
  EXPECT_EQ(
      journey.TextIn(Ref<engine::SceneObject>(&dependant->Object()), TechniqueCell::RequiredLabel),
      "");

  journey.TapObject(Ref<engine::SceneObject>(&dependant->Object()));
  // Besides the panel's id, rows 21 and 23 must exist, since both are dereferenced below.
  ASSERT_TRUE(journey.WaitUntil([&] { return panel->pId == 2 && child(21) && child(23); }));
  journey.Step(60);
  // A larger y is higher on the screen, so the ready row has the greater value before the merge
  // and the smaller one after the re-sort.
  const auto y = [](const Ref<TechniqueChildRow>& cell) {
    return cell->GetTransform().LocalPosition().y;
  };
  Ref<TechniqueChildRow> feint = child(21);
  Ref<TechniqueChildRow> emptyFort = child(23);
  ASSERT_GT(y(feint), y(emptyFort)) << "a ready child stands above a lacking one";
  journey.TapIn(Ref<engine::SceneObject>(&panel->Object()), TechniqueOperationPanel::OneKeyButton);
  ASSERT_TRUE(journey.WaitUntil([&] { return feint->State == TechniqueChildRow::Complete; }))
      << "the one-key merge does not complete the ready children";
  EXPECT_TRUE(road.GamePeerSaw(kTechniqueRequest, R"({"ReqType": 4, "Id": 2})"));
  // Child 22 is completed by the same request, which names just the technique. Child 23 lacks its
  // slip and stays as it was.
  EXPECT_EQ(child(22)->State, TechniqueChildRow::Complete);
  EXPECT_EQ(emptyFort->State, TechniqueChildRow::Lacking);
  // Position is compared exactly: 180 frames after the state changed the row must not have moved
  // at all, since the re-sort waits 3.3 s.
  const double before = y(feint);
  journey.Step(static_cast<int>(3.0 * 60));
  EXPECT_EQ(y(feint), before) << "the cells moved before 3.3 s";
  // About 0.3 s of the delay is left at this point, so one second is enough for the rows to change
  // places.
  EXPECT_TRUE(journey.WaitUntil([&] { return y(feint) < y(emptyFort); }, 1.0))
      << "the panel does not re-sort after the one-key merge";
}

}  // namespace
}  // namespace vt::army

/*
 * Drives the ally activities through a whole client and a game peer: every test builds a HubRoad,
 * goes into the game or a city, and taps its way from screen to screen as a player would. Success
 * is judged from two sides, by what the live views hold and by which requests the peer received.
 * Replies and screens arrive some frames after the tap that caused them, so a step waits for its
 * result before the next one uses it. The small helpers above the tests fetch a view or one of its
 * parts, and carry a running battle to its end.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "features/allies/ally/dialog_view.h"
#include "features/allies/ally/find_player_view.h"
#include "features/allies/camps/barbecue_view.h"
#include "features/allies/camps/exterminate_bandit_view.h"
#include "features/allies/crusade/allied_forces_crusade_items.h"
#include "features/allies/crusade/allied_forces_crusade_view.h"
#include "features/allies/fishing/fish_view.h"
#include "features/allies/hub/activity_hub_view.h"
#include "features/allies/hub/advance_ally_view.h"
#include "features/allies/hub/ally_output_view.h"
#include "features/battle/battle_ids.h"
#include "features/battle/fight_loader.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/dungeon_city/multiple_city_components.h"
#include "features/dungeon_city/trade/dungeon_city_trade_view.h"
#include "features/mail/email_contacts_view.h"
#include "features/pve/grotto/grotto_challenge_view.h"
#include "features/support/hub_road.h"
#include "net/request_factory.h"
#include "resources/screens/scene_mgr.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/navigation_view.h"

// The ally activities as a new player meets them: an ally found by name for an empty place of
// an allied city, and a cast on the pond.
namespace vt::allies {
namespace {

using testing::HubRoad;

// The city is entered with this number, and the same 3 stands as the dungeon id in the JSON the
// peer is expected to see. Those literals have to change with it.
constexpr int kWancheng = 3;
// Compared with the Data id of the hub's navigation items, so the tab is found by its id and not
// by its place in the bar.
constexpr int32_t kAlliesTab = 101380;
constexpr int32_t kFishingFunction = 101382;
constexpr int kCityAlliesButton = 32;
constexpr int kContactsSearchButton = 6;
// The Request constants choose which kind of message GamePeerSaw and RequestCount look at; the
// Function constants choose what to tap on the HUD, on the city map or among the Others.
constexpr int16_t kAllyRequest = 161;
constexpr int16_t kTradeRequest = 177;
constexpr int16_t kFishingRequest = 250;
constexpr int32_t kBonfireFunction = 115;
constexpr int16_t kBonfireRequest = 215;
constexpr int32_t kBanditFunction = 114;
constexpr int16_t kBanditRequest = 228;
constexpr int32_t kActivitiesFunction = 101450;
// The battle's skip button and the result's Leave button.
constexpr int kBattleSkipButton = 5;
constexpr int kResultLeaveButton = 21;
// The same number is written as RequestType inside kOpenCrusade, so the two must stay equal for
// the crusade's counts to see its opening request.
constexpr int16_t kCrusadeRequest = 220;
// The crusade as the HUD's entry opens it: the screen and its first request.
constexpr const char* kOpenCrusade =
    R"({"Items":[{"Sid":6807030,"Request":"{\"RequestType\":220,\"Request\":\"{\\\"reqType\\\":0}\"}"}]})";

// Skips the battle that is playing to its result and leaves it.
void LeaveTheBattle(testing::Journey& journey) {
  // A controller exists only while a battle is up, so its presence shows that there is something
  // to skip. A failed ASSERT in this helper returns from the helper alone; the caller runs on into
  // its own waits.
  ASSERT_TRUE(journey.WaitUntil(
      [] { return bool(battle::VTFightLoader::Instance()->Controller()); }, 20.0));
  journey.Tap(kBattleSkipButton);
  ASSERT_TRUE(journey.WaitUntilScreen(battle::kFightResultScene, 60.0));
  journey.Tap(kResultLeaveButton);
  // Waiting for the controller to go means the callers look for the screen they return to only
  // after the battle has been taken down.
  ASSERT_TRUE(journey.WaitUntil([] { return !battle::VTFightLoader::Instance()->Controller(); }));
}

// Asks the screen manager afresh on each call. The result can be null while a screen is still
// opening, which is why the polling lambdas test it before use.
template <class T>
Ref<T> Shown(int sceneId) {
  return resources::SceneMgr::Instance()->Get<T>(sceneId);
}

// Gives null for a missing table or an id the table does not hold, so the table is never asked for
// an element it lacks.
Ref<engine::SceneObject> Part(const Ref<core::IVTRefData>& table, int id) {
  return table && table->Exist(id) ? table->GetEngineElementSceneObject(id) : nullptr;
}

// The bonfire on the allied cities' map: a tap on the grill opens the bonfire screen, which asks
// for its record.
TEST(AlliesJourney, TheGrillOnTheCityMapOpensTheBonfire) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.EnterTheCity(kWancheng, dungeon_city::DungeonCityView::kMultipleScene))
      << road.TopScene();
  Ref<dungeon_city::DungeonCityFunctionItem> grill;
  // City and item are looked up again on every poll, because either may not exist yet. The item
  // must also be active in the hierarchy before it counts, since it is tapped later.
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto city = Shown<dungeon_city::DungeonCityView>(dungeon_city::DungeonCityView::kMultipleScene);
    grill = city ? city->GetFuncItem(kBonfireFunction) : nullptr;
    return grill && grill->Object().ActiveInHierarchy();
  }));
  // The map opens on the player's own city: the bonfire lies to the right, a drag away.
  journey.Step(30);
  // The drag starts at x 640 and ends at 140, pulling the map 500 to the left so that what lies to
  // the right comes into view.
  journey.DragAt({640, 420}, {-500, 0});
  // These frames let the map come to rest, so that the tap lands where the grill finally stands.
  journey.Step(60);
  // The tap is aimed at the item's first child and not at the item itself, so this step depends on
  // the order of children in the city's template.
  journey.TapObject(Ref<engine::SceneObject>(&grill->Object().GetTransform().GetChild(0).Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(BarbecueView::kSceneId, 20.0));
  // Polled, because the screen can be up before its request has reached the peer.
  EXPECT_TRUE(
      journey.WaitUntil([&] { return road.GamePeerSaw(kBonfireRequest, R"({"ReqType": 0})"); }));
}

// The bandits' lair on the allied cities' map: the city asks for the camp, which shows with its
// countdown and fight mark; a tap on it opens the bandit list, which lists the dungeon's bandits.
TEST(AlliesJourney, TheBanditsLairOnTheCityMapOpensTheBanditList) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.EnterTheCity(kWancheng, dungeon_city::DungeonCityView::kMultipleScene))
      << road.TopScene();
  Ref<dungeon_city::DungeonCityFunctionItem> lair;
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto city = Shown<dungeon_city::DungeonCityView>(dungeon_city::DungeonCityView::kMultipleScene);
    lair = city ? city->GetFuncItem(kBanditFunction) : nullptr;
    return lair && lair->Object().ActiveInHierarchy();
  }));
  // Type 0 is what the city sent for itself while its map opened. The list opened below sends type
  // 1 for the same dungeon, so the two checks tell the requests apart.
  EXPECT_TRUE(road.GamePeerSaw(kBanditRequest, R"({"ReqType": 0, "DungeonId": 3})"));
  journey.Step(60);
  journey.TapObject(Ref<engine::SceneObject>(&lair->Object().GetTransform().GetChild(0).Object()));
  ASSERT_TRUE(journey.WaitUntilScreen(ExterminateBanditView::kSceneId, 20.0));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kBanditRequest, R"({"ReqType": 1, "DungeonId": 3})"); }));
  auto bandits = Shown<ExterminateBanditView>(ExterminateBanditView::kSceneId);
  ASSERT_TRUE(bandits);
  // The rows are built from the server's reply, so the list may still be empty when the screen
  // first appears.
  EXPECT_TRUE(journey.WaitUntil([&] { return !bandits->_items.empty(); }));
}

// The allied city's ally hub opens on its Caravans tab, which lists the city's caravans: the
// tab asks for the city the bar opened the hub for, not for none.
TEST(AlliesJourney, TheHubsCaravansTabListsTheCitysCaravans) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.EnterTheCity(kWancheng, dungeon_city::DungeonCityView::kMultipleScene))
      << road.TopScene();
  Ref<dungeon_city::MultipleCityActionsBar> bar;
  // The bar is searched for under the scene's root objects instead of being asked for by a screen
  // id. Once one is found, the test on bar keeps it and skips the remaining roots.
  ASSERT_TRUE(journey.WaitUntil([&] {
    for (const Ref<engine::SceneObject>& root :
         journey.Client().GetEngine().Scene().RootObjects()) {
      if (!bar && root)
        bar = root->GetComponentInChildren<dungeon_city::MultipleCityActionsBar>(false);
    }
    return bar != nullptr;
  }));
  journey.TapIn(Ref<engine::SceneObject>(&bar->Object()), kCityAlliesButton);
  ASSERT_TRUE(journey.WaitUntilScreen(AllyOutputView::kSceneId));
  Ref<AllyOutputView> hub = Shown<AllyOutputView>(AllyOutputView::kSceneId);
  ASSERT_TRUE(hub);
  Ref<dungeon_city::DungeonCityTradeView> caravans;
  // The caravans view is a child of the hub, not a screen of its own, and is searched for on each
  // poll until it exists and has rows.
  EXPECT_TRUE(journey.WaitUntil([&] {
    caravans = hub->Object().GetComponentInChildren<dungeon_city::DungeonCityTradeView>(false);
    return caravans && !caravans->cityTradeItems.empty();
  }));
  EXPECT_TRUE(road.GamePeerSaw(kTradeRequest, R"({"ReqType": 1, "Dungeon_id": 3})"));
  // Checked only once the rows are there, so it covers the requests sent while the tab was
  // opening. A request for city 0 alongside the right one would fail here even though the list had
  // filled.
  EXPECT_FALSE(road.GamePeerSaw(kTradeRequest, R"({"ReqType": 1, "Dungeon_id": 0})"));
}

// Follows one invitation from end to end: the hub's allies tab, an empty place, the contacts
// search, the found player, the confirming dialog, and at last the same place holding that player.
TEST(AlliesJourney, AnAllyFoundByNameFillsTheEmptyPlace) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.EnterTheCity(kWancheng, dungeon_city::DungeonCityView::kMultipleScene))
      << road.TopScene();
  Ref<dungeon_city::MultipleCityActionsBar> bar;
  ASSERT_TRUE(journey.WaitUntil([&] {
    for (const Ref<engine::SceneObject>& root :
         journey.Client().GetEngine().Scene().RootObjects()) {
      if (!bar && root)
        bar = root->GetComponentInChildren<dungeon_city::MultipleCityActionsBar>(false);
    }
    return bar != nullptr;
  }));
  journey.TapIn(Ref<engine::SceneObject>(&bar->Object()), kCityAlliesButton);
  ASSERT_TRUE(journey.WaitUntilScreen(AllyOutputView::kSceneId));

  Ref<AllyOutputView> hub = Shown<AllyOutputView>(AllyOutputView::kSceneId);
  ASSERT_TRUE(hub);
  Ref<ui::UINavigationItem> tab;
  // Besides the tab itself, this waits until the hub shows some item, so that the tap switches
  // away from a tab that has already opened.
  ASSERT_TRUE(journey.WaitUntil([&] {
    for (const auto& item : hub->Object().GetComponentsInChildren<ui::UINavigationItem>(false))
      if (item && item->Data && item->Data->Id() == kAlliesTab) tab = item;
    return tab != nullptr && hub->currentShowItem();
  }));
  journey.TapObject(Ref<engine::SceneObject>(&tab->Object()));
  Ref<AdvanceAllyView> allies;
  // The view holds three items even though one place has no ally yet: an item without Responses is
  // an empty place, and the last one, index 2, is expected to be so.
  ASSERT_TRUE(journey.WaitUntil([&] {
    allies = hub->Object().GetComponentInChildren<AdvanceAllyView>(false);
    return allies && allies->advanceAllyItems.size() == 3u;
  }));
  EXPECT_TRUE(road.GamePeerSaw(kAllyRequest, R"({"ReqType": 0, "Dungeon_id": 3})"));
  Ref<AdvanceAllyItem> place = allies->advanceAllyItems[2];
  ASSERT_FALSE(place->Responses());

  journey.TapObject(Part(place->RefData(), AdvanceAllyItem::LookForAlliesButton));
  ASSERT_TRUE(journey.WaitUntilScreen(mail::EmailContactsView::kSceneId));
  // The typed text comes back as Ally_msg in the type 5 request checked below, so the two strings
  // must match.
  journey.TypeIn(
      Shown<mail::EmailContactsView>(mail::EmailContactsView::kSceneId)->GetSceneObject(),
      mail::EmailContactsView::SearchInput, "Guan");
  journey.Tap(kContactsSearchButton);
  // A row counts only when it carries its Response; the row alone would not show that the search
  // had been answered.
  ASSERT_TRUE(journey.WaitUntil([] {
    Ref<FindPlayerListView> list = FindPlayerListView::Current();
    return list && !list->findPlayers.empty() && list->findPlayers[0]->Response();
  }));
  EXPECT_TRUE(
      road.GamePeerSaw(kAllyRequest, R"({"ReqType": 5, "Dungeon_id": 3, "Ally_msg": "Guan"})"));

  Ref<FindPlayerListView> list = FindPlayerListView::Current();
  journey.TapObject(Part(list->findPlayers[0]->RefData(), FindPlayerItem::ChooseButton));
  ASSERT_TRUE(journey.WaitUntilScreen(DialogView::kSceneId));
  journey.ExpectText(DialogView::MessageLabel, "Invite Guan Yinping to be your ally?");
  journey.Tap(DialogView::OkButton);
  // The dialog must be gone from the screen manager before the test touches the list that lies
  // beneath it.
  ASSERT_TRUE(journey.WaitUntil(
      [] { return !resources::SceneMgr::Instance()->Get(DialogView::kSceneId); }));
  // The invitation goes out on the network thread: the peer sees it a little after the close.
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kAllyRequest, R"({"ReqType": 6, "User_id": 1003})"); }));
  // The list was the contacts' search: the player closes it himself.
  if (FindPlayerListView::Current()) journey.Tap(FindPlayerListView::CloseKey);
  // Reads the item from the view again instead of using the earlier place, so the check holds
  // whether the reply refreshes that item or puts a new one there. User 1003 is the one named in
  // the invitation request.
  ASSERT_TRUE(journey.WaitUntil([&] {
    return allies->advanceAllyItems.size() == 3u && allies->advanceAllyItems[2] &&
           allies->advanceAllyItems[2]->Responses() &&
           allies->advanceAllyItems[2]->Responses()->User_id() == 1003;
  }));
}

// Casts at spot 6, follows the fish to spot 7, then claims the first chest, with the numbers
// expected from the server's scenario at each stage.
TEST(AlliesJourney, ACastSendsFishSwimmingAndAReachedChestIsClaimed) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kFishingFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(FishView::kSceneId));
  Ref<FishView> pond = Shown<FishView>(FishView::kSceneId);
  // Find returns a pointer that is null for an unknown spot, and the next two lines dereference it
  // at once, so all twelve spots must be laid out first.
  ASSERT_TRUE(journey.WaitUntil([&] { return pond->_groupDict.Count() == 12; }));
  Ref<FishGroup> cast = *pond->_groupDict.Find(6);
  Ref<FishGroup> target = *pond->_groupDict.Find(7);
  journey.TapObject(Part(cast->RefData(), FishGroup::Collider));
  // Fish hang under FishParent only while they swim, so this has to be seen before waiting for the
  // target's new count.
  ASSERT_TRUE(journey.WaitUntil([&] {
    return pond->RefData()->GetEngineElementTransform(FishView::FishParent)->ChildCount() > 0;
  }));
  // The target's record is applied when the last fish arrives, so a FishNumber of 7 also means
  // that the swim is over.
  ASSERT_TRUE(
      journey.WaitUntil([&] { return target->Response && target->Response->FishNumber() == 7; }));
  // The catch is shown over the pond; the player puts it away before the chests.
  journey.Settle(3.0);
  journey.PressBack();
  journey.Settle(2.0);
  // Confirms that Back closed the catch and left the pond open.
  ASSERT_TRUE(journey.WaitUntilScreen(FishView::kSceneId));
  journey.ExpectText(FishView::CatchLabel, "Your catch: 21 fish");
  EXPECT_TRUE(road.GamePeerSaw(kFishingRequest, R"({"ReqType": 1, "Index": 6})"));

  // The first chest has index 0 in the view's vector but goes out as Index 1 in the claim below.
  journey.TapObject(Part(pond->_fishAwards[0]->RefData(), FishAward::TapArea));
  ASSERT_TRUE(journey.WaitUntil([&] {
    return pond->_fishAwards[0]->Resp && pond->_fishAwards[0]->Resp->State() == FishAward::Claimed;
  }));
  EXPECT_TRUE(road.GamePeerSaw(kFishingRequest, R"({"ReqType": 3, "Index": 1})"));
}

// The older activity hub from the HUD's Others: it opens on its Notice tab, which shows the
// announcement the server sent at entry.
TEST(AlliesJourney, TheActivitiesFromOthersOpenOnTheNoticeWithTheAnnouncement) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapOtherFunction(kActivitiesFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(ActivityHubView::kSceneId, 20.0));
  Ref<ActivityHubView> hub = Shown<ActivityHubView>(ActivityHubView::kSceneId);
  ASSERT_TRUE(hub);
  Ref<engine::SceneObject> notice = Part(hub->RefData(), ActivityHubView::AnnouncementText);
  ASSERT_TRUE(notice);
  // The announcement's text being active in the hierarchy is the sign that the hub opened on its
  // Notice tab.
  EXPECT_TRUE(journey.WaitUntil([&] { return notice->ActiveInHierarchy(); }));
  const std::string* text =
      ui::VTRefDataExtension::GetText(*hub->RefData(), ActivityHubView::AnnouncementText);
  // GetText hands back a pointer, which is null when there is no text to give, so it is asserted
  // before being read.
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("The allied cities open their gates"), std::string::npos) << *text;
  EXPECT_NE(text->find("New lords:"), std::string::npos) << *text;
}

// A Trials row's Go opens the grotto over the activity hub, which stays open beneath it; a
// battle fought from the grotto brings both back, the hub on its Trials tab, and closing the
// grotto then leaves the player on the hub.
TEST(AlliesJourney, TheGrottoFromTheTrialsTabStandsOverTheHubAndBothComeBackAfterItsBattle) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  auto screens = resources::SceneMgr::Instance();
  ASSERT_TRUE(road.TapOtherFunction(kActivitiesFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(ActivityHubView::kSceneId, 20.0));
  Ref<ActivityHubView> hub = Shown<ActivityHubView>(ActivityHubView::kSceneId);
  ASSERT_TRUE(hub);
  // A tab's part id is the TabBar base plus the tab's own number, while currentKeyCode, compared
  // further down, holds the bare number without the base.
  Ref<engine::SceneObject> trials = Part(
      hub->RefData(), static_cast<int>(ActivityHubView::TabBar) + ActivityHubView::ChallengesTab);
  ASSERT_TRUE(trials);
  ASSERT_TRUE(journey.WaitUntil([&] { return trials->ActiveInHierarchy(); }));
  journey.TapObject(trials);
  ASSERT_TRUE(journey.WaitUntil([&] { return hub && !hub->challengeItems.empty(); }));
  Ref<ChallengeItem> challenge = hub->challengeItems.front();
  ASSERT_TRUE(challenge);
  journey.TapIn(Ref<engine::SceneObject>(&challenge->Object()), ChallengeItem::Button);
  ASSERT_TRUE(journey.WaitUntilScreen(pve::GrottoChallengeView::kSceneId, 20.0)) << road.TopScene();
  EXPECT_TRUE(screens->Contain(ActivityHubView::kSceneId))
      << "the grotto closed the hub beneath it";

  // Starts the battle by sending the request directly, without going through the grotto's own
  // controls; what matters here is which screens come back afterwards.
  net::RequestFactory::SendDungeonRequest(0, 0, 0, false, 0, false, 0, nullptr);
  LeaveTheBattle(journey);
  ASSERT_TRUE(journey.WaitUntilScreen(pve::GrottoChallengeView::kSceneId, 20.0))
      << "back on " << road.TopScene();
  // Assigns and tests in one step: the hub is fetched again because the view held from before the
  // battle need not be the one that comes back.
  ASSERT_TRUE(journey.WaitUntil([&] {
    return bool(hub = Shown<ActivityHubView>(ActivityHubView::kSceneId));
  })) << "the hub did not come back under the grotto";
  // With both screens back, their order matters too: the grotto has to be on top, or the Back
  // below would close the wrong one.
  EXPECT_EQ(road.TopScene(), pve::GrottoChallengeView::kSceneId);
  EXPECT_TRUE(journey.WaitUntil([&] {
    return hub && hub->currentKeyCode == ActivityHubView::ChallengesTab;
  })) << "the hub came back on tab "
      << (hub ? hub->currentKeyCode : 0);

  journey.PressBack();
  EXPECT_TRUE(journey.WaitUntilScreen(ActivityHubView::kSceneId, 10.0)) << road.TopScene();
  // Closed by the player, the hub opens on its Notice tab the next time.
  journey.PressBack();
  // The old hub must have left the screen manager first, otherwise the wait for the reopened
  // screen could be met by the one still closing.
  ASSERT_TRUE(journey.WaitUntil([&] { return !screens->Contain(ActivityHubView::kSceneId); }));
  ASSERT_TRUE(road.TapOtherFunction(kActivitiesFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(ActivityHubView::kSceneId, 20.0));
  hub = Shown<ActivityHubView>(ActivityHubView::kSceneId);
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return hub && hub->currentKeyCode == ActivityHubView::AnnouncementTab; }));
}

// The crusade's generals sent off fight a battle; leaving it comes back to the crusade, which
// asks for the standing the fight left. Closed by the player, it is gone.
TEST(AlliesJourney, ACrusadeFightComesBackToTheCrusadeWithItsStanding) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  auto screens = resources::SceneMgr::Instance();
  // The request inside this JSON is itself a JSON string, hence the doubled escapes in the
  // constant.
  screens->Goto(kOpenCrusade);
  ASSERT_TRUE(journey.WaitUntilScreen(AlliedForcesCrusadeView::kSceneId, 20.0)) << road.TopScene();
  Ref<AlliedForcesCrusadeView> crusade =
      Shown<AlliedForcesCrusadeView>(AlliedForcesCrusadeView::kSceneId);
  ASSERT_TRUE(crusade);
  // The view has its data only after the opening request is answered, and the fight is started
  // from that state.
  ASSERT_TRUE(journey.WaitUntil([&] { return crusade->VTThriftData() != nullptr; }));
  journey.Tap(AlliedForcesCrusadeView::FightButton);
  Ref<AlliedForcesCrusadeGeneralPanel> panel;
  // The generals' panel opens inside the crusade's own object, so it is searched for among the
  // view's children and not awaited as a screen.
  ASSERT_TRUE(journey.WaitUntil([&] {
    panel = crusade->Object().GetComponentInChildren<AlliedForcesCrusadeGeneralPanel>(false);
    return panel != nullptr;
  }));
  journey.Step(10);
  Ref<ui::VTUIEventTrigger> send;
  // The panel may hold several triggers; the send button is picked out by its key.
  for (const auto& button : panel->Object().GetComponentsInChildren<ui::VTUIEventTrigger>(false))
    if (button && button->key == AlliedForcesCrusadeGeneralPanel::SendKey) send = button;
  ASSERT_TRUE(send);
  journey.TapObject(Ref<engine::SceneObject>(&send->Object()));
  // Opening the crusade already sent a request with ReqType 0, so seeing one proves nothing after
  // the battle. The count taken here lets the later check demand that a further request has come
  // in.
  const int asked = journey.RequestCount(journey.GamePeer(), kCrusadeRequest);
  LeaveTheBattle(journey);
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return screens->TopSceneId() == AlliedForcesCrusadeView::kSceneId; }, 20.0))
      << "back on " << screens->TopSceneId();
  EXPECT_TRUE(journey.WaitUntil([&] {
    return road.GamePeerSaw(kCrusadeRequest, R"({"ReqType": 0})") &&
           journey.RequestCount(journey.GamePeer(), kCrusadeRequest) > asked;
  })) << "the crusade did not ask for its standing again";

  journey.PressBack();
  EXPECT_TRUE(
      journey.WaitUntil([&] { return !screens->Contain(AlliedForcesCrusadeView::kSceneId); }));
  // A closed screen can leave the manager's open list and still be kept in its cache, so being
  // gone is checked in both places.
  EXPECT_FALSE(screens->IsCached(AlliedForcesCrusadeView::kSceneId));
}

}  // namespace
}  // namespace vt::allies

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "features/generals/finder/find_item_list_view.h"
#include "features/generals/finder/find_item_view.h"
#include "features/generals/hub/general_information_view.h"
#include "features/generals/levelup/vtq_exp_book_item.h"
#include "features/generals/levelup/vtq_general_upgrade_page.h"
#include "features/generals/not_own/vt_general_find_page_comp.h"
#include "features/generals/not_own/vt_general_not_own_view.h"
#include "features/generals/roster/vt_general_list_view.h"
#include "features/support/hub_road.h"
#include "resources/screens/scene_mgr.h"
#include "state/general_mgr.h"
#include "support/journey.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/widgets/player_prestige_panel.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::generals {
namespace {

using testing::HubRoad;

constexpr int32_t kGeneralsFunction = 101001;
constexpr int32_t kZhaoYun = 190001;
constexpr int32_t kScroll = 1002;
constexpr int32_t kArtOfWar = 1026;
constexpr int16_t kBagRequest = 12;
constexpr int32_t kGanNing = 190015;
constexpr int kArchersTab = 13;
constexpr int16_t kNewGeneralRequest = 107;
constexpr int kStarsTab = 26;

// A new player's road to a stronger general in the whole client against the scripted peer: the
// HUD's generals key opens the roster, an owned general opens the detail screen, and a held
// experience book raises his level with one request when the press ends.
TEST(GeneralsJourney, TheRosterLeadsToAGeneralWhomAHeldBookRaisesWithOneRequest) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "vt_general_list_view.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kGeneralsFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(VTGeneralListView::kSceneId, 10.0));

  auto roster = [] {
    return resources::SceneMgr::Instance()->Get<VTGeneralListView>(VTGeneralListView::kSceneId);
  };
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<VTGeneralListView> view = roster();
    return view && view->ownGeneralList.Count() >= 14 && view->notOwnGeneralList.Count() >= 6;
  })) << "the roster lacks the scenario's generals";
  Ref<VTGeneralListView::Card> zhaoYun = roster()->ownGeneralList.Get(kZhaoYun);
  ASSERT_TRUE(zhaoYun);
  journey.Step(10);
  journey.TapPart(journey.FindElementIn(Ref<engine::SceneObject>(&zhaoYun->Object()),
                                        ui::VTGeneralHalfImageItem::Button));
  ASSERT_TRUE(journey.WaitUntilScreen(GeneralInformationView::kSceneId, 10.0));

  Ref<GeneralInformationView> hub = resources::SceneMgr::Instance()->Get<GeneralInformationView>(
      GeneralInformationView::kSceneId);
  ASSERT_TRUE(hub);
  Ref<VTQGeneralUpgradePage> page;
  Ref<VTQExpBookItem> scroll;
  ASSERT_TRUE(journey.WaitUntil([&] {
    page = hub->RefData()->GetEngineElement<VTQGeneralUpgradePage>(
        GeneralInformationView::FirstBasePage);
    if (!page) return false;
    for (const Ref<VTQExpBookItem>& book : page->BookItems) {
      if (book && book->ItemID == kScroll) scroll = book;
    }
    return scroll && scroll->BookCount() > 0;
  })) << "the level-up page shows no scroll";
  const int32_t levelBefore = page->GeneralLevel();
  const int before = journey.RequestCount(journey.GamePeer(), kBagRequest);

  journey.HoldObject(
      journey.FindElementIn(Ref<engine::SceneObject>(&scroll->Object()), VTQExpBookItem::Button),
      1.5);
  ASSERT_TRUE(journey.WaitForRequest(journey.GamePeer(), kBagRequest, 10.0));
  journey.Step(30);
  EXPECT_EQ(journey.RequestCount(journey.GamePeer(), kBagRequest), before + 1);
  EXPECT_TRUE(road.GamePeerSaw(kBagRequest, R"({"ReqType": 7, "Instance_id": 1002})"));
  EXPECT_GT(page->GeneralLevel(), levelBefore) << "the held scroll raised no level";
  // The server's answer gives the general the level the page counted up to, so the roster and
  // every other page read the same level from the store.
  constexpr int32_t kLevelAttribute = 23;
  auto stored = [] {
    return state::GeneralMgr::Instance()->GetAttributeI32(kZhaoYun, kLevelAttribute);
  };
  EXPECT_TRUE(journey.WaitUntil([&] { return stored() == page->GeneralLevel(); }, 5.0))
      << "the store holds level " << stored() << ", the page shows " << page->GeneralLevel();

  // A second press, of the other book, goes on from the level and experience the first reached:
  // the answer agrees with what the page counted up to when the press ended.
  Ref<VTQExpBookItem> artOfWar;
  for (const Ref<VTQExpBookItem>& book : page->BookItems) {
    if (book && book->ItemID == kArtOfWar) artOfWar = book;
  }
  ASSERT_TRUE(artOfWar && artOfWar->BookCount() > 0) << "the level-up page shows no second book";
  const int artOfWarBefore = artOfWar->BookCount();
  journey.HoldObject(
      journey.FindElementIn(Ref<engine::SceneObject>(&artOfWar->Object()), VTQExpBookItem::Button),
      0.5);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return journey.RequestCount(journey.GamePeer(), kBagRequest) == before + 2; }, 10.0));
  const int32_t levelCounted = page->GeneralLevel();
  const int64_t expCounted = page->generalExp;
  const int artOfWarLeft = artOfWar->BookCount();
  ASSERT_LT(artOfWarLeft, artOfWarBefore);
  constexpr int32_t kExpAttribute = 25;
  auto storedExp = [] {
    return state::GeneralMgr::Instance()->GetAttributeI64(kZhaoYun, kExpAttribute);
  };
  EXPECT_TRUE(
      journey.WaitUntil([&] { return stored() == levelCounted && storedExp() == expCounted; }, 5.0))
      << "after two presses the store holds level " << stored() << " with " << storedExp()
      << " experience, the page counted level " << levelCounted << " with " << expCounted;
  journey.Step(30);
  EXPECT_EQ(artOfWar->BookCount(), artOfWarLeft)
      << "the bag's answer disagrees with the books used";
}

// The level page's icon of a general shown again on a detail screen opened a second time: each
// of its pictures is drawn, by a panel of the screen it stands in.
// The roster holds more cards than its window shows: a finger's drag over the cards scrolls them.
TEST(GeneralsJourney, TheRosterScrollsUnderADragOverItsCards) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "vt_general_list_view.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kGeneralsFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(VTGeneralListView::kSceneId, 10.0));
  Ref<VTGeneralListView> roster =
      resources::SceneMgr::Instance()->Get<VTGeneralListView>(VTGeneralListView::kSceneId);
  ASSERT_TRUE(journey.WaitUntil([&] { return roster && roster->ownGeneralList.Count() >= 14; }));
  journey.Step(10);
  Ref<engine::SceneObject> view = journey.FindElementIn(Ref<engine::SceneObject>(&roster->Object()),
                                                        VTGeneralListView::ScrollPanel);
  ASSERT_TRUE(view);
  Ref<ui::UIPanel> panel = view->GetComponent<ui::UIPanel>();
  ASSERT_TRUE(panel);
  const float before = panel->clipOffset().y;
  Ref<VTGeneralListView::Card> card = roster->ownGeneralList.Get(kZhaoYun);
  ASSERT_TRUE(card);
  // On a card, and between two cards, where the window lies under the list.
  journey.DragObject(journey.FindElementIn(Ref<engine::SceneObject>(&card->Object()),
                                           ui::VTGeneralHalfImageItem::Button),
                     {0, 300});
  journey.Step(30);
  const float moved = panel->clipOffset().y;
  EXPECT_GT(std::abs(moved - before), 100) << "the cards did not move under the drag";
  // The gap between the second and third cards of the second row (points from the bottom).
  journey.DragAt({540, 160}, {0, 200});
  journey.Step(30);
  EXPECT_GT(std::abs(panel->clipOffset().y - moved), 100)
      << "a drag between cards moved nothing: " << before << " " << moved << " "
      << panel->clipOffset().y;
}

TEST(GeneralsJourney, TheLevelPagesIconKeepsItsPortraitWhenTheDetailScreenOpensAgain) {
  HubRoad road({.loginScenario = "first_start_login.json",
                .gameScenario = "vt_general_list_view.json",
                .draw = true});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kGeneralsFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(VTGeneralListView::kSceneId, 10.0));
  auto openZhaoYun = [&] {
    Ref<VTGeneralListView::Card> card;
    EXPECT_TRUE(journey.WaitUntil([&] {
      Ref<VTGeneralListView> view =
          resources::SceneMgr::Instance()->Get<VTGeneralListView>(VTGeneralListView::kSceneId);
      card = view ? view->ownGeneralList.Get(kZhaoYun) : nullptr;
      return static_cast<bool>(card);
    }));
    if (!card) return Ref<ui::VTGeneralIconItem>();
    journey.Step(10);
    journey.TapPart(journey.FindElementIn(Ref<engine::SceneObject>(&card->Object()),
                                          ui::VTGeneralHalfImageItem::Button));
    Ref<ui::VTGeneralIconItem> icon;
    EXPECT_TRUE(journey.WaitUntil([&] {
      Ref<GeneralInformationView> hub =
          resources::SceneMgr::Instance()->Get<GeneralInformationView>(
              GeneralInformationView::kSceneId);
      Ref<VTQGeneralUpgradePage> page =
          hub ? hub->RefData()->GetEngineElement<VTQGeneralUpgradePage>(
                    GeneralInformationView::FirstBasePage)
              : nullptr;
      icon = page ? page->generalIcon : nullptr;
      return icon && icon->GeneralId() == kZhaoYun;
    })) << "the level page shows no icon";
    journey.Step(20);
    return icon;
  };
  // Every picture of the icon that is meant to show is drawn by a panel above it, over whatever
  // else that panel draws where the icon stands (the page's well and the window).
  auto drawn = [](const Ref<ui::VTGeneralIconItem>& icon) {
    const glm::vec3 centre = icon->GetTransform().Position();
    int ground = INT_MIN;
    Ref<ui::UIWidget> portrait;
    for (const Ref<ui::UIWidget>& widget : icon->Object().GetComponentsInChildren<ui::UIWidget>()) {
      if (widget && widget->panel) portrait = widget;
    }
    if (!portrait) return 0;
    for (const Ref<ui::UIWidget>& widget : portrait->panel->widgets) {
      if (!widget || widget->GetTransform().IsChildOf(icon->GetTransform()) ||
          !widget->Object().ActiveInHierarchy() || widget->alpha() <= 0) {
        continue;
      }
      const auto& corners = widget->worldCorners();
      if (centre.x > corners[0].x && centre.x < corners[2].x && centre.y > corners[0].y &&
          centre.y < corners[2].y) {
        ground = std::max(ground, widget->depth());
      }
    }
    int shown = 0;
    for (const Ref<ui::UIWidget>& widget : icon->Object().GetComponentsInChildren<ui::UIWidget>()) {
      if (!widget || !widget->Object().ActiveInHierarchy() || widget->alpha() <= 0) continue;
      ++shown;
      EXPECT_TRUE(widget->panel && widget->GetTransform().IsChildOf(widget->panel->GetTransform()))
          << widget->Object().Name() << " is drawn by no panel above it";
      EXPECT_GT(widget->depth(), ground) << widget->Object().Name() << " lies under its ground";
    }
    return shown;
  };
  Ref<ui::VTGeneralIconItem> first = openZhaoYun();
  ASSERT_TRUE(first);
  const int pictures = drawn(first);
  EXPECT_GT(pictures, 3);
  // The star-up page's icons come from the same pool.
  journey.Tap(kStarsTab);
  journey.Step(20);
  journey.Tap(GeneralInformationView::CloseButton);
  ASSERT_TRUE(journey.WaitUntilScreen(VTGeneralListView::kSceneId, 10.0));
  journey.Step(10);
  Ref<ui::VTGeneralIconItem> again = openZhaoYun();
  ASSERT_TRUE(again);
  EXPECT_EQ(drawn(again), pictures) << "the icon lost pictures the second time";
}

// A general whose shards are all collected: his card among those not owned combines him, and
// once the server owns him to the player the card joins the owned table.
TEST(GeneralsJourney, AGeneralWithAllHisShardsCombinesAndJoinsTheOwnedTable) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "vt_general_list_view.json"});
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kGeneralsFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(VTGeneralListView::kSceneId, 10.0));
  auto roster = [] {
    return resources::SceneMgr::Instance()->Get<VTGeneralListView>(VTGeneralListView::kSceneId);
  };
  Ref<VTGeneralListView::Card> ganNing;
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<VTGeneralListView> view = roster();
    ganNing = view ? view->notOwnGeneralList.Get(kGanNing) : nullptr;
    return static_cast<bool>(ganNing);
  })) << "Gan Ning is not among the generals not owned";
  journey.Step(10);
  // The prestige bar beside the cards shows the state the server answered to its request.
  auto prestigeText = [&](int id) {
    Ref<VTGeneralListView> view = roster();
    Ref<ui::PlayerPrestigePanel> bar =
        view ? view->Object().GetComponentInChildren<ui::PlayerPrestigePanel>() : nullptr;
    return bar ? journey.TextIn(Ref<engine::SceneObject>(&bar->Object()), id) : std::string();
  };
  ASSERT_TRUE(journey.WaitUntil([&] {
    return prestigeText(ui::PlayerPrestigePanel::LevelLabel) == "3";
  })) << "the prestige bar shows "
      << prestigeText(ui::PlayerPrestigePanel::LevelLabel);
  EXPECT_EQ(prestigeText(ui::PlayerPrestigePanel::PointsLabel), "800/800");
  // He is an archer: the player picks the archers' tab, where few generals are owned yet.
  journey.Tap(kArchersTab);
  journey.Step(20);
  auto button = [&](const Ref<VTGeneralListView::Card>& card) {
    return journey.FindElementIn(Ref<engine::SceneObject>(&card->Object()),
                                 ui::VTGeneralHalfImageItem::Button);
  };
  const int combines = journey.RequestCount(journey.GamePeer(), kNewGeneralRequest);
  journey.TapPart(button(ganNing));
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return journey.RequestCount(journey.GamePeer(), kNewGeneralRequest) > combines; }));
  EXPECT_TRUE(road.GamePeerSaw(kNewGeneralRequest, R"({"ReqType": 1, "General_id": 190015})"));
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<VTGeneralListView> view = roster();
    return view && view->ownGeneralList.ContainsKey(kGanNing) &&
           !view->notOwnGeneralList.ContainsKey(kGanNing);
  })) << "the combined general did not join the owned table";
  EXPECT_EQ(journey.TopSceneId(), VTGeneralListView::kSceneId) << "combining opens no other view";
  // The archers' tab still shows, and its list, which the detail screen steps through, has him.
  bool listed = false;
  for (const auto& record : roster()->cacheList) {
    listed = listed || (record && record->General_id() == kGanNing);
  }
  EXPECT_TRUE(listed) << "the tab's list lacks the combined general";
  EXPECT_TRUE(roster()->ownGeneralList.Get(kGanNing)->Object().ActiveInHierarchy());

  // With the points for the next level the bar's level-up is lit and a tap raises the level; short
  // of them it greys, and a tap shows the levels' bonuses without asking the server.
  constexpr int16_t kPrestigeRequest = 181;
  Ref<ui::PlayerPrestigePanel> bar =
      roster()->Object().GetComponentInChildren<ui::PlayerPrestigePanel>();
  ASSERT_TRUE(bar);
  Ref<engine::SceneObject> levelUp = journey.FindElementIn(Ref<engine::SceneObject>(&bar->Object()),
                                                           ui::PlayerPrestigePanel::LevelUpButton);
  ASSERT_TRUE(levelUp);
  auto look = [&] { return levelUp->GetComponent<ui::VTUIEventTrigger>()->State(); };
  EXPECT_EQ(look(), ui::VTUITriggerState::Normal);
  journey.TapPart(levelUp);
  ASSERT_TRUE(journey.WaitUntil([&] {
    return prestigeText(ui::PlayerPrestigePanel::LevelLabel) == "4";
  })) << "the prestige bar shows "
      << prestigeText(ui::PlayerPrestigePanel::LevelLabel);
  EXPECT_TRUE(road.GamePeerSaw(kPrestigeRequest, R"({"ReqType": 0, "IsFull": false})"));
  EXPECT_EQ(prestigeText(ui::PlayerPrestigePanel::PointsLabel), "0/1200");
  EXPECT_EQ(look(), ui::VTUITriggerState::GrayButEnable);
  journey.Step(30);
  const int asked = journey.RequestCount(journey.GamePeer(), kPrestigeRequest);
  journey.TapPart(levelUp);
  journey.Step(30);
  EXPECT_EQ(journey.RequestCount(journey.GamePeer(), kPrestigeRequest), asked);
  EXPECT_NE(journey.TopSceneId(), VTGeneralListView::kSceneId) << "the bonuses' tip stands over it";
}

// A general still short of shards opens his page; its "Where to find" tab lists the places his
// shards come from, and an open place's Go takes the player there.
TEST(GeneralsJourney, ANotOwnedGeneralsWhereToFindPageListsItsSourcesAndOneOpens) {
  constexpr int32_t kZhangLiao = 190016;
  constexpr int16_t kFindRequest = 155;
  HubRoad road;
  road.EnterTheGame();
  testing::Journey& journey = road.journey;
  ASSERT_TRUE(road.TapHudFunction(kGeneralsFunction));
  ASSERT_TRUE(journey.WaitUntilScreen(VTGeneralListView::kSceneId, 10.0));
  auto roster = [] {
    return resources::SceneMgr::Instance()->Get<VTGeneralListView>(VTGeneralListView::kSceneId);
  };
  Ref<VTGeneralListView::Card> zhangLiao;
  ASSERT_TRUE(journey.WaitUntil([&] {
    Ref<VTGeneralListView> view = roster();
    zhangLiao = view ? view->notOwnGeneralList.Get(kZhangLiao) : nullptr;
    return static_cast<bool>(zhangLiao);
  })) << "Zhang Liao is not among the generals not owned";
  journey.Step(10);
  // He is an archer: the archers' tab shows him among its few cards.
  journey.Tap(kArchersTab);
  journey.Step(20);
  journey.TapPart(journey.FindElementIn(Ref<engine::SceneObject>(&zhangLiao->Object()),
                                        ui::VTGeneralHalfImageItem::Button));
  ASSERT_TRUE(journey.WaitUntilScreen(VTGeneralNotOwnView::kSceneId, 10.0));
  journey.Step(10);
  // His shard bar reads what he holds of what he needs, none of 30 yet.
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return journey.TextOf(VTGeneralNotOwnView::ShardLabel) == "0/30"; }, 5.0))
      << "the shard bar reads \"" << journey.TextOf(VTGeneralNotOwnView::ShardLabel) << "\"";
  journey.Tap(VTGeneralNotOwnView::FindTab);
  ASSERT_TRUE(journey.WaitForRequest(journey.GamePeer(), kFindRequest));
  EXPECT_TRUE(road.GamePeerSaw(kFindRequest, R"({"ReqType": 0, "Id": 1017})"));
  Ref<VTGeneralFindPageComp> page;
  ASSERT_TRUE(journey.WaitUntil([&] {
    auto view =
        resources::SceneMgr::Instance()->Get<VTGeneralNotOwnView>(VTGeneralNotOwnView::kSceneId);
    page = view ? view->Object().GetComponentInChildren<VTGeneralFindPageComp>() : nullptr;
    return page && !page->rows.empty() && page->rows[0] && page->rows[0]->GetList() &&
           page->rows[0]->GetList().Count() > 0;
  })) << "the Where to find page lists no place";
  journey.Step(20);
  // Both kinds of place show, the shops right under the campaigns and inside the page's panel:
  // a kind measured before it closed up over its hidden entries stands twice as tall and pushes
  // the next kind out of sight.
  ASSERT_EQ(page->rows.size(), 2u);
  const double campaigns = page->rows[0]->GetTransform().LocalPosition().y;
  const double shops = page->rows[1]->GetTransform().LocalPosition().y;
  EXPECT_LT(shops, campaigns - 100.0) << "the shops lie over the campaigns";
  EXPECT_GT(shops, campaigns - 320.0) << "a gap as tall as a kind lies between the two";
  Ref<engine::SceneObject> title = journey.FindElementIn(
      Ref<engine::SceneObject>(&page->rows[1]->Object()), FindItemListView::TitleLabel);
  Ref<ui::UIWidget> shopsTitle = title ? title->GetComponent<ui::UIWidget>() : nullptr;
  ASSERT_TRUE(shopsTitle);
  EXPECT_FALSE(shopsTitle->isCulledByPanel()) << "the shops' title is out of the page's panel";
  Ref<FindItemView> open;
  for (const Ref<FindItemView>& entry :
       page->Object().GetComponentsInChildren<FindItemView>(false)) {
    if (entry && entry->VTThriftData() && entry->VTThriftData()->IsOpen()) open = entry;
    if (open) break;
  }
  ASSERT_TRUE(open) << "no open place";
  EXPECT_EQ(journey.TextIn(Ref<engine::SceneObject>(&open->Object()), FindItemView::NameLabel),
            "Luoyang");
  journey.TapIn(Ref<engine::SceneObject>(&open->Object()), FindItemView::GoButton);
  ASSERT_TRUE(journey.WaitUntil([&] {
    return !resources::SceneMgr::Instance()->Contain(VTGeneralNotOwnView::kSceneId);
  })) << "the place's Go left the general's page open";
  // The place named is a city of the map: the Go lands on the map, which brings that city up.
  EXPECT_TRUE(journey.WaitUntil([&] { return resources::SceneMgr::Instance()->Contain(68020); }))
      << "the place's Go opened no map";
}

}  // namespace
}  // namespace vt::generals

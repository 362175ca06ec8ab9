#include <gtest/gtest.h>

#include <string>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/family/children/child_card_item.h"
#include "features/family/children/child_info_panel.h"
#include "features/family/children/child_list_view.h"
#include "features/family/harem/concubine_event_view.h"
#include "features/family/harem/concubine_list_view.h"
#include "features/family/harem/concubine_up_lv_panel.h"
#include "features/family/harem/concubine_up_lv_view.h"
#include "features/family/harem/concubine_view.h"
#include "features/family/harem/harem_entry_view.h"
#include "features/support/hub_road.h"
#include "protocol/general/general.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "resources/tips/get_new_mount_tip.h"
#include "support/hint_log.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/toolkit/controls/spring_panel.h"
#include "ui/toolkit/controls/ui_event_trigger.h"
#include "ui/toolkit/core/ui_draw_call.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/ui_widget.h"

// The harem as a new player walks it: the HUD's Harem button, the concubine list, Diao Chan's
// card, her event; a held favour item fills her favour, the finish raises her rank and the
// rank-up dialog shows the attribute her next rank brings.
namespace vt::family {
namespace {

using testing::HubRoad;

constexpr int32_t kHaremFunction = 101440;
constexpr int32_t kDiaoChan = 1;
constexpr int16_t kFamilyRequest = 231;

Ref<ConcubineListItem> CardOf(ConcubineListView& list, int32_t id) {
  return list.CardOf(id);
}

// From the HUD to Diao Chan's screen, through the harem entry, the list and her card.
Ref<ConcubineView> OpenDiaoChan(HubRoad& road) {
  testing::Journey& journey = road.journey;
  if (!road.EnterTheWorldMap()) return nullptr;
  // The HUD's Others button, then the harem's button on the screen it opens.
  if (!road.TapOtherFunction(kHaremFunction)) return nullptr;
  if (!journey.WaitUntilScreen(HaremEntryView::kSceneId)) return nullptr;
  journey.ExpectText(HaremEntryView::BelleCountLabel, "Concubines: 2 of 4");
  journey.Tap(HaremEntryView::ConcubinesButton);
  if (!journey.WaitUntilScreen(ConcubineListView::kSceneId)) return nullptr;
  auto scenes = resources::SceneMgr::Instance();
  auto list = scenes->Get<ConcubineListView>(ConcubineListView::kSceneId);
  if (!list || !journey.WaitUntil([&] { return CardOf(*list, kDiaoChan) != nullptr; })) {
    return nullptr;
  }
  Ref<ConcubineListItem> card = CardOf(*list, kDiaoChan);
  // Her card marks her son and her daughter.
  int marks = 0;
  for (const Ref<ui::UISprite>& mark : card->_children) {
    if (mark && mark->Object().ActiveInHierarchy()) ++marks;
  }
  EXPECT_EQ(marks, 2);
  // The card's button lies over the whole card.
  auto button = card->Object().GetComponentInChildren<ui::VTUIEventTrigger>();
  if (!button) return nullptr;
  engine::Transform* cards = card->GetTransform().Parent()->Parent();
  const glm::dvec3 listAt = cards->LocalPosition();
  journey.TapObject(Ref<engine::SceneObject>(&button->Object()));
  if (!journey.WaitUntilScreen(ConcubineView::kSceneId)) return nullptr;
  // The four cards fit in the list's view: the tapped one does not pull the list aside.
  EXPECT_TRUE(journey.WaitUntil([&] {
    Ref<ui::SpringPanel> glide = cards->Object().GetComponent<ui::SpringPanel>();
    return !glide || !glide->Enabled();
  }));
  EXPECT_EQ(cards->LocalPosition(), listAt);
  auto concubine = scenes->Get<ConcubineView>(ConcubineView::kSceneId);
  if (!concubine || !concubine->Current()) return nullptr;
  EXPECT_EQ(concubine->Current()->Id(), kDiaoChan);
  journey.ExpectText(ConcubineView::FavourLabel, "(40/100)");
  return concubine;
}

// Her event opened from her screen, its first favour item held until her favour is full.
bool FillHerFavourAtHerEvent(testing::Journey& journey, const Ref<ConcubineView>& concubine) {
  journey.Tap(ConcubineView::EventButton);
  if (!journey.WaitUntilScreen(ConcubineEventView::kSceneId)) return false;
  auto event =
      resources::SceneMgr::Instance()->Get<ConcubineEventView>(ConcubineEventView::kSceneId);
  if (!event || !event->Panel()) return false;
  Ref<ConcubineUpLVPanel> panel = event->Panel();
  if (!journey.WaitUntil([&] { return !panel->_items.empty() && panel->_items[0]; })) return false;
  auto trigger = panel->_items[0]->Object().GetComponentInChildren<ui::UIEventTrigger>();
  if (!trigger) return false;
  // Six pendants at ten favour each fill her 40 to 100, one use every half second of the hold
  // that the answers do not keep waiting.
  journey.HoldObject(Ref<engine::SceneObject>(&trigger->Object()), 6.0);
  return journey.WaitUntil([&] { return concubine->Current()->FavorDegree() == 100; });
}

// What keeps `part` from being drawn: not shown, faded out, culled by a clip, or in no draw call
// after the one of the list's own window; empty when it is drawn.
std::string PartNotDrawn(const Ref<engine::SceneObject>& part, const Ref<ui::UIWidget>& window) {
  Ref<ui::UIWidget> widget = part ? part->GetComponent<ui::UIWidget>() : nullptr;
  // A well is drawn by its sprite underneath.
  if (part && !widget) widget = part->GetComponentInChildren<ui::UIWidget>();
  if (!widget) return part ? part->Name() + " draws nothing" : "a part missing";
  const std::string name = widget->Object().Name();
  if (!widget->Object().ActiveInHierarchy() || !widget->Enabled()) return name + " hidden";
  if (widget->finalAlpha < 0.99f) return name + " faded to " + std::to_string(widget->finalAlpha);
  if (!widget->isVisible()) return name + " culled";
  Ref<ui::UIDrawCall> call = widget->drawCall;
  if (!call || !call->visible()) return name + " in no draw call";
  if (window && window->drawCall && call->renderQueue() <= window->drawCall->renderQueue()) {
    return name + " drawn under the window";
  }
  return "";
}

// What a player misses on a child's card of the list: its frame and power line, and on it the
// portrait card with the child's face, frame and name. Empty when whole.
std::string CardNotDrawn(ChildListView& list, const Ref<ChildCardItem>& card) {
  if (!card || !card->Resp) return "no card";
  if (!card->childImageItem) return "no portrait card";
  Ref<ui::UIWidget> window = list.Object().GetComponent<ui::UIWidget>();
  Ref<core::IVTRefData> own = card->RefData();
  Ref<core::IVTRefData> face = card->childImageItem->RefData();
  if (!own || !face) return "no parts";
  const std::string power = std::to_string(card->Resp->General_fighting_capacity_long());
  const std::string* powerText = ui::VTRefDataExtension::GetText(*own, ChildCardItem::PowerLabel);
  if (!powerText || *powerText != power) return "power not shown";
  for (int id : {static_cast<int>(ChildCardItem::EntryAnimation),
                 static_cast<int>(ChildCardItem::PowerLabel)}) {
    std::string why = PartNotDrawn(own->GetEngineElementSceneObject(id), window);
    if (!why.empty()) return why;
  }
  // The portrait card's well, its portrait and name; the power is the card's own line alone.
  for (int id : {0, 1, 2}) {
    Ref<engine::SceneObject> part = id == 0
                                        ? Ref<engine::SceneObject>(&card->childImageItem->Object())
                                        : face->GetEngineElementSceneObject(id);
    std::string why = PartNotDrawn(part, window);
    if (!why.empty()) return why;
  }
  Ref<ui::UITexture> portrait = face->GetEngineElement<ui::UITexture>(1);
  return portrait && portrait->mainTexture() ? "" : "no face";
}

TEST(HaremJourney, AHeldFavourItemFillsHerFavourAndTheFinishRaisesHerRank) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  Ref<ConcubineView> concubine = OpenDiaoChan(road);
  ASSERT_TRUE(concubine);
  auto scenes = resources::SceneMgr::Instance();
  ASSERT_TRUE(FillHerFavourAtHerEvent(journey, concubine));
  // Her screen under the event shows her favour full and her hearts risen.
  const std::string* favour =
      ui::VTRefDataExtension::GetText(*concubine->RefData(), ConcubineView::FavourLabel);
  ASSERT_TRUE(favour);
  EXPECT_EQ(*favour, "(100/100)");
  EXPECT_FLOAT_EQ(concubine->Hearts()[1]->Value(), 1.0f);
  EXPECT_EQ(concubine->LastAttbrite, "Generals' attack +4%");

  journey.Tap(ConcubineEventView::FinishButton);
  ASSERT_TRUE(journey.WaitUntilScreen(resources::DialogMgr::kDialogHostScene, 20.0));
  auto host = scenes->Get(resources::DialogMgr::kDialogHostScene);
  ASSERT_TRUE(host);
  Ref<resources::ConcubineUpLVDialog> dialog;
  ASSERT_TRUE(journey.WaitUntil([&] {
    dialog = host->GetSceneObject()->GetComponentInChildren<resources::ConcubineUpLVDialog>();
    return static_cast<bool>(dialog);
  }));
  const std::string* text = ui::VTRefDataExtension::GetText(
      *dialog->RefData(), resources::ConcubineUpLVDialog::AttributeLabel);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "Generals' attack +4%");
}

// The rank she reached stays hers: the list opened again from the entry names her new rank.
TEST(HaremJourney, TheListOpenedAgainAfterHerRankUpNamesHerNewRank) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  Ref<ConcubineView> concubine = OpenDiaoChan(road);
  ASSERT_TRUE(concubine);
  auto scenes = resources::SceneMgr::Instance();
  ASSERT_TRUE(FillHerFavourAtHerEvent(journey, concubine));
  journey.Tap(ConcubineEventView::FinishButton);
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return concubine->Current()->RelationName().Str() == "Confidante"; }));
  for (int step = 0; step < 6; ++step) {
    Ref<ui::IVTSceneViewer> top = scenes->TopScene();
    if (top && top->SceneId() == HaremEntryView::kSceneId) break;
    journey.PressBack();
    journey.Settle(2.0);
  }
  ASSERT_TRUE(journey.WaitUntilScreen(HaremEntryView::kSceneId));
  journey.Tap(HaremEntryView::ConcubinesButton);
  ASSERT_TRUE(journey.WaitUntilScreen(ConcubineListView::kSceneId));
  auto list = scenes->Get<ConcubineListView>(ConcubineListView::kSceneId);
  ASSERT_TRUE(list);
  ASSERT_TRUE(journey.WaitUntil([&] { return CardOf(*list, kDiaoChan) != nullptr; }));
  Ref<ConcubineListItem> card = CardOf(*list, kDiaoChan);
  const std::string* rank =
      ui::VTRefDataExtension::GetText(*card->RefData(), ConcubineListItem::RankLabel);
  ASSERT_TRUE(rank);
  EXPECT_EQ(*rank, "Confidante");
}

// Her children's portraits open the child panel beside them; her favour screen takes a held
// item, and once her bar is full a press there leads on to her event.
TEST(HaremJourney, HerChildrenShowAndHerFavourScreenLeadsToHerEvent) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  Ref<ConcubineView> concubine = OpenDiaoChan(road);
  ASSERT_TRUE(concubine);
  ASSERT_EQ(concubine->ChildSprites().size(), 2u);
  journey.TapObject(Ref<engine::SceneObject>(&concubine->ChildSprites()[1]->Object()));
  ASSERT_TRUE(journey.WaitUntil(
      [&] { return concubine->Object().GetComponentInChildren<ChildInfoPanel>() != nullptr; }));

  journey.Tap(ConcubineView::FavourButton);
  ASSERT_TRUE(journey.WaitUntilScreen(ConcubineUpLVView::kSceneId));
  auto scenes = resources::SceneMgr::Instance();
  auto favour = scenes->Get<ConcubineUpLVView>(ConcubineUpLVView::kSceneId);
  ASSERT_TRUE(favour);
  ASSERT_TRUE(journey.WaitUntil([&] { return !favour->_items.empty() && favour->_items[0]; }));
  auto give = [&] {
    auto trigger = favour->_items[0]->Object().GetComponentInChildren<ui::UIEventTrigger>();
    return trigger ? Ref<engine::SceneObject>(&trigger->Object()) : nullptr;
  };
  ASSERT_TRUE(give());
  journey.HoldObject(give(), 6.0);
  ASSERT_TRUE(journey.WaitUntil([&] { return concubine->Current()->FavorDegree() == 100; }));
  EXPECT_FLOAT_EQ(favour->_progressList[1]->Value(), 1.0f);
  journey.TapObject(give());
  ASSERT_TRUE(journey.WaitUntilScreen(ConcubineEventView::kSceneId));
  EXPECT_FALSE(scenes->Get<ConcubineUpLVView>(ConcubineUpLVView::kSceneId));
}

// Her rank-up dialog shows the picture behind her, and the way back from it leads through her
// screens to the entry, whose child list shows both her children.
TEST(HaremJourney, HerRankUpShowsHerBackdropAndTheWayBackLeadsToTheChildList) {
  HubRoad road(
      {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .draw = true});
  testing::Journey& journey = road.journey;
  Ref<ConcubineView> concubine = OpenDiaoChan(road);
  ASSERT_TRUE(concubine);
  auto scenes = resources::SceneMgr::Instance();
  ASSERT_TRUE(FillHerFavourAtHerEvent(journey, concubine));
  journey.Tap(ConcubineEventView::FinishButton);
  ASSERT_TRUE(journey.WaitUntilScreen(resources::DialogMgr::kDialogHostScene, 20.0));
  auto host = scenes->Get(resources::DialogMgr::kDialogHostScene);
  ASSERT_TRUE(host);
  Ref<resources::ConcubineUpLVDialog> dialog;
  ASSERT_TRUE(journey.WaitUntil([&] {
    dialog = host->GetSceneObject()->GetComponentInChildren<resources::ConcubineUpLVDialog>();
    return static_cast<bool>(dialog);
  }));
  EXPECT_TRUE(journey.WaitUntil([&] {
    Ref<ui::UITexture> backdrop = dialog ? dialog->RefData()->GetEngineElement<ui::UITexture>(
                                               resources::ConcubineUpLVDialog::Background)
                                         : nullptr;
    return backdrop && backdrop->mainTexture();
  })) << "her backdrop never arrived";
  for (int step = 0; step < 6; ++step) {
    Ref<ui::IVTSceneViewer> top = scenes->TopScene();
    if (top && top->SceneId() == HaremEntryView::kSceneId) break;
    journey.PressBack();
    journey.Settle(2.0);
  }
  ASSERT_TRUE(journey.WaitUntilScreen(HaremEntryView::kSceneId));
  // The list opened, closed and opened again: each time both cards are drawn whole.
  for (int opening = 0; opening < 4; ++opening) {
    journey.Tap(HaremEntryView::ChildListButton);
    ASSERT_TRUE(journey.WaitUntilScreen(ChildListView::kSceneId));
    auto list = scenes->Get<ChildListView>(ChildListView::kSceneId);
    ASSERT_TRUE(list);
    std::string missing;
    EXPECT_TRUE(journey.WaitUntil([&] {
      missing.clear();
      int whole = 0;
      for (const auto& card : list->childCardItems) {
        std::string why = CardNotDrawn(*list, card);
        if (why.empty()) ++whole;
        if (missing.empty()) missing = why;
      }
      return whole == 2;
    })) << "opening "
        << opening << ": " << missing;
    // Closed at once the next time round, while its cards may still be entering.
    if (opening % 2 == 1) journey.Settle(1.0);
    journey.PressBack();
    ASSERT_TRUE(journey.WaitUntilScreen(HaremEntryView::kSceneId));
  }
}

// Her event's coin condition follows what the player holds while the event is open: coins spent
// elsewhere turn its row back to the coins still wanted, and coins gained turn it done again.
TEST(HaremJourney, HerEventsCoinRowFollowsThePlayersCoinsWhileTheEventIsOpen) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  Ref<ConcubineView> concubine = OpenDiaoChan(road);
  ASSERT_TRUE(concubine);
  journey.Tap(ConcubineView::EventButton);
  ASSERT_TRUE(journey.WaitUntilScreen(ConcubineEventView::kSceneId));
  auto event =
      resources::SceneMgr::Instance()->Get<ConcubineEventView>(ConcubineEventView::kSceneId);
  ASSERT_TRUE(event);
  Ref<ConcubineEventProgressItem> coins;
  ASSERT_TRUE(journey.WaitUntil([&] {
    if (event->ConditionItems().size() < 2) return false;
    coins = event->ConditionItems()[1];
    return coins && coins->Cells();
  })) << "the coin row's cells never came";
  auto shows = [&](int id) {
    Ref<core::IVTRefData> table = coins ? coins->RefData() : nullptr;
    return table && core::VTRefDataBaseExtension::GetVisible(*table, id, true);
  };
  // 125,000 coins held against the 100,000 wanted.
  EXPECT_TRUE(shows(ConcubineEventProgressItem::DoneMark));
  EXPECT_FALSE(shows(ConcubineEventProgressItem::CellMount));

  constexpr int16_t kPlayerAttribute = 37;
  auto coinsNow = [&](int64_t value) {
    journey.GamePeer().Peer().Push(
        {{kPlayerAttribute, "",
          R"({"Attribute_id": 8, "Attribute_value_long": )" + std::to_string(value) + "}"}},
        journey.GamePeer().Now());
  };
  coinsNow(90000);
  EXPECT_TRUE(journey.WaitUntil([&] {
    return !shows(ConcubineEventProgressItem::DoneMark) &&
           shows(ConcubineEventProgressItem::CellMount);
  })) << "spent coins left the row done";
  coinsNow(130000);
  EXPECT_TRUE(journey.WaitUntil([&] {
    return shows(ConcubineEventProgressItem::DoneMark) &&
           !shows(ConcubineEventProgressItem::CellMount);
  })) << "gained coins left the row wanting";
}

// A gift the player holds none of is refused, and the refusal is shown; her favour stays. The
// pendants the player holds are counted on their button and each one given is taken from them.
TEST(HaremJourney, AGiftHeldNoneOfIsRefusedAndAPendantGivenIsTakenFromTheBag) {
  HubRoad road({.loginScenario = "first_start_login.json", .gameScenario = "hub.json"});
  testing::Journey& journey = road.journey;
  Ref<ConcubineView> concubine = OpenDiaoChan(road);
  ASSERT_TRUE(concubine);
  testing::HintLog hints;
  journey.Tap(ConcubineView::EventButton);
  ASSERT_TRUE(journey.WaitUntilScreen(ConcubineEventView::kSceneId));
  auto event =
      resources::SceneMgr::Instance()->Get<ConcubineEventView>(ConcubineEventView::kSceneId);
  ASSERT_TRUE(event && event->Panel());
  Ref<ConcubineUpLVPanel> panel = event->Panel();
  ASSERT_TRUE(journey.WaitUntil([&] { return panel->_items.size() == 2 && panel->_items[1]; }));
  const auto owned = [&](size_t i) {
    const std::string* text = ui::VTRefDataExtension::GetText(*panel->_items[i]->RefData(),
                                                              ConcubineUpLVItem::OwnedLabel);
    return text ? *text : std::string();
  };
  ASSERT_TRUE(journey.WaitUntil([&] { return owned(0) == "6"; })) << owned(0);
  EXPECT_EQ(owned(1), "[FF0000]0[-]");

  auto trigger = [&](size_t i) {
    auto found = panel->_items[i]->Object().GetComponentInChildren<ui::UIEventTrigger>();
    return found ? Ref<engine::SceneObject>(&found->Object()) : nullptr;
  };
  journey.TapObject(trigger(1));
  EXPECT_TRUE(journey.WaitUntil(
      [&] { return road.GamePeerSaw(kFamilyRequest, R"({"ReqType": 7, "Id": 1, "Index": 1})"); }));
  EXPECT_TRUE(journey.WaitUntil([&] { return hints.Heard("You hold no book of poems to give."); }))
      << hints.Last();
  journey.Step(10);
  EXPECT_EQ(concubine->Current()->FavorDegree(), 40) << "a refused gift gave favour";

  journey.TapObject(trigger(0));
  ASSERT_TRUE(journey.WaitUntil([&] { return concubine->Current()->FavorDegree() == 50; }));
  EXPECT_TRUE(journey.WaitUntil([&] { return owned(0) == "5"; })) << owned(0);
}

}  // namespace
}  // namespace vt::family

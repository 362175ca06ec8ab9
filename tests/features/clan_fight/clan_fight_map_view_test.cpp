#include <gtest/gtest.h>

#include "actors/actors_install.h"
#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "app/helpers/color_dict.h"
#include "base/date_time.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/chat/mini_chat_helper.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/map/clan_fight_map_item.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "features/clan_fight/map/clan_fight_player_avatar.h"
#include "features/clan_fight/map/clan_fight_point_menu.h"
#include "features/clan_fight/map/clan_fight_transport.h"
#include "protocol/clan/clan_building.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/clan/clan_fight_point.h"
#include "resources/loading/ui_load_level.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_menu_item.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::clan_fight {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanFightPointResponse;
using messages::PlayerAttribute;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ClanFightMapResponse;
using messages::VTQ_ClanFightRequest;
namespace Events = app::GameEventConst;

// A widget's box in the space of `space`, from its lower corner to its upper one.
using ScreenBox = std::pair<glm::vec2, glm::vec2>;
ScreenBox BoxIn(engine::Transform& space, engine::Transform* widget) {
  ui::Bounds b = ui::PralMath::CalculateRelativeWidgetBounds(&space, widget, false, true);
  return {glm::vec2(b.min()), glm::vec2(b.max())};
}
bool Overlap(const ScreenBox& p, const ScreenBox& q) {
  return p.first.x < q.second.x && q.first.x < p.second.x && p.first.y < q.second.y &&
         q.first.y < p.second.y;
}

class ClanFightMapViewTest : public vt::testing::FeatureTest {
 protected:
  ClanFightMapViewTest() {
    ClanFightMapView::Describe(Scene().Registry());
    // The HUD's own menu button stands in the client; its base serves the side menu here.
    Scene().Registry().Register<ui::VTMenuItem>();
    actors::ActorsInstall::InstallComponents(Scene().Registry());
    SetText(22741, "Leader: {0}");
    auto formats = Map<int32_t, protocol::String>::Make();
    formats.Set(2, protocol::String("Battle {0}"));
    formats.Set(10, protocol::String("Rest {0}"));
    SetStringDict(22701, formats);
    auto owners = Map<int32_t, protocol::String>::Make();
    auto relations = Map<int32_t, protocol::String>::Make();
    for (int32_t clan : {0, 1, 2, 3}) {
      owners.Set(clan, protocol::String("10203" + std::to_string(clan)));
      relations.Set(clan, protocol::String("a0b0c" + std::to_string(clan)));
    }
    SetStringDict(70004, owners);
    SetStringDict(70005, relations);
    vt::testing::PackedComponents::Install(components);
    runResponseCases = true;
    SetAttribute(PlayerAttribute::playerLevel, 32);
  }
  ~ClanFightMapViewTest() override {
    vt::testing::PackedComponents::Uninstall();
    ClanFightCtrl::Instance()->OnSingletonReset();
  }

  Ref<ClanFightMapView> Open() {
    UseScenario("clan_fight_map_view.json");
    map = RefCast<ClanFightMapView>(OpenTemplate(
        ClanFightMapView::kSceneId, vt::testing::PackedTemplate(ClanFightMapView::kSceneId)));
    AnswerSent();
    StepFrames(3);
    return map;
  }
  std::vector<int> RequestTypes() {
    std::vector<int> types;
    for (const auto& r : Requests<VTQ_ClanFightRequest>(RequestId::ClanFight)) {
      types.push_back(r->ReqType());
    }
    return types;
  }
  static std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(table, id);
    return text ? *text : std::string();
  }
  static glm::vec4 Colour(core::IVTRefData& table, int id) {
    return table.GetEngineElement<ui::UIWidget>(id)->color();
  }
  static bool Shown(core::IVTRefData& table, int id) {
    return VTRefDataBaseExtension::GetVisible(table, id, true);
  }
  Ptr<ClanFightPointResponse> Point(int32_t id, int32_t clan, int8_t type) {
    auto point = MakePtr<ClanFightPointResponse>();
    point->SetPoint_id(id);
    point->SetClan_id(clan);
    point->SetPointType(type);
    point->SetPointName("Somewhere");
    return point;
  }
  void PushPoint(const Ptr<ClanFightPointResponse>& point) {
    auto message = MakePtr<VTQ_ClanFightMapResponse>();
    message->SetRespType(1);
    message->SetPointList({point});
    Push(ResponseId::ClanFightMap, message);
  }
  void Second() { app::SecondUpdater::Instance()->OnSingletonUpdate(1.0f); }
  Ref<ClanFightMapItem> Item(int32_t pointId) { return map->GetPoint(pointId); }
  Ref<ClanFightPointMenu> TapPoint(int32_t pointId) {
    Ref<ClanFightMapItem> item = Item(pointId);
    TapObject(*item->RefData()->GetEngineElementSceneObject(ClanFightMapItem::IconButton));
    StepFrames(30);
    return map->GetMenu();
  }

  // Every point that shows on the screen shows whole and clear of what stands over the map (the
  // reign's banner, the buttons, the leaders' plates and the chat).
  void ExpectShownPointsWholeAndClear() {
    core::IVTRefData& screen = *map->RefData();
    Ref<ui::UIRoot> root = map->Object().GetComponentInParent<ui::UIRoot>();
    ASSERT_TRUE(root);
    engine::Transform& space = root->Object().GetTransform();
    using Box = ScreenBox;
    auto rect = [&space](engine::Transform* widget) { return BoxIn(space, widget); };
    const auto overlap = Overlap;
    const glm::vec2 half = root->activeSize() * 0.5f;
    const Box view(-half, half);
    engine::Transform* land = screen.GetEngineElementTransform(ClanFightMapView::MapPanel);
    std::vector<std::pair<std::string, Box>> over;
    engine::Transform& top = map->Object().GetTransform();
    for (int i = 0; i < top.ChildCount(); ++i) {
      engine::Transform& part = top.GetChild(i);
      const Box box = rect(&part);
      if (&part == land || !part.Object().ActiveInHierarchy() || box.first == box.second) continue;
      over.emplace_back(part.Object().Name(), box);
    }
    ASSERT_GE(over.size(), 4u);
    int shown = 0;
    for (const auto& [id, point] : ClanFightCtrl::Instance()->Points()) {
      Ref<ClanFightMapItem> item = Item(id);
      if (!item) continue;
      const Box city = rect(&item->GetTransform());
      if (!overlap(city, view)) continue;
      ++shown;
      EXPECT_TRUE(city.first.x >= view.first.x && city.first.y >= view.first.y &&
                  city.second.x <= view.second.x && city.second.y <= view.second.y)
          << "point " << id << " is cut by the screen's edge";
      for (const auto& [name, box] : over) {
        EXPECT_FALSE(overlap(city, box)) << "point " << id << " under " << name;
      }
    }
    EXPECT_GE(shown, 2);
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<ClanFightMapView> map;
};

TEST_F(ClanFightMapViewTest, EntersTheWarDrawsEveryPointByItsOwnerAndLeavesWhenClosed) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(RequestTypes(), (std::vector<int>{0, 2}));
  Ref<ClanFightMapItem> luoyang = Item(4);
  Ref<ClanFightMapItem> chengdu = Item(2);
  ASSERT_TRUE(luoyang && chengdu && luoyang->VTThriftData());
  EXPECT_EQ(Text(*luoyang->RefData(), ClanFightMapItem::NameLabel), "Luoyang");
  // Owner colours by clan, name colours by relation: Chengdu is held by the player's country,
  // Shu, Jianye by an enemy.
  constexpr int kShu = 2;
  EXPECT_EQ(Colour(*chengdu->RefData(), ClanFightMapItem::Body),
            app::ColorDict::GetColor(70004, kShu));
  EXPECT_EQ(Colour(*chengdu->RefData(), ClanFightMapItem::NameLabel),
            app::ColorDict::GetColor(70005, 1));
  EXPECT_EQ(Colour(*Item(3)->RefData(), ClanFightMapItem::NameLabel),
            app::ColorDict::GetColor(70005, 2));
  // Under eleven points each point is the guide's anchor by its own id.
  auto functionOf = [](ClanFightMapItem& item) {
    return item.RefData()
        ->GetEngineElement<ui::VTUIEventTrigger>(ClanFightMapItem::IconButton)
        ->GetFunctionId();
  };
  EXPECT_EQ(functionOf(*luoyang), 68070704);
  EXPECT_EQ(functionOf(*Item(10)), 68070710);
  // The leaders of the base camp and of the number-one point, and the reign title.
  EXPECT_EQ(
      Text(*map->RefData()->GetEngineElement<core::IVTRefData>(ClanFightMapView::BaseLeaderCell),
           2),
      "Liu Shan");
  EXPECT_EQ(TextOf(ClanFightMapView::ReignLabel), "Reign of Jian'an, year 13");
  // Players' names are shown as typed, never as markup.
  EXPECT_FALSE(map->RefData()
                   ->GetEngineElement<core::IVTRefData>(ClanFightMapView::BaseLeaderCell)
                   ->GetEngineElement<ui::UILabel>(2)
                   ->supportEncoding());
  // Chang'an counts down its battle; Wancheng its rest.
  ASSERT_TRUE(Item(6)->tipObj);
  EXPECT_TRUE(Item(6)->tipObj->Object().ActiveInHierarchy());
  EXPECT_EQ(Item(6)->tipObj->mSeconds, 90);
  ASSERT_TRUE(Item(9)->cdObj);
  EXPECT_EQ(Item(9)->cdObj->mSeconds, 300);

  Tap(ClanFightMapView::CloseButton);
  StepFrames(3);
  EXPECT_FALSE(map);
  EXPECT_EQ(RequestTypes().back(), 15);
}

TEST_F(ClanFightMapViewTest, ATappedPointOpensItsMenuWhoseButtonsFollowTheOwnerAndTheLevel) {
  // The officers open at the configured level, not at the built-in 37.
  SetI32(10418, 30);
  ASSERT_TRUE(Open());
  Ref<ClanFightPointMenu> menu = TapPoint(5);
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->Object().ActiveInHierarchy());
  EXPECT_EQ(menu->PointId(), 5);
  EXPECT_EQ(RequestTypes().back(), 1);
  core::IVTRefData& parts = *menu->RefData();
  // The player's clan's gathering point with a garrison, at level 32: garrison and officers.
  EXPECT_TRUE(Shown(parts, ClanFightPointMenu::GarrisonButton));
  EXPECT_TRUE(Shown(parts, ClanFightPointMenu::OfficersButton));
  EXPECT_FALSE(Shown(parts, ClanFightPointMenu::ForcesButton));
  EXPECT_TRUE(Shown(parts, ClanFightPointMenu::OwnPointButton));
  EXPECT_EQ(Text(parts, ClanFightPointMenu::LeaderLabel), "Leader: Wei Yan");
  // His portrait is not loaded here: the empty face stays, where the portrait would stand blank.
  EXPECT_TRUE(Shown(parts, ClanFightPointMenu::NoLeaderMark));
  EXPECT_FALSE(Shown(parts, ClanFightPointMenu::LeaderPortrait));
  // Nobody attacks it: the attackers' count reads 0 under its caption.
  EXPECT_TRUE(Shown(parts, ClanFightPointMenu::AttackLabel));
  EXPECT_EQ(Text(parts, ClanFightPointMenu::AttackLabel), "0");
  EXPECT_TRUE(Shown(parts, ClanFightPointMenu::DefendOnlyLabel));

  // Luoyang, the rebels' city under attack: attackers, defenders with players beside the NPCs.
  menu = TapPoint(4);
  ASSERT_EQ(menu->PointId(), 4);
  EXPECT_FALSE(Shown(parts, ClanFightPointMenu::GarrisonButton));
  EXPECT_EQ(Text(parts, ClanFightPointMenu::AttackLabel), "3");
  // The city's leader is the one its siege screen names on the defenders' side.
  EXPECT_EQ(Text(parts, ClanFightPointMenu::LeaderLabel), "Leader: Zhang Jiao");
  EXPECT_EQ(Text(parts, ClanFightPointMenu::DefendLabel), "20\n+10");
  EXPECT_TRUE(Shown(parts, ClanFightPointMenu::DefendLabel));
  EXPECT_FALSE(Shown(parts, ClanFightPointMenu::DefendOnlyLabel));
  EXPECT_EQ(Text(parts, ClanFightPointMenu::EventLabel), "Siege of Luoyang");

  // Marking sends the point and closes the menu.
  menu->_OnFunction(ClanFightMapItem::MarkKey);
  auto marks = Requests<VTQ_ClanFightRequest>(RequestId::ClanFight);
  EXPECT_EQ(marks.back()->ReqType(), 19);
  EXPECT_EQ(marks.back()->Point_id(), 4);
  EXPECT_FALSE(menu->Object().ActiveInHierarchy());

  // Below that level the same point keeps its officers off the menu.
  SetAttribute(PlayerAttribute::playerLevel, 29);
  menu = TapPoint(5);
  ASSERT_EQ(menu->PointId(), 5);
  EXPECT_TRUE(Shown(parts, ClanFightPointMenu::GarrisonButton));
  EXPECT_FALSE(Shown(parts, ClanFightPointMenu::OfficersButton));
}

// The map opens on the player's station with every point that shows on the screen whole and
// clear of what stands over the map (the reign's banner, the buttons, the leaders' plates and the
// chat); the others lie wholly off it. So too when the points come while the map is still hidden,
// as it is while it loads, and the map stays within its land when dragged past its edge.
TEST_F(ClanFightMapViewTest, TheOpeningViewShowsNoPointCutOrUnderWhatStandsOverTheMap) {
  for (bool hiddenWhileLoading : {false, true}) {
    SCOPED_TRACE(hiddenWhileLoading ? "hidden while loading" : "shown");
    if (hiddenWhileLoading) {
      ClanFightCtrl::Instance()->OnSingletonReset();
      map = RefCast<ClanFightMapView>(OpenTemplate(
          ClanFightMapView::kSceneId, vt::testing::PackedTemplate(ClanFightMapView::kSceneId)));
      ASSERT_TRUE(map);
      map->Object().SetActive(false);
      AnswerSent();
      StepFrames(3);
      map->Object().SetActive(true);
    } else {
      ASSERT_TRUE(Open());
    }
    StepFrames(120);
    ExpectShownPointsWholeAndClear();
    core::IVTRefData& screen = *map->RefData();
    Ref<ui::UIRoot> root = map->Object().GetComponentInParent<ui::UIRoot>();
    engine::Transform& space = root->Object().GetTransform();
    using Box = ScreenBox;
    auto rect = [&space](engine::Transform* widget) { return BoxIn(space, widget); };
    const glm::vec2 half = root->activeSize() * 0.5f;
    const Box view(-half, half);
    Ref<ui::UIScrollView> scroll = screen.GetEngineElementSceneObject(ClanFightMapView::MapPanel)
                                       ->GetComponent<ui::UIScrollView>();
    ASSERT_TRUE(scroll);
    // Dragged far past its left edge, the land comes back to the view's edge (within the clip's
    // soft rim of 4).
    scroll->MoveRelative({3000, 0, 0});
    scroll->RestrictWithinBounds(true);
    const Box ground = rect(screen.GetEngineElementTransform(ClanFightMapView::RouteRoot));
    EXPECT_NEAR(ground.first.x, view.first.x, 5) << "the map scrolls past its land";
    Tap(ClanFightMapView::CloseButton);
    StepFrames(3);
  }
}

// The clan's buttons under the close button stand apart, each name whole inside its button's rim.
TEST_F(ClanFightMapViewTest, TheClanButtonsStandApartWithTheirNamesClearOfTheirRims) {
  ASSERT_TRUE(Open());
  engine::Transform& space = map->Object().GetTransform();
  std::vector<ScreenBox> boxes;
  for (const char* path :
       {"clan_buttons/clan", "clan_buttons/events", "clan_buttons/chronicle", "kings"}) {
    SCOPED_TRACE(path);
    engine::Transform* button = space.Find(path);
    ASSERT_TRUE(button);
    const ScreenBox box = BoxIn(space, button);
    Ref<ui::UILabel> name = button->Object().GetComponentInChildren<ui::UILabel>();
    ASSERT_TRUE(name);
    EXPECT_LE(name->printedSize().x + 2 * 12, box.second.x - box.first.x);
    for (const ScreenBox& other : boxes) {
      const ScreenBox wider{box.first - glm::vec2(8), box.second + glm::vec2(8)};
      EXPECT_FALSE(Overlap(wider, other)) << "less than 8 from another button";
    }
    boxes.push_back(box);
  }
}

// A goto into the open map (the clan overview's "Go to my point", a troop list's point) brings
// the point into view as the opening does: it and every other point that shows, whole and clear.
TEST_F(ClanFightMapViewTest, AGotoIntoTheOpenMapShowsThePointAndItsNeighboursWhole) {
  ASSERT_TRUE(Open());
  StepFrames(120);
  for (int32_t point : {5, 10, 1, 4}) {
    SCOPED_TRACE(point);
    map->HandleGotoExtraEvent(point);
    StepFrames(120);
    ExpectShownPointsWholeAndClear();
    Ref<ui::UIRoot> root = map->Object().GetComponentInParent<ui::UIRoot>();
    const ScreenBox city = BoxIn(root->Object().GetTransform(), &Item(point)->GetTransform());
    const glm::vec2 half = root->activeSize() * 0.5f;
    EXPECT_TRUE(city.first.x >= -half.x && city.first.y >= -half.y && city.second.x <= half.x &&
                city.second.y <= half.y);
  }
}

// With the HUD's mini chat moved onto the map, the view opened on the player's station keeps the
// station and every other point that shows whole and clear of the strip, by the land's edge too,
// and the map stands within its land, so nothing scrolls it back over them.
TEST_F(ClanFightMapViewTest, TheOpeningViewKeepsEveryPointShownClearOfTheMiniChat) {
  // The HUD's strip as large as its two lines and its fold button, about the strip's place.
  Ref<engine::SceneObject> home = Scene().CreateObject("hud chat holder");
  Ref<engine::SceneObject> strip = Scene().CreateObject("mini chat", &home->GetTransform());
  Ref<engine::SceneObject> box = Scene().CreateObject("lines", &strip->GetTransform());
  Ref<ui::UIWidget> lines = box->AddComponent<ui::UIWidget>();
  lines->SetPivot(ui::Pivot::BottomLeft);
  lines->SetDimensions(462, 88);
  box->GetTransform().SetLocalPosition({-238, -32, 0});
  chat::MiniChatHelper::Create(Ref<engine::Transform>(&home->GetTransform()),
                               Ref<engine::Transform>(&strip->GetTransform()));
  ASSERT_TRUE(Open());
  StepFrames(120);
  core::IVTRefData& screen = *map->RefData();
  Ref<ui::UIRoot> root = map->Object().GetComponentInParent<ui::UIRoot>();
  ASSERT_TRUE(root);
  engine::Transform& space = root->Object().GetTransform();
  using Box = ScreenBox;
  auto rect = [&space](engine::Transform* widget) { return BoxIn(space, widget); };
  const auto overlap = Overlap;
  const glm::vec2 half = root->activeSize() * 0.5f;
  const Box view(-half, half);
  Ref<ui::UIScrollView> scroll = screen.GetEngineElementSceneObject(ClanFightMapView::MapPanel)
                                     ->GetComponent<ui::UIScrollView>();
  ASSERT_TRUE(scroll);
  // The player walks on to the station the war gives; then the view opens on Ye, by the land's top
  // edge, and on Luoyang itself, by its left one.
  for (int frames = 0; ClanFightMapView::IsSelfMoving && frames < 3000; frames += 30)
    StepFrames(30);
  StepFrames(120);
  ASSERT_FALSE(ClanFightMapView::IsSelfMoving);
  for (int32_t station : {map->currentStationPointId, 10, 4}) {
    if (station != map->currentStationPointId) {
      map->SetVisibleStationTip(true, station);
      StepFrames(120);
    }
    const Box chat = rect(&strip->GetTransform());
    ASSERT_NE(chat.first, chat.second);
    ASSERT_TRUE(overlap(chat, view));
    // The station, and every other point that shows.
    for (const auto& [id, point] : ClanFightCtrl::Instance()->Points()) {
      Ref<ClanFightMapItem> item = Item(id);
      if (!item) continue;
      const Box city = rect(&item->GetTransform());
      if (id != station && !overlap(city, view)) continue;
      EXPECT_TRUE(city.first.x >= view.first.x && city.first.y >= view.first.y &&
                  city.second.x <= view.second.x && city.second.y <= view.second.y)
          << "at " << station << ", point " << id << " is cut by the screen's edge";
      EXPECT_FALSE(overlap(city, chat))
          << "at " << station << ", point " << id << " under the chat";
    }
    EXPECT_FALSE(scroll->RestrictWithinBounds(true)) << "at " << station << " past the land";
  }
  chat::MiniChatHelper::Clear();
}

// Luoyang lies by the map's left edge, where the map cannot scroll it to the middle: its menu
// moves over so that its buttons leave the leaders' plates free, all of it on the screen; a point
// on the right keeps its plate off the side buttons.
TEST_F(ClanFightMapViewTest, AMenuByTheMapsEdgeStaysOnTheScreenOffTheLeadersAndSideButtons) {
  ASSERT_TRUE(Open());
  core::IVTRefData& screen = *map->RefData();
  auto rect = [](engine::Transform& space, engine::Transform* widget) {
    ui::Bounds b = ui::PralMath::CalculateRelativeWidgetBounds(&space, widget, false, true);
    return std::pair<glm::vec2, glm::vec2>(glm::vec2(b.min()), glm::vec2(b.max()));
  };
  // One side button stands at the right, as the functions of the war fill the side column.
  screen.GetEngineElementTransform(ClanFightMapView::SideMenuTemplate)->Object().SetActive(true);
  StepFrames(2);
  // Luoyang by the leaders' plates, Xuchang and Hulao Pass by the side buttons.
  for (int32_t id : {4, 1, 5}) {
    Ref<ClanFightPointMenu> menu = TapPoint(id);
    ASSERT_TRUE(menu && menu->Object().ActiveInHierarchy()) << id;
    StepFrames(10);
    Ref<ui::UIRoot> root = menu->Object().GetComponentInParent<ui::UIRoot>();
    ASSERT_TRUE(root);
    engine::Transform& space = root->Object().GetTransform();
    const glm::vec2 half = root->activeSize() * 0.5f;
    for (const char* path : {ClanFightPointMenu::kInfoPath, ClanFightPointMenu::kActionsPath}) {
      const auto [lo, hi] = rect(space, menu->GetTransform().Find(path));
      EXPECT_GE(lo.x, -half.x - 0.5f) << id << " " << path;
      EXPECT_GE(lo.y, -half.y - 0.5f) << id << " " << path;
      EXPECT_LE(hi.x, half.x + 0.5f) << id << " " << path;
      EXPECT_LE(hi.y, half.y + 0.5f) << id << " " << path;
      for (int plate : {ClanFightMapView::BaseLeaderCell, ClanFightMapView::CapitalLeaderCell,
                        ClanFightMapView::SideGrid}) {
        const auto [plateLo, plateHi] = rect(space, screen.GetEngineElementTransform(plate));
        const bool overlaps =
            lo.x < plateHi.x && hi.x > plateLo.x && lo.y < plateHi.y && hi.y > plateLo.y;
        EXPECT_FALSE(overlaps) << id << " " << path << " over plate " << plate;
      }
      // The map moves along rather than the menu over the point's own name.
      const auto [nameLo, nameHi] =
          rect(space, Item(id)->RefData()->GetEngineElementTransform(ClanFightMapItem::NameLabel));
      const bool overName =
          lo.x < nameHi.x && hi.x > nameLo.x && lo.y < nameHi.y && hi.y > nameLo.y;
      EXPECT_FALSE(overName) << id << " " << path << " over the point's name";
    }
    map->HideMenu();
    StepFrames(2);
  }
}

// The menu's close key shuts it and sends nothing; the next tap on a point opens it again.
TEST_F(ClanFightMapViewTest, TheMenusCloseKeyShutsItWithoutAskingAnything) {
  ASSERT_TRUE(Open());
  Ref<ClanFightPointMenu> menu = TapPoint(5);
  ASSERT_TRUE(menu && menu->Object().ActiveInHierarchy());
  const size_t sent = Requests<VTQ_ClanFightRequest>(RequestId::ClanFight).size();
  menu->_OnFunction(ClanFightPointMenu::HideKey);
  EXPECT_FALSE(menu->Object().ActiveInHierarchy());
  EXPECT_EQ(Requests<VTQ_ClanFightRequest>(RequestId::ClanFight).size(), sent);
  menu = TapPoint(5);
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->Object().ActiveInHierarchy());
}

TEST_F(ClanFightMapViewTest, ABaseCampCannotBeAttackedAndItsGreyLiftsForTheNextPoint) {
  ASSERT_TRUE(Open());
  Ref<ClanFightPointMenu> menu = TapPoint(1);
  ASSERT_TRUE(menu);
  const size_t sent = Requests<VTQ_ClanFightRequest>(RequestId::ClanFight).size();
  auto enter =
      menu->RefData()->GetEngineElement<ui::VTUIEventTrigger>(ClanFightPointMenu::EnterButton);
  EXPECT_EQ(enter->State(), ui::VTUITriggerState::ShowButDisable);
  menu->_OnFunction(ClanFightMapItem::EnterKey);
  EXPECT_TRUE(menu->Object().ActiveInHierarchy());
  EXPECT_EQ(Requests<VTQ_ClanFightRequest>(RequestId::ClanFight).size(), sent);

  // A point off screen comes into view with its menu.
  ASSERT_TRUE(map->MoveToPoint(6));
  StepFrames(30);
  EXPECT_EQ(menu->PointId(), 6);
  EXPECT_EQ(enter->State(), ui::VTUITriggerState::Normal);
  EXPECT_FALSE(map->MoveToPoint(99));
}

TEST_F(ClanFightMapViewTest, AnOwnerChangeWavesTheFlagFirstAndAZeroMaximumGivesAnEmptyBar) {
  ASSERT_TRUE(Open());
  Ref<ClanFightMapItem> luoyang = Item(4);
  EXPECT_EQ(luoyang->oldClanId, 0);
  auto taken = Point(4, 2, 2);
  PushPoint(taken);
  // The flag waves before the new owner shows.
  EXPECT_EQ(luoyang->oldClanId, 0);
  StepFrames(60);
  EXPECT_EQ(luoyang->oldClanId, 2);
  EXPECT_EQ(Colour(*luoyang->RefData(), ClanFightMapItem::Body),
            app::ColorDict::GetColor(70004, 2));
  // Back to no owner: at once; and its rebels are gone with their strength.
  auto freed = Point(4, 0, 2);
  freed->SetNpc_num(0);
  freed->SetNpc_max_num(0);
  PushPoint(freed);
  EXPECT_EQ(luoyang->oldClanId, 0);

  ASSERT_TRUE(map->MoveToPoint(4));
  StepFrames(30);
  Ref<ClanFightPointMenu> menu = map->GetMenu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(ui::VTRefDataExtension::GetSliderValue(*menu->RefData(), ClanFightPointMenu::NpcSlider),
            0.0f);
}

TEST_F(ClanFightMapViewTest, CountdownsTickOncePerSecondAndHideWhenTheyRunOut) {
  ASSERT_TRUE(Open());
  auto resting = Point(7, 3, 2);
  resting->SetCdTime(2);
  PushPoint(resting);
  Ref<ClanFightMapItemTips> rest = Item(7)->cdObj;
  ASSERT_TRUE(rest);
  EXPECT_NE(Text(*rest->RefData(), ClanFightMapItemTips::TimeLabel).find("00:02"),
            std::string::npos);
  Second();
  EXPECT_EQ(rest->mSeconds, 1);
  Second();
  StepFrames(2);
  EXPECT_FALSE(rest->Object().ActiveSelf());
  // A hidden countdown no longer holds the point's taps.
  Item(7)->_OnFunction(ClanFightMapItem::TapKey);
  StepFrames(30);
  Ref<ClanFightPointMenu> menu = map->GetMenu();
  EXPECT_TRUE(menu && menu->Object().ActiveInHierarchy() && menu->PointId() == 7);
}

TEST_F(ClanFightMapViewTest, NpcRoutesAreDrawnOnceWithDashesByLengthAndMarchInWaves) {
  struct Case {
    double length;
    int steps;
  };
  for (Case c : {Case{219, 5}, Case{220, 10}, Case{660, 20}}) {
    EXPECT_EQ(ClanFightMapView::Smoothness(c.length), c.steps) << c.length;
  }
  ASSERT_TRUE(Open());
  auto route = MakePtr<messages::ClanNpcAttackInfo>();
  route->SetFrom_point_id(4);
  route->SetTo_point_id(5);
  route->SetColor("9e2b25");
  auto message = MakePtr<VTQ_ClanFightMapResponse>();
  message->SetRespType(1);
  message->SetClanNpcAttacks({route, route});
  Push(ResponseId::ClanFightMap, message);
  ASSERT_TRUE(map->_linesDict.ContainsKey("4_5"));
  EXPECT_EQ(map->_linesDict.Count(), 1);
  // Three marches a route: one set out at once, two are left for the waves.
  EXPECT_EQ(map->_ftPointDict.Get("4_5")[2], 2);
  // Waves four seconds apart; the third finds no march left.
  StepFrames(13, 0.32);
  EXPECT_EQ(map->_ftPointDict.Get("4_5")[2], 1);
  StepFrames(26, 0.32);
  EXPECT_EQ(map->_ftPointDict.Get("4_5")[2], 0);

  message->SetRespType(40);
  Push(ResponseId::ClanFightMap, message);
  EXPECT_FALSE(map->_linesDict.ContainsKey("4_5"));
  EXPECT_FALSE(map->_ftPointDict.ContainsKey("4_5"));
}

TEST(ClanFightPlayerAvatarTest, ALowFrameRateMarchesFiveOrAThirdOfABigGroup) {
  struct Case {
    int soldiers;
    bool low;
    int models;
  };
  for (const Case& c : {Case{3, true, 5}, Case{12, true, 5}, Case{14, true, 5}, Case{15, true, 5},
                        Case{20, true, 6}, Case{30, true, 10}, Case{3, false, 3},
                        Case{20, false, 20}, Case{0, false, 0}}) {
    EXPECT_EQ(ClanFightPlayerAvatar::SoldierModels(c.soldiers, c.low), c.models)
        << c.soldiers << (c.low ? " on a low frame rate" : "");
  }
}

// A marching figure faces its target about the vertical axis alone: sideways on the map's plane,
// to the front for a march straight up or down, and by the angle of a way that leaves the plane.
TEST(ClanFightPlayerAvatarTest, AFigureTurnsToItsTargetAboutTheVerticalAxisOnly) {
  struct Case {
    glm::dvec3 to;
    float heading;
  };
  const glm::dvec3 here{100, 50, 0};
  for (const Case& c : {Case{{300, 50, 0}, 90}, Case{{-300, 50, 0}, -90}, Case{{300, 250, 0}, 90},
                        Case{{-50, -200, 0}, -90}, Case{{100, 400, 0}, 0}, Case{{100, -400, 0}, 0},
                        Case{{100, 50, 0}, 0}, Case{{100, 400, -1e-9}, 0}, Case{{200, 50, 100}, 45},
                        Case{{100, 50, -100}, 180}}) {
    EXPECT_NEAR(ClanFightPlayerAvatar::HeadingTo(here, c.to), c.heading, 1e-3)
        << c.to.x << ", " << c.to.y << ", " << c.to.z;
  }
}

TEST(ClanFightRouteColourTest, SixDigitsAreOpaqueAndEightCarryTheirAlpha) {
  struct Case {
    const char* hex;
    glm::vec4 colour;
  };
  constexpr float kUnit = 1.0f / 255.0f;
  for (const Case& c : {Case{"9e2b25", {0x9e * kUnit, 0x2b * kUnit, 0x25 * kUnit, 1.0f}},
                        Case{"9E2B2580", {0x9e * kUnit, 0x2b * kUnit, 0x25 * kUnit, 0x80 * kUnit}},
                        Case{"00ff0000", {0.0f, 1.0f, 0.0f, 0.0f}}}) {
    const glm::vec4 got = ClanFightMapView::RouteColour(c.hex);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.colour[k], 1e-3f) << c.hex << " part " << k;
  }
}

TEST_F(ClanFightMapViewTest, AGotoPastAMillionOpensTheForcesAndClosedFunctionsMatchWholeIds) {
  ASSERT_TRUE(Open());
  map->HandleGotoExtraEvent(2000005);
  EXPECT_EQ(openableScreens->loads.back(), 68129);

  // "18" on this screen closes function 18, not function 8.
  auto closed = Map<int32_t, protocol::String>::Make();
  closed.Set(ClanFightMapView::kSceneId, protocol::String("18"));
  SetStringDict(8500, closed);
  Ref<ClanFightMapItem> luoyang = Item(4);
  auto icon =
      luoyang->RefData()->GetEngineElement<ui::VTUIEventTrigger>(ClanFightMapItem::IconButton);
  luoyang->SetFunctionId(8);
  map->TriggerCloseCheck(8);
  EXPECT_TRUE(icon->Object().ActiveSelf());
  luoyang->SetFunctionId(18);
  map->TriggerCloseCheck(18);
  EXPECT_FALSE(icon->Object().ActiveSelf());
}

Ptr<messages::ClanTroopTransportInfo> Carriage(int32_t id, int32_t owner, List<int32_t> route,
                                               int32_t time, int32_t allTime) {
  auto record = MakePtr<messages::ClanTroopTransportInfo>();
  record->SetTroop_id(id);
  record->SetUser_id(owner);
  record->SetPoint_ids(route);
  record->SetTime(time);
  record->SetAllTime(allTime);
  return record;
}

TEST_F(ClanFightMapViewTest, ACarriageFindsItsSegmentAndHeadingAndRefusesARouteItCannotTravel) {
  struct Case {
    List<int32_t> route;
    int32_t time, allTime, segment;
    bool travelable;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, 34, 99, 1, true},  // (34/99)/(1/3) = 1.03
      {{3, 8, 5}, 45, 60, 1, true},    {{3, 8, 5}, 0, 60, 0, true},
      {{3}, 0, 60, 0, false},         // one point: no segment
      {{3, 8, 5}, 0, 1, 0, false},    // under a second per segment
      {{3, 8, 5}, 60, 60, 1, false},  // over already
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClanFightTransportCtrl::GetCurrentTransportPoint(c.allTime, c.time, c.route),
              c.segment)
        << c.time << "/" << c.allTime;
    EXPECT_EQ(
        ClanFightPlayerTransportAvatar::IsTravelable(*Carriage(1, 1, c.route, c.time, c.allTime)),
        c.travelable)
        << c.time << "/" << c.allTime;
  }
  EXPECT_EQ(ClanFightTransportRoadCtrl::Smooth(219), 5);
  EXPECT_EQ(ClanFightTransportRoadCtrl::Smooth(500), 15);
  const glm::dvec3 o(0, 0, 0);
  EXPECT_EQ(ClanFightPlayerTransportAvatar::DirectionPrefix(o, {0.05, -9, 0}, "x"), "14010140");
  EXPECT_EQ(ClanFightPlayerTransportAvatar::DirectionPrefix(o, {-5, -9, 0}, "x"), "14010130");
  EXPECT_EQ(ClanFightPlayerTransportAvatar::DirectionPrefix(o, {5, 9, 0}, "x"), "14010170");
  EXPECT_EQ(ClanFightPlayerTransportAvatar::DirectionPrefix(o, o, "x"), "x");
}

TEST_F(ClanFightMapViewTest, TwoCarriagesShareOneRoadUntilTheSecondHasPassedIt) {
  ASSERT_TRUE(Open());
  auto transports = ClanFightTransportCtrl::Instance();
  auto roads = ClanFightTransportRoadCtrl::Instance();
  // Beside the map's own three: a quick carriage of another player on Chang'an -> Hanzhong, the
  // player's slow one on to Chengdu and a record that could not travel.
  const int32_t self = app::VTUserInfo::GameUserId;
  auto message = MakePtr<VTQ_ClanFightMapResponse>();
  message->SetRespType(5);
  message->SetClanBuildTroopLists({Carriage(7, self + 1, {6, 8}, 0, 10),
                                   Carriage(9, self, {6, 8, 2}, 0, 40),
                                   Carriage(11, self, {6}, 0, 40)});
  Push(ResponseId::ClanFightMap, message);
  ASSERT_EQ(transports->_carriageDict.size(), 5u);
  ASSERT_EQ(roads->_linesTransportDict.size(), 5u);
  // Each carriage records each segment it still has to travel, under its id and the two points.
  EXPECT_EQ(roads->_linesTransportTroopIdDict.count("7|6_8"), 1u);
  EXPECT_EQ(roads->_linesTransportTroopIdDict.count("9|6_8"), 1u);
  EXPECT_EQ(roads->_linesTransportTroopIdDict.count("9|8_2"), 1u);
  Ref<engine::SceneObject> shared = roads->_linesTransportDict["6_8"];
  ASSERT_TRUE(shared);
  EXPECT_TRUE(roads->_linesTransportDict["8_2"]);
  Ref<ClanFightPlayerTransportAvatar> slow = transports->_carriageDict[9];
  EXPECT_TRUE(slow->Object().ActiveSelf());

  // The quick one arrives after 10 s and leaves the map; the road stays for the slow one.
  StepFrames(40, 0.3);
  EXPECT_EQ(transports->_carriageDict.count(7), 0u);
  EXPECT_EQ(transports->_carriagePool.size(), 1u);
  EXPECT_TRUE(shared);
  EXPECT_EQ(roads->_linesTransportTroopIdDict.count("7|6_8"), 0u);
  // Eleven seconds after the message the map asks for a fresh list.
  StepFrames(5, 0.3);
  auto refresh = Requests<messages::VTQ_ClanBuildingRequest>(RequestId::ClanBuilding);
  ASSERT_EQ(refresh.size(), 1u);
  EXPECT_EQ(refresh[0]->ReqType(), 5);
  EXPECT_TRUE(refresh[0]->Troop_ids().IsNull()) << "a refresh names no troops";

  // The slow one passes Hanzhong after 20 s: the shared road goes, its key with it.
  StepFrames(30, 0.3);
  EXPECT_FALSE(shared);
  EXPECT_EQ(roads->_linesTransportDict.count("6_8"), 0u);
  EXPECT_TRUE(roads->_linesTransportDict["8_2"]);
  EXPECT_EQ(slow->_currentIndex, 1);

  // So the next carriage there draws the road again; a recall takes the slow one and its road.
  message->SetClanBuildTroopLists({Carriage(13, self, {6, 8}, 0, 10)});
  Push(ResponseId::ClanFightMap, message);
  EXPECT_TRUE(roads->_linesTransportDict["6_8"]);
  app::GameEventManager::Instance()->Dispatch(Events::CLAN_MAP_TRANSPORT_TROOPS_DELETE_LINE,
                                              app::MakeInput(int32_t{9}));
  EXPECT_EQ(transports->_carriageDict.count(9), 0u);
  EXPECT_EQ(roads->_linesTransportDict.count("8_2"), 0u);
  EXPECT_FALSE(slow->Object().ActiveSelf());
  EXPECT_EQ(roads->_linesTransportDict.count("6_8"), 1u);
}

// A close that is not the map's own button (a goto elsewhere, the war's end) still sends the mini
// chat home before the map goes, so the HUD keeps it.
TEST_F(ClanFightMapViewTest, TheScreenManagerClosingTheMapSendsTheMiniChatHome) {
  Ref<engine::SceneObject> home = Scene().CreateObject("hud chat holder");
  Ref<engine::SceneObject> strip = Scene().CreateObject("mini chat", &home->GetTransform());
  chat::MiniChatHelper::Create(Ref<engine::Transform>(&home->GetTransform()),
                               Ref<engine::Transform>(&strip->GetTransform()));
  ASSERT_TRUE(Open());
  EXPECT_EQ(strip->GetTransform().Parent(),
            map->RefData()->GetEngineElementTransform(ClanFightMapView::MiniChatParent));
  Screens().Remove(ClanFightMapView::kSceneId, false, true);
  StepFrames(3);
  EXPECT_FALSE(map);
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->GetTransform().Parent(), &home->GetTransform());
  EXPECT_EQ(chat::MiniChatHelper::ParentNodes().size(), 1u);
  chat::MiniChatHelper::Clear();
}

TEST_F(ClanFightMapViewTest, TheTutorialsEndLeadsOnUnderABlackLoadingScreenForTwoSeconds) {
  Ref<engine::SceneObject> overlay = Scene().CreateObject("loading overlay");
  ASSERT_TRUE(overlay->AddComponent<resources::UILoadLevel>());
  ASSERT_TRUE(Open());
  map->LeaveAfterGuide();
  EXPECT_TRUE(resources::UILoadLevel::IsLoading());
  EXPECT_EQ(resources::UILoadLevel::Instance()->CurrentStyle(),
            resources::UILoadLevel::LoadingStyle::BlackAlpha);
  StepFrames(60);
  EXPECT_TRUE(resources::UILoadLevel::IsLoading());
  StepFrames(70);
  EXPECT_FALSE(resources::UILoadLevel::IsLoading());
  EXPECT_EQ(RequestTypes().back(), 15);
}

TEST(ClanFightNoticeTime, ReadsTheWrittenMomentAndRefusesOnesThatNameNoDay) {
  const std::string hourAgo =
      DateTime::Now().AddSeconds(-3600).ToString(ClanFightCtrl::kNoticeOpenedPattern);
  const int64_t since = ClanFightMapView::SecondsSince(hourAgo);
  EXPECT_GE(since, 3599) << hourAgo;
  EXPECT_LE(since, 3700) << hourAgo;
  // A stored time may have been written by anything; one that names no moment reads as none.
  for (const char* written : {"", "yesterday", "2026/02/30 10:00:00", "2026/13/01 00:00:00",
                              "2026/01/01 24:00:00", "0/0/0 0:0:0"}) {
    EXPECT_EQ(ClanFightMapView::SecondsSince(written), -1) << written;
  }
}

}  // namespace
}  // namespace vt::clan_fight

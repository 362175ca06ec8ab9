#include <gtest/gtest.h>

#include "app/helpers/color_dict.h"
#include "app/utils/utils.h"
#include "core/pools/collection_pools.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/cross_server/clan_fight/cross_clan_fight_battle_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_map_item.h"
#include "features/cross_server/clan_fight/cross_clan_fight_map_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_player_avatar.h"
#include "features/cross_server/clan_fight/cross_clan_fight_point_menu.h"
#include "features/cross_server/clan_fight/cross_clan_fight_troop_item.h"
#include "protocol/cross_server/cross_clan_fight.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_path_strip.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/tween/n_tween.h"

namespace vt::cross_server {
namespace {

using messages::FightWayResponse;
using messages::PlayerAttribute;
using messages::RequestId;
using messages::ResponseId;
using messages::TroopsResponse;
using messages::VTQ_LuoyangFightRequest;
using messages::VTQ_LuoyangResponse;

// Points of the scenario: the attackers' camp where two own troops stand, Hulao Pass where the
// third does, and Luoyang, held by the defenders, two ways from the camp.
constexpr int32_t kCamp = 1;
constexpr int32_t kHulao = 3;
constexpr int32_t kLuoyang = 4;
constexpr int32_t kVanguard = 1;

class CrossClanFightMapViewTest : public vt::testing::FeatureTest {
 protected:
  CrossClanFightMapViewTest() {
    CrossClanFightMapView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    ctrl = CrossClanFightCtrl::Instance();
    ctrl->OnSingletonReset();
  }
  ~CrossClanFightMapViewTest() override {
    vt::testing::PackedComponents::Uninstall();
    ctrl->OnSingletonReset();
  }

  Ref<CrossClanFightMapView> Open() {
    UseScenario("cross_clan_fight_map_view.json");
    map = RefCast<CrossClanFightMapView>(
        OpenTemplate(CrossClanFightMapView::kSceneId,
                     vt::testing::PackedTemplate(CrossClanFightMapView::kSceneId)));
    // The point nodes are built ten a frame, then the fight is entered and answered.
    for (int frame = 0; frame < 4 && map && !map->IsEntered(); ++frame) Step();
    AnswerSent();
    Step();
    return map;
  }
  std::vector<int> RequestTypes() {
    std::vector<int> types;
    for (const auto& r : Requests<VTQ_LuoyangFightRequest>(RequestId::LuoyangFight)) {
      types.push_back(r->ReqType());
    }
    return types;
  }
  void Send(const Ptr<VTQ_LuoyangResponse>& message) {
    Deliver(static_cast<int16_t>(ResponseId::Luoyang), message);
  }
  void StepFor(float seconds) {
    // The fight clock runs with the frames, whether or not the fixture updates the singletons.
    for (float t = 0; t < seconds; t += 0.05f) {
      const int64_t before = ctrl->ServerTime();
      Step(0.05);
      if (ctrl->ServerTime() == before) ctrl->OnSingletonUpdate(0.05f);
    }
  }
  static glm::vec4 BarColour(core::IVTRefData& table, int id) {
    auto bar = table.GetEngineElement<ui::UIProgressBar>(id);
    return bar && bar->mFG ? bar->mFG->color() : glm::vec4(-1);
  }
  static float BarValue(core::IVTRefData& table, int id) {
    return ui::VTRefDataExtension::GetSliderValue(table, id);
  }
  Ptr<TroopsResponse> Marcher(int32_t instance, List<int32_t> route, int32_t user = 3001) {
    auto troop = MakePtr<TroopsResponse>();
    troop->SetInstanceId(instance);
    troop->SetTroopsId(instance);
    troop->SetUser_id(user);
    troop->SetClan_id(2);
    troop->SetState(TroopMarching);
    troop->SetMoveStartTime(ctrl->ServerTime());
    troop->SetMoveWayIdList(route);
    troop->SetFightWayIdList(route);
    return troop;
  }
  static int PooledOut() { return core::ListPool<Ptr<FightWayResponse>>::Pool().countActive(); }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ptr<CrossClanFightCtrl> ctrl;
  Ref<CrossClanFightMapView> map;
};

TEST_F(CrossClanFightMapViewTest, OpensOnTheFightWithPointsScoresAndOwnTroops) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(RequestTypes().front(), EnterFightReq);
  ASSERT_TRUE(map->GetPoint(kLuoyang));
  // The attackers' side is the player's: their bar and points in the own colour.
  Ref<core::IVTRefData> table = map->RefData();
  EXPECT_FLOAT_EQ(BarValue(*table, CrossClanFightMapView::AttackScoreBar), 0.75f);
  EXPECT_FLOAT_EQ(BarValue(*table, CrossClanFightMapView::DefendScoreBar), 0.25f);
  EXPECT_EQ(BarColour(*table, CrossClanFightMapView::AttackScoreBar),
            app::Utils::GetMineNameColor());
  EXPECT_EQ(BarColour(*table, CrossClanFightMapView::DefendScoreBar),
            app::Utils::GetOtherNameColor());
  auto nameColour = [&](int32_t point) {
    return ui::VTRefDataExtension::GetColor(*map->GetPoint(point)->Node(),
                                            CrossClanFightMapItem::NameLabel);
  };
  EXPECT_EQ(nameColour(kCamp), app::Utils::GetMineNameColor());
  EXPECT_EQ(nameColour(kLuoyang), app::Utils::GetOtherNameColor());
  EXPECT_EQ(nameColour(5), glm::vec4(1, 1, 1, 1));
  // The coloured names are bare letters on their plates: nothing is drawn over them.
  for (int32_t point : {kCamp, kHulao, kLuoyang, 5}) {
    Ref<engine::SceneObject> name =
        map->GetPoint(point)->Node()->GetEngineElementSceneObject(CrossClanFightMapItem::NameLabel);
    ASSERT_TRUE(name);
    for (const auto& sprite : name->GetComponentsInChildren<ui::UISprite>(false)) {
      const glm::vec2 size = sprite->localSize();
      EXPECT_TRUE(sprite->color().a == 0 || size.x * size.y == 0)
          << "a mark over point " << point << "'s name";
    }
  }
  EXPECT_EQ(map->troops.size(), 3u);
  // Each row of the own troops' list names its troop over where it stands.
  std::vector<std::string> names;
  for (const auto& row : map->troops) {
    const std::string* name =
        ui::VTRefDataExtension::GetText(*row->RefData(), CrossClanFightTroopItem::NameLabel);
    names.push_back(name ? *name : "");
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Vanguard", "Iron Riders", "Archers"}));
  EXPECT_EQ(map->GetPoint(kCamp)->Portraits().size(), 2u);
  EXPECT_EQ(map->GetPoint(kHulao)->Portraits().size(), 1u);
}

TEST_F(CrossClanFightMapViewTest,
       APointsAllianceColourFollowsItsHoldersSideAndItsButtonTakesTheGuide) {
  ASSERT_TRUE(Open());
  auto alliance = [&](int32_t point) {
    map->GetPoint(point)->UpdateAlliance();
    return ui::VTRefDataExtension::GetColor(*map->GetPoint(point)->Node(),
                                            CrossClanFightMapItem::NameLabel);
  };
  EXPECT_EQ(alliance(kCamp), app::ColorDict::GetColor(70005, 1));
  EXPECT_EQ(alliance(kLuoyang), app::ColorDict::GetColor(70005, 2));
  EXPECT_EQ(alliance(5), app::ColorDict::GetColor(70005, 0));
  // The point sprite has no button of its own: the tap area over it takes the guide.
  map->GetPoint(kCamp)->SetFunctionId(6820101);
  EXPECT_EQ(ui::VTRefDataExtension::GetFunctionId(*map->GetPoint(kCamp)->Node(),
                                                  CrossClanFightMapItem::TapArea),
            6820101);
}

TEST_F(CrossClanFightMapViewTest, TheOfficialAndStationMarkersStandAtTheirPointsMenuRoot) {
  ASSERT_TRUE(Open());
  Ref<core::IVTRefData> table = map->RefData();
  for (int marker : {CrossClanFightMapView::OfficialMarker, CrossClanFightMapView::StationMarker}) {
    if (!table->Exist(marker)) continue;
    Ref<engine::SceneObject> object = table->GetEngineElementSceneObject(marker);
    auto show = [&](bool visible, int32_t point) {
      if (marker == CrossClanFightMapView::OfficialMarker) {
        map->SetVisibleOfficialTip(visible, point);
      } else {
        map->SetVisibleStationTip(visible, point);
      }
    };
    show(true, kHulao);
    Ref<engine::Transform> root = map->GetPoint(kHulao)->GetMenuRoot();
    EXPECT_TRUE(object->ActiveSelf()) << marker;
    EXPECT_EQ(object->GetTransform().Parent(), root->Parent()) << marker;
    EXPECT_EQ(object->GetTransform().LocalPosition(), root->LocalPosition()) << marker;
    show(true, 9999);
    EXPECT_TRUE(object->ActiveSelf()) << "a point the map lacks leaves the marker as it was";
    show(false, kHulao);
    EXPECT_FALSE(object->ActiveSelf()) << marker;
  }
}

TEST_F(CrossClanFightMapViewTest, ATouchedTroopOfAPointMenuMarchesThereAndArrivesOnce) {
  ASSERT_TRUE(Open());
  Ref<CrossClanFightMapItem> luoyang = map->GetPoint(kLuoyang);
  luoyang->_OnFunction(CrossClanFightMapItem::TapKey);
  StepFor(1.0f);
  Ref<CrossClanFightPointMenu> menu = map->GetMenu();
  ASSERT_TRUE(menu && menu->Object().ActiveInHierarchy());
  ASSERT_EQ(menu->Troops().size(), 3u);
  // The menu asks what a march there costs each troop, then lets them be touched.
  auto asked = Requests<VTQ_LuoyangFightRequest>(RequestId::LuoyangFight).back();
  EXPECT_EQ(asked->ReqType(), MarchFiguresReq);
  EXPECT_EQ(asked->TroopsIdList().Count(), 3);
  AnswerSent();
  Step();
  Ref<CrossClanFightTroopItem> vanguard = menu->Troops()[0];
  ASSERT_EQ(vanguard->VTThriftData()->TroopsId(), kVanguard);
  vanguard->OnPointFunction();
  // The menu closes over the march.
  EXPECT_FALSE(menu->Object().ActiveInHierarchy());
  auto sent = Requests<VTQ_LuoyangFightRequest>(RequestId::LuoyangFight).back();
  EXPECT_EQ(sent->ReqType(), MarchReq);
  EXPECT_EQ(sent->Point_id(), kLuoyang);
  EXPECT_EQ(sent->TroopsId(), kVanguard);
  AnswerSent();
  Step();
  Step();
  ASSERT_TRUE(map->avatars.ContainsKey(500 + kVanguard));
  ASSERT_EQ(map->linesDict.Count(), 1);
  EXPECT_EQ(map->GetPoint(kCamp)->Portraits().size(), 1u);
  // The route is a band of quads in the map's own panel, one object a way.
  Step();
  for (const auto& [troop, lines] : map->linesDict) {
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
      Ref<ui::UIPathStrip> strip = line ? line->GetComponent<ui::UIPathStrip>() : nullptr;
      ASSERT_TRUE(strip);
      EXPECT_GT(strip->Points().size(), 2u);
      EXPECT_TRUE(strip->panel);
      EXPECT_EQ(strip->spriteName(), CrossClanFightMapView::kRouteStrip.sprite);
    }
  }
  // The two ways take 14 s; the avatar then stands on Luoyang as a portrait.
  StepFor(16.0f);
  EXPECT_FALSE(map->avatars.ContainsKey(500 + kVanguard));
  EXPECT_EQ(map->linesDict.Count(), 0);
  EXPECT_EQ(luoyang->Portraits().size(), 1u);
}

// The menu's Battle button opens the point's battle over the map, the menu gone; the side column
// stays, since a screen over the map is lifted above all of the map's panels, and the mini chat's
// corner steps aside until the map is on top again.
TEST_F(CrossClanFightMapViewTest, TheMenusBattleOpensOverTheMapWithTheMenuGone) {
  CrossClanFightBattleView::Describe(Scene().Registry());
  Ref<CrossClanFightBattleView> battle;
  Openable(CrossClanFightBattleView::kSceneId, [this, &battle] {
    battle = RefCast<CrossClanFightBattleView>(
        OpenTemplate(CrossClanFightBattleView::kSceneId,
                     vt::testing::PackedTemplate(CrossClanFightBattleView::kSceneId)));
  });
  ASSERT_TRUE(Open());
  map->GetPoint(kLuoyang)->_OnFunction(CrossClanFightMapItem::TapKey);
  StepFor(1.0f);
  Ref<CrossClanFightPointMenu> menu = map->GetMenu();
  ASSERT_TRUE(menu && menu->Object().ActiveInHierarchy());
  Ref<engine::SceneObject> side =
      map->RefData()->GetEngineElementSceneObject(CrossClanFightMapView::MenuFade);
  ASSERT_TRUE(side);
  menu->_OnFunction(CrossClanFightMapItem::EnterKey);
  StepFor(1.0f);
  ASSERT_TRUE(battle);
  EXPECT_FALSE(menu->Object().ActiveInHierarchy());
  EXPECT_TRUE(side->ActiveSelf()) << "the battle is lifted above the side column";
  Ref<engine::SceneObject> chatCorner =
      map->RefData()->GetEngineElementSceneObject(CrossClanFightMapView::MiniChatParent);
  ASSERT_TRUE(chatCorner);
  EXPECT_FALSE(chatCorner->ActiveSelf()) << "the mini chat draws over the battle";
  battle->OnBack();
  StepFor(1.0f);
  EXPECT_TRUE(side->ActiveSelf());
  EXPECT_TRUE(chatCorner->ActiveSelf());

  // So for any screen the screens put over the map (the store by its goto, a dialog).
  map->_OnBackground(false, 60227);
  EXPECT_TRUE(side->ActiveSelf());
  EXPECT_FALSE(chatCorner->ActiveSelf());
  map->_OnForceground(true);
  EXPECT_TRUE(chatCorner->ActiveSelf());
}

// The menu's close key shuts it and sends no march; the point's own keys still reach the point.
TEST_F(CrossClanFightMapViewTest, TheMenusCloseKeyShutsItWithoutSendingAnything) {
  ASSERT_TRUE(Open());
  map->GetPoint(kLuoyang)->_OnFunction(CrossClanFightMapItem::TapKey);
  StepFor(1.0f);
  Ref<CrossClanFightPointMenu> menu = map->GetMenu();
  ASSERT_TRUE(menu && menu->Object().ActiveInHierarchy());
  const size_t sent = Requests<VTQ_LuoyangFightRequest>(RequestId::LuoyangFight).size();
  menu->_OnFunction(CrossClanFightPointMenu::HideKey);
  StepFor(0.5f);
  EXPECT_FALSE(menu->Object().ActiveInHierarchy());
  EXPECT_EQ(Requests<VTQ_LuoyangFightRequest>(RequestId::LuoyangFight).size(), sent);
}

// Points by the map's edge (Mengjin Ford lies by its top) cannot be scrolled to the middle: their
// menu moves over to stay on the screen.
TEST_F(CrossClanFightMapViewTest, EveryPointsMenuStaysOnTheScreen) {
  ASSERT_TRUE(Open());
  for (const auto& [id, point] : ctrl->Points()) {
    Ref<CrossClanFightMapItem> item = map->GetPoint(id);
    if (!item) continue;
    item->_OnFunction(CrossClanFightMapItem::TapKey);
    StepFor(1.0f);
    Ref<CrossClanFightPointMenu> menu = map->GetMenu();
    ASSERT_TRUE(menu && menu->Object().ActiveInHierarchy()) << id;
    Ref<ui::UIRoot> root = menu->Object().GetComponentInParent<ui::UIRoot>();
    ASSERT_TRUE(root);
    engine::Transform* plate = menu->GetTransform().Find(CrossClanFightPointMenu::kPlatePath);
    ASSERT_TRUE(plate);
    ui::Bounds bounds = ui::PralMath::CalculateRelativeWidgetBounds(&root->Object().GetTransform(),
                                                                    plate, false, false);
    const glm::vec2 half = root->activeSize() * 0.5f;
    EXPECT_GE(bounds.min().x, -half.x - 0.5f) << id;
    EXPECT_GE(bounds.min().y, -half.y - 0.5f) << id;
    EXPECT_LE(bounds.max().x, half.x + 0.5f) << id;
    EXPECT_LE(bounds.max().y, half.y + 0.5f) << id;
    map->HideMenu();
    Step();
  }
}

// On Yiyang the march costs the Iron Riders more than their HP: drawn as unable to go, a touch
// sends nothing even once the record's cost is cleared, while the Archers go.
TEST_F(CrossClanFightMapViewTest, ATroopDrawnAsUnableToGoIsNeverSent) {
  constexpr int32_t kYiyang = 10;
  ASSERT_TRUE(Open());
  map->GetPoint(kYiyang)->_OnFunction(CrossClanFightMapItem::TapKey);
  StepFor(1.0f);
  Ref<CrossClanFightPointMenu> menu = map->GetMenu();
  ASSERT_TRUE(menu && menu->Troops().size() == 3u);
  AnswerSent();
  Step();
  auto marches = [this] {
    std::vector<int32_t> sent;
    for (const auto& r : Requests<VTQ_LuoyangFightRequest>(RequestId::LuoyangFight)) {
      if (r->ReqType() == MarchReq) sent.push_back(r->TroopsId());
    }
    return sent;
  };
  Ref<CrossClanFightTroopItem> riders = menu->Troops()[1];
  ASSERT_EQ(riders->VTThriftData()->TroopsId(), 2);
  riders->VTThriftData()->SetConsumeFood(0);
  riders->OnPointFunction();
  EXPECT_TRUE(marches().empty());
  menu->Troops()[2]->OnPointFunction();
  EXPECT_EQ(marches(), std::vector<int32_t>{3});
}

TEST_F(CrossClanFightMapViewTest, AHundredMarchesArriveOnceEachAndGiveTheirListsBack) {
  const int pooled = PooledOut();
  ASSERT_TRUE(Open());
  auto list = List<Ptr<TroopsResponse>>::Make();
  for (int i = 0; i < 100; ++i) list.Add(Marcher(2000 + i, List<int32_t>{1, 2}));
  auto message = MakePtr<VTQ_LuoyangResponse>();
  message->SetRespType(3);
  message->SetTroopsResponseList(list);
  Send(message);
  // One avatar a frame.
  for (int frame = 0; frame < 110; ++frame) Step();
  // Besides the two that the scenario's answer has on the road.
  ASSERT_EQ(map->avatars.Count(), 102);
  std::map<int32_t, int> arrivals;
  Trackable counter;
  for (const auto& [id, avatar] : map->avatars) {
    if (id < 2000) continue;
    avatar->OnEnterPoint = Bind(&counter, [&, this](int32_t instance, Ptr<FightWayResponse> way) {
      ++arrivals[instance];
      map->OnEndMoveAvatar(instance, way);
    });
  }
  // A third of them lose their route halfway: they arrive where they are, without a way.
  auto stopped = List<Ptr<TroopsResponse>>::Make();
  for (int i = 0; i < 100; i += 3) stopped.Add(Marcher(2000 + i, List<int32_t>::Make()));
  auto stop = MakePtr<VTQ_LuoyangResponse>();
  stop->SetRespType(3);
  stop->SetTroopsResponseList(stopped);
  Send(stop);
  StepFor(16.0f);
  EXPECT_EQ(map->avatars.Count(), 0);
  EXPECT_EQ(arrivals.size(), 100u);
  for (const auto& [instance, count] : arrivals) EXPECT_EQ(count, 1) << instance;
  EXPECT_EQ(PooledOut(), pooled);
}

TEST_F(CrossClanFightMapViewTest, AChangedRouteMovesTheLiveAvatar) {
  ASSERT_TRUE(Open());
  auto message = MakePtr<VTQ_LuoyangResponse>();
  message->SetRespType(3);
  message->SetTroopsResponseList({Marcher(3000, List<int32_t>{1, 2})});
  Send(message);
  Step();
  Ref<CrossClanFightPlayerAvatar> avatar = map->avatars.Get(3000);
  ASSERT_TRUE(avatar);
  StepFor(2.0f);
  // Turned back onto the way to Xin'an.
  auto turned = Marcher(3000, List<int32_t>{8});
  auto change = MakePtr<VTQ_LuoyangResponse>();
  change->SetRespType(3);
  change->SetTroopsResponseList({turned});
  Send(change);
  Step();
  EXPECT_EQ(map->avatars.Get(3000), avatar);
  EXPECT_EQ(avatar->VTThriftData(), turned);
  StepFor(6.0f);
  EXPECT_FALSE(avatar);
}

// A march on a way without a road starts at its start point, however much of the way the clock
// says is marched already, and goes from there in a straight line.
TEST_F(CrossClanFightMapViewTest, AMarchOnARoadlessWayStartsAtItsStartPoint) {
  ASSERT_TRUE(Open());
  // A new way between two points that no road of the map joins.
  int32_t from = 0;
  int32_t to = 0;
  for (int32_t a = 1; a <= 20 && from == 0; ++a) {
    for (int32_t b = a + 1; b <= 20; ++b) {
      Ref<CrossClanFightMapItem> pa = map->GetPoint(a);
      Ref<CrossClanFightMapItem> pb = map->GetPoint(b);
      if (pa && pb && !pa->GetPath(b) && !pb->GetPath(a)) {
        from = a;
        to = b;
        break;
      }
    }
  }
  ASSERT_NE(from, 0) << "every two points of the map are joined by a road";
  Ref<CrossClanFightMapItem> camp = map->GetPoint(from);
  constexpr int32_t kRoadless = 99;
  constexpr int32_t kWayMilliseconds = 10000;
  auto way = MakePtr<FightWayResponse>();
  way->SetId(kRoadless);
  way->SetPointA(from);
  way->SetPointB(to);
  way->SetWayTime(kWayMilliseconds);
  auto troop = Marcher(3100, List<int32_t>{kRoadless});
  // Half the way marched already.
  troop->SetMoveStartTime(ctrl->ServerTime() - kWayMilliseconds / 2);
  auto message = MakePtr<VTQ_LuoyangResponse>();
  message->SetRespType(3);
  auto ways = Map<int32_t, Ptr<FightWayResponse>>::Make();
  ways.Set(kRoadless, way);
  message->SetFightWayResponseList(ways);
  message->SetTroopsResponseList({troop});
  Send(message);
  Step();
  Ref<CrossClanFightPlayerAvatar> avatar = map->avatars.Get(3100);
  ASSERT_TRUE(avatar);
  engine::Transform* body =
      avatar->RefData()->GetEngineElementTransform(CrossClanFightPlayerAvatar::Body);
  Ref<engine::Transform> start = camp->GetMenuRoot();
  ASSERT_TRUE(body && start);
  const glm::dvec3 offset = body->Position() - start->Position();
  EXPECT_LT(glm::length(glm::dvec2(offset)), 1.0);
}

// A troop setting out along any road stands off its point: its feet off the point's picture and
// its name plate off the picture and the point's name; as it arrives, the same holds of the point
// it reaches.
TEST_F(CrossClanFightMapViewTest, EveryMarchSetsOutAndArrivesClearOfItsPointsPictureAndName) {
  ASSERT_TRUE(Open());
  engine::Transform* land =
      map->RefData()->GetEngineElementTransform(CrossClanFightMapView::AvatarParent);
  ASSERT_TRUE(land);
  auto box = [land](engine::Transform* part) {
    return ui::PralMath::CalculateRelativeWidgetBounds(land, part, false, true);
  };
  auto overlap = [](const ui::Bounds& p, const ui::Bounds& q) {
    return p.min().x < q.max().x && q.min().x < p.max().x && p.min().y < q.max().y &&
           q.min().y < p.max().y;
  };
  auto inside = [](const glm::dvec3& at, const ui::Bounds& q) {
    return at.x > q.min().x && at.x < q.max().x && at.y > q.min().y && at.y < q.max().y;
  };
  int32_t instance = 4000;
  int roads = 0;
  for (const auto& [id, way] : ctrl->Ways()) {
    Ref<CrossClanFightMapItem> a = map->GetPoint(way->PointA());
    Ref<CrossClanFightMapItem> b = map->GetPoint(way->PointB());
    if (!a || !b || (!a->GetPath(way->PointB()) && !b->GetPath(way->PointA()))) continue;
    ++roads;
    // Just set out, then all but arrived.
    for (const bool arriving : {false, true}) {
      auto troop = Marcher(++instance, List<int32_t>{id});
      if (arriving) troop->SetMoveStartTime(ctrl->ServerTime() - way->WayTime() + 50);
      auto message = MakePtr<VTQ_LuoyangResponse>();
      message->SetRespType(3);
      message->SetTroopsResponseList({troop});
      Send(message);
      Step();
      Ref<CrossClanFightPlayerAvatar> avatar = map->avatars.Get(instance);
      ASSERT_TRUE(avatar) << id;
      engine::Transform* body =
          avatar->RefData()->GetEngineElementTransform(CrossClanFightPlayerAvatar::Body);
      engine::Transform* plate = body ? body->Find("figure/name_plate") : nullptr;
      ASSERT_TRUE(plate) << id;
      Ref<core::IVTRefData> point = (arriving ? b : a)->Node();
      const ui::Bounds picture =
          box(point->GetEngineElementTransform(CrossClanFightMapItem::PointSprite));
      const ui::Bounds name =
          box(point->GetEngineElementTransform(CrossClanFightMapItem::NameLabel));
      const glm::dvec3 feet = land->InverseTransformPoint(body->Position());
      EXPECT_FALSE(inside(feet, picture)) << "way " << id << (arriving ? " arriving" : " leaving");
      EXPECT_FALSE(overlap(box(plate), picture))
          << "way " << id << (arriving ? " arriving" : " leaving");
      EXPECT_FALSE(overlap(box(plate), name))
          << "way " << id << (arriving ? " arriving" : " leaving");
    }
  }
  EXPECT_GT(roads, 0);
}

TEST_F(CrossClanFightMapViewTest, TheTroopSelectorsCloseBringsBackTheScaleItFound) {
  ASSERT_TRUE(Open());
  map->OnTogglePoint(kLuoyang);
  map->OnSelectorClose();
  StepFor(1.0f);
  Ref<engine::SceneObject> land =
      map->RefData()->GetEngineElementSceneObject(CrossClanFightMapView::MapObject);
  EXPECT_EQ(land->GetTransform().LocalScale(), glm::vec3(1, 1, 1));
}

// A way's path gives its nodes flat, in walking order: backwards when the far point holds it.
TEST_F(CrossClanFightMapViewTest, AWaysPathGivesItsNodesInWalkingOrderWithoutDepth) {
  Ref<ui::nTweenNodeList> path =
      Scene().CreateObject("path", nullptr)->AddComponent<ui::nTweenNodeList>();
  path->positionList = {{1, 2, 5}, {3, 4, 5}, {6, 7, 5}};
  std::vector<glm::vec2> points{{9, 9}};
  struct Case {
    bool reverse;
    std::vector<glm::vec2> expected;
  };
  for (const Case& c :
       {Case{false, {{1, 2}, {3, 4}, {6, 7}}}, Case{true, {{6, 7}, {3, 4}, {1, 2}}}}) {
    CrossClanFightMapView::LinePathMesh{.IsReverse = c.reverse, .Path = path}.GetPathPoints(points);
    EXPECT_EQ(points, c.expected) << "reverse " << c.reverse;
  }
  CrossClanFightMapView::LinePathMesh{}.GetPathPoints(points);
  EXPECT_TRUE(points.empty());
}

// Zoomed out, the map draws a line for each way between two connected points; a point that
// changes hands redraws them, and a way whose point is no longer connected loses its line.
TEST_F(CrossClanFightMapViewTest, TheZoomedOutMapLinesTheWaysBetweenConnectedPoints) {
  ASSERT_TRUE(Open());
  auto shown = [this] {
    size_t count = 0;
    for (const auto& line : map->smallLines) count += line && line->ActiveSelf() ? 1 : 0;
    return count;
  };
  auto ctrl = CrossClanFightCtrl::Instance();
  const size_t connected = ctrl->GetConnetPathIds().size();
  ASSERT_GT(connected, 0u);
  map->_OnFunction(CrossClanFightMapView::ZoomKey);
  StepFor(1.0f);
  EXPECT_EQ(shown(), connected);
  ctrl->GetPoint(kCamp)->SetConnet(false);
  const size_t left = ctrl->GetConnetPathIds().size();
  ASSERT_LT(left, connected);
  map->UpdateSmallMapLine();
  EXPECT_EQ(shown(), left);
}

// The player has dragged the land aside: the zoom-out moves the view to show the whole map, the
// zoom-in brings the land back where it was and at its former scale.
TEST_F(CrossClanFightMapViewTest, TheZoomInBringsBackTheScrollPositionTheZoomOutFound) {
  ASSERT_TRUE(Open());
  Ref<core::IVTRefData> table = map->RefData();
  auto panel = table->GetEngineElement<ui::UIPanel>(CrossClanFightMapView::ScrollView);
  Ref<engine::SceneObject> land =
      table->GetEngineElementSceneObject(CrossClanFightMapView::MapObject);
  ASSERT_TRUE(panel && land);
  const glm::vec3 dragged(-320, 140, 0);
  CrossClanFightMapView::PlaceScrollView(*panel, dragged);
  map->_OnFunction(CrossClanFightMapView::ZoomKey);
  StepFor(1.0f);
  EXPECT_EQ(map->cachePos, dragged);
  EXPECT_NE(glm::vec3(panel->GetTransform().LocalPosition()), dragged);
  EXPECT_LT(land->GetTransform().LocalScale().x, 1.0f);
  map->_OnFunction(CrossClanFightMapView::ZoomKey);
  StepFor(1.0f);
  EXPECT_EQ(glm::vec3(panel->GetTransform().LocalPosition()), dragged);
  EXPECT_EQ(panel->clipOffset(), glm::vec2(320, -140));
  EXPECT_EQ(land->GetTransform().LocalScale(), glm::vec3(1, 1, 1));
  // Later scale tweens, the troop selector's among them, no longer move the scroll view.
  map->OnTogglePoint(kLuoyang);
  map->OnSelectorClose();
  StepFor(1.0f);
  EXPECT_EQ(glm::vec3(panel->GetTransform().LocalPosition()), dragged);
}

// Zoomed out, the land still covers the map's panel, across and from top to foot, from wherever
// the player had dragged it: no band of the window shows beside, over or under it.
TEST_F(CrossClanFightMapViewTest, TheZoomedOutLandFillsThePanel) {
  ASSERT_TRUE(Open());
  Ref<core::IVTRefData> table = map->RefData();
  auto panel = table->GetEngineElement<ui::UIPanel>(CrossClanFightMapView::ScrollView);
  Ref<engine::SceneObject> land =
      table->GetEngineElementSceneObject(CrossClanFightMapView::MapObject);
  ASSERT_TRUE(panel && land);
  // The layout may rest the panel away from its parent's origin, as beside the right-hand column.
  for (const glm::vec3 rest : {glm::vec3(0), glm::vec3(-111, 0, 0)}) {
    for (const glm::vec3 dragged :
         {glm::vec3(0), glm::vec3(-600, 300, 0), glm::vec3(500, -250, 0)}) {
      SCOPED_TRACE(::testing::Message() << rest.x << " " << dragged.x);
      panel->GetTransform().SetLocalPosition(rest + dragged);
      panel->SetClipOffset({-dragged.x, -dragged.y});
      map->_OnFunction(CrossClanFightMapView::ZoomKey);
      StepFor(1.0f);
      ASSERT_LT(land->GetTransform().LocalScale().x, 1.0f);
      const ui::Bounds shown = ui::PralMath::CalculateRelativeWidgetBounds(&panel->GetTransform(),
                                                                           &land->GetTransform());
      // The panel's window on the screen stays where the layout put it.
      EXPECT_NEAR(panel->GetTransform().LocalPosition().x + panel->clipOffset().x, rest.x, 0.5);
      EXPECT_NEAR(panel->GetTransform().LocalPosition().y + panel->clipOffset().y, rest.y, 0.5);
      // The panel's clip area, less its soft edge.
      const glm::vec4 clip = panel->finalClipRegion();
      const float edge = panel->clipSoftness().x + 1;
      EXPECT_LE(shown.min().x, clip.x - clip.z / 2 + edge) << "a band on the left";
      EXPECT_GE(shown.max().x, clip.x + clip.z / 2 - edge) << "a band on the right";
      EXPECT_LE(shown.min().y, clip.y - clip.w / 2 + edge) << "a band at the foot";
      EXPECT_GE(shown.max().y, clip.y + clip.w / 2 - edge) << "a band at the top";
      map->_OnFunction(CrossClanFightMapView::ZoomKey);
      StepFor(1.0f);
      // And the zoom-in brings the land back where it was dragged.
      EXPECT_EQ(glm::vec3(panel->GetTransform().LocalPosition()), rest + dragged);
      EXPECT_EQ(panel->clipOffset(), glm::vec2(-dragged.x, -dragged.y));
    }
  }
}

TEST_F(CrossClanFightMapViewTest, ChosenTroopsGoOneAMomentApartAndARoutelessOneIsNamed) {
  ASSERT_TRUE(Open());
  SetText(CrossClanFightMapView::kNoRouteText, "No road leads there");
  auto ready = [this](int32_t number, List<int32_t> route) {
    Ptr<TroopsResponse> troop = ctrl->GetTroop(number);
    troop->SetMoveWayIdList(route);
    troop->SetState(TroopMarching);
    troop->SetMoveStartTime(ctrl->ServerTime());
    return troop;
  };
  const size_t before = Requests<VTQ_LuoyangFightRequest>(RequestId::LuoyangFight).size();
  map->OnSelectorConfirm({ready(1, {1, 2}), ready(2, List<int32_t>::Make()), ready(3, {1, 2})},
                         kLuoyang);
  auto marches = [&] {
    int count = 0;
    auto all = Requests<VTQ_LuoyangFightRequest>(RequestId::LuoyangFight);
    for (size_t i = before; i < all.size(); ++i) count += all[i]->ReqType() == MarchReq;
    return count;
  };
  EXPECT_EQ(marches(), 1);
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0], "No road leads there----[Iron Riders]");
  StepFor(1.0f);
  EXPECT_EQ(marches(), 1);
  StepFor(0.6f);
  EXPECT_EQ(marches(), 2);
}

}  // namespace
}  // namespace vt::cross_server

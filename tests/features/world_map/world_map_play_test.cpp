/*
 * Plays the conquest map as a player would: taps, drags, server replies and game events go in, and
 * the shown parts, sent requests, opened screens and hints are read back. The fixture sets the
 * tables and player attributes before a test opens the map, either on a small screen built by hand
 * or on the packed template. Replies are pushed through the installed response cases, so the list
 * VTConquerCtrl keeps and the items of the open map are reached together. Frames must be stepped
 * wherever a spring, a tap, a timer or a zoom needs time to finish. State that outlives a test,
 * such as response cases, a registered service or a replaced atlas, is put back at its end.
 */
#include <gtest/gtest.h>

#include "app/events/game_event_const.h"
#include "app/screens/scene_ids.h"
#include "engine/describe/component_registry.h"
#include "engine/render/camera.h"
#include "features/world_map/satrap/satrap_new_view.h"
#include "features/world_map/shipped_cities.h"
#include "features/world_map/vt_conquer_ctrl.h"
#include "features/world_map/vt_conquer_view.h"
#include "features/world_map/vt_conquer_views.h"
#include "features/world_map/world_map_install.h"
#include "protocol/config/text_tables.h"
#include "protocol/general/general.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_drag_scroll_view.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::world_map {
namespace {

using messages::PlayerAttribute;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_WorldMapRequest;
using messages::VTQ_WorldMapResponse;
using messages::WorldMapResponse;
using ui::VTRefDataExtension;
using vt::testing::ScreenBuilder;

// City k stands at x = -400 + 420 * (k - 1), so city 1 is at -400, city 3 at 440 and city 5 at
// 1280. The tests on moves and drags count on these places.
constexpr int kCities = 5;
constexpr float kCitySpacing = 420;

// Lays out by hand the parts the tests need from the map: a clipped panel that scrolls, the land,
// five cities and two tags. The ids must be the view's and the item's own, as both look their
// parts up by id.
void BuildWorldMap(ScreenBuilder& b) {
  Ref<engine::SceneObject> map = b.Node(VTConquerView::MapPanel);
  Ref<ui::UIPanel> panel = map->AddComponent<ui::UIPanel>();
  panel->SetClipping(ui::UIPanel::Clipping::SoftClip);
  panel->SetBaseClipRegion({0, 0, 1280, 720});
  Ref<ui::UIScrollView> scroll = map->AddComponent<ui::UIScrollView>();
  scroll->movement = ui::UIScrollView::Movement::Horizontal;
  // The land the player drags.
  Ref<ui::UISprite> land = b.Sprite(9, "", {840, 0}, map.Get());
  // Centred at 840, the land runs from -640 to 2320. Its left edge meets that of the 1280 wide
  // view when the map is at 0, and city 5 at 1280 can still be centred, which shows 640 to 1920.
  land->SetWidth(2960);
  land->SetHeight(700);
  land->SetDepth(1);
  // The land needs a collider to be hit by the pointer, and the drag component to hand the pull on
  // to the scroll view; a sprite alone would let a drag between the cities do nothing.
  ui::PralTools::AddWidgetCollider(land->Object());
  land->Object().AddComponent<ui::UIDragScrollView>()->scrollView = scroll;
  for (int k = 1; k <= kCities; ++k) {
    // City ids count from 1, so the first city's node has the id FirstCity + 1.
    Ref<engine::SceneObject> city = b.Node(VTConquerView::FirstCity + k, map.Get());
    city->AddComponent<ui::VTRefData>();
    city->GetTransform().SetLocalPosition({-400.0 + kCitySpacing * (k - 1), 0, 0});
    // A builder rooted at the city registers the parts in the city's own ref data. The same part
    // ids can thus repeat in all five cities, and a part is found by its city first.
    ScreenBuilder parts(b.Root().Scene(), *city, vt::testing::ScreenTest::kUILayer);
    parts.Button(VTConquerItem::CityPicture, 1, {0, 0}, {160, 120});
    parts.Label(VTConquerItem::NameLabel, "", {0, -80});
    parts.Label(VTConquerItem::ConditionLabel, "", {0, -110});
    for (int id :
         {VTConquerItem::KindSprite, VTConquerItem::SmokeAnchor, VTConquerItem::BannerSprite,
          VTConquerItem::OutputMarker, VTConquerItem::Portrait, VTConquerItem::PortraitFrame,
          VTConquerItem::EmptyGarrison}) {
      parts.Sprite(id);
    }
    parts.Node(VTConquerItem::FightTagAnchor);
    parts.Node(VTConquerItem::TapHolder);
    // The item comes after its ref data and its parts, so whatever it looks up is already there.
    city->AddComponent<VTConquerItem>();
  }
  // Both tags start as children of the map itself; the view later hangs them on a city, which the
  // expulsion test checks by their parents.
  b.Node(VTConquerView::FightTag, map.Get())->AddComponent<ui::nTweenGroup>();
  b.Node(VTConquerView::ExpelledTag, map.Get())->AddComponent<ui::nTweenGroup>();
}

// The dungeon city's views as the map reaches them: the city to enter comes by name.
class DungeonCityStandIn : public engine::Component {
 public:
  // Takes the engine's generic value because the call arrives by method name; the capture test
  // describes this method to the registry so that the name can be found.
  void SetDungeonId(const engine::Value& id) { dungeonId = static_cast<int32_t>(id.AsInt()); }
  int32_t dungeonId = 0;
};

// A city as the server reports it, with only the fields the map's tests vary. State 1 is a free
// city and 3 an occupied one; time is what its output has grown to. Owner, general, troops and
// banner stay unset unless a test adds them.
Ptr<WorldMapResponse> City(int32_t id, int8_t state, int32_t time) {
  auto city = MakePtr<WorldMapResponse>();
  city->SetDungeon_id(id);
  city->SetState(state);
  city->SetTime(time);
  return city;
}

// Sets the player at city 3 of five, with names, output stages and unlock conditions in place. A
// test that needs other values must set them before it calls OpenMap.
class WorldMapPlayTest : public vt::testing::FeatureTest {
 protected:
  WorldMapPlayTest() {
    // Without the response cases a pushed reply would not reach VTConquerCtrl. The destructor
    // takes them out again, so that they do not stay for the next test.
    InstallResponseCases();
    SetStringDict(
        20401,
        {{1, "Luoyang"}, {2, "Xuchang"}, {3, "Wancheng"}, {4, "Xiangyang"}, {5, "Jiangling"}});
    // Four bounds part the time into five stages, each with a sprite in the table below. A time of
    // 25 is past 10 and 20 but not 30, so it shows the third, output_3.
    SetI32Dict(41003, {{1, 10}, {2, 20}, {3, 30}, {4, 40}});
    SetStringDict(
        22789,
        {{1, "output_1"}, {2, "output_2"}, {3, "output_3"}, {4, "output_4"}, {5, "output_5"}});
    // No condition is given for city 3, since the player stands there; tests that move him back to
    // city 2 decide for themselves whether city 3 has one.
    SetStringDict(20407, {{4, "Win at Xiangyang"}, {5, "Take Jiangling"}});
    SetText(20409, "Unlocked by: {0}");
    // City 3 becomes the current one, those before it count as unlocked and those after it as
    // locked.
    SetAttribute(PlayerAttribute::dungeon_id, 3);
    // Stands in for the notice's prefab: the loader runs this when an item asks for the component.
    // Both sprites are made so that a test can see them switched together, and the two numbers
    // given to SetSprites turn up as the sprite names.
    loader->recipes[VTConquerItem::kNotifyComponent] = [this](engine::Transform* parent) {
      Ref<engine::SceneObject> notice = Scene().CreateObject("notice", parent);
      notice->SetLayer(kUILayer);
      notice->AddComponent<ui::VTRefData>();
      ScreenBuilder parts(Scene(), *notice, kUILayer);
      parts.Sprite(VTConquerItem::NotifySprite);
      parts.Sprite(VTConquerItem::NotifySpriteToo);
      notice->AddComponent<ui::nTweenGroup>();
      notice->AddComponent<VTConquerNotify>()->SetSprites(9200, 9201);
      return notice;
    };
  }
  ~WorldMapPlayTest() override { UninstallResponseCases(); }
  std::string SpriteOf(Ref<engine::SceneObject> part) {
    return part->GetComponent<ui::UISprite>()->spriteName();
  }

  Ref<VTConquerView> OpenMap() {
    return OpenScreen<VTConquerView>(VTConquerView::kSceneId, BuildWorldMap);
  }
  // The kind goes out as the reply's RespType, which decides what the controller does with the
  // cities. The list is always set here; the test of a reply without one builds its own.
  void Reply(int8_t kind, List<Ptr<WorldMapResponse>> cities) {
    auto reply = MakePtr<VTQ_WorldMapResponse>();
    reply->SetRespType(kind);
    reply->SetWorldMapResponseList(std::move(cities));
    Push(ResponseId::WorldMap, reply);
  }
  // Reads a part from the city's own ref data, not the map's, as the part ids are the same in each
  // city.
  Ref<engine::SceneObject> Part(Ref<VTConquerView>& map, int city, int part) {
    return map->GetConquerItem(city)->RefData()->GetEngineElementSceneObject(part);
  }
  // The panel's own x: it grows as the map is pulled to the right, and centring a city takes the
  // negative of the city's x.
  double MapX(Ref<VTConquerView>& map) {
    return map->RefData()
        ->GetEngineElementSceneObject(VTConquerView::MapPanel)
        ->GetTransform()
        .LocalPosition()
        .x;
  }
};

// Follows one visit from start to end: the map opens at the current city, a reply gives city 1
// output, the player drags back to it, taps it, and the answer clears the marker.
TEST_F(WorldMapPlayTest, APlayerDragsTheMapToACityAndCollectsItsOutput) {
  Ref<VTConquerView> map = OpenMap();
  // The index -1 asks for the current city, whichever it is.
  EXPECT_EQ(map->GetConquerItem(-1)->State(), VTConquerProgress::Current);
  EXPECT_EQ(map->GetConquerItem(2)->State(), VTConquerProgress::Unlock);
  EXPECT_EQ(map->GetConquerItem(5)->State(), VTConquerProgress::Lock);
  ASSERT_TRUE(map->GetConquerItem(kCities)) << "the last city is on the map too";

  Reply(VTConquerCtrl::AllCities, List<Ptr<WorldMapResponse>>{City(1, 1, 25), City(2, 3, 0)});
  Ref<engine::SceneObject> marker = Part(map, 1, VTConquerItem::OutputMarker);
  ASSERT_TRUE(marker->ActiveSelf());
  EXPECT_EQ(marker->GetComponent<ui::UISprite>()->spriteName(), "output_3");
  EXPECT_TRUE(Part(map, 2, VTConquerItem::BannerSprite)->ActiveSelf())
      << "an occupied city flies a banner";

  StepFrames(90);  // the map springs to the current city first
  // Read only after the spring has settled, or its own movement would be counted as the drag's.
  // With city 3 near the middle, city 1 lies about 840 to the left, beyond the view's half width
  // of 640, so it must be dragged in before it can be tapped.
  const double before = MapX(map);
  Player().Drag({300, 360}, {900, 360}, 8);
  StepFrames(30);
  EXPECT_GT(MapX(map), before + 100) << "the map follows the drag towards the first city";

  // Drops what the map asked for on opening, so the request found below is the tap's.
  TakeRequests();
  TapObject(*Part(map, 1, VTConquerItem::CityPicture));
  StepFrames(16);
  auto collect = ExpectRequest<VTQ_WorldMapRequest>(static_cast<int16_t>(RequestId::WorldMap));
  ASSERT_TRUE(collect);
  EXPECT_EQ(collect->ReqType(), VTConquerView::Collect);
  EXPECT_TRUE(openableScreens->loads.empty()) << "collecting opens nothing";

  // The answer carries a time of 0, which means nothing left to collect: the marker goes and the
  // item's own time follows.
  Reply(VTConquerCtrl::Collected, List<Ptr<WorldMapResponse>>{City(1, 1, 0)});
  EXPECT_FALSE(marker->ActiveSelf());
  EXPECT_EQ(map->GetConquerItem(1)->time, 0);
}

TEST_F(WorldMapPlayTest, TheScenarioFillsTheKeptCitiesAndQuickTapsAllLand) {
  // The rule answers a request that the map sends by itself on opening; the test sends none. City
  // 2 leaves its time out, which the message allows.
  UseScenario(R"({"rules": [{"request": 87, "fields": {"ReqType": 20}, "send": [
      {"response": 188, "message": {"RespType": 0, "WorldMapResponseList": [
        {"Dungeon_id": 1, "State": 1, "Time": 25}, {"Dungeon_id": 2, "State": 3}]}}]}]})");
  Ref<VTConquerView> map = OpenMap();
  StepFrames(90);  // the map springs to the current city
  // Clears the record so that only the two taps are compared below.
  openableScreens->loads.clear();
  TapObject(*Part(map, 3, VTConquerItem::CityPicture));
  TapObject(*Part(map, 3, VTConquerItem::CityPicture));
  EXPECT_EQ(openableScreens->loads,
            (std::vector<int>{app::SceneIds::kDungeonCity, app::SceneIds::kDungeonCity}))
      << "the second tap waited out the first one's button lock";
  EXPECT_EQ(VTConquerCtrl::Instance()->WorldMapResponseList().Count(), 2)
      << "the scenario's answer ran through the world map's response case";
  // Requests reads all that was sent, while TakeRequests hands out only what is new since it was
  // last called. The count must therefore be the same before and after taking.
  const auto asked = Requests<VTQ_WorldMapRequest>(RequestId::WorldMap).size();
  EXPECT_GE(asked, 1u);
  TakeRequests();
  EXPECT_EQ(Requests<VTQ_WorldMapRequest>(RequestId::WorldMap).size(), asked)
      << "taken requests can still be read";
}

// The current city opens its dungeon screen, an unlocked one the satrap screen, and a locked one
// opens nothing but floats its condition. For city 4 the pattern "Unlocked by: {0}" is filled with
// the table's "Win at Xiangyang".
TEST_F(WorldMapPlayTest, ATapOpensWhatBelongsToTheCity) {
  Ref<VTConquerView> map = OpenMap();
  struct Case {
    int city;
    std::vector<int> opened;
    std::vector<std::string> hints;
  };
  for (const Case& c : std::vector<Case>{{3, {app::SceneIds::kDungeonCity}, {}},
                                         {2, {SatrapNewView::kSceneId}, {}},
                                         {4, {}, {"Unlocked by: Win at Xiangyang"}}}) {
    SCOPED_TRACE(c.city);
    // The three cases share one map, so the records are emptied before each.
    openableScreens->loads.clear();
    hints.clear();
    map->OnGoToDungeon(c.city);
    EXPECT_EQ(openableScreens->loads, c.opened);
    EXPECT_EQ(hints, c.hints);
  }
}

// On the shipped map the boxes of neighbouring cities overlap; a mark at a city's edge (the
// current city's kind, its output) must still be that city's, not the neighbour's over it.
TEST_F(WorldMapPlayTest, OnTheShippedMapAMarkAtACitysEdgeIsThatCitysTap) {
  // Replaces the fixture's five names with the six of the shipped map, where the first two stand
  // the other way round. City 3 is Wancheng in both.
  SetStringDict(20401, testing::ShippedCityNames());
  SetI32(20404, 6);
  // The packed template is built from described component types, so they are registered before it
  // is opened. The screens built by hand add their components directly.
  Install(Scene().Registry());
  OpenTemplate(VTConquerView::kSceneId, vt::testing::PackedTemplate(VTConquerView::kSceneId));
  Ref<VTConquerView> map = RefCast<VTConquerView>(TopScreen());
  ASSERT_TRUE(map);
  StepFrames(90);  // the map springs to the current city
  // With output waiting, a tap on city 3 sends Collect; without it the same tap would open the
  // dungeon screen and there would be no request to check.
  Reply(VTConquerCtrl::AllCities, List<Ptr<WorldMapResponse>>{City(3, 1, 25)});
  for (int part : {VTConquerItem::KindSprite, VTConquerItem::OutputMarker}) {
    SCOPED_TRACE(part);
    openableScreens->loads.clear();
    TakeRequests();
    // Returns the object the pointer really met, which need not be the part aimed at. Climbing
    // from it to the nearest item tells whose tap it was. No answer to Collect is pushed, so the
    // output is still there for the second mark.
    Ref<engine::SceneObject> hit = TapOver(*Part(map, 3, part));
    StepFrames(16);
    ASSERT_TRUE(hit);
    Ref<VTConquerItem> tapped = hit->GetComponentInParent<VTConquerItem>();
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tapped->id, 3) << "the tap went to the city of " << hit->Name();
    auto collect = ExpectRequest<VTQ_WorldMapRequest>(static_cast<int16_t>(RequestId::WorldMap));
    ASSERT_TRUE(collect);
    EXPECT_EQ(collect->ReqType(), VTConquerView::Collect) << "Wancheng's output is collected";
  }
}

TEST_F(WorldMapPlayTest, OnlyTheNextTwoLockedCitiesSayWhatUnlocksThem) {
  SetAttribute(PlayerAttribute::dungeon_id, 2);
  // City 5 has a condition too, so its empty label shows that it is too far off, not that the
  // table lacks an entry.
  SetStringDict(20407, {{3, "Take Luoyang"}, {4, "Win at Xiangyang"}, {5, "Take Jiangling"}});
  Ref<VTConquerView> map = OpenMap();
  struct Case {
    int city;
    VTConquerProgress progress;
    std::string condition;
  };
  for (const Case& c :
       std::vector<Case>{{1, VTConquerProgress::Unlock, ""},
                         {2, VTConquerProgress::Current, ""},
                         {3, VTConquerProgress::Lock, "Unlocked by: Take Luoyang"},
                         {4, VTConquerProgress::Lock, "Unlocked by: Win at Xiangyang"},
                         {5, VTConquerProgress::Lock, ""}}) {
    SCOPED_TRACE(c.city);
    EXPECT_EQ(map->GetConquerItem(c.city)->State(), c.progress);
    Ref<engine::SceneObject> condition = Part(map, c.city, VTConquerItem::ConditionLabel);
    // A label with nothing to say is switched off rather than shown blank, so its text is read
    // only when one is expected.
    EXPECT_EQ(condition->ActiveSelf(), !c.condition.empty());
    if (!c.condition.empty()) {
      EXPECT_EQ(condition->GetComponent<ui::UILabel>()->text(), c.condition);
    }
  }
}

// A locked city the table names no condition for says nothing, rather than the pattern with
// nothing in it; it still counts as one of the two next cities.
TEST_F(WorldMapPlayTest, ALockedCityWithoutAConditionSaysNothing) {
  SetAttribute(PlayerAttribute::dungeon_id, 2);
  // City 3 has no entry here. City 5 has one and still stays silent, because 3 and 4 use up the
  // two places.
  SetStringDict(20407, {{4, "Win at Xiangyang"}, {5, "Take Jiangling"}});
  Ref<VTConquerView> map = OpenMap();
  for (const auto& [city, condition] : std::vector<std::pair<int, std::string>>{
           {3, ""}, {4, "Unlocked by: Win at Xiangyang"}, {5, ""}}) {
    SCOPED_TRACE(city);
    Ref<engine::SceneObject> label = Part(map, city, VTConquerItem::ConditionLabel);
    EXPECT_EQ(label->ActiveSelf(), !condition.empty());
    if (!condition.empty()) EXPECT_EQ(label->GetComponent<ui::UILabel>()->text(), condition);
  }
  hints.clear();
  map->OnGoToDungeon(3);
  EXPECT_TRUE(hints.empty()) << "a tap on it floats an empty hint";
}

// The loading screen as the dungeon city's capture road leaves it over the reopened map.
class ShowingLoadingScreen final : public ui::ILoadingOverlay {
 public:
  bool IsLoading() override { return showing; }
  void FadeOut(Callback<void()>, bool immediately) override {
    showing = false;
    fadedAtOnce = immediately;
  }
  bool showing = true;
  bool fadedAtOnce = false;
};

// Both ways back from a capture, a level and a single city, must clear the loading screen, or it
// would stay over the map and the capture view.
TEST_F(WorldMapPlayTest, TheCaptureRoadFadesTheLoadingScreenOutAtOnce) {
  auto loading = MakePtr<ShowingLoadingScreen>();
  core::VTServices::Instance()->Register<ui::ILoadingOverlay>(loading);
  Ref<VTConquerView> map = OpenMap();
  map->CaptureDungeonLevel(nullptr);
  EXPECT_FALSE(loading->showing);
  EXPECT_TRUE(loading->fadedAtOnce);
  // Shown again, so that the second road has something to fade.
  loading->showing = true;
  map->CaptureSingleConquer(2);
  EXPECT_FALSE(loading->showing);
  EXPECT_EQ(openableScreens->loads.back(), VTConquerCapatureView::kSceneId);
  // The services are held by a singleton that outlasts the test, so the overlay is taken out by
  // registering null in its place.
  core::VTServices::Instance()->Register<ui::ILoadingOverlay>(nullptr);
}

// The invasion screen as the items of another player's map see it.
class InvasionStandIn final : public engine::Component, public IInvadeView {
 public:
  // Keeps the id of the tapped city; city ids start at 1, so 0 means no tap has arrived.
  void OnFunction(VTConquerItem& item) override { tapped = item.id; }
  int32_t tapped = 0;
};

TEST_F(WorldMapPlayTest, OnAnotherPlayersMapACityFliesItsOccupiersBannerAndTapsGoToTheInvasion) {
  Ref<VTConquerView> map = OpenMap();
  Ref<VTConquerItem> city = map->GetConquerItem(4);
  // The item sends its tap to the map or to the invasion screen, whichever it has. With the map
  // taken away and no invasion screen set yet, it must do nothing, not reach through null.
  city->ParentView = nullptr;
  city->OnFunction();
  EXPECT_TRUE(openableScreens->loads.empty()) << "an item with neither owner ignores the tap";
  Ref<InvasionStandIn> invasion = map->Object().AddComponent<InvasionStandIn>();
  city->ParentInvadeView = Ref<IInvadeView>(invasion.Get());
  city->OnFunction();
  EXPECT_EQ(invasion->tapped, 4);

  // Another player's map hangs a flag on the city in place of the banner sprite. The flag and its
  // icon both start switched off, so the checks below prove that SetBanner turns on each of them.
  Ref<engine::SceneObject> flag = Scene().CreateObject("flag", &city->GetTransform());
  flag->AddComponent<ui::VTRefData>();
  ScreenBuilder parts(Scene(), *flag, kUILayer);
  parts.Sprite(VTConquerItem::BannerIcon)->Object().SetActive(false);
  Ref<ui::nTweenGroup> wave =
      parts.Node(VTConquerItem::BannerAnimation)->AddComponent<ui::nTweenGroup>();
  flag->SetActive(false);
  city->flagObj = flag;
  city->SetBanner(680310, false);
  auto banner = flag->GetComponent<core::IVTRefData>()->GetEngineElementSceneObject(
      VTConquerItem::BannerIcon);
  EXPECT_TRUE(flag->ActiveSelf());
  EXPECT_TRUE(banner->ActiveSelf());
  // The sprite's name is the banner's number written out in digits.
  EXPECT_EQ(SpriteOf(banner), "680310");
  city->ClearBanner();
  EXPECT_FALSE(flag->ActiveSelf());
}

// Checks three moves: one that cannot be made yet, one at once, and one by a spring. Each callback
// must run exactly once, when the map has arrived.
TEST_F(WorldMapPlayTest, AMoveCentresTheCityAndItsCallbacksWaitForAMoveThatCanBeMade) {
  Ref<VTConquerView> map = OpenMap();
  StepFrames(90);
  auto panel = map->RefData()->GetEngineElement<ui::UIPanel>(VTConquerView::MapPanel);
  int arrived = 0;
  // The callbacks are bound to this object, which lives until the end of the test, so the one that
  // is kept waiting still has its owner when it runs.
  struct Log : Trackable {
  } log;
  auto count = [&] { return Bind(&log, [&] { ++arrived; }); };
  // Scrolling needs a clipped panel; with clipping off the move is put aside together with its
  // callback.
  panel->SetClipping(ui::UIPanel::Clipping::None);
  map->MoveTo(map->GetConquerItem(1)->GetFocusRoot(), false, count());
  EXPECT_EQ(arrived, 0) << "a map that does not clip cannot scroll";
  panel->SetClipping(ui::UIPanel::Clipping::SoftClip);
  map->MoveTo(map->GetConquerItem(5)->GetFocusRoot(), false, count());
  // One count is the kept callback of city 1, the other that of city 5. The map goes only to the
  // later target.
  EXPECT_EQ(arrived, 2) << "the waiting callback runs with the move that could be made";
  // City 5 stands at -400 + 420 * 4 = 1280, so the map must be at -1280.
  EXPECT_NEAR(MapX(map), -(-400.0 + kCitySpacing * 4), 1.0) << "city 5 in the middle";
  map->MoveTo(map->GetConquerItem(2)->GetFocusRoot(), true, count());
  StepFrames(6);
  EXPECT_EQ(arrived, 2) << "a spring starts after a moment";
  // Four seconds at sixty frames a second, ample for the spring to come to rest and run its
  // callback.
  StepFrames(240);
  EXPECT_EQ(arrived, 3);
  // The spring ends where a move at once puts the map: beside the middle as far as it takes to
  // cut no other city by the view's edge.
  const double sprung = MapX(map);
  // City 2 stands at 20, but the map may rest a little beside -20 to keep its neighbours whole.
  // The spring is therefore compared with a move at once to the same city, not with a fixed
  // number.
  map->MoveTo(map->GetConquerItem(2)->GetFocusRoot(), false, count());
  EXPECT_NEAR(sprung, MapX(map), 2.0);
}

// Without a HUD drawn over it, the shipped map brings a city with its name to the template's
// height above the middle of the view, moved from there no more than it takes to cut no other
// city by the view's edge.
TEST_F(WorldMapPlayTest, WithoutAHudTheShippedMapBringsACityToTheTemplatesRiseAboveTheMiddle) {
  SetI32(20404, 6);
  Install(Scene().Registry());
  OpenTemplate(VTConquerView::kSceneId, vt::testing::PackedTemplate(VTConquerView::kSceneId));
  Ref<VTConquerView> map = RefCast<VTConquerView>(TopScreen());
  ASSERT_TRUE(map);
  // Read from the template itself, so a changed layout changes what is expected. It must be above
  // 0, or the check of the height would say no more than that the city is in the middle.
  const float rise = map->RefData()->GetElement<float>(VTConquerView::FocusRiseValue);
  EXPECT_GT(rise, 0.0f);
  engine::Transform& city = map->GetConquerItem(3)->GetFocusRoot().GetTransform();
  map->MoveTo(city.Object(), false, nullptr);
  // Bounds are taken relative to the screen's root, not the scrolled panel, so they are places in
  // the view. The view is 1280 by 720 about its middle, hence the limits of 640 and 360.
  const ui::Bounds drawn =
      ui::PralMath::CalculateRelativeWidgetBounds(&map->GetSceneObject()->GetTransform(), &city);
  EXPECT_TRUE(drawn.min().x >= -640 && drawn.max().x <= 640 && drawn.min().y >= -360 &&
              drawn.max().y <= 360)
      << "the city shows whole";
  EXPECT_LE(glm::distance(glm::vec2(drawn.center), glm::vec2(0, rise)), 360.0f);
}

TEST_F(WorldMapPlayTest, TheHudsBigButtonReachesTheMapByName) {
  // SendMessage finds a method by its described name, so the view's description must be registered
  // first. The result counts the receivers, and just the map may answer.
  VTConquerView::Describe(Scene().Registry());
  Ref<VTConquerView> map = OpenMap();
  EXPECT_EQ(map->Object().SendMessage("OnGoToDungeon", 3), 1);
  EXPECT_EQ(openableScreens->loads, std::vector<int>{app::SceneIds::kDungeonCity});
}

TEST_F(WorldMapPlayTest, TheNextCityOpensItsTipOnlyWhenTheTableHasOne) {
  auto tip = MakePtr<data::DungeonLevelTipItem>();
  tip->SetLevelName("Xiangyang");
  tip->SetDescription("Win at the river crossing.");
  data::DungeonLevelTipItemList tips;
  // The tip is keyed by the city's id; the tap on city 4 finds it there.
  tips.SetItems(Map<int32_t, Ptr<data::DungeonLevelTipItem>>{{4, tip}});
  tables->Put("DungeonLevelTipItemList", tips);
  // Tells the test what to do when the tip's screen id is opened: build the view with the three
  // parts it fills. Without this the id would be recorded but no screen would come up to read.
  Openable(VTConquerUnlockView::kSceneId, [this] {
    OpenScreen<VTConquerUnlockView>(VTConquerUnlockView::kSceneId, [](ScreenBuilder& b) {
      b.Label(VTConquerUnlockView::NameLabel);
      b.Sprite(VTConquerUnlockView::TipSprite);
      b.Label(VTConquerUnlockView::DescLabel);
    });
  });
  // Though dungeon_id still says 3, a next city of 4 takes its place as the current one. It must
  // be set before the map opens, as the items take their progress from it.
  SetAttribute(PlayerAttribute::next_dungeon_id, 4);
  Ref<VTConquerView> map = OpenMap();
  EXPECT_EQ(map->GetConquerItem(-1)->id, 4) << "the city waiting to be unlocked is the current one";
  map->OnGoToDungeon(4);
  ASSERT_EQ(TopScreen()->SceneId(), VTConquerUnlockView::kSceneId);
  EXPECT_EQ(TextOf(VTConquerUnlockView::NameLabel), "Xiangyang");
}

// Taking the requests empties the queue, so each count covers just the time since the last one.
// Frames run at sixty a second.
TEST_F(WorldMapPlayTest, TheMapAsksForFreshCitiesAtOnceAndThenEveryTwoMinutes) {
  auto refreshes = [this] {
    int count = 0;
    for (const auto& rw : TakeRequests()) {
      // Requests of other types come out of the cast as null and count as 0.
      auto request = PtrCast<VTQ_WorldMapRequest>(rw->request);
      count += request && request->ReqType() == VTConquerView::Refresh;
    }
    return count;
  };
  Ref<VTConquerView> map = OpenMap();
  StepFrames(2);
  EXPECT_EQ(refreshes(), 1);
  // 119 times 60 is 7140 frames, one second short of two minutes, so no second request may have
  // gone out.
  for (int i = 0; i < 119; ++i) StepFrames(60);
  EXPECT_EQ(refreshes(), 0);
  // Another 70 frames bring the total to 7212, past the 7200 of two minutes, and exactly one more
  // request is due.
  StepFrames(70);
  EXPECT_EQ(refreshes(), 1);
}

TEST_F(WorldMapPlayTest, ASatrapCityShowsWhetherItsGarrisonStandsEmpty) {
  Ref<VTConquerView> map = OpenMap();
  Reply(VTConquerCtrl::AllCities, List<Ptr<WorldMapResponse>>{City(2, 1, 30)});
  ASSERT_TRUE(Part(map, 2, VTConquerItem::OutputMarker)->ActiveSelf());
  // A time of 0 takes the output marker away, the general's icon says that a satrap is there, and
  // the troops without any generals are what make the garrison empty.
  auto city = City(2, 1, 0);
  city->SetGeneral_icon(5);
  city->SetWorldMapTroops(MakePtr<messages::WorldMapTroops>());
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::UPDATE_SATRAP_REFRESH,
                                              app::MakeInput(List<Ptr<WorldMapResponse>>{city}));
  EXPECT_FALSE(Part(map, 2, VTConquerItem::OutputMarker)->ActiveSelf());
  EXPECT_TRUE(Part(map, 2, VTConquerItem::EmptyGarrison)->ActiveSelf())
      << "a troop without generals";

  // One general with no fields set is enough, as it is the list being filled that counts. The city
  // sent along still has its empty troops, so the separate list is what clears the mark.
  auto generals =
      List<Ptr<messages::VTQ_GeneralResponse>>{MakePtr<messages::VTQ_GeneralResponse>()};
  app::GameEventManager::Instance()->Dispatch(SatrapNewView::kGarrisonChangedEvent,
                                              app::MakeInput(city, generals));
  EXPECT_FALSE(Part(map, 2, VTConquerItem::EmptyGarrison)->ActiveSelf());
}

TEST_F(WorldMapPlayTest, ARepliedListWithoutCitiesEmptiesTheKeptListAndAResetForgetsIt) {
  Reply(VTConquerCtrl::AllCities, List<Ptr<WorldMapResponse>>{City(1, 1, 5)});
  ASSERT_EQ(VTConquerCtrl::Instance()->WorldMapResponseList().Count(), 1);
  // Built by hand because Reply sets a list each time; here the field is left unset. The
  // controller must take that as no cities, not keep the old ones.
  auto empty = MakePtr<VTQ_WorldMapResponse>();
  empty->SetRespType(VTConquerCtrl::AllCities);
  Push(ResponseId::WorldMap, empty);
  EXPECT_EQ(VTConquerCtrl::Instance()->WorldMapResponseList().Count(), 0);

  Reply(VTConquerCtrl::AllCities, List<Ptr<WorldMapResponse>>{City(1, 1, 5)});
  // The list is filled again first, so the count of 0 after the reset cannot be left over from the
  // empty reply.
  core::VTSingletonHelper::SingletonReset();  // the way back to login
  EXPECT_EQ(VTConquerCtrl::Instance()->WorldMapResponseList().Count(), 0)
      << "the next account starts without the cities of this one";
}

// States 1 and 3 take the first sprite and 2 the second, on both sprite parts. State 0 only hides
// the notice.
TEST_F(WorldMapPlayTest, ACountysNoticeTakesItsSpriteByStateAndIsKeptWhenItEnds) {
  Ref<VTConquerView> map = OpenMap();
  Ref<VTConquerItem> city = map->GetConquerItem(2);
  city->AttachNotify(0);
  EXPECT_EQ(loader->loads[VTConquerItem::kNotifyComponent], 0) << "nothing to report loads nothing";
  struct Case {
    int32_t state;
    bool shown;
    std::string sprite;
  };
  // The cases run on the same notice and in this order: the last one hides it and finds 9200 still
  // there from state 3, since hiding changes no sprite.
  for (const Case& c : std::vector<Case>{
           {1, true, "9200"}, {2, true, "9201"}, {3, true, "9200"}, {0, false, "9200"}}) {
    SCOPED_TRACE(c.state);
    city->AttachNotify(c.state);
    Ref<engine::SceneObject> notice = city->NotifyObject();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->ActiveSelf(), c.shown);
    auto parts = notice->GetComponent<core::IVTRefData>();
    EXPECT_EQ(SpriteOf(parts->GetEngineElementSceneObject(VTConquerItem::NotifySprite)), c.sprite);
    EXPECT_EQ(SpriteOf(parts->GetEngineElementSceneObject(VTConquerItem::NotifySpriteToo)),
              c.sprite);
  }
  // Four states were attached but the component was loaded once, so the item reuses the notice it
  // has.
  EXPECT_EQ(loader->loads[VTConquerItem::kNotifyComponent], 1) << "made once, then switched";
}

TEST_F(WorldMapPlayTest, AGarrisonColoursTheNameAndShowsItsGeneral) {
  // No picture for general 5 is loaded here, so showing him logs this error; it is announced
  // before anything can log it.
  vt::testing::ExpectLoggedError noPortraits("Not found cache generalIcon [5]");
  Ref<VTConquerView> map = OpenMap();
  Ref<VTConquerItem> city = map->GetConquerItem(2);
  auto parts = city->RefData();
  Ref<engine::SceneObject> portrait = Part(map, 2, VTConquerItem::Portrait);
  // Switched off beforehand to tell two things apart: a garrison of 0 disables the sprite
  // component but does not touch whether the object is active.
  portrait->SetActive(false);
  city->Garrison(0);
  EXPECT_EQ(VTRefDataExtension::GetColor(*parts, VTConquerItem::NameLabel), glm::vec4(1));
  EXPECT_FALSE(portrait->GetComponent<ui::UISprite>()->Enabled());
  EXPECT_FALSE(Part(map, 2, VTConquerItem::EmptyGarrison)->ActiveSelf());
  EXPECT_FALSE(portrait->ActiveSelf()) << "an empty garrison leaves the portrait's place alone";
  city->Garrison(5);
  // The name turns from white to green once a general holds the city, and the portrait's object
  // and sprite are both switched on.
  EXPECT_EQ(VTRefDataExtension::GetColor(*parts, VTConquerItem::NameLabel), glm::vec4(0, 1, 0, 1));
  EXPECT_TRUE(portrait->ActiveSelf());
  EXPECT_TRUE(portrait->GetComponent<ui::UISprite>()->Enabled());
}

// An occupier's face beside his city goes with him: the map's answer after the expulsion names
// the player as the city's lord with no satrap, and the city shows no face.
TEST_F(WorldMapPlayTest, AnExpelledOccupiersFaceLeavesTheCityWithHim) {
  vt::testing::ExpectLoggedError noPortraits("Not found cache generalIcon [1]");
  Ref<VTConquerView> map = OpenMap();
  // City 2 with a lord and a face added. The face is the city's general icon, and 0 means none.
  auto held = [](int8_t state, int32_t lord, int32_t face) {
    auto city = City(2, state, 0);
    auto owner = MakePtr<messages::WorldMapOwner>();
    owner->SetUser_id(lord);
    city->SetWorldMapOwner(owner);
    city->SetGeneral_icon(face);
    return city;
  };
  constexpr int8_t kFree = 1, kOccupied = 3;
  constexpr int32_t kGuanYu = 2002, kPlayer = 1001;
  // Both replies are of the same kind for the same city, so the second must undo what the first
  // one showed and not merely leave it alone.
  Reply(VTConquerCtrl::AllCities, List<Ptr<WorldMapResponse>>{held(kOccupied, kGuanYu, 1)});
  EXPECT_TRUE(Part(map, 2, VTConquerItem::Portrait)->ActiveSelf());
  Reply(VTConquerCtrl::AllCities, List<Ptr<WorldMapResponse>>{held(kFree, kPlayer, 0)});
  EXPECT_FALSE(Part(map, 2, VTConquerItem::Portrait)->ActiveSelf()) << "the occupier is gone";
}

TEST_F(WorldMapPlayTest, OutputGrowsByStagesAndAnOccupiedCityShowsItsBanner) {
  Ref<VTConquerView> map = OpenMap();
  struct Case {
    int32_t time;
    std::string stage;
  };
  // A time of 10 is still in the first stage and 11 in the second, while 30 stays in the third.
  // The last bound differs: 39 is the fourth stage and 40 is already the fifth, so full output
  // shows as soon as it is reached. At 0 the marker is hidden.
  for (const Case& c : std::vector<Case>{{10, "output_1"},
                                         {11, "output_2"},
                                         {30, "output_3"},
                                         {39, "output_4"},
                                         {40, "output_5"},
                                         {0, ""}}) {
    SCOPED_TRACE(c.time);
    Reply(VTConquerCtrl::Output, List<Ptr<WorldMapResponse>>{City(2, 1, c.time)});
    Ref<engine::SceneObject> marker = Part(map, 2, VTConquerItem::OutputMarker);
    EXPECT_EQ(marker->ActiveSelf(), !c.stage.empty());
    if (!c.stage.empty()) EXPECT_EQ(SpriteOf(marker), c.stage);
  }
  // City 4 gets its output before it is occupied, so that there is something to come back when it
  // is freed.
  Reply(VTConquerCtrl::Output, List<Ptr<WorldMapResponse>>{City(4, 1, 25)});
  auto occupied = City(4, 3, 0);
  occupied->SetBanner_icon(9110070);
  Reply(VTConquerCtrl::Occupation, List<Ptr<WorldMapResponse>>{occupied});
  EXPECT_TRUE(Part(map, 4, VTConquerItem::SmokeAnchor)->ActiveSelf());
  EXPECT_TRUE(Part(map, 4, VTConquerItem::BannerSprite)->ActiveSelf());
  EXPECT_EQ(SpriteOf(Part(map, 4, VTConquerItem::BannerSprite)), "9110070");
  EXPECT_FALSE(Part(map, 4, VTConquerItem::OutputMarker)->ActiveSelf());
  // This reply has a time of 0, yet the marker returns: an Occupation reply changes who holds the
  // city and leaves the output the item already had.
  Reply(VTConquerCtrl::Occupation, List<Ptr<WorldMapResponse>>{City(4, 1, 0)});
  EXPECT_FALSE(Part(map, 4, VTConquerItem::BannerSprite)->ActiveSelf());
  EXPECT_TRUE(Part(map, 4, VTConquerItem::OutputMarker)->ActiveSelf())
      << "freed, it shows the output it had";
}

TEST_F(WorldMapPlayTest, TheCaptureViewClosesBeforeItOpensWhereItLeads) {
  Scene().Registry().Register<DungeonCityStandIn>(
      [](engine::ComponentDescriber<DungeonCityStandIn>& d) {
        d.Method("SetDungeonId", &DungeonCityStandIn::SetDungeonId);
      });
  // Captured city 2 belongs to region 3, which is the number the capture view must pass on.
  SetI32Dict(VTConquerCapatureView::kRegionOfCity, {{2, 3}});
  // Filled when the region's screen is opened, so it stays empty until the capture view really
  // leads there.
  Ref<DungeonCityStandIn> region;
  Openable(app::SceneIds::kMultipleCity, [&] {
    OpenScreen<ui::VTSceneViewerNoneResponse>(app::SceneIds::kMultipleCity, [&](ScreenBuilder& b) {
      region = b.Root().AddComponent<DungeonCityStandIn>();
    });
  });
  // Opens a new map and a new capture view each time, since pressing a key closes the view and
  // each key needs its own.
  auto openCapture = [&] {
    Openable(VTConquerCapatureView::kSceneId, [&] {
      OpenScreen<VTConquerCapatureView>(VTConquerCapatureView::kSceneId, [](ScreenBuilder& b) {
        for (int id : {1, 2, 3}) b.Label(id);
      });
    });
    Ref<VTConquerView> map = OpenMap();
    map->CaptureSingleConquer(2);
    return RefCast<VTConquerCapatureView>(TopScreen());
  };
  Ref<VTConquerCapatureView> capture = openCapture();
  ASSERT_TRUE(capture);
  EXPECT_EQ(capture->MultiDungeonId(), 3);
  capture->OnFunction(VTConquerCapatureView::RegionKey);
  ASSERT_TRUE(region);
  EXPECT_EQ(region->dungeonId, 3) << "the region's dungeon city enters the captured city's region";
  // The capture view has been removed by the time its key returns, so it does not stay beneath the
  // screen it led to.
  EXPECT_EQ(Screens().Removed().back(), VTConquerCapatureView::kSceneId);

  capture = RefCast<VTConquerCapatureView>(TopScreen());
  openableScreens->loads.clear();
  TakeRequests();
  capture = openCapture();
  capture->OnFunction(VTConquerCapatureView::SatrapKey);
  EXPECT_EQ(openableScreens->loads.back(), SatrapNewView::kSceneId);
  // The test gives the satrap screen no way to be built, so a request for the single city could
  // only have come too early, from the views that are closing.
  for (const auto& rw : TakeRequests()) {
    auto asked = PtrCast<VTQ_WorldMapRequest>(rw->request);
    EXPECT_FALSE(asked && asked->ReqType() == VTConquerView::SingleCity)
        << "the city is asked for once its screen is there";
  }
}

// The two events reach the open map through the event manager, with no call to the view itself.
TEST_F(WorldMapPlayTest, AnExpulsionFlaresOverTheCityAndTheInvasionZoomsTheCamera) {
  Ref<VTConquerView> map = OpenMap();
  app::GameEventManager::Instance()->Dispatch(SatrapNewView::kExpelledEvent,
                                              app::MakeInput(City(4, 1, 0)));
  Ref<engine::SceneObject> flare =
      map->RefData()->GetEngineElementSceneObject(VTConquerView::ExpelledTag);
  // The tag is moved under the node of city 4, so it scrolls along with the city it belongs to.
  EXPECT_EQ(
      flare->GetTransform().Parent(),
      &map->RefData()->GetEngineElementSceneObject(VTConquerView::FirstCity + 4)->GetTransform());
  EXPECT_EQ(
      map->RefData()->GetEngineElementSceneObject(VTConquerView::FightTag)->GetTransform().Parent(),
      map->GetConquerItem(3)->RefData()->GetEngineElementTransform(VTConquerItem::FightTagAnchor))
      << "the fight tag hangs over the current city";
  // A camera of the map's own, as a screen that zooms carries.
  Ref<engine::SceneObject> lens = Scene().CreateObject("lens", &map->Object().GetTransform());
  // Starts at 1.0 so that the change to 0.8 can be seen. The view finds this camera among its own
  // children.
  lens->AddComponent<engine::Camera>()->SetOrthographicSize(1.0f);
  lens->AddComponent<ui::UICamera>();
  Ref<ui::UICamera> camera = map->GetUICam();
  ASSERT_TRUE(camera);
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::SCALE_CAMERA_SIZE,
                                              app::MakeInput(0.8f));
  // The zoom is spread over several frames; after 40 it must stand exactly at its target.
  StepFrames(40);
  EXPECT_FLOAT_EQ(camera->GetComponent<engine::Camera>()->OrthographicSize(), 0.8f);
}

// The land is the largest picture the hub holds: it goes, the rasteriser's copy with it, while
// the map waits in the cache, and it is back before the map is drawn again.
TEST_F(WorldMapPlayTest, TheLandsPictureGoesWhileTheMapIsCachedAndComesBackWithIt) {
  const std::string land(VTConquerView::kLandAtlas);
  // The asset library is shared by all tests, so the atlas it holds now is kept to be put back at
  // the end.
  const Ptr<ui::PralAtlas> shipped = ui::UIAssetLibrary::Atlas(land);
  int fills = 0;
  int unfills = 0;
  // An empty atlas takes the land's place, with two callbacks that count how often the library
  // fills it and lets it go.
  ui::UIAssetLibrary::SetAtlas(
      land, MakePtr<ui::PralAtlas>(), [&fills](ui::PralAtlas&) { ++fills; },
      [&unfills](ui::PralAtlas&) { ++unfills; });
  Ref<VTConquerView> map = OpenMap();
  ASSERT_TRUE(map);
  EXPECT_EQ(fills, 1);
  map->_OnCachePush();
  EXPECT_EQ(unfills, 1);
  EXPECT_FALSE(ui::UIAssetLibrary::HoldsPicture(VTConquerView::kLandAtlas));
  // The filling must happen in this earlier step, before _OnCachePop shows the map, or the map
  // could be drawn without its land.
  map->_OnCachePopPre();
  EXPECT_EQ(fills, 2);
  map->_OnCachePop();
  EXPECT_TRUE(ui::UIAssetLibrary::HoldsPicture(VTConquerView::kLandAtlas));
  // Closed for good, it lets the land go once more; nothing else holds it.
  map->Object().Scene().Destroy(Ref<engine::SceneObject>(&map->Object()));
  // The destruction is carried out in the next step, so the count is read after it.
  Step();
  EXPECT_EQ(unfills, 2);
  // Putting the old atlas back also drops the two callbacks, which refer to counters that end with
  // this test.
  ui::UIAssetLibrary::SetAtlas(land, shipped);
}

TEST_F(WorldMapPlayTest, ASpecialCityShowsItsHintOrRunsItsCommand) {
  SetI32Dict(20402, {{5, 20}});
  SetStringDict(20406, {{5, R"([{"type":1}])"}});
  // At 6 the player is past all five cities, so city 5 is not locked and the tap gets as far as
  // its special entry.
  SetAttribute(PlayerAttribute::dungeon_id, 6);
  Ref<VTConquerView> map = OpenMap();
  map->OnGoToDungeon(5);
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{R"([{"type":1}])"});
  EXPECT_TRUE(hints.empty());
  // Added while the map is open: the table is read at the tap, and once it has a hint for the
  // city, the hint is floated.
  SetStringDict(20405, {{5, "Beyond the mountains."}});
  map->OnGoToDungeon(5);
  EXPECT_EQ(hints, std::vector<std::string>{"Beyond the mountains."});
}

}  // namespace
}  // namespace vt::world_map

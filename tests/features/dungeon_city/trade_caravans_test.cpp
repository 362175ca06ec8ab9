#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "actors/actors_install.h"
#include "actors/vtf_ai_role.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/buildings/dungeon_city_building_item.h"
#include "features/dungeon_city/dungeon_city_install.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "net/response_cache_mgr.h"
#include "protocol/dungeon/dungeon_ally.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/trade_caravan.h"
#include "protocol/message_ids.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::dungeon_city {
namespace {

using messages::VTQ_TradeCaravanListResponse;
using messages::VTQ_TradeCaravanRequest;
using messages::VTQ_TradeCaravanResponse;
using Horse = DungeonCityView::HorseRun;

constexpr int32_t kDungeon = 3;
constexpr int32_t kOwn = 1001;
constexpr int32_t kAlly = 1002;
constexpr int32_t kThird = 1003;
constexpr int32_t kCityPlaces[][2] = {{0, 0}, {-60, 0}, {0, 20}, {60, 0}};

// The multi-city layout with its six trade roads, each a short walk between the city places.
data::VTMap TradeLayout() {
  data::VTMap map;
  map.SetId(1);
  auto paths = Map<int32_t, Ptr<data::VTMapPath>>::Make();
  for (auto [id, from, to] : {std::tuple{9104, 1, 2},
                              {9105, 1, 3},
                              {9100, 2, 1},
                              {9102, 2, 3},
                              {9120, 3, 2},
                              {9122, 3, 1}}) {
    auto path = MakePtr<data::VTMapPath>();
    path->SetId(id);
    auto points = List<Ptr<data::VTVector>>::Make();
    for (int city : {from, to}) {
      auto point = MakePtr<data::VTVector>();
      point->SetX(kCityPlaces[city][0]);
      point->SetY(kCityPlaces[city][1]);
      points.Add(point);
    }
    path->SetPositions(points);
    paths.Set(id, path);
  }
  map.SetPaths(paths);
  return map;
}

Ptr<messages::VTQ_DungeonAllyUserResponse> Member(int32_t user, int32_t dungeon = kDungeon) {
  auto member = MakePtr<messages::VTQ_DungeonAllyUserResponse>();
  member->SetDungeon_id(dungeon);
  member->SetUser_id(user);
  return member;
}

class TradeCaravansTest : public vt::testing::FeatureTest {
 protected:
  TradeCaravansTest() {
    actors::ActorsInstall::InstallComponents(Scene().Registry());
    Install(Scene().Registry());
  }
  void SetUp() override {
    vt::testing::PackedComponents::Install(packed);
    tables->Put("Map1", TradeLayout());
    net::ResponseCacheMgr::Instance()->OnSingletonReset();
    view = RefCast<DungeonCityView>(
        OpenTemplate(DungeonCityView::kMultipleScene,
                     vt::testing::PackedTemplate(DungeonCityView::kMultipleScene),
                     Row(DungeonCityView::kMultipleScene, {})));
    ASSERT_TRUE(view);
    view->SetDungeonId(kDungeon);
  }
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }

  // The allied cities: city key -> member, each with one building.
  void Cities(std::initializer_list<std::pair<int32_t, int32_t>> held) {
    auto cities = Map<int32_t, Ptr<messages::VTQ_DungeonResponse>>::Make();
    for (auto [key, user] : held) {
      auto city = MakePtr<messages::VTQ_DungeonResponse>();
      city->SetDungeon_id(kDungeon);
      city->SetImage(1);
      city->SetUser_id(user);
      auto build = MakePtr<messages::VTQ_DungeonBuildResponse>();
      build->SetUser_id(user);
      city->SetBuildList(List<Ptr<messages::VTQ_DungeonBuildResponse>>{build});
      cities.Set(key, city);
    }
    auto answer = MakePtr<messages::VTQ_DungeonAllResponse>();
    answer->SetRespType(3);
    answer->SetDungeonMapResponse(cities);
    Push(messages::ResponseId::DungeonAll, answer);
    Step();
  }
  Ptr<VTQ_TradeCaravanResponse> OnTheWay(int32_t user, int32_t dungeon = kDungeon) {
    auto entry = MakePtr<VTQ_TradeCaravanResponse>();
    entry->SetDungeon_id(dungeon);
    entry->SetAllyPlayer(Member(user, dungeon));
    entry->SetCarriageState(1);
    return entry;
  }
  void Caravans(List<Ptr<VTQ_TradeCaravanResponse>> list, Ptr<VTQ_TradeCaravanResponse> own) {
    auto answer = MakePtr<VTQ_TradeCaravanListResponse>();
    answer->SetRespType(4);
    if (list) answer->SetTradeCaravanResponseList(list);
    if (own) answer->SetTradeCaravanResponse(own);
    Push(messages::ResponseId::TradeCaravanList, answer);
    Step();
  }
  Ptr<VTQ_TradeCaravanResponse> Own(int8_t state, int32_t times) {
    auto own = MakePtr<VTQ_TradeCaravanResponse>();
    own->SetDungeon_id(kDungeon);
    own->SetState(state);
    own->SetTimes(times);
    return own;
  }
  Horse Caravan(int32_t owner) { return view->CreatedHorses().Get(owner); }
  bool MarkShown(int32_t owner) {
    Horse run = Caravan(owner);
    return run && run->Tanhao && run->Tanhao->ActiveSelf();
  }
  // Steps until the caravan of `owner` starts another leg (or is gone); its legs take a second.
  void NextLeg(int32_t owner) {
    Horse run = Caravan(owner);
    const int32_t start = run ? run->StartCity : 0;
    for (int frame = 0; frame < 200 && Caravan(owner) == run && run->StartCity == start; ++frame)
      StepFrames(1, 0.05);
  }
  int CaravanAsks() {
    int asked = 0;
    for (const auto& request : Requests<VTQ_TradeCaravanRequest>(messages::RequestId::TradeCaravan))
      asked += request->ReqType() == 4;
    return asked;
  }

  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<DungeonCityView> view;
};

TEST_F(TradeCaravansTest, ACaravanRunsToItsPartnerAndBackAsLongAsBothCitiesTrade) {
  Cities({{1, kOwn}, {2, kAlly}});
  Caravans({OnTheWay(kOwn)}, nullptr);
  Horse run = Caravan(kOwn);
  ASSERT_TRUE(run);
  ASSERT_TRUE(run->Prefab);
  EXPECT_TRUE(run->Prefab->ActiveSelf());
  EXPECT_EQ(std::pair(run->StartCity, run->EndCity), std::pair(1, 2));
  EXPECT_EQ(view->Horses().Get(kOwn).Count(), 1);

  // The same report again starts no second caravan.
  Caravans({OnTheWay(kOwn)}, nullptr);
  EXPECT_EQ(view->Horses().Get(kOwn).Count(), 1);

  // 9104 out, 9100 back along the partner's road, then 9104 again.
  NextLeg(kOwn);
  EXPECT_EQ(std::pair(run->StartCity, run->EndCity), std::pair(2, 1));
  EXPECT_EQ(run->UserId, kAlly);
  EXPECT_FALSE(view->Horses().Get(kOwn).Contains(run));
  EXPECT_TRUE(view->Horses().Get(kAlly).Contains(run));
  NextLeg(kOwn);
  EXPECT_EQ(std::pair(run->StartCity, run->EndCity), std::pair(1, 2));
  EXPECT_EQ(run->UserId, kOwn);
  // The ally's caravan is not on the map yet: every leg's end asks for the caravans again.
  EXPECT_GE(CaravanAsks(), 2);
}

TEST_F(TradeCaravansTest, ReportsOfAnotherCityOrWithoutTheOwnerChangeTheCaravans) {
  Cities({{1, kOwn}, {2, kAlly}});
  // One entry of another dungeon spoils the whole list, even the entries before it.
  Caravans({OnTheWay(kOwn), OnTheWay(kAlly, 9)}, nullptr);
  EXPECT_TRUE(view->CreatedHorses().Empty());
  Caravans({OnTheWay(kOwn), OnTheWay(kAlly)}, nullptr);
  ASSERT_TRUE(Caravan(kOwn));
  ASSERT_TRUE(Caravan(kAlly));
  // A report without the ally's caravan takes it off the map at once.
  Ref<engine::SceneObject> horse = Caravan(kAlly)->Prefab;
  Caravans({OnTheWay(kOwn)}, nullptr);
  EXPECT_FALSE(Caravan(kAlly));
  Step();
  EXPECT_FALSE(horse);
  // A caravan that cannot run leaves its owner free for the next report.
  Ref<engine::SceneObject> source =
      view->RefData()->GetEngineElementSceneObject(DungeonCityView::kHorseTemplate);
  source->Scene().DestroyImmediate(
      Ref<engine::Component>(source->GetComponent<actors::VTFAIRole>()));
  Caravans({OnTheWay(kOwn), OnTheWay(kAlly)}, nullptr);
  EXPECT_FALSE(Caravan(kAlly));
  EXPECT_TRUE(view->Horses().Get(kAlly).Empty());
  // A single city trades with nobody: no caravan starts.
  view->ClearTrades();
  Cities({{1, kOwn}});
  Caravans({OnTheWay(kOwn)}, nullptr);
  EXPECT_TRUE(view->CreatedHorses().Empty());
}

TEST_F(TradeCaravansTest, TheMarksShowWhileTheOwnGoodsCanBeCollected) {
  Cities({{1, kOwn}, {2, kAlly}});
  Caravans({OnTheWay(kOwn), OnTheWay(kAlly)}, Own(1, 5));
  EXPECT_FALSE(MarkShown(kOwn));
  EXPECT_FALSE(MarkShown(kAlly));
  EXPECT_EQ(view->CaravanCountdown(), 5);
  // Five ticks bring it to 0; the sixth shows the marks of every caravan.
  for (int tick = 0; tick < 5; ++tick) view->SecondTick();
  EXPECT_EQ(view->CaravanCountdown(), 0);
  EXPECT_FALSE(MarkShown(kOwn));
  view->SecondTick();
  EXPECT_TRUE(MarkShown(kOwn));
  EXPECT_TRUE(MarkShown(kAlly));
  EXPECT_EQ(view->CaravanCountdown(), -1);

  // State 2 hides them; a record for another dungeon changes nothing; 3 and 1 with 0 show them.
  Caravans(nullptr, Own(2, 0));
  EXPECT_FALSE(MarkShown(kOwn));
  auto other = Own(3, 0);
  other->SetDungeon_id(9);
  Caravans(nullptr, other);
  EXPECT_FALSE(MarkShown(kOwn));
  Caravans(nullptr, Own(3, 0));
  EXPECT_TRUE(MarkShown(kAlly));
  Caravans(nullptr, Own(2, 0));
  Caravans(nullptr, Own(1, 0));
  EXPECT_TRUE(MarkShown(kOwn));
}

// A caravan's goods mark or an output cell put beside a building's name plate or a neighbour's
// picture moves the least that brings it clear of them; one that stands clear stays where it is.
TEST_F(TradeCaravansTest, AMarkOrACellIsPutClearOfThePlatesAndPicturesBesideIt) {
  engine::Scene& scene = view->Object().Scene();
  Ref<engine::SceneObject> land = scene.CreateObject("land", &view->Object().GetTransform());
  auto widget = [&](const char* name, glm::vec2 at, glm::ivec2 size) {
    Ref<engine::SceneObject> object = scene.CreateObject(name, &land->GetTransform());
    object->SetLayer(view->Object().Layer());
    Ref<ui::UISprite> sprite = object->AddComponent<ui::UISprite>();
    sprite->SetDimensions(size.x, size.y);
    object->GetTransform().SetLocalPosition({at.x, at.y, 0});
    return object;
  };
  auto box = [&](engine::SceneObject& part) {
    ui::Bounds b =
        ui::PralMath::CalculateRelativeWidgetBounds(&land->GetTransform(), &part.GetTransform());
    return ui::PlaceBox{glm::vec2(b.min()), glm::vec2(b.max())};
  };
  Ref<engine::SceneObject> plate = widget("plate", {0, 0}, {200, 34});
  Ref<engine::SceneObject> tent = widget("tent", {150, 80}, {96, 96});
  const std::vector<ui::PlaceBox> obstacles{box(*plate), box(*tent)};
  Ref<engine::SceneObject> mark = widget("mark", {0, 0}, {32, 32});
  struct Case {
    const char* what;
    glm::vec2 home;
  };
  for (const Case& c : {Case{"under the plate", {20, 10}}, Case{"over the tent", {120, 60}},
                        Case{"clear already", {-60, 100}}}) {
    const glm::dvec3 home = land->GetTransform().TransformPoint({c.home.x, c.home.y, 0});
    DungeonCityView::PlaceClear(mark->GetTransform(), home, land->GetTransform(), obstacles);
    const ui::PlaceBox at = box(*mark);
    for (const ui::PlaceBox& o : obstacles) {
      EXPECT_FALSE(at.min.x < o.max.x && o.min.x < at.max.x && at.min.y < o.max.y &&
                   o.min.y < at.max.y)
          << c.what;
    }
    const glm::vec2 moved = glm::vec2(mark->GetTransform().LocalPosition()) - c.home;
    // No further than it takes: out of the plate's 34 high band or the tent's side.
    EXPECT_LE(glm::length(moved), 40.0f) << c.what;
    if (std::string_view(c.what) == "clear already") EXPECT_EQ(moved, glm::vec2(0)) << c.what;
  }
}

TEST_F(TradeCaravansTest, AMemberLeavingEndsItsCaravanAtTheEndOfItsLeg) {
  Cities({{1, kOwn}, {2, kAlly}, {3, kThird}});
  Caravans({OnTheWay(kOwn), OnTheWay(kThird)}, nullptr);
  Horse leaving = Caravan(kThird);
  Horse staying = Caravan(kOwn);
  ASSERT_TRUE(leaving);
  ASSERT_TRUE(staying);
  const std::size_t asked =
      Requests<messages::VTQ_DungeonRequest>(messages::RequestId::Dungeon).size();
  auto events = app::GameEventManager::Instance();
  events->Dispatch(
      app::GameEventConst::LEAVE_ALLY_RESPONSE,
      app::MakeInput(List<Ptr<messages::VTQ_DungeonAllyUserResponse>>{Member(kThird)}));
  auto dungeonAsks = Requests<messages::VTQ_DungeonRequest>(messages::RequestId::Dungeon);
  ASSERT_EQ(dungeonAsks.size(), asked + 1);
  EXPECT_EQ(dungeonAsks.back()->ReqType(), 0);
  EXPECT_TRUE(leaving->WaitDelete);
  EXPECT_FALSE(Caravan(kThird));
  Ref<engine::SceneObject> horse = leaving->Prefab;
  ASSERT_TRUE(horse);
  for (int frame = 0; frame < 200 && horse; ++frame) StepFrames(1, 0.05);
  EXPECT_FALSE(horse);
  // Only the own caravan's leg was left on the map: it ends with its leg too.
  EXPECT_TRUE(staying->WaitDelete);
  EXPECT_TRUE(view->Horses().Empty());
  EXPECT_TRUE(view->CreatedHorses().Empty());

  // A view that is not shown hears neither joins nor leaves.
  view->Object().SetActive(false);
  const std::size_t before =
      Requests<messages::VTQ_DungeonRequest>(messages::RequestId::Dungeon).size();
  events->Dispatch(
      app::GameEventConst::JOIN_ALLY_RESPONSE,
      app::MakeInput(List<Ptr<messages::VTQ_DungeonAllyUserResponse>>{Member(kThird)}, int8_t{1}));
  EXPECT_EQ(Requests<messages::VTQ_DungeonRequest>(messages::RequestId::Dungeon).size(), before);
}

TEST_F(TradeCaravansTest, AFirstMatchAsksForTheCityOnlyAndShowsTheTips) {
  Cities({{1, kOwn}, {2, kAlly}});
  const int asked = CaravanAsks();
  app::GameEventManager::Instance()->Dispatch(
      app::GameEventConst::JOIN_ALLY_RESPONSE,
      app::MakeInput(List<Ptr<messages::VTQ_DungeonAllyUserResponse>>{Member(kAlly)}, int8_t{1}));
  EXPECT_EQ(CaravanAsks(), asked);
  Caravans({OnTheWay(kOwn)}, nullptr);
  ASSERT_TRUE(Caravan(kOwn));
  ASSERT_TRUE(Caravan(kOwn)->FirstTimeTip);
  Ref<engine::SceneObject> tip = Caravan(kOwn)->FirstTimeTip;
  EXPECT_TRUE(tip->ActiveSelf());
  // It says its piece for ten seconds and then fades out of the way.
  Ref<ui::UIWidget> look = tip->GetComponent<ui::UIWidget>();
  ASSERT_TRUE(look);
  StepFrames(90, 0.1);
  EXPECT_FLOAT_EQ(look->alpha(), 1);
  StepFrames(40, 0.1);
  EXPECT_FLOAT_EQ(look->alpha(), 0);

  // The tip belongs to the visit of the first match: a view put away and shown again has none.
  static_cast<ui::IVTSceneViewer&>(*view)._OnCachePush();
  static_cast<ui::IVTSceneViewer&>(*view)._OnCachePop();
  view->SetDungeonId(kDungeon);
  Cities({{1, kOwn}, {2, kAlly}});
  Caravans({OnTheWay(kOwn)}, nullptr);
  ASSERT_TRUE(Caravan(kOwn));
  ASSERT_TRUE(Caravan(kOwn)->FirstTimeTip);
  EXPECT_FALSE(Caravan(kOwn)->FirstTimeTip->ActiveSelf());

  // A later join without the flag asks for the caravans too.
  const int later = CaravanAsks();
  app::GameEventManager::Instance()->Dispatch(
      app::GameEventConst::JOIN_ALLY_RESPONSE,
      app::MakeInput(List<Ptr<messages::VTQ_DungeonAllyUserResponse>>{Member(kAlly)}));
  EXPECT_EQ(CaravanAsks(), later + 1);
}

}  // namespace
}  // namespace vt::dungeon_city

namespace vt::dungeon_city {
namespace {

TEST_F(TradeCaravansTest, APassedGeneralSpeaksAtItsCampAndThenItsDialogFollows) {
  auto held = MakePtr<messages::VTQ_GeneralResponse>();
  held->SetGeneral_id(190001);
  held->SetState(0);
  state::GeneralMgr::Instance()->Init(List<Ptr<messages::VTQ_GeneralResponse>>{held});
  auto ctrl = DungeonCityCtrl::Instance();
  ctrl->Start();
  // The dialogs stay queued, where the test reads them (no dialog host shows them here).
  resources::DialogMgr::Instance()->SetPriority(resources::DialogMgr::kPoppingPriority);
  auto dialogs = resources::DialogMgr::Instance();
  const std::size_t queued = dialogs->Items().size();
  // A building's plot sends no visit number: it reads 0.
  app::GameEventManager::Instance()->Dispatch(
      DungeonCityBuildingItem::kGuardTalkEvent,
      app::MakeInput(190001, std::string("You shall not pass."),
                     Ref<engine::Transform>(&view->Object().GetTransform()), glm::dvec3(0)));
  Step();
  EXPECT_EQ(dialogs->Items().size(), queued);
  StepFrames(30, 0.1);
  ASSERT_EQ(dialogs->Items().size(), queued + 1);
  const Ptr<resources::VTDialogItem>& dialog = dialogs->Items().back();
  EXPECT_EQ(dialog->componentId, DungeonCityCtrl::kOwnGeneralDialog);
  ASSERT_TRUE(dialog->Extra<std::string>(0));
  EXPECT_EQ(*dialog->Extra<std::string>(0), "You shall not pass.");
  ASSERT_TRUE(dialog->Extra<int8_t>(1));
  EXPECT_EQ(*dialog->Extra<int8_t>(1), 0);

  // A general the player does not hold gives no dialog.
  app::GameEventManager::Instance()->Dispatch(
      DungeonCityBuildingItem::kGuardTalkEvent,
      app::MakeInput(190077, std::string("..."),
                     Ref<engine::Transform>(&view->Object().GetTransform()), glm::dvec3(0),
                     int8_t{2}));
  StepFrames(30, 0.1);
  EXPECT_EQ(dialogs->Items().size(), queued + 1);
  ctrl->Destroy();
}

}  // namespace
}  // namespace vt::dungeon_city

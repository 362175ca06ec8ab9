#include <gtest/gtest.h>

#include <climits>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "actors/actors_install.h"
#include "actors/support/point_table.h"
#include "actors/vtf_action_event.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/icons/general_icon_services.h"
#include "app/icons/vt_general_icon_loader.h"
#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "features/dungeon_city/dungeon_city_install.h"
#include "features/dungeon_city/dungeon_city_items.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/dungeon_city/multiple_city_components.h"
#include "net/request_factory.h"
#include "net/response_cache_mgr.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "resources/loader/icon_services.h"
#include "state/state_services.h"
#include "support/feature_test.h"
#include "support/guide_recorder.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/render/model_physics.h"

namespace vt::dungeon_city {
namespace {

using messages::VTQ_DungeonAllResponse;
using messages::VTQ_DungeonGeneralResponse;
using messages::VTQ_DungeonMapResponse;
using messages::VTQ_DungeonRequest;
using Item = DungeonCityDungeonItem;

constexpr int kGeneralPiece = 6804010;
constexpr int kAwardPiece = 6804011;
constexpr int kTilePiece = 6804001;

Ptr<VTQ_DungeonGeneralResponse> General(int32_t id, int32_t state) {
  auto general = MakePtr<VTQ_DungeonGeneralResponse>();
  general->SetDungeon_general_id(id);
  general->SetDungeon_general_name(protocol::String("General " + std::to_string(id)));
  general->SetState(state);
  return general;
}

// A dungeon map with generals in `states`, an award when `award` is set.
Ptr<VTQ_DungeonMapResponse> DungeonMap(int32_t mapId, const std::vector<int32_t>& states,
                                       bool award, int32_t firstId) {
  auto map = MakePtr<VTQ_DungeonMapResponse>();
  map->SetDungeon_id(1);
  map->SetDungeon_map_id(mapId);
  auto generals = List<Ptr<VTQ_DungeonGeneralResponse>>::Make();
  for (int32_t state : states) generals.Add(General(firstId++, state));
  map->SetListGeneral(generals);
  if (award) {
    auto silver = MakePtr<messages::VTQ_ResourceResponse>();
    silver->SetType(1);
    silver->SetNum(2000);
    map->SetAward(List<Ptr<messages::VTQ_ResourceResponse>>{silver});
    map->SetAwardPrefabId(kAwardPiece);
  }
  return map;
}

Ptr<VTQ_DungeonAllResponse> CityAnswer(int8_t respType, List<Ptr<VTQ_DungeonMapResponse>> maps) {
  auto answer = MakePtr<VTQ_DungeonAllResponse>();
  answer->SetRespType(respType);
  answer->SetMapId(0);
  answer->SetDungeonMapList(std::move(maps));
  return answer;
}

// A map of `slots` dungeon stops, each with a walk to it, and two tiles.
data::VTMap Layout(int slots) {
  data::VTMap map;
  map.SetId(0);
  auto tiles = List<Ptr<data::VTMapItem>>::Make();
  for (int i = 0; i < 2; ++i) {
    auto tile = MakePtr<data::VTMapItem>();
    tile->SetId(kTilePiece);
    tile->SetX(static_cast<int16_t>(i * 1100 - 550));
    tiles.Add(tile);
  }
  map.SetBackgrounds(tiles);
  auto stops = List<Ptr<data::VTMapItem>>::Make();
  auto paths = Map<int32_t, Ptr<data::VTMapPath>>::Make();
  for (int i = 0; i < slots; ++i) {
    auto stop = MakePtr<data::VTMapItem>();
    stop->SetId(i + 1);
    stop->SetX(static_cast<int16_t>(i * 200 - 700));
    stop->SetPrefabId(kGeneralPiece);
    stops.Add(stop);
    auto path = MakePtr<data::VTMapPath>();
    path->SetId(i + 1);
    auto from = MakePtr<data::VTVector>();
    from->SetX(i * 200 - 900);
    auto to = MakePtr<data::VTVector>();
    to->SetX(i * 200 - 760);
    path->SetPositions(List<Ptr<data::VTVector>>{from, to});
    paths.Set(i + 1, path);
  }
  map.SetDungeons(stops);
  map.SetPaths(paths);
  return map;
}

// The packed pieces, answered only when the test says so: a screen can be left while they load.
class HeldLoads final : public app::IVTL, public core::IResourceLoader {
 public:
  explicit HeldLoads(Ptr<vt::testing::PackedComponents> packed) : packed_(std::move(packed)) {}
  void Load(const app::VTLRequest& request, app::VTLLoaded onLoaded) override {
    pieces_.push_back({request, std::move(onLoaded)});
  }
  void Load(const core::IResourceLoader::Request& request,
            Callback<void(core::PoolUnitResult)> onLoaded) override {
    units_.push_back({request, std::move(onLoaded)});
  }
  std::size_t Pending() const { return pieces_.size() + units_.size(); }
  // Answers every load held so far, and the later ones at once.
  void Release() {
    for (auto& [request, onLoaded] : pieces_) packed_->Load(request, std::move(onLoaded));
    for (auto& [request, onLoaded] : units_) packed_->Load(request, std::move(onLoaded));
    pieces_.clear();
    units_.clear();
  }

 private:
  Ptr<vt::testing::PackedComponents> packed_;
  std::vector<std::pair<app::VTLRequest, app::VTLLoaded>> pieces_;
  std::vector<std::pair<core::IResourceLoader::Request, Callback<void(core::PoolUnitResult)>>>
      units_;
};

// The avatar as a bare object under the place it is loaded for.
class BareAvatar final : public state::IRoleLoader {
 public:
  explicit BareAvatar(engine::Scene& scene) : scene_(scene) {}
  void Load(const Ptr<data::VTFRoleGenerateTemplete>&, const Ref<engine::SceneObject>& parent,
            const OnLoaded& onLoaded) override {
    Load(0, parent, onLoaded);
  }
  void Load(int32_t, const Ref<engine::SceneObject>& parent, const OnLoaded& onLoaded) override {
    Ref<engine::SceneObject> role =
        scene_.CreateObject("avatar", parent ? &parent->GetTransform() : nullptr);
    if (onLoaded) onLoaded(role);
  }
  void HandleBuffer(const Ref<engine::SceneObject>&, const List<int32_t>&, int32_t) override {}

 private:
  engine::Scene& scene_;
};

class DungeonCityViewTest : public vt::testing::FeatureTest {
 protected:
  DungeonCityViewTest() {
    // The multi-city map's caravans are role models.
    actors::ActorsInstall::InstallComponents(Scene().Registry());
    Install(Scene().Registry());
  }
  void SetUp() override {
    vt::testing::PackedComponents::Install(packed);
    tables->Put("Map0", Layout(8));
    net::ResponseCacheMgr::Instance()->OnSingletonReset();
  }
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<DungeonCityView> Open(int sceneId = DungeonCityView::kSingleScene) {
    return RefCast<DungeonCityView>(
        OpenTemplate(sceneId, vt::testing::PackedTemplate(sceneId), Row(sceneId, {})));
  }
  std::vector<Ptr<VTQ_DungeonRequest>> Sent() {
    return Requests<VTQ_DungeonRequest>(messages::RequestId::Dungeon);
  }
  void Answer(const Ptr<VTQ_DungeonAllResponse>& answer) {
    Push(messages::ResponseId::DungeonAll, answer);
    Step();
  }
  int PieceLoads(int id) {
    return static_cast<int>(std::count(packed->loads.begin(), packed->loads.end(), id));
  }

  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(DungeonCityViewTest, EnteringASingleDungeonAsksForItAndDrawsItsMapsOnTheLayout) {
  Ref<DungeonCityView> view = Open();
  ASSERT_TRUE(view);
  view->SetDungeonId(0);
  EXPECT_TRUE(Sent().empty());
  view->SetDungeonId(1);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0]->ReqType(), DungeonCityView::SingleCityReq);
  EXPECT_EQ(Sent()[0]->Dungeon_id(), 1);

  // Two maps: the first without award still keeps a slot for it, so the second starts at 3.
  Answer(CityAnswer(1, {DungeonMap(1, {2, 1}, false, 101), DungeonMap(2, {0, 0}, true, 103)}));
  ASSERT_EQ(view->Dungeons().size(), 5u);
  std::vector<int32_t> indices;
  for (const Ref<Item>& item : view->Dungeons()) indices.push_back(item->Index);
  EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 3, 4, 5}));
  EXPECT_EQ(view->Dungeons()[4]->LType, Item::Award);
  EXPECT_TRUE(view->MapCompleted());
  EXPECT_EQ(view->PendingMapItems(), 0);
  EXPECT_EQ(PieceLoads(kTilePiece), 2);

  // The same list again refreshes the entries in place; the general just passed plays its pass
  // first and is drawn passed when it ends.
  const int before = PieceLoads(kGeneralPiece);
  Answer(CityAnswer(1, {DungeonMap(1, {2, 2}, false, 101), DungeonMap(2, {1, 0}, true, 103)}));
  EXPECT_EQ(PieceLoads(kGeneralPiece), before);
  EXPECT_TRUE(view->Dungeons()[1]->HasAnimation);
  EXPECT_EQ(view->Dungeons()[1]->cacheState, Item::Current);
  StepFrames(30, 0.05);
  EXPECT_EQ(view->Dungeons()[1]->cacheState, Item::Passed);

  // Wherever the last scroll left it, the map of a dungeon entered starts at its start.
  Ref<ui::UIPanel> panel = view->RefData()->GetEngineElement<ui::UIPanel>(3);
  ASSERT_TRUE(panel);
  EXPECT_NE(panel->clipOffset().x, 450.0f);
  view->SetDungeonId(2);
  EXPECT_EQ(panel->clipOffset(), glm::vec2(450, 0));
  EXPECT_EQ(panel->GetTransform().LocalPosition().x, -450.0);
}

// A tap on the current general's camp, which its entry button takes, opens the formation editor
// for its fight, over the land under it; the locked one behind it opens no editor.
// A boss still to fight shows his own portrait, and the award box its general soul's.
TEST_F(DungeonCityViewTest, TheBossAndTheGeneralSoulShowTheirPortraits) {
  // Both portraits, as the client's preload caches them.
  resources::InstallIconServices();
  std::vector<Ref<ui::UIAtlas>> portraits;
  for (int32_t icon : {1004, 1002}) {
    for (int32_t atlas : app::VTGeneralIconLoader::AtlasIds) {
      Ref<ui::UIAtlas> made = Scene().CreateObject("portrait")->AddComponent<ui::UIAtlas>();
      portraits.push_back(made);
      app::VTGeneralIconLoader::SaveUIAtlas(atlas, icon, Ref<engine::Component>(made.Get()));
    }
  }
  Ref<DungeonCityView> view = Open();
  view->SetDungeonId(1);
  Ptr<VTQ_DungeonMapResponse> map = DungeonMap(1, {2, 1}, true, 101);
  map->ListGeneral()[1]->SetBossGeneralIcon(1004);
  auto soul = MakePtr<messages::VTQ_ResourceResponse>();
  soul->SetResource_id(2);
  soul->SetIcon(1002);
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetSingleGoodsType(Item::kSoulGoodsType);
  soul->SetItemDetail(detail);
  map->SetAward(List<Ptr<messages::VTQ_ResourceResponse>>{soul});
  Answer(CityAnswer(1, {map}));
  StepFrames(10, 0.05);
  ASSERT_EQ(view->Dungeons().size(), 3u);
  auto picture = [&](int index, int element) {
    Ref<core::IVTRefData> table = view->Dungeons()[index]->RefData();
    const std::string* name =
        table ? ui::VTRefDataExtension::GetSpriteName(*table, element) : nullptr;
    return name ? *name : std::string();
  };
  const std::string portrait = app::VTGeneralIconLoader::GENERAL_ICON_SPRITE_NAME;
  EXPECT_EQ(picture(1, Item::BossPortrait), portrait);
  EXPECT_EQ(view->Dungeons()[2]->GeneralSoulId, 2 + Item::kSoulGeneralOffset);
  EXPECT_EQ(picture(2, Item::SoulAward), portrait);
  app::VTGeneralIconLoader::Release();
  core::VTServices::Instance()->Register<app::IIconWidgets>(nullptr);
  core::VTServices::Instance()->Register<app::IAssetBundles>(nullptr);
}

TEST_F(DungeonCityViewTest, TheCurrentGeneralsCampOpensTheEditor) {
  Ref<DungeonCityView> view = Open();
  view->SetDungeonId(1);
  Answer(CityAnswer(1, {DungeonMap(1, {2, 1, 0}, true, 101)}));
  // The map opens at its start and springs to the current general half a second later.
  StepFrames(40, 0.05);
  ASSERT_GE(view->Dungeons().size(), 3u);
  auto editorLoads = [&] {
    return std::count(openableScreens->loads.begin(), openableScreens->loads.end(), 68005);
  };
  Ref<core::IVTRefData> locked = view->Dungeons()[2]->RefData();
  ASSERT_TRUE(locked);
  TapObject(*locked->GetEngineElementSceneObject(Item::EntryButton));
  EXPECT_EQ(editorLoads(), 0);
  Ref<core::IVTRefData> current = view->Dungeons()[1]->RefData();
  ASSERT_TRUE(current);
  TapObject(*current->GetEngineElementSceneObject(Item::EntryButton));
  EXPECT_EQ(editorLoads(), 1);
}

// A goto that presses a button of the map first brings it into sight, then presses it.
TEST_F(DungeonCityViewTest, AGotoScrollsTheMapToItsButtonBeforePressingIt) {
  Ref<DungeonCityView> view = Open();
  view->SetDungeonId(1);
  Answer(CityAnswer(1, {DungeonMap(1, {2, 1, 0}, true, 101)}));
  StepFrames(40, 0.05);
  constexpr int kFunction = 6804;
  auto guide = MakePtr<vt::testing::GuideRecorder>();
  core::VTServices::Instance()->Register<ui::IGuideService>(guide);
  Ref<core::IVTRefData> current = view->Dungeons()[1]->RefData();
  ASSERT_TRUE(current);
  Ref<ui::IGuide> anchor(current->GetEngineElementSceneObject(Item::EntryButton)
                             ->GetComponent<ui::VTUIEventTrigger>()
                             .Get());
  ASSERT_TRUE(anchor);
  guide->anchors[kFunction] = anchor;
  Ref<ui::UIPanel> panel = view->RefData()->GetEngineElement<ui::UIPanel>(3);
  const glm::vec2 focused = panel->clipOffset();
  panel->SetClipOffset({900, 0});
  panel->GetTransform().SetLocalPosition({-900, 0, 0});
  auto editorLoads = [&] {
    return std::count(openableScreens->loads.begin(), openableScreens->loads.end(), 68005);
  };
  view->HandleGotoFunction(kFunction);
  EXPECT_EQ(editorLoads(), 0) << "pressed before it was in sight";
  StepFrames(60, 0.05);
  EXPECT_NEAR(panel->clipOffset().x, focused.x, 1.0f);
  EXPECT_EQ(editorLoads(), 1);
  core::VTServices::Instance()->Register<ui::IGuideService>(nullptr);
}

// A general passed while the dungeon is not yet passed stays on the road as its taken camp,
// whose Sweep asks for the map's sweep offer; once the whole dungeon is passed the camp gives way
// to the dungeon's marks.
TEST_F(DungeonCityViewTest, APassedGeneralStaysAsATakenCampWhoseSweepAsksForTheOffer) {
  Ref<DungeonCityView> view = Open();
  view->SetDungeonId(1);
  Answer(CityAnswer(1, {DungeonMap(1, {2, 1, 0}, true, 101)}));
  StepFrames(40, 0.05);  // the map comes to the current general, the taken camp beside it
  ASSERT_GE(view->Dungeons().size(), 3u);
  auto takenCamp = [&](int index) {
    Ref<core::IVTRefData> table = view->Dungeons()[index]->RefData();
    return table ? table->GetEngineElementSceneObject(Item::TakenCamp) : nullptr;
  };
  ASSERT_TRUE(takenCamp(0));
  EXPECT_TRUE(takenCamp(0)->ActiveSelf());
  EXPECT_FALSE(takenCamp(1)->ActiveSelf()) << "the current general is no taken camp";
  EXPECT_FALSE(takenCamp(2)->ActiveSelf()) << "nor the locked one";

  engine::Transform* sweep = takenCamp(0)->GetTransform().Find("sweep");
  ASSERT_TRUE(sweep);
  const size_t before = Sent().size();
  TapObject(sweep->Object());
  ASSERT_EQ(Sent().size(), before + 1);
  EXPECT_EQ(Sent().back()->ReqType(), 4);
  EXPECT_EQ(Sent().back()->Dungeon_id(), 1);
  EXPECT_EQ(Sent().back()->Dungeon_map_id(), 1);

  Answer(CityAnswer(1, {DungeonMap(1, {2, 2, 2}, true, 101)}));
  StepFrames(40, 0.05);
  for (int index = 0; index < 3; ++index) EXPECT_FALSE(takenCamp(index)->ActiveSelf()) << index;
}

TEST_F(DungeonCityViewTest, MoreGeneralsThanStopsAndAMissingLayoutStillEndTheLoading) {
  tables->Put("Map0", Layout(2));
  Ref<DungeonCityView> view = Open();
  view->SetDungeonId(1);
  Answer(CityAnswer(1, {DungeonMap(1, {1, 0, 0}, true, 101)}));
  EXPECT_EQ(view->Dungeons().size(), 2u);
  EXPECT_EQ(view->PendingDungeonItems(), 0);
  EXPECT_TRUE(view->MapCompleted());

  tables->files.clear();
  Ref<DungeonCityView> other = Open(DungeonCityView::kMultipleScene);
  vt::testing::ExpectLoggedError missing("Dungeon city map missing: Map7");
  other->loadDungeonMap(7);
  EXPECT_TRUE(other->MapCompleted());
}

// The layout's level entries are drawn as the server's path records name them: a map whose
// records name none of them still completes.
TEST_F(DungeonCityViewTest, LevelEntriesNoRecordNamesAreNotWaitedFor) {
  data::VTMap layout = Layout(2);
  auto levels = List<Ptr<data::VTMapItem>>::Make();
  for (int32_t id : {31, 32}) {
    auto level = MakePtr<data::VTMapItem>();
    level->SetId(id);
    level->SetPrefabId(kGeneralPiece);
    levels.Add(level);
  }
  layout.SetLevels(levels);
  tables->Put("Map7", layout);
  Ref<DungeonCityView> view = Open(DungeonCityView::kMultipleScene);
  view->loadDungeonMap(7);
  StepFrames(5);
  EXPECT_TRUE(view->MapCompleted());
}

// A map move without a target cannot happen: its callback is dropped, not run when a later move
// ends.
TEST_F(DungeonCityViewTest, AMoveThatCannotHappenDropsItsCallback) {
  Ref<DungeonCityView> view = Open();
  struct Owner : Trackable {};
  Owner owner;
  std::vector<std::string> ended;
  view->MoveTo(nullptr, false, Bind(&owner, [&ended] { ended.push_back("nowhere"); }), false, 1);
  Ref<engine::SceneObject> content =
      view->RefData()->GetEngineElementSceneObject(DungeonCityView::MapContent);
  ASSERT_TRUE(content);
  view->MoveTo(content, false, Bind(&owner, [&ended] { ended.push_back("content"); }), false, 1);
  StepFrames(2);
  EXPECT_EQ(ended, std::vector<std::string>{"content"});
}

TEST_F(DungeonCityViewTest, AFightResultWaitsWhileAnotherScreenCoversTheCity) {
  Ref<DungeonCityView> view = Open();
  view->SetDungeonId(1);
  Answer(CityAnswer(1, {DungeonMap(1, {1, 0}, true, 101)}));
  auto cover = OpenScreen<ui::VTSceneViewerNoneResponse>(68005, nullptr);
  Step();
  ASSERT_FALSE(view->IsTopViewer());

  auto result = MakePtr<VTQ_DungeonAllResponse>();
  result->SetRespType(DungeonCityView::SingleFight);
  result->SetDungeonMap(DungeonMap(1, {2, 1}, true, 101));
  Answer(result);
  EXPECT_EQ(view->Dungeons()[0]->cacheState, Item::Current);

  Screens().Remove(68005, true, true);
  StepFrames(3);
  ASSERT_TRUE(view->IsTopViewer());
  EXPECT_EQ(view->Dungeons()[0]->VTThriftData()->State(), Item::Passed);
  EXPECT_FALSE(net::ResponseCacheMgr::Instance()->Has(DungeonCityView::kSingleScene));
}

// The scripted city of the window's runs: the city asked for again as it comes back from the
// fight is answered with its road as fought, the camp just taken passed and the boss next.
TEST_F(DungeonCityViewTest, TheScriptedCityAskedAgainAfterItsFightAnswersWithTheRoadAsFought) {
  UseScenario("dungeon_city_view.json");
  Ref<DungeonCityView> view = Open();
  view->SetDungeonId(1);
  AnswerSent();
  StepFrames(3);
  ASSERT_GE(view->Dungeons().size(), 3u);
  EXPECT_EQ(view->Dungeons()[1]->cacheState, Item::Current);

  // The fight against the second camp puts the city away for the battle; leaving the battle
  // brings it back as the scene manager does, which asks for the city again.
  auto& screen = static_cast<ui::IVTSceneViewer&>(*view);
  screen._OnCachePush();
  net::RequestFactory::Send_VTQ_DungeonRequest(DungeonCityView::FightReq, 1, 1, 102, 0, 0, 0, 0, 0);
  AnswerSent();
  screen._OnRevert();
  screen._OnCachePop();
  AnswerSent();
  StepFrames(30, 0.05);
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent().back()->ReqType(), DungeonCityView::MultiCityReq);
  EXPECT_EQ(Sent().back()->Dungeon_id(), 1);
  const Ptr<VTQ_DungeonAllResponse>& shown = view->VTThriftData();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->RespType(), DungeonCityView::SingleCity) << "the return went unanswered";
  EXPECT_EQ(view->Dungeons()[1]->cacheState, Item::Passed);
  EXPECT_EQ(view->Dungeons()[2]->cacheState, Item::Current);
}

TEST_F(DungeonCityViewTest, AnAwardIsTakenOnceWhenEveryGeneralOfItsMapIsPassed) {
  Ref<DungeonCityView> view = Open();
  view->SetDungeonId(1);
  Answer(CityAnswer(1, {DungeonMap(1, {2, 1}, true, 101)}));
  Ref<Item> award = view->Dungeons()[2];
  ASSERT_EQ(award->LType, Item::Award);
  EXPECT_FALSE(view->IsCanGetAward(*award));
  EXPECT_FALSE(award->TipIsExist());

  Answer(CityAnswer(1, {DungeonMap(1, {2, 2}, true, 101)}));
  EXPECT_TRUE(view->IsCanGetAward(*award));
  EXPECT_TRUE(award->TipIsExist());
  const std::size_t asked = Sent().size();
  award->OnFunction(10);
  award->OnFunction(10);
  ASSERT_EQ(Sent().size(), asked + 1);
  EXPECT_EQ(Sent().back()->ReqType(), DungeonCityView::TakeAwardReq);
  EXPECT_EQ(Sent().back()->Dungeon_map_id(), 1);
  EXPECT_TRUE(view->IsGetLastAward());
}

TEST_F(DungeonCityViewTest, AnswersReachOnlyTheViewOfTheirKind) {
  Ref<DungeonCityView> single = Open();
  Ref<DungeonCityView> multiple = Open(DungeonCityView::kMultipleScene);
  single->SetDungeonId(1);
  struct Case {
    int8_t respType;
    bool single;
    bool multiple;
  };
  for (Case c : {Case{1, true, false}, Case{6, true, false}, Case{4, false, false},
                 Case{19, false, false}, Case{15, false, true}, Case{3, false, true}}) {
    auto answer = MakePtr<VTQ_DungeonAllResponse>();
    answer->SetRespType(c.respType);
    Push(messages::ResponseId::DungeonAll, answer);
    EXPECT_EQ(single->VTThriftData() == answer, c.single) << int(c.respType);
    EXPECT_EQ(multiple->VTThriftData() == answer, c.multiple) << int(c.respType);
  }
}

// The city's record is announced to the HUD only while the single city is open, and only once
// the city holds it.
TEST_F(DungeonCityViewTest, TheCitysRecordIsAnnouncedAfterTheOpenCityTookIt) {
  struct Listener : Trackable {};
  Listener listener;
  Ref<DungeonCityView> view;
  std::vector<bool> heldWhenHeard;
  auto events = app::GameEventManager::Instance();
  events->Register(
      app::GameEventConst::INIT_SINGLE_GENERAL_DATA,
      Bind(&listener, [&](const Ptr<app::InputEventParam>& p) {
        heldWhenHeard.push_back(view && view->VTThriftData() ==
                                            p->GetParam<Ptr<VTQ_DungeonAllResponse>>(0));
        return Ptr<app::OutEventParam>();
      }));
  auto answer = CityAnswer(1, {DungeonMap(1, {1}, false, 101)});
  Push(messages::ResponseId::DungeonAll, answer);
  EXPECT_TRUE(heldWhenHeard.empty()) << "no city is open";
  view = Open();
  view->SetDungeonId(1);
  Push(messages::ResponseId::DungeonAll, answer);
  EXPECT_EQ(heldWhenHeard, std::vector<bool>{true});
  events->UnAllRegister(app::GameEventConst::INIT_SINGLE_GENERAL_DATA);
}

// Closing the multi-city map takes away its own handler of the city toggle only: another
// component that hears the toggle goes on hearing it.
TEST_F(DungeonCityViewTest, ClosingTheMultiCityMapLeavesOtherHandlersOfTheToggle) {
  struct Listener : Trackable {};
  Listener listener;
  int heard = 0;
  auto events = app::GameEventManager::Instance();
  events->Register(ui::ModelPhysics::kModelPressEvent,
                   Bind(&listener, [&heard](const Ptr<app::InputEventParam>&) {
                     ++heard;
                     return Ptr<app::OutEventParam>();
                   }));
  Ref<DungeonCityView> view = Open(DungeonCityView::kMultipleScene);
  ASSERT_TRUE(view);
  Scene().Destroy(Ref<engine::SceneObject>(&view->Object()));
  StepFrames(2);
  ASSERT_FALSE(view);
  events->Dispatch(ui::ModelPhysics::kModelPressEvent);
  EXPECT_EQ(heard, 1);
  events->UnAllRegister(ui::ModelPhysics::kModelPressEvent);
}

TEST_F(DungeonCityViewTest, ARepeatedMultiCityEntryWithinFiveSecondsAsksNothing) {
  Ref<DungeonCityView> view = Open(DungeonCityView::kMultipleScene);
  view->SetDungeonId(3);
  view->SetDungeonId(3);
  int asked = 0;
  for (const auto& request : Sent()) asked += request->ReqType() == DungeonCityView::MultiCityReq;
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(view->MapCompletions(), 1);
}

// The bar that leads back to the allied cities hides itself while their map is in front, not
// while another screen stands over that map.
// A building's name stays readable on the multi-city map: its plates (name, owner, leader) draw
// over the marks that pass or stand near them, a caravan's goods mark and a neighbour's output
// cell, and under the building's opened menu and the caravan's tip.
TEST_F(DungeonCityViewTest, ABuildingsNamePlatesDrawOverTheMapsMarks) {
  Ref<DungeonCityView> view = Open(DungeonCityView::kMultipleScene);
  ASSERT_TRUE(view);
  core::IVTRefData& parts = *view->RefData();
  engine::Transform* caravan = parts.GetEngineElementTransform(30);
  engine::Transform* building = parts.GetEngineElementTransform(10);
  ASSERT_TRUE(caravan && building);
  // The depth of the panel that draws the part: the nearest above it (the copies of these
  // templates draw as they do).
  auto depthOf = [](engine::Transform* part) {
    for (engine::Transform* t = part; t != nullptr; t = t->Parent()) {
      if (Ref<ui::UIPanel> panel = t->Object().GetComponent<ui::UIPanel>()) return panel->depth();
    }
    return INT_MIN;
  };
  const int mark = depthOf(caravan->Find("20001"));
  const int output = depthOf(building->Find("output"));
  ASSERT_NE(mark, INT_MIN);
  ASSERT_NE(output, INT_MIN);
  for (const char* plate : {"name", "owner", "leader"}) {
    engine::Transform* part = building->Find(plate);
    ASSERT_TRUE(part) << plate;
    EXPECT_GT(depthOf(part), mark) << plate << " lies under the goods mark";
    EXPECT_GT(depthOf(part), output) << plate << " lies under an output cell";
    EXPECT_GT(depthOf(building->Find("menu")), depthOf(part)) << plate << " over the menu";
    EXPECT_GT(depthOf(caravan->Find("20002")), depthOf(part)) << plate << " over the tip";
  }
}

TEST_F(DungeonCityViewTest, TheReturnBarHidesOnlyBehindTheAlliedCitiesInFront) {
  Ref<DungeonCityView> allied = Open(DungeonCityView::kMultipleScene);
  ASSERT_TRUE(allied && allied->IsTopViewer());
  Ref<engine::SceneObject> object = Scene().CreateObject("return_bar");
  Ref<SingleCityBar> bar = object->AddComponent<SingleCityBar>();
  bar->Init(3);
  EXPECT_FALSE(object->ActiveSelf());
  object->SetActive(true);
  Ref<DungeonCityView> single = Open();
  ASSERT_TRUE(single);
  ASSERT_FALSE(allied->IsTopViewer());
  bar->Init(3);
  EXPECT_TRUE(object->ActiveSelf());
}

// The first allied city has no city before it: its back button leads to the world map, while a
// next button with no city after it leaves the city as it is.
TEST_F(DungeonCityViewTest, TheFirstCitysBackButtonLeavesForTheWorldMap) {
  Ref<DungeonCityView> view = Open(DungeonCityView::kMultipleScene);
  view->SetDungeonId(3);
  view->OnFunction(DungeonCityView::NextCityKey);
  StepFrames(2);
  ASSERT_TRUE(view);
  view->OnFunction(DungeonCityView::PrevCityKey);
  StepFrames(2);
  EXPECT_FALSE(view);
}

// A city left while its pieces load, while the avatar walks or while the map's move to the next
// general waits: what arrives or ends later finds the view gone, logs nothing and sends nothing.
TEST_F(DungeonCityViewTest, LeavingTheCityMidLoadMidWalkOrMidWaitRunsNothingLater) {
  enum class Leave { MidLoad, MidWait, MidWalk };
  for (Leave leave : {Leave::MidLoad, Leave::MidWait, Leave::MidWalk}) {
    SCOPED_TRACE(static_cast<int>(leave));
    auto held = MakePtr<HeldLoads>(packed);
    if (leave == Leave::MidLoad) {
      app::VTLoader::SetLoader(held);
      core::VTServices::Instance()->Register<core::IResourceLoader>(held);
    }
    Ref<DungeonCityView> view = Open();
    view->SetDungeonId(1);
    Answer(CityAnswer(1, {DungeonMap(1, {2, 1, 0}, true, 101)}));
    switch (leave) {
      case Leave::MidLoad:
        ASSERT_GT(held->Pending(), 0u);
        ASSERT_FALSE(view->MapCompleted());
        break;
      case Leave::MidWait:
        ASSERT_TRUE(view->MapCompleted());
        ASSERT_FALSE(view->Walking());
        break;
      case Leave::MidWalk:
        core::VTServices::Instance()->Register<state::IRoleLoader>(MakePtr<BareAvatar>(Scene()));
        StepFrames(40, 0.05);
        ASSERT_TRUE(view->Player());
        {
          // The current general won: his pass plays, then the avatar walks on to the next.
          auto won = MakePtr<VTQ_DungeonAllResponse>();
          won->SetRespType(DungeonCityView::SingleFight);
          won->SetDungeonMap(DungeonMap(1, {2, 2, 1}, true, 101));
          Answer(won);
        }
        for (int frame = 0; frame < 200 && !view->Walking(); ++frame) Step(0.05);
        ASSERT_TRUE(view->Walking());
        break;
    }
    const std::size_t sent = SentRequests().size();
    Screens().Remove(DungeonCityView::kSingleScene, true, true);
    StepFrames(2);
    ASSERT_FALSE(view);
    held->Release();
    StepFrames(100, 0.05);
    EXPECT_EQ(SentRequests().size(), sent);
    vt::testing::PackedComponents::Install(packed);
  }
}

// The city asked twice (the satrap screen's entry and the city's own) answers twice while its
// pieces still load: each general gets one camp and the map completes once.
TEST_F(DungeonCityViewTest, ASecondAnswerWhileThePiecesLoadDrawsEachCampOnceAndCompletesOnce) {
  auto held = MakePtr<HeldLoads>(packed);
  app::VTLoader::SetLoader(held);
  core::VTServices::Instance()->Register<core::IResourceLoader>(held);
  core::VTServices::Instance()->Register<state::IRoleLoader>(MakePtr<BareAvatar>(Scene()));
  Ref<DungeonCityView> view = Open();
  view->SetDungeonId(1);
  Answer(CityAnswer(1, {DungeonMap(1, {2, 1, 0}, true, 101)}));
  Answer(CityAnswer(1, {DungeonMap(1, {2, 1, 0}, true, 101)}));
  EXPECT_FALSE(view->MapCompleted());
  held->Release();
  StepFrames(10, 0.05);
  EXPECT_EQ(view->Dungeons().size(), 4u);
  EXPECT_EQ(view->MapCompletions(), 1);
  EXPECT_EQ(view->PendingDungeonItems(), 0);
  vt::testing::PackedComponents::Install(packed);
}

TEST_F(DungeonCityViewTest, GotoExtrasResolveTheDungeonOrLogTheirError) {
  Ref<DungeonCityView> view = Open();
  view->HandleGotoExtraEvent(-2);
  EXPECT_TRUE(Sent().empty());
  view->HandleGotoExtraEvent(4);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0]->Dungeon_id(), 4);
  // The message is read as the platform reads a whole number: blanks around and a sign are
  // allowed; a text that is none, or a number past 32 bits, leaves the level as it was.
  struct Case {
    const char* msg;
    int32_t level;
  } cases[] = {{"12", 12},         {"twelve", 12}, {" 7\t", 7}, {"+8", 8}, {"-3", -3},
               {"4294967308", -3}, {"", -3},       {"1 2", -3}, {"5x", -3}};
  for (const Case& c : cases) {
    view->HandleGotoMsg(c.msg);
    EXPECT_EQ(view->GotoLevelId(), c.level) << '"' << c.msg << '"';
  }
}

}  // namespace
}  // namespace vt::dungeon_city

namespace vt::dungeon_city {
namespace {

class MultipleCityBarsTest : public vt::testing::FeatureTest {
 protected:
  MultipleCityBarsTest() { Install(Scene().Registry()); }
  void SetUp() override { vt::testing::PackedComponents::Install(packed); }
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }
  template <class T>
  Ref<T> Bar(int id) {
    Ref<engine::SceneObject> root =
        OpenScreen<ui::VTSceneViewerNoneResponse>(68099, nullptr)->GetSceneObject();
    Ref<T> bar;
    app::LoadUnder<T>(id, root->GetTransform(),
                      Unbound<void(Ref<T>)>([&bar](Ref<T> made) { bar = made; }));
    Step();
    return bar;
  }
  std::string Text(core::VTRefBehaviour& bar, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*bar.RefData(), id);
    return text ? *text : "";
  }
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(MultipleCityBarsTest, TheFreeNumberShowsOnlyAboveZeroAfterItsTips) {
  Ref<MultipleCityActionsBar> bar =
      Bar<MultipleCityActionsBar>(DungeonCityView::kActionsBarComponent);
  ASSERT_TRUE(bar);
  Ref<core::IVTRefData> table = bar->RefData();
  bar->SetFreeNumber("Free: ", 0);
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(*table, 33, true));
  bar->SetFreeNumber("Free: ", 3);
  EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(*table, 33, true));
}

// The city bar's forces and countdown stand between the name and the next city's button, once
// their table has laid them out as the game does: clear of both buttons and inside the bar.
TEST_F(MultipleCityBarsTest, TheForcesStandBetweenTheNameAndTheNextCity) {
  Ref<MultipleCityTitleBar> bar = Bar<MultipleCityTitleBar>(DungeonCityView::kTitleBarComponent);
  ASSERT_TRUE(bar);
  StepFrames(3);
  Ref<core::IVTRefData> table = bar->RefData();
  engine::Transform* root = &bar->GetTransform();
  auto box = [&](int id) {
    return ui::PralMath::CalculateRelativeWidgetBounds(root, table->GetEngineElementTransform(id));
  };
  const ui::Bounds forces = box(MultipleCityTitleBar::MaxForcesLabel);
  const ui::Bounds name = box(MultipleCityTitleBar::NameLabel);
  const ui::Bounds next = box(MultipleCityTitleBar::NextButton);
  EXPECT_GE(forces.min().x, name.max().x) << "the forces run under the city's name";
  EXPECT_LE(forces.max().x, next.min().x) << "the forces run under the next city's button";
  EXPECT_GE(forces.min().y, next.min().y - 1) << "the forces hang below the bar's buttons";
}

// The forces stand in the bar's middle while no barbarians come, and make room under them for the
// notice once it shows, each time it comes and goes.
TEST_F(MultipleCityBarsTest, TheForcesMakeRoomForTheBarbariansNoticeAndTakeTheMiddleAgain) {
  Ref<MultipleCityTitleBar> bar = Bar<MultipleCityTitleBar>(DungeonCityView::kTitleBarComponent);
  ASSERT_TRUE(bar);
  Ref<core::IVTRefData> table = bar->RefData();
  engine::Transform* root = &bar->GetTransform();
  auto box = [&](int id) {
    return ui::PralMath::CalculateRelativeWidgetBounds(root, table->GetEngineElementTransform(id));
  };
  const float middle = box(MultipleCityTitleBar::NameLabel).center.y;
  bar->Init(1);
  bar->SetMaxForces("8000");
  StepFrames(3);
  for (int round = 0; round < 2; ++round) {
    EXPECT_NEAR(box(MultipleCityTitleBar::MaxForcesLabel).center.y, middle, 3) << round;
    bar->ShowBarbarianTip("Barbarians at the gate");
    StepFrames(3);
    const ui::Bounds forces = box(MultipleCityTitleBar::MaxForcesLabel);
    const ui::Bounds notice = box(MultipleCityTitleBar::BarbarianLabel);
    EXPECT_GE(forces.min().y, notice.max().y - 1) << "the notice runs under the forces " << round;
    bar->HideBarbarinaTip();
    StepFrames(3);
  }
}

TEST_F(MultipleCityBarsTest, ABarbarianCountdownOfFiveEndsAtItsSixthTick) {
  Ref<MultipleCityTitleBar> bar = Bar<MultipleCityTitleBar>(DungeonCityView::kTitleBarComponent);
  ASSERT_TRUE(bar);
  int ended = 0;
  bar->ShowBarbarianTip(5, "In ", Unbound<void()>([&ended] { ++ended; }));
  EXPECT_EQ(Text(*bar, MultipleCityTitleBar::BarbarianLabel), "In 00:00:05");
  StepFrames(40, 0.1);  // four seconds
  EXPECT_EQ(Text(*bar, MultipleCityTitleBar::BarbarianLabel), "In 00:00:01");
  EXPECT_EQ(ended, 0);
  StepFrames(12, 0.1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Text(*bar, MultipleCityTitleBar::BarbarianLabel), "");
}

// The avatar's run clip is short and does not loop: each time it ends, the run is played again
// with the same callback, so the avatar runs the whole way the path mover carries it.
// The avatar stands facing the general it waits before: right along the road when the road ends
// left of him, to the left when it ends beyond him.
TEST_F(DungeonCityViewTest, TheAvatarFacesTheGeneralItStandsBefore) {
  core::VTServices::Instance()->Register<state::IRoleLoader>(MakePtr<BareAvatar>(Scene()));
  for (bool roadFromTheRight : {false, true}) {
    SCOPED_TRACE(roadFromTheRight);
    data::VTMap layout = Layout(8);
    if (roadFromTheRight) {
      // The road to the second stop (x -500) comes back from beyond it.
      auto path = MakePtr<data::VTMapPath>();
      path->SetId(2);
      auto from = MakePtr<data::VTVector>();
      from->SetX(-300);
      auto to = MakePtr<data::VTVector>();
      to->SetX(-440);
      path->SetPositions(List<Ptr<data::VTVector>>{from, to});
      layout.Paths().Set(2, path);
    }
    tables->Put("Map0", layout);
    Ref<DungeonCityView> view = Open();
    view->SetDungeonId(1);
    Answer(CityAnswer(1, {DungeonMap(1, {2, 1, 0}, true, 101)}));
    StepFrames(40, 0.05);
    ASSERT_TRUE(view->Player());
    const glm::vec3 facing =
        glm::quat(view->Player()->GetTransform().LocalRotation()) * glm::vec3(0, 0, 1);
    EXPECT_EQ(facing.x > 0, !roadFromTheRight) << facing.x;
    Screens().Remove(DungeonCityView::kSingleScene, true, true);
    StepFrames(2);
  }
}

TEST_F(DungeonCityViewTest, TheWalkingAvatarRunsOnEachTimeItsRunClipEnds) {
  using actors::VTFMotionState;
  constexpr int kIdle = 101;
  constexpr int kRun = 301;
  auto object = Scene().CreateObject("avatar");
  auto table = object->AddComponent<actors::fakes::PointTable>();
  auto body = Scene().CreateObject("body", &object->GetTransform());
  body->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::FromJson(
      R"({"clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "run", "length": 0.5}],
          "states": [{"name": "101", "clip": "idle"}, {"name": "301", "clip": "run"}]})",
      "body"));
  table->SetElement(actors::VTFAIRole::ModelElement, Ref<engine::SceneObject>(body));
  auto role = object->AddComponent<actors::VTFAIRole>();
  auto record = MakePtr<actors::VTFRole>();
  record->MotionList = List<Ptr<actors::VTFRoleMotion>>{
      MakePtr<actors::VTFRoleMotion>(actors::VTFRoleMotion{kIdle, VTFMotionState::Idle}),
      MakePtr<actors::VTFRoleMotion>(actors::VTFRoleMotion{kRun, VTFMotionState::Run})};
  role->Data()->SetData(record);

  DungeonCityView::OnEndMoveMotion(role, {});
  EXPECT_EQ(role->currentMotionId, kRun);
  for (int clip = 0; clip < 3; ++clip) {
    StepFrames(36, 1.0 / 60);  // 0.6 s: the run clip has ended
    EXPECT_EQ(role->currentMotionId, kRun) << "clip " << clip;
    EXPECT_TRUE(actors::VTFActionEventExtension::HasStopMotion(role->currentActionEvent));
  }
}

}  // namespace
}  // namespace vt::dungeon_city

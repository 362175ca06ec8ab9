#include <gtest/gtest.h>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/platform/app_platform.h"
#include "engine/platform/http_client.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/guide/guide_function_scene.h"
#include "resources/loading/loading_view.h"
#include "resources/loading/ui_load_level.h"
#include "resources/support/screens_test.h"
#include "support/log_expectations.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_simple_signals.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::resources {
namespace {

using testing::ProbeScreen;
using testing::ScreensTest;

constexpr int32_t kWorld = 68020;
constexpr int32_t kBag = 60001;
constexpr int32_t kShop = 60002;
constexpr int32_t kFightSceneWithoutTemplate = 9123;

class SceneMgrTest : public ScreensTest {};

TEST_F(SceneMgrTest, AMissingRowOpensWithTheDefaultsAndIsNotContained) {
  auto manager = ScenePrefabManager::Instance();
  EXPECT_FALSE(manager->Contains(777));
  Ptr<data::ScenePrefabItem> a = manager->GetItem(777);
  Ptr<data::ScenePrefabItem> b = manager->GetItem(777);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Level(), 50);
  EXPECT_EQ(a->Priority(), 50);
  EXPECT_EQ(a->CacheInMemory(), 0);
  EXPECT_EQ(a->LoadStyle(), 0);
  AddScreen(kBag, 10);
  EXPECT_EQ(manager->GetItem(kBag), manager->GetItem(kBag));
}

TEST_F(SceneMgrTest, OpeningClosesTheSameAndHigherLevelsButSparesTheHostAndTheGuide) {
  AddScreen(kWorld, 0, true);
  AddScreen(kBag, 20);
  AddScreen(kShop, 20);
  AddScreen(DialogMgr::kDialogHostScene, 90);
  AddScreen(resources::GuideFunctionScene::kScene, 95);
  Open(kWorld);
  Open(kBag);
  Open(DialogMgr::kDialogHostScene);
  Open(resources::GuideFunctionScene::kScene);
  Open(kShop);
  EXPECT_FALSE(Mgr().Contain(kBag));
  for (int32_t id :
       {kWorld, kShop, DialogMgr::kDialogHostScene, resources::GuideFunctionScene::kScene}) {
    EXPECT_TRUE(Mgr().Contain(id)) << id;
  }
  EXPECT_EQ(Mgr().TopSceneId(), resources::GuideFunctionScene::kScene);
}

TEST_F(SceneMgrTest, ARequestDuringTheLoadJoinsItAndBothCallBackAtTheFirstStart) {
  AddScreen(kBag, 10);
  std::vector<int> order;
  Mgr().LoadAsync(kBag,
                  ScreenLoaded::FromFunction({}, [&](Ref<IVTSceneViewer>) { order.push_back(1); }));
  Mgr().LoadAsync(kBag,
                  ScreenLoaded::FromFunction({}, [&](Ref<IVTSceneViewer>) { order.push_back(2); }));
  EXPECT_TRUE(ui::UICamera::isLockBySys());
  StepUntil([&] { return order.size() == 2; });
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_FALSE(ui::UICamera::isLockBySys());
  EXPECT_EQ(BundleManager::Instance()->LoaderCount(), 1);
  // Open already: shown and called back inside the call.
  bool again = false;
  Mgr().LoadAsync(kBag, ScreenLoaded::FromFunction({}, [&](Ref<IVTSceneViewer>) { again = true; }));
  EXPECT_TRUE(again);
}

TEST_F(SceneMgrTest, TheStackIsEvaluatedLaterAndAFullScreenScreenCoversThoseBelow) {
  AddScreen(kWorld, 0);
  AddScreen(kBag, 10, true);
  AddScreen(kShop, 20);
  Ref<ProbeScreen> world = Open(kWorld);
  Ref<ProbeScreen> bag = Open(kBag);
  int mainUIEvents = 0;
  bool mainUIShown = true;
  app::GameEventManager::Instance()->Register(
      app::GameEventConst::MAINUI_VISIBLE,
      app::GameEventManager::Handler::FromFunction({}, [&](const Ptr<app::InputEventParam>& p) {
        ++mainUIEvents;
        mainUIShown = p->GetParam<bool>(0);
        return Ptr<app::OutEventParam>();
      }));
  Ref<ProbeScreen> shop = Open(kShop);
  EXPECT_EQ(Mgr().TopScene(), Ref<IVTSceneViewer>(shop.Get()));
  EXPECT_GE(mainUIEvents, 1);
  EXPECT_FALSE(mainUIShown);  // the shop's row does not show the main UI
  EXPECT_TRUE(shop->IsShow());
  EXPECT_TRUE(bag->IsShow());
  EXPECT_FALSE(bag->lastCovered);
  EXPECT_FALSE(world->IsShow());  // under the full-screen bag
  EXPECT_TRUE(world->lastCovered);

  // Several changes before the dispatch make one evaluation, never inside the call.
  int before = shop->foreground;
  Mgr().UpdateScenes();
  Mgr().UpdateScenes();
  EXPECT_EQ(shop->foreground, before);
  Step();
  EXPECT_EQ(shop->foreground, before + 1);
}

// Screens share the interface camera, where panels draw and are hit by depth: a window opened
// over a map whose side column has a panel at depth 5 lies above that column, and so does a list
// it loads later and a dialog made elsewhere and moved under it after it woke; a screen already
// above those below keeps its depths.
TEST_F(SceneMgrTest, AScreenOverAnotherDrawsAboveEveryPanelOfThatOne) {
  AddScreen(kWorld, 0);
  AddScreen(kBag, 10);
  AddScreen(kShop, 20);
  Ref<ProbeScreen> world = Open(kWorld);
  auto panelUnder = [this](engine::SceneObject* parent, int depth) {
    Ref<engine::SceneObject> child =
        Scene().CreateObject("panel", parent ? &parent->GetTransform() : nullptr);
    Ref<ui::UIPanel> panel = child->AddComponent<ui::UIPanel>();
    panel->SetDepth(depth);
    return panel;
  };
  auto place = [](const Ref<ui::UIPanel>& panel) {
    const std::vector<Ref<ui::UIPanel>>& panels = ui::UIPanel::list();
    return std::find(panels.begin(), panels.end(), panel) - panels.begin();
  };
  Ref<ui::UIPanel> side = panelUnder(&world->Object(), 5);
  Ref<ui::UIPanel> hiddenStrip = panelUnder(&world->Object(), 8);
  hiddenStrip->Object().SetActive(false);
  Ref<ProbeScreen> bag = Open(kBag);
  Ref<ui::UIPanel> window = panelUnder(&bag->Object(), 0);
  Mgr().UpdateScenes();
  Step();
  Ref<ui::UIPanel> later = panelUnder(&window->Object(), 1);
  Ref<ui::UIPanel> veil = panelUnder(nullptr, 0);
  Ref<ui::UIPanel> buttons = panelUnder(&veil->Object(), 2);
  veil->Object().GetTransform().SetParent(&bag->Object().GetTransform());
  Step();
  hiddenStrip->Object().SetActive(true);
  Step();
  for (const Ref<ui::UIPanel>& over : {window, later, veil, buttons}) {
    EXPECT_GT(place(over), place(side)) << over->depth();
    EXPECT_GT(place(over), place(hiddenStrip)) << over->depth();
    EXPECT_LT(ui::UIPanel::CompareFunc(hiddenStrip, over), 0);
  }
  EXPECT_GT(place(buttons), place(veil));  // a dialog's own order stays as it was
  EXPECT_EQ(window->depth(), 0);           // the screen's own depths stay as it set them
  EXPECT_EQ(side->StackLift(), 0);

  Ref<ProbeScreen> shop = Open(kShop);
  Ref<ui::UIPanel> high = panelUnder(&shop->Object(), 40);
  Mgr().UpdateScenes();
  Step();
  EXPECT_EQ(high->StackLift(), 0);
  EXPECT_GT(place(high), place(buttons));

  // A screen that goes takes its lift with it: opened anew and closed again and again, the lifts
  // held stay as many as the screens on the stack.
  Mgr().Remove(kShop, false, true);
  Mgr().Remove(kBag, false, true);
  StepFrames(2);
  const std::size_t alone = ui::UIPanel::StackLiftCount();
  for (int round = 0; round < 3; ++round) {
    Ref<ProbeScreen> again = Open(kBag);
    panelUnder(&again->Object(), 0);
    Mgr().UpdateScenes();
    StepFrames(2);
    Mgr().Remove(kBag, false, true);
    StepFrames(2);
  }
  EXPECT_EQ(ui::UIPanel::StackLiftCount(), alone);
}

// The main UI shows under a screen that asks for it only while no screen beneath, down to the
// first full-screen one, hides it.
TEST_F(SceneMgrTest, AScreenThatShowsTheMainUIOverOneThatHidesItLeavesItHidden) {
  AddScreen(kWorld, 0, true)->SetShowMainUI(true);
  AddScreen(kBag, 10);
  AddScreen(kShop, 20)->SetShowMainUI(true);
  tables->Put("ScenePrefabItemList", rows);
  ScenePrefabManager::Instance()->Load();
  bool mainUIShown = false;
  app::GameEventManager::Instance()->Register(
      app::GameEventConst::MAINUI_VISIBLE,
      app::GameEventManager::Handler::FromFunction({}, [&](const Ptr<app::InputEventParam>& p) {
        mainUIShown = p->GetParam<bool>(0);
        return Ptr<app::OutEventParam>();
      }));
  Open(kWorld);
  Open(kShop);
  StepFrames(2);
  EXPECT_TRUE(mainUIShown) << "a card over the map keeps the map's main UI";
  Mgr().Remove(kShop, false, true);
  Open(kBag);
  Open(kShop);
  StepFrames(2);
  EXPECT_FALSE(mainUIShown) << "a card over a window without the main UI";
  Mgr().Remove(kShop, false, true);
  Mgr().Remove(kBag, false, true);
  StepFrames(2);
  EXPECT_TRUE(mainUIShown);
}

TEST_F(SceneMgrTest, CacheLevelsDecideWhatClosingTrimmingAndMemoryWarningsKeep) {
  AddScreen(kWorld, 0, false, 0);
  AddScreen(kBag, 10, false, 1);
  AddScreen(kShop, 20, false, 2);
  for (int32_t id : {kWorld, kBag, kShop}) Open(id);
  for (int32_t id : {kShop, kBag, kWorld}) Mgr().Remove(id, false, true);
  StepFrames(2);
  EXPECT_FALSE(Mgr().Get(kWorld));
  EXPECT_TRUE(Mgr().IsCached(kBag));
  EXPECT_TRUE(Mgr().IsCached(kShop));
  Mgr().ReduceScenes();
  EXPECT_FALSE(Mgr().IsCached(kBag));
  EXPECT_TRUE(Mgr().IsCached(kShop));
  ui::VTSimpleSignals::Instance()->Send(typeid(ui::VTGCMemLevel),
                                        std::any(ui::VTGCMemLevel::GC_Low));
  EXPECT_TRUE(Mgr().IsCached(kShop));
  ui::VTSimpleSignals::Instance()->Send(typeid(ui::VTGCMemLevel), std::any(ui::VTGCMemLevel::GC));
  EXPECT_FALSE(Mgr().IsCached(kShop));
  // A cached screen opens again at once, without a load.
  Open(kShop);
}

TEST_F(SceneMgrTest, ACachedScreenComesBackAtOnce) {
  AddScreen(kShop, 20, false, 2);
  Ref<ProbeScreen> first = Open(kShop);
  Mgr().Remove(kShop, false, true);
  StepFrames(2);
  ASSERT_TRUE(Mgr().IsCached(kShop));
  Ref<IVTSceneViewer> back;
  Mgr().LoadAsync(kShop, ScreenLoaded::FromFunction({}, [&](Ref<IVTSceneViewer> s) { back = s; }));
  EXPECT_EQ(back, Ref<IVTSceneViewer>(first.Get()));
  EXPECT_TRUE(Mgr().Contain(kShop));
}

TEST_F(SceneMgrTest, AFailedTemplateIsLoggedAndReleasesTheLock) {
  AddScreen(kBag, 10);
  std::filesystem::remove(AbsFolder() / BundleManager::GetAssetName(app::VTLOp::GetResId(
                                            kBag, app::VTLResType::PrefabUIScene)));
  testing::ExpectLoggedError open("cannot open");
  testing::ExpectLoggedError failed("Scene Load Error [60001]");
  bool called = false;
  Mgr().LoadAsync(kBag,
                  ScreenLoaded::FromFunction({}, [&](Ref<IVTSceneViewer>) { called = true; }));
  EXPECT_TRUE(ui::UICamera::isLockBySys());
  Settle();
  EXPECT_FALSE(called);
  EXPECT_FALSE(ui::UICamera::isLockBySys());
  EXPECT_FALSE(Mgr().IsLoading(kBag));
}

TEST_F(SceneMgrTest, ATemplateWithoutAScreenIsDestroyedAndReleasesTheLock) {
  AddScreen(kBag, 10);
  WriteTemplate(app::VTLOp::GetResId(kBag, app::VTLResType::PrefabUIScene), TemplateJson(kBag));
  testing::ExpectLoggedError failed("the template has no screen");
  int roots = Scene().RootCount();
  Mgr().LoadAsync(kBag);
  Settle();
  EXPECT_FALSE(ui::UICamera::isLockBySys());
  EXPECT_FALSE(Mgr().IsLoading(kBag));
  EXPECT_EQ(Scene().RootCount(), roots);
  EXPECT_EQ(uiRoot->GetTransform().ChildCount(), 0);
}

TEST_F(SceneMgrTest, ASilentOpenCachesOrDestroysAtOnceAndLeavesNoLock) {
  AddScreen(kBag, 10, false, 0);
  AddScreen(kShop, 20, false, 1);
  Open(kBag, true);
  Open(kShop, true);
  EXPECT_FALSE(Mgr().Get(kBag));
  EXPECT_TRUE(Mgr().IsCached(kShop));
  EXPECT_FALSE(ui::UICamera::isLockBySys());
}

TEST_F(SceneMgrTest, NineVisibleScreensShareEightLayersAndTheLowestIsHidden) {
  for (int i = 0; i < 9; ++i) AddScreen(70000 + i, static_cast<int16_t>(i));
  std::vector<Ref<ProbeScreen>> screens;
  screens.reserve(9);
  for (int i = 0; i < 9; ++i) screens.push_back(Open(70000 + i));
  EXPECT_EQ(Mgr().OpenCount(), 9);
  EXPECT_FALSE(screens[0]->IsShow());
  for (int i = 1; i < 9; ++i) EXPECT_TRUE(screens[static_cast<std::size_t>(i)]->IsShow()) << i;
  EXPECT_EQ(Mgr().TopSceneId(), 70008);
}

TEST_F(SceneMgrTest, RemoveOfAClosedIdStillEvaluatesAndClearAllEmptiesEverything) {
  AddScreen(kBag, 10, false, 2);
  Ref<ProbeScreen> bag = Open(kBag);
  int before = bag->foreground;
  Mgr().Remove(12345, false, true);
  Step();
  EXPECT_EQ(bag->foreground, before + 1);
  Mgr().ClearAll();
  StepFrames(2);
  EXPECT_EQ(Mgr().OpenCount(), 0);
  EXPECT_EQ(Mgr().CacheCount(), 0);
  EXPECT_FALSE(bag);
}

}  // namespace
}  // namespace vt::resources

namespace vt::resources {
namespace {

TEST_F(SceneMgrTest, TheBackKeyDoesWhatTheTopRowSays) {
  struct Case {
    int8_t state;
    bool closes;
  } cases[] = {{0, true}, {1, true}, {2, false}, {4, false}, {5, false}, {-1, false}};
  for (const Case& c : cases) {
    AddScreen(kBag, 10)->SetBackKeyState(c.state);
    tables->Put("ScenePrefabItemList", rows);
    ScenePrefabManager::Instance()->Load();
    Open(kBag);
    Mgr().ProcessBackKey();
    StepFrames(3);
    EXPECT_EQ(!Mgr().Contain(kBag), c.closes) << int(c.state);
    Mgr().ClearAll();
    StepFrames(2);
  }
}

}  // namespace
}  // namespace vt::resources

namespace vt::resources {
namespace {

// Notes the requests it is given and answers none.
class RecordingHttp final : public engine::HttpClient {
 public:
  Ptr<engine::HttpTransfer> Send(engine::HttpRequest request, engine::HttpCallbacks) override {
    requests.push_back(std::move(request));
    return nullptr;
  }
  std::vector<engine::HttpRequest> requests;
};

TEST_F(SceneMgrTest, AFightLogIsFetchedOnlyFromAWebAddressAndWithinABound) {
  RecordingHttp http;
  app::AppPlatformParts parts = app::AppPlatform::Parts();
  parts.http = &http;
  app::AppPlatform::Attach(parts);
  testing::ExpectLoggedError refused("Fight log address refused");
  for (const char* url : {"file:///etc/passwd", "ftp://host/log", "$(reboot)"})
    Mgr().LoadFightLog(url);
  EXPECT_TRUE(http.requests.empty());
  Mgr().LoadFightLog("https://logs.example/fight/7");
  ASSERT_EQ(http.requests.size(), 1u);
  EXPECT_EQ(http.requests[0].urls, std::vector<std::string>{"https://logs.example/fight/7"});
  EXPECT_EQ(http.requests[0].maxBodyBytes, SceneMgr::kMaxFightLogBytes);
}

TEST_F(SceneMgrTest, ACachedScreenWithALoadingStyleComesBackBehindTheLoadingScreen) {
  // A bare overlay: the black view only.
  Ref<engine::SceneObject> root = Scene().CreateObject("LoadLevel");
  auto table = root->AddComponent<ui::VTRefData>();
  Ref<engine::SceneObject> container = Scene().CreateObject("views", &root->GetTransform());
  table->AddItem(UILoadLevel::ViewContainer, container);
  Ref<engine::SceneObject> black = Scene().CreateObject("black", &container->GetTransform());
  black->AddComponent<LoadingBlackView>();
  table->AddItem(UILoadLevel::FirstView + 4, black);
  root->AddComponent<UILoadLevel>();

  Ptr<data::ScenePrefabItem> row = AddScreen(kShop, 20, false, 2);
  row->SetLoadStyle(4);
  row->SetShowMainUI(true);
  tables->Put("ScenePrefabItemList", rows);
  ScenePrefabManager::Instance()->Load();
  std::vector<bool> mainUI;
  app::GameEventManager::Instance()->Register(
      app::GameEventConst::MAINUI_VISIBLE,
      app::GameEventManager::Handler::FromFunction({}, [&](const Ptr<app::InputEventParam>& p) {
        mainUI.push_back(p->GetParam<bool>(0));
        return Ptr<app::OutEventParam>();
      }));
  Open(kShop);
  StepUntil([] { return !UILoadLevel::IsLoading(); });
  Mgr().Remove(kShop, false, true);
  StepFrames(2);
  ASSERT_TRUE(Mgr().IsCached(kShop));
  mainUI.clear();
  bool back = false;
  Mgr().LoadAsync(kShop, ScreenLoaded::FromFunction({}, [&](Ref<IVTSceneViewer>) { back = true; }));
  // The loading screen went up first (its start hides the main UI), covered the screen at once,
  // and the screen, back from the cache, faded it out again.
  EXPECT_TRUE(back);
  ASSERT_FALSE(mainUI.empty());
  EXPECT_FALSE(mainUI.front());
  StepFrames(3);
  EXPECT_FALSE(UILoadLevel::IsLoading());
  EXPECT_TRUE(mainUI.back());
}

}  // namespace
}  // namespace vt::resources

namespace vt::resources {
namespace {

TEST_F(SceneMgrTest, ABattleOpensAtOnceWhenNoLoadingScreenIsUpYet) {
  // A battle report that comes before the loading screen must not leave the battle waiting
  // for a fade that never starts: the screens give way to the battle scene at once.
  AddScreen(kBag, 10);
  Ref<ProbeScreen> bag = Open(kBag);
  ASSERT_FALSE(UILoadLevel::IsValid());
  // The scene has no template: the loader's worker reports that, in this test's frames or after.
  testing::AllowLoggedErrors missingTemplate;
  Mgr().LoadFightScene(kFightSceneWithoutTemplate);
  StepFrames(2);
  EXPECT_FALSE(Mgr().Contain(kBag));
}

// A stack update still due when a battle clears the screens (a loading screen's fade-out that
// ends in that frame) does not bring the remembered screens back under the battle: they come
// back once its screens have gone, or at once when its scene cannot load.
TEST_F(SceneMgrTest, ScreensComeBackAfterABattleThatBeganWithAStackUpdateDue) {
  constexpr int32_t kFightScene = 9124;
  WriteTemplate(app::VTLOp::GetResId(kFightScene, app::VTLResType::PrefabScene),
                TemplateJson(kFightScene, "[]", "[]"));
  AddScreen(kWorld, 0, true, 1)->SetLogType(SceneMgr::kLogTypeRemembered);
  AddScreen(kBag, 10);
  AddScreen(kShop, 0, true);  // the battle's own screen, which clears all below it
  testing::AllowLoggedErrors missingTemplate;
  for (int32_t scene : {kFightScene, kFightSceneWithoutTemplate}) {
    SCOPED_TRACE(scene);
    Open(kWorld);
    Open(kBag);
    Mgr().Remove(kBag, false, true);
    ASSERT_FALSE(UILoadLevel::IsValid());
    Mgr().LoadFightScene(scene);
    if (scene == kFightScene) {
      StepFrames(10);
      EXPECT_FALSE(Mgr().Contain(kWorld)) << "brought back under the battle";
      Open(kShop);
      Mgr().Remove(kShop, false, true);
    }
    StepUntil([&] { return Mgr().Contain(kWorld); });
    StepFrames(3);
    EXPECT_EQ(Mgr().TopSceneId(), kWorld);
  }
}

}  // namespace
}  // namespace vt::resources

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/events/game_event_manager.h"
#include "app/loader/vt_loader.h"
#include "app/paths/vt_l_const.h"
#include "core/singletons/vt_singleton_helper.h"
#include "engine/assets/bundle_format.h"
#include "engine/describe/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "main/client_host.h"
#include "net/protocol_managers.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/loader/bundle_manager.h"
#include "resources/loader/loaded_bundle.h"
#include "resources/loader/vt_pool.h"
#include "resources/screens/scene_mgr.h"
#include "resources/screens/scene_prefab_manager.h"
#include "startup/boot/vt_main.h"
#include "support/journey.h"
#include "ui/framework/binding/vt_simple_signals.h"
#include "ui/framework/screens/vt_scene_viewer.h"

// The client played from its start: screens open from bundle files, stack, hide, cache, close by
// the back key and queue dialogs; goto texts run; unused bundles unload; a return to login
// comes back to the same client.
namespace vt::main {
namespace {

namespace fs = std::filesystem;

// Two screens of a feature, as the content packer writes them: a list (cached when closed) with a
// button to the details, and the details, which cover the whole screen.
constexpr int kListScreen = 70001;
constexpr int kDetailScreen = 70002;
enum Element { TitleLabel = 200, OpenButton = 300, CloseButton = 301 };
enum DialogElement { QuestionText = 1, ConfirmButton = 10 };

class PlayView final : public ui::VTSceneViewerNoneResponse {
 public:
  void _OnFunction(int keyEvent) override {
    if (keyEvent == CloseButton) return OnBack();
    resources::SceneMgr::Instance()->LoadAsync(keyEvent);
  }
};

std::string ScreenTemplate(int id, const std::string& title, int opens) {
  return fmt::format(R"({{"kind": "screen", "id": {0}, "root": {{"name": "{0}",
  "components": [{{"type": "UIPanel", "fields": {{}}}}, {{"type": "PlayView", "fields": {{}}}}],
  "children": [
    {{"id": 200, "name": "title", "components": [{{"type": "UILabel", "fields": {{"text": "{1}"}}}}]}},
    {{"id": 300, "name": "open", "position": [-200, 0], "components": [
      {{"type": "UISprite", "fields": {{"width": 160, "height": 60}}}},
      {{"type": "BoxCollider", "fields": {{}}}},
      {{"type": "VTUIEventTrigger", "fields": {{"key": {2}}}}}]}},
    {{"id": 301, "name": "close", "position": [200, 0], "components": [
      {{"type": "UISprite", "fields": {{"width": 160, "height": 60}}}},
      {{"type": "BoxCollider", "fields": {{}}}},
      {{"type": "VTUIEventTrigger", "fields": {{"key": 301}}}}]}}]}}}})",
                     id, title, opens);
}

class ClientPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journey_.Start();
    engine::ComponentRegistry& registry = journey_.Client().GetEngine().Registry();
    if (registry.Find("PlayView") == nullptr) {
      registry.Register<PlayView>([](engine::ComponentDescriber<PlayView>& d) {
        d.Name("PlayView");
        ui::DescribeScreen(d);
      });
    }
    // The feature's bundles, as a download beside the built-in ones, and its rows.
    WriteScreen(kListScreen, ScreenTemplate(kListScreen, "Generals", kDetailScreen));
    WriteScreen(kDetailScreen, ScreenTemplate(kDetailScreen, "Guan Yu", kDetailScreen));
    AddRows();
  }

  void WriteScreen(int id, const std::string& json) {
    fs::path folder = app::VTLConst::GetABSDownloadFolder();
    fs::create_directories(folder);
    engine::BundleWriter writer;
    writer.Add("template", engine::AssetType::Template, json);
    std::ofstream(folder / resources::BundleManager::GetAssetName(
                               app::VTLOp::GetResId(id, app::VTLResType::PrefabUIScene)),
                  std::ios::binary)
        << writer.Build();
  }
  // The rows a feature's rows file gives, joined to the packed table.
  void AddRows() {
    auto list = MakePtr<data::ScenePrefabItem>();
    list->SetId(kListScreen);
    list->SetLevel(50);
    list->SetCacheInMemory(1);
    auto detail = MakePtr<data::ScenePrefabItem>();
    detail->SetId(kDetailScreen);
    detail->SetLevel(60);
    detail->SetFullScreen(true);
    auto rows = resources::ScenePrefabManager::Instance()->_Dict();
    rows.Set(kListScreen, list);
    rows.Set(kDetailScreen, detail);
  }
  // What a restarted client must not keep: objects and listeners.
  struct Counts {
    int objects = 0;
    int signals = 0;
    bool operator==(const Counts&) const = default;
  };
  Counts Count() {
    return {journey_.Client().GetEngine().Scene().LiveObjectCount(),
            ui::VTSimpleSignals::Instance()->TotalCount()};
  }
  Ref<ui::IVTSceneViewer> Screen(int id) { return resources::SceneMgr::Instance()->Get(id); }
  // Runs until what the start opens (its first screen waits on replies from the peer, tried
  // again after a failed attempt) has stopped changing for half a second since the last reply.
  void Settle() {
    using Clock = std::chrono::steady_clock;
    Counts last = Count();
    int lastOpen = resources::SceneMgr::Instance()->OpenCount();
    Clock::time_point since = Clock::now();
    journey_.WaitUntil([&] {
      Counts now = Count();
      int open = resources::SceneMgr::Instance()->OpenCount();
      if (!(now == last) || open != lastOpen || testing::Journey::UpdateCheckPending()) {
        last = now;
        lastOpen = open;
        since = Clock::now();
      }
      return Clock::now() - since > std::chrono::milliseconds(500);
    });
  }

  testing::Journey journey_;
};

TEST_F(ClientPlayTest, ScreensAndDialogsFromTheClientsStart) {
  auto screens = resources::SceneMgr::Instance();
  auto bundles = resources::BundleManager::Instance();
  // The transport's id tables are built-in tables: the client can decode the server's answers.
  ASSERT_TRUE(net::ResponseProtocolManager::Instance()->GetItem(57));
  EXPECT_TRUE(net::RequestProtocolManager::Instance()->GetItem(4));
  // The screen table comes from the packed content.
  ASSERT_TRUE(
      resources::ScenePrefabManager::Instance()->Contains(resources::DialogMgr::kDialogHostScene));
  EXPECT_EQ(resources::ScenePrefabManager::Instance()
                ->GetItem(resources::DialogMgr::kDialogHostScene)
                ->Level(),
            90);
  Settle();
  const Counts atStart = Count();
  // What the start itself opened (the first start-up screen) stays underneath.
  const int openAtStart = screens->OpenCount();
  const int32_t firstScreen = screens->TopSceneId();

  // A goto text opens the list; its button opens the details over it, which hide it.
  screens->Goto(fmt::format(R"({{"items": [{{"sid": {}}}]}})", kListScreen));
  ASSERT_TRUE(journey_.WaitUntilScreen(kListScreen));
  journey_.ExpectText(TitleLabel, "Generals");
  journey_.Tap(OpenButton);
  ASSERT_TRUE(journey_.WaitUntilScreen(kDetailScreen));
  journey_.ExpectText(TitleLabel, "Guan Yu");
  EXPECT_EQ(screens->OpenCount(), openAtStart + 2);
  EXPECT_TRUE(Screen(kListScreen)->IsHide());

  // The back key closes the details; the list shows again, and the back key caches it.
  journey_.PressBack();
  ASSERT_TRUE(journey_.WaitUntilScreen(kListScreen));
  EXPECT_TRUE(Screen(kListScreen)->IsShow());
  EXPECT_FALSE(screens->Contain(kDetailScreen));
  journey_.PressBack();
  ASSERT_TRUE(journey_.WaitUntil([&] { return screens->IsCached(kListScreen); }));
  Ref<ui::IVTSceneViewer> cached = screens->Get(kListScreen);
  screens->Goto(fmt::format(R"({{"items": [{{"sid": {}}}]}})", kListScreen));
  ASSERT_TRUE(journey_.WaitUntilScreen(kListScreen));
  EXPECT_EQ(screens->TopScene().Get(), cached.Get()) << "the list comes back from the cache";

  // Two questions queue over the list: the second shows once the first is answered.
  std::vector<std::string> answered;
  for (std::string question : {"Recruit Zhao Yun?", "March on Chengdu?"}) {
    resources::DialogMgr::Instance()->OpenDialog(
        question,
        Callback<void(bool)>::FromFunction({},
                                           [&answered, question](bool yes) {
                                             if (yes) answered.push_back(question);
                                           }),
        false);
  }
  ASSERT_TRUE(journey_.WaitUntilScreen(resources::DialogMgr::kDialogHostScene));
  journey_.ExpectText(QuestionText, "Recruit Zhao Yun?");
  journey_.Tap(ConfirmButton);
  ASSERT_TRUE(journey_.WaitUntil([&] { return answered.size() == 1; }));
  journey_.ExpectText(QuestionText, "March on Chengdu?");
  journey_.Tap(ConfirmButton);
  ASSERT_TRUE(journey_.WaitUntil([&] { return answered.size() == 2; }));
  ASSERT_TRUE(journey_.WaitUntilScreen(kListScreen));
  journey_.Tap(CloseButton);
  ASSERT_TRUE(journey_.WaitUntil([&] { return screens->IsCached(kListScreen); }));

  // Every screen closed and the cache emptied: their bundles are let go.
  const std::string detailBundle = resources::BundleManager::GetAssetName(
      app::VTLOp::GetResId(kDetailScreen, app::VTLResType::PrefabUIScene));
  screens->ClearAll();
  resources::PoolMgr::Release();
  journey_.Step(3);
  bundles->UnloadUnusedBundle(true);
  journey_.Step(3);
  EXPECT_FALSE(bundles->GetBundleInfo(detailBundle));

  // A return to login: everything made again, nothing left over.
  journey_.Reload();
  if (firstScreen != 0) ASSERT_TRUE(journey_.WaitUntilScreen(firstScreen));
  Settle();
  EXPECT_EQ(Count(), atStart);
  EXPECT_FALSE(resources::SceneMgr::Instance()->Contain(kListScreen));
  EXPECT_FALSE(resources::ScenePrefabManager::Instance()->Contains(kListScreen))
      << "the screen table is read again from the pack";
  EXPECT_TRUE(
      resources::ScenePrefabManager::Instance()->Contains(resources::DialogMgr::kDialogHostScene));
}

}  // namespace
}  // namespace vt::main

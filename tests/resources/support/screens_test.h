/*
 * Lets screen tests run the scene manager over real bundle files and table rows. The fixture
 * registers the components, builds the two roots and initializes the manager with them. A test
 * then calls AddScreen for each id and Open to load it, and reads from the returned probe what the
 * manager told the screen. AddScreen has to come before Open, because it writes the template that
 * Open loads.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/config/screen_config.h"
#include "resources/screens/scene_mgr.h"
#include "resources/screens/scene_prefab_manager.h"
#include "resources/support/resources_test.h"
#include "ui/framework/screens/feature_screens.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/framework/ui_framework_install.h"
#include "ui/toolkit/core/ui_camera.h"

namespace vt::testing {

// A screen that notes what the screen manager told it.
class ProbeScreen : public ui::VTSceneViewerNoneResponse, public ui::IWorldMapView {
 public:
  int foreground = 0;
  std::vector<int32_t> dungeonsGoneTo;
  int background = 0;
  bool lastCovered = false;
  std::vector<std::string> gotoMessages;

  void _OnForceground(bool full) override {
    ++foreground;
    // The probe counts first and then passes the call on, so the screen still behaves as the
    // framework's base class does.
    ui::VTSceneViewerNoneResponse::_OnForceground(full);
  }
  void _OnBackground(bool covered, int top) override {
    ++background;
    lastCovered = covered;
    ui::VTSceneViewerNoneResponse::_OnBackground(covered, top);
  }
  void HandleGotoMsg(const std::string& msg) override { gotoMessages.push_back(msg); }
  void OnGoToDungeon(int32_t dungeonId) override { dungeonsGoneTo.push_back(dungeonId); }
};

// Screens from real bundle files: each scene id gets a template whose root carries a
// `ProbeScreen`, and a configuration row in the screen table.
class ScreensTest : public ResourcesTest {
 protected:
  ScreensTest() {
    auto& registry = GetEngine().Registry();
    ui::InstallFramework(registry);
    resources::InstallComponents(registry);
    // The registry may already hold the type, so it is registered only when the lookup finds
    // nothing.
    if (registry.Find("ProbeScreen") == nullptr) registry.Register<ProbeScreen>();
    uiRoot = Scene().CreateObject("UIRoot");
    cacheRoot = Scene().CreateObject("UICacheRoot");
    // Objects parented under an inactive root are inactive in the hierarchy, whatever their own
    // flag says.
    cacheRoot->SetActive(false);
    rows = data::ScenePrefabItemList();
    // The list needs a map of its own before AddScreen can set rows in it.
    rows.SetItems(Map<int32_t, Ptr<data::ScenePrefabItem>>::Make());
    resources::SceneMgr::Instance()->Init(Ref<engine::Transform>(&uiRoot->GetTransform()),
                                          Ref<engine::Transform>(&cacheRoot->GetTransform()));
  }
  // The lock is static state of the camera class, so a test that ends with it set would pass it on
  // to the next.
  ~ScreensTest() override { ui::UICamera::SetIsLockBySys(false); }

  resources::SceneMgr& Mgr() { return *resources::SceneMgr::Instance(); }

  // A row and a template for `id`.
  Ptr<data::ScenePrefabItem> AddScreen(int32_t id, int16_t level, bool fullScreen = false,
                                       int8_t cache = 0) {
    auto row = MakePtr<data::ScenePrefabItem>();
    row->SetId(id);
    row->SetLevel(level);
    row->SetFullScreen(fullScreen);
    row->SetCacheInMemory(cache);
    rows.Items().Set(id, row);
    // The table goes in with all rows added so far and is loaded again, so screens can be added
    // one after another, even between two opens.
    tables->Put("ScenePrefabItemList", rows);
    resources::ScenePrefabManager::Instance()->Load();
    WriteTemplate(app::VTLOp::GetResId(id, app::VTLResType::PrefabUIScene),
                  TemplateJson(id, "[]", R"([{"type": "ProbeScreen"}])"));
    return row;
  }
  // Opens `id` and steps until it has called back.
  Ref<ProbeScreen> Open(int32_t id, bool silent = false) {
    Ref<resources::IVTSceneViewer> opened;
    bool called = false;
    Mgr().LoadAsync(id,
                    resources::ScreenLoaded::FromFunction({},
                                                          [&](Ref<resources::IVTSceneViewer> s) {
                                                            opened = s;
                                                            called = true;
                                                          }),
                    false, silent);
    if (!silent) {
      StepUntil([&] { return called; });
    } else {
      // A silent open is not judged by its callback: the wait ends when no bundle read is pending,
      // and the result is null if no screen was handed over.
      Settle();
    }
    // The manager evaluates its stack after the call, not inside it, so these frames let the
    // foreground and background notices reach the probe before the caller looks.
    StepFrames(2);
    return RefCast<ProbeScreen>(opened);
  }

  Ref<engine::SceneObject> uiRoot;
  Ref<engine::SceneObject> cacheRoot;
  data::ScenePrefabItemList rows;
};

}  // namespace vt::testing

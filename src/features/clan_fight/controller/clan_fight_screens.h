#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "base/callback.h"
#include "base/ref.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"

namespace vt::clan_fight {

// Loads the screen `sceneId` of either fight through the screen manager and hands it, once loaded,
// to `onLoaded` when one is given; nothing opens while no screen manager is installed.
inline void LoadFightScreen(int32_t sceneId,
                            Callback<void(Ref<ui::IVTSceneViewer>)> onLoaded = nullptr) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(sceneId, std::move(onLoaded));
}

// Runs the goto command `command` (the configuration's list of screens to open) through the screen
// manager; nothing happens while none is installed.
inline void RunFightGoto(std::string_view command) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->Goto(command, nullptr);
}

// Runs the goto steps `steps` from the first on, as a goto command's would run.
inline void RunFightGoto(const Ptr<data::VTGotoCmdList>& steps) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->HandleGoto(steps, 0, nullptr);
}

// Loads `sceneId` and hands the screen, once loaded, to `setUp` when it is a `View`.
template <class View, class SetUp>
void OpenFightScreen(int32_t sceneId, SetUp setUp) {
  LoadFightScreen(sceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                               [setUp = std::move(setUp)](Ref<ui::IVTSceneViewer> screen) {
                                 if (Ref<View> view = RefCast<View>(screen)) setUp(*view);
                               }));
}

// The open screen `sceneId` when it is a `View`, else null.
template <class View>
Ref<View> OpenFightView(int32_t sceneId) {
  return resources::SceneMgr::HasInstance() ? resources::SceneMgr::Instance()->Get<View>(sceneId)
                                            : nullptr;
}

// Backs out of the screen `sceneId` as its own back key would, when it is open.
inline void BackOutOfFightScreen(int32_t sceneId) {
  if (Ref<ui::IVTSceneViewer> screen = OpenFightView<ui::IVTSceneViewer>(sceneId)) screen->OnBack();
}

}  // namespace vt::clan_fight

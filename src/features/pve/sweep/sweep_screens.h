#pragma once

#include <cstdint>
#include <functional>

#include "base/callback.h"
#include "base/ref.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"

namespace vt::pve {

// The sweep's scenes: the tip, the count dialog, the results, and the cooperative campaign's tip.
// The item-source finder, closed once sweeps are sent for the item it was opened for.

// Opens (or shows again) screen `sceneId` and hands it to `then` as a `T` once it has loaded.
template <class T>
void OpenSweepScreen(int32_t sceneId, std::function<void(T&)> then) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(sceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                  [then = std::move(then)](Ref<ui::IVTSceneViewer> view) {
                                    if (Ref<T> screen = RefCast<T>(view); screen && then)
                                      then(*screen);
                                  }));
}

}  // namespace vt::pve

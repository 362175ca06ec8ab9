/*
 * Opens the sponsorship scene and later redraws it. Opening loads the scene asynchronously and
 * fills the view once it arrives; updating looks for a scene that is already there and redraws it
 * only if it shows the given record.
 */
#include "features/clan/sponsor/sponsor_opener.h"

#include "base/callback.h"
#include "protocol/clan/clan_fight_forces.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::clan {

void OpenSponsorScreen(const Ptr<messages::ClanFightForces>& forces,
                       std::optional<int32_t> clickBtnId) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens || !forces) return;
  // The lambda holds its own copies of the pointer and the button id, since it may run after this
  // call has returned.
  screens->LoadAsync(kSponsorScene, Unbound<void(Ref<ui::IVTSceneViewer>)>(
                                        [forces, clickBtnId](Ref<ui::IVTSceneViewer> screen) {
                                          if (auto view = RefCast<IClanSponsorView>(screen)) {
                                            view->SetClickBtnId(clickBtnId);
                                            view->FillForcesData(forces);
                                          }
                                        }));
}

void UpdateSponsorScreen(const Ptr<messages::ClanFightForces>& forces) {
  Ref<ui::IVTSceneViewer> screen;
  if (resources::SceneMgr::HasInstance())
    screen = resources::SceneMgr::Instance()->Get(kSponsorScene);
  if (!screen) {
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    Ref<ui::IVTSceneViewer> top = screens ? screens->TopScene() : nullptr;
    if (top && top->SceneId() == kSponsorScene) screen = top;
  }
  auto view = RefCast<IClanSponsorView>(screen);
  // The records themselves are compared, not their ids, so a screen showing another record is left
  // alone.
  if (view && forces && view->ShowForcesInfo() == forces) view->UpdateForcesData();
}

}  // namespace vt::clan

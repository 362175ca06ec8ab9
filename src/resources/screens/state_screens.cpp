/*
 * Adapts the player state's screen interface to the screen manager, the screen table and the
 * dialog manager, so that state code need not know them. The adapter holds no data of its own:
 * each call is passed straight on to a singleton. InstallStateScreens must run before state code
 * asks for the service.
 */
#include "resources/screens/state_screens.h"

#include "app/screens/scene_ids.h"
#include "core/services/vt_services.h"
#include "protocol/general/general.h"
#include "protocol/general/star_record.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "resources/screens/scene_prefab_manager.h"
#include "state/state_services.h"
#include "ui/framework/screens/feature_screens.h"

namespace vt::resources {
namespace {

class StateScreens final : public state::IStateScreens {
 public:
  void RunGotoCmd(const std::string& command) override { SceneMgr::Instance()->Goto(command); }
  bool IsSceneOpen(int32_t sceneId) override {
    // With no manager there is no open screen, so the answer is false and Instance() is not
    // touched.
    return SceneMgr::HasInstance() && SceneMgr::Instance()->Contain(sceneId);
  }
  bool HasSceneConfig(int32_t sceneId) override {
    // Asks Contains rather than GetItem, since GetItem returns a default row even for an unknown
    // id.
    return ScenePrefabManager::Instance()->Contains(sceneId);
  }
  void OpenScene(int32_t sceneId) override { SceneMgr::Instance()->LoadAsync(sceneId); }
  void ShowTip(int32_t textId) override { DialogMgr::Instance()->ShowNotOpenTip(textId); }

  // The open world map's move to a dungeon city.
  void WorldMapGoToDungeon(int32_t dungeonId) override {
    if (!SceneMgr::HasInstance()) return;
    // Does nothing unless the map is already open; this call does not load it.
    if (auto map = SceneMgr::Instance()->Get<ui::IWorldMapView>(app::SceneIds::kWorldMap)) {
      map->OnGoToDungeon(dungeonId);
    }
  }

  void ShowAcquireChild(const Ptr<messages::VTQ_GeneralResponse>& general) override {
    DialogMgr::Instance()->AcquireChild(general);
  }
  void OpenGeneralUpStarTip(const Ptr<messages::VTQ_GeneralAdvanceInfoResponse>& before,
                            const Ptr<messages::VTQ_GeneralAdvanceInfoResponse>& after) override {
    DialogMgr::Instance()->OpenGeneralUpStarTip(before, after);
  }
  void OpenPrestigeTip(const Map<int32_t, Map<int8_t, int32_t>>& levels) override {
    DialogMgr::Instance()->OpenPrestigeTip(levels);
  }
};

}  // namespace

void InstallStateScreens() {
  Ptr<core::VTServices> services = core::VTServices::Instance();
  // An earlier registration wins, so calling this again keeps the first service.
  if (!services->GetService<state::IStateScreens>()) {
    services->Register<state::IStateScreens>(MakePtr<StateScreens>());
  }
}

}  // namespace vt::resources

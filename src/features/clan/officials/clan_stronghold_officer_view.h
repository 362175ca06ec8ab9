#pragma once

#include <cstdint>

#include "app/screens/scene_ids.h"
#include "base/ref.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

class StrongholdOfficerPanel;

// The officers of a captured point, as the point's menu on the clan-fight map opens them: the
// point's name over the stronghold officer panel, which lists, appoints and dismisses them. Its
// buttons lead on to the point's prefect and to the camp of the point.
class ClanStrongholdOfficerView : public ui::VTSceneViewerNoneResponse,
                                  public clan_fight::IClanStrongholdOfficerView {
 public:
  static constexpr int kSceneId = app::SceneIds::kStrongholdOfficers;
  enum Element { PointName = 1, PanelMount = 2, PrefectButton = 3, CampButton = 4 };
  enum Key { PrefectKey = 3, CampKey = 4, CloseKey = 900 };
  static constexpr int kPanelPriority = 50;

  void Init(int32_t pointId) override;
  Ref<StrongholdOfficerPanel> Panel() const { return panel_; }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void OnPanelLoaded(Ref<StrongholdOfficerPanel> panel);
  void OpenPrefect();
  void OpenCamp();
  int32_t pointId_ = 0;
  Ref<StrongholdOfficerPanel> panel_;
};

}  // namespace vt::clan

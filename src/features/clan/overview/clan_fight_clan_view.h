#pragma once

#include "app/screens/scene_ids.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ResourcePrefabControl;
}

namespace vt::clan {

// The clan overview of the map's older function set (scene 68079): the miniature with every
// point's owner, the points each clan holds, the alliance message, the war's rewards with their
// claim button and the ways to the player's point and to the alliances; no forces, no clan nodes.
class ClanFightClanView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = app::SceneIds::kClanForcesClosed;
  enum Element {
    AwardButton = 1,
    AwardParent = 3,
    CountsLabel = 4,
    AllianceLabel = 5,
    OwnCountLabel = 6,
    MyPointMarker = 10,
    MyPointName = 11,
    FirstPointCell = 100,
    CloseButton = 900,
  };
  enum CellPart { CellFill = 1, CellName = 2 };
  enum Key { AwardKey = 1, AlliancesKey = 2, MyPointKey = 10, CloseKey = 900 };

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  void FillAwards();
  void BuildMiniature();
  Ptr<app::OutEventParam> OnPointUpdate(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnAllianceMsg(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnAwardState(const Ptr<app::InputEventParam>& param);
  Ref<ui::ResourcePrefabControl> items;
  bool loading = false;
};

}  // namespace vt::clan

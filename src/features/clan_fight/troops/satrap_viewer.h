#pragma once

#include <cstdint>

#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan_fight {

// A point's own screen (scene 68103), reached by the goto of a point's garrison button with the
// point as its extra id: the point's name and its panels, each told the point once it is there
// ("ComponentLoadFinish").
class SatrapViewer : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 68103;
  enum Element { TitleLabel = 1, PlayersPanel = 10, TroopsPanel = 11, CloseButton = 900 };
  enum Key { CloseKey = 900 };
  static constexpr const char* kPanelMessage = "ComponentLoadFinish";

  int32_t PointId() const { return pointId_; }
  void HandleGotoExtraEvent(int extraId) override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  int32_t pointId_ = 0;
};

}  // namespace vt::clan_fight

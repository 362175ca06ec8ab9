#pragma once

#include <cstdint>

#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan_fight {

// A point's own screen (scene 68103), reached by the goto of a point's garrison button with the
// point as its extra id: the point's name over three tabs, its garrison, the player's own troops
// and the clan's reinforcements. Each panel is told the point once it is there
// ("ComponentLoadFinish"); the troop and reinforcement panels when their tab first shows.
class SatrapViewer : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 68103;
  enum Element {
    TitleLabel = 1,
    PlayersPanel = 10,
    TroopsPanel = 11,
    OwnTroopsPanel = 12,
    ReinforcementPanel = 13,
    GarrisonPage = 20,
    CloseButton = 900
  };
  enum Key { GarrisonTab = 1, OwnTroopsTab = 2, ReinforcementTab = 3, CloseKey = 900 };
  static constexpr const char* kPanelMessage = "ComponentLoadFinish";

  int32_t PointId() const { return pointId_; }
  void HandleGotoExtraEvent(int extraId) override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void ShowPage(int page);
  void Tell(int panel);
  int32_t pointId_ = 0;
  bool ownTroopsTold_ = false;
  bool reinforcementsTold_ = false;
};

}  // namespace vt::clan_fight

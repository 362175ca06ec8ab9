#pragma once

#include <cstdint>

#include "features/clan_fight/troops/point_tab_screen.h"

namespace vt::clan_fight {

// A point's own screen (scene 68103), opened by the goto of a point's garrison button with the
// point as its message: the tabs of function group 19 (the point's garrison, the player's own
// troops and the clan's reinforcements), each panel told the point once it is shown
// ("ComponentLoadFinish"). On another clan's point only the first tab, the garrison, stays. The
// screen is destroyed when it closes, so each opening starts from its goto message.
class SatrapViewer : public PointTabScreen {
 public:
  // Titled by the goto, and its first tab waits for the goto that names the point.
  SatrapViewer() { pointRule.gotoTitle = kGotoTitle; }

  static constexpr int kSceneId = 68103;
  static constexpr int8_t kTabGroup = 19;
  static constexpr int kGotoTitle = 6345;
  // The panels of the tabs, as the function table's goto commands name them.
  static constexpr int kGarrisonPage = 6810301;
  static constexpr int kOwnTroopsPage = 6810302;
  static constexpr int kReinforcementPage = 6810303;
  // The two halves of the garrison page.
  enum GarrisonElement { PlayersPanel = 10, TroopsPanel = 11 };

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int8_t ConfigureID() override { return kTabGroup; }
};

}  // namespace vt::clan_fight

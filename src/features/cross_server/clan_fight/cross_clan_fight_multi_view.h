#pragma once

#include <cstdint>

#include "features/clan_fight/troops/point_tab_screen.h"

namespace vt::cross_server {

// The tabs about one point of the clan war (its garrisoned players, its troops), titled with the
// point's name. A goto names the point in its message, and one that is no whole number changes
// nothing; the tab shown is told the point ("ComponentLoadFinish"). Only the first tab is open to
// players whose clan does not hold the point; it opens with the screen. Closing it unloads it
// once its animation has played, whatever the cache says, so that the next point starts afresh.
class CrossClanFightMultiView : public clan_fight::PointTabScreen {
 public:
  static constexpr int kSceneId = 68211;
  static constexpr int8_t kTabMenuType = 40;

  // Its tab rule leaves the strip as it was laid out, and shows the first tab itself.
  CrossClanFightMultiView() {
    tabRule = {.closesGaps = false, .showsFirst = true};
    pointRule = {.keepsPointOnBadMessage = true,
                 .firstTabWaitsForGoto = false,
                 .tellsEveryPanel = false,
                 .unloadsAfterAnimation = true};
  }

  void OnHandleSignal(int arg) { (void)arg; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int8_t ConfigureID() override { return kTabMenuType; }
};

}  // namespace vt::cross_server

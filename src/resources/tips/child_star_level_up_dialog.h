#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "base/ref.h"
#include "resources/tips/sub_view_tip_window.h"

namespace vt::ui {
class UISprite;
}

namespace vt::resources {

// A child's star level rose (content 80005 of the sub-view container, from the children's
// star-up panel): the stars of the old level glow, then those of the new level light and the
// newest star pops.
class ChildStarLevelUpDialog : public SubViewTipWindow {
 public:
  // Stars 1 to 5; the glow of the old level's last star is animation 95 + its place (100 for a
  // full row), the tip's own opening animation 500.
  enum Element { FirstStar = 1, LastStar = 5, FullRowGlow = 100, OpenAnimation = 500 };
  static constexpr int kContent = 80005;
  static constexpr int kStarsPerRow = 5;
  static constexpr int kGlowBase = 95;
  static constexpr float kPopScale = 1.5f;
  static constexpr float kPopSeconds = 0.5f;
  // The sprite name of a star not lit.
  static constexpr const char* kUnlit = "0";

  // datas: [new star level, old star level].
  void Init(const std::vector<std::any>& datas) override;
  int32_t NewLevel() const { return newLevel; }
  // The glow animation played for an old level.
  static int GlowFor(int32_t oldLevel);

 private:
  std::vector<Ref<ui::UISprite>> Stars();
  void Fill(int32_t level);
  void LightNewLevel();
  // Moves the stars' glow nodes so that the `lit` first stars, the only ones a player sees, stand
  // in the middle of the row where all five would.
  void CentreLit(int lit);

  int32_t newLevel = 0;
  // The glow nodes' places in the row as the template lays them out, taken before the first move.
  std::vector<double> rowPlaces_;
};

}  // namespace vt::resources

#pragma once

#include <cstdint>

#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

// The row of five stars of a general's star level in three tiers of sprites: levels 1 to 5 on
// the first tier, 6 to 10 on the second, 11 on the third, each lighting one star a level.
class GeneralStarView : public core::VTRefBehaviour {
 public:
  // Sprite elements 1 to 5.
  static constexpr int kFirstStar = 1;
  // Six sprite ids: the unlit and lit star of each tier in turn.
  static constexpr int kTierSprites = 100020;
  static constexpr int kTiers = 3;

  void SetStarLevel(int32_t level);

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::ui

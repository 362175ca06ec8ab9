#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "glm/vec3.hpp"

namespace vt::campaign::board {

// The player's figure on a board: it walks from site to site, shows its health on a bar and
// plays the effects of a transfer and of health gained.
class BoardAvatar : public core::VTRefBehaviour {
 public:
  enum Element { HpSlider = 1, HpGainLabel = 99, TransferEffect = 100, HpGainEffect = 101 };

  void VisibleThis();
  void InvisibleThis();
  void SetPosition(const glm::dvec3& localPosition);
  // The bar stays as it is while the maximum is not known (0).
  void SetHp(int32_t hp, int32_t maxHp);
  // Walks to `localTarget` in `seconds`, then `onArrive`. A figure drawn by a role display
  // (part 1) faces `direction` and runs on the way, and idles facing front on arrival.
  void MoveTo(const glm::dvec3& localTarget, float seconds, std::function<void()> onArrive,
              std::optional<char> direction = std::nullopt);
  void TransferPos();
  void AddHp(int32_t hp);
};

}  // namespace vt::campaign::board

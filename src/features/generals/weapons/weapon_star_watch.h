#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"

namespace vt::core {
class IDisposableOnDestroy;
}

namespace vt::generals {

// Watches a weapon star-up that was asked for. The card stays frozen and the weapons hidden until
// the server's star record arrives; a request the server never answers would leave them so, so
// after a while without a new star the card is released and `onUnanswered` shows the slots again.
class WeaponStarWatch {
 public:
  static constexpr float kAnswerSeconds = 8;
  static constexpr int kRelease = 0;

  static void Start(core::IDisposableOnDestroy& owner, int32_t generalId,
                    Callback<void()> onUnanswered);
  // What the general's weapon slots ask for now: the weapon records themselves, which a star
  // record from the server replaces.
  static std::vector<const void*> SlotsOf(int32_t generalId);
};

}  // namespace vt::generals

#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"

namespace vt::generals {

// What the biography asks of the formation editor before one of its fights: the formation to
// edit, the rules its generals must keep, and what to do once the player has set the formation.
struct BiographyFight {
  // The embattle type of biography fights.
  static constexpr int32_t kHardGrottoChallenge = 7;

  int32_t embattleType = kHardGrottoChallenge;
  // The event's formation rules as the server wrote them (JSON); empty for none.
  std::string conditions;
  // Sends the fight once the formation is chosen.
  Callback<void()> onFight;
};

// Opens the formation editor for a biography fight. The editor's feature comes after the
// generals', so it puts its opener here in its `Install()` (`core::VTServices`); with none
// installed the biography's fight button does nothing.
class IBiographyFightOpener {
 public:
  virtual ~IBiographyFightOpener() = default;
  virtual void OpenFight(const BiographyFight& fight) = 0;
};

}  // namespace vt::generals

#pragma once

#include <cstdint>
#include <optional>

#include "base/ptr.h"

namespace vt::messages {
class ClanFightForces;
}

namespace vt::clan {

// The sponsorship screen of one forces (scene 68130) as the clan overview drives it.
class IClanSponsorView {
 public:
  virtual ~IClanSponsorView() = default;
  virtual void SetClickBtnId(std::optional<int32_t> buttonId) = 0;
  virtual void FillForcesData(const Ptr<messages::ClanFightForces>& forces) = 0;
  // The forces record shown, the very one the overview keeps and merges updates into.
  virtual Ptr<messages::ClanFightForces> ShowForcesInfo() const = 0;
  virtual void UpdateForcesData() = 0;
};

inline constexpr int32_t kSponsorScene = 68130;

// Opens the sponsorship screen for `forces`, handing it the overview's button.
void OpenSponsorScreen(const Ptr<messages::ClanFightForces>& forces,
                       std::optional<int32_t> clickBtnId);
// Redraws the open sponsorship screen when it shows `forces`.
void UpdateSponsorScreen(const Ptr<messages::ClanFightForces>& forces);

}  // namespace vt::clan

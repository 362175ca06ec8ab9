#pragma once

#include <cstdint>

namespace vt::core {
class IVTRefData;
}

namespace vt::ui::components {

// The constant whose value splits the half-length portraits: those numbered below it are drawn
// in a screen's smaller frame, the rest in its larger one.
inline constexpr int32_t kLargeHalfPortraitFrom = 363;

// Shows half-length portrait `iconId` in the frame its number calls for (`smallFrame` or
// `largeFrame` of `table`) and hides the other; returns the element shown.
int ShowHalfPortrait(core::IVTRefData& table, int smallFrame, int largeFrame, int32_t iconId);

}  // namespace vt::ui::components

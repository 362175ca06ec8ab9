#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vt::core {
class IVTRefData;
}

// Small rules that the generals' growth pages of several features share: the row of stars of a
// star level, the "have / need" count of a cost, and the pace of a held press's steps.
namespace vt::ui {

inline constexpr int kStarsPerRow = 5;
// The lit star of a tier is its unlit sprite id plus this.
inline constexpr int kLitStarSpriteOffset = 50;

// Where a star level stands on its row of five stars. Each five levels fill one row of a new
// tier: tier ceil(level / 5), with level mod 5 stars lit, or all five on a multiple of five.
// Level 0 is the full row of tier 0; a level below 0 lights nothing.
struct StarRowLook {
  int tier = 0;
  int lit = 0;
};
StarRowLook StarRowOf(int32_t level);

// Puts the sprites of a row of five stars at elements `firstElement` to `firstElement + 4` of
// `table`: the first `lit` (clamped to 0 .. 5) the lit sprite, the others the unlit one. A
// missing element is passed over.
void FillStarRow(core::IVTRefData& table, int firstElement, int lit, int32_t litSprite,
                 int32_t unlitSprite);
// The same for a star level, with the tier's unlit sprite taken from `tierSprites`, an integer
// dictionary of the constants (tier -> sprite id), and its lit one kLitStarSpriteOffset above.
void FillStarRowForLevel(core::IVTRefData& table, int firstElement, int32_t level,
                         int32_t tierSprites);

// The "have / need" count of a cost (constant text 1005): what the player has in
// `shortColour` while it is below the need, else in `enoughColour`, and the need in
// `enoughColour`. Colours are markup colours such as "[FF0000]".
std::string HaveNeedText(int64_t have, int64_t need, std::string_view shortColour,
                         std::string_view enoughColour);

// How long one step of a held press lasts while `pending` more steps wait behind it: the base
// time, shorter as the queue grows, so that a long press catches up quickly.
float HoldStepSeconds(float base, int pending);

}  // namespace vt::ui

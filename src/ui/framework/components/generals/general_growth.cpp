/*
 * Works out how a star level, a cost and a held press are shown. FillStarRowForLevel turns a level
 * into a tier and a lit count with StarRowOf, then leaves the sprites to FillStarRow, which a
 * caller with its own pair of sprites can use directly.
 */
#include "ui/framework/components/generals/general_growth.h"

#include <algorithm>

#include "core/components/i_vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"

namespace vt::ui {
namespace {

constexpr int kHaveNeedText = 1005;
constexpr std::string_view kColourEnd = "[-]";

}  // namespace

StarRowLook StarRowOf(int32_t level) {
  if (level < 0) return {};
  if (level == 0) return {0, kStarsPerRow};
  // Taking 1 off first keeps a multiple of five on its own tier: level 10 gives tier 2 with five
  // lit, level 11 gives tier 3 with one.
  const int tier = (level - 1) / kStarsPerRow + 1;
  return {tier, level - (tier - 1) * kStarsPerRow};
}

void FillStarRow(core::IVTRefData& table, int firstElement, int lit, int32_t litSprite,
                 int32_t unlitSprite) {
  lit = std::clamp(lit, 0, kStarsPerRow);
  for (int k = 0; k < kStarsPerRow; ++k) {
    if (!table.Exist(firstElement + k)) continue;
    VTRefDataExtension::SetSpriteName(table, firstElement + k, k < lit ? litSprite : unlitSprite);
  }
}

void FillStarRowForLevel(core::IVTRefData& table, int firstElement, int32_t level,
                         int32_t tierSprites) {
  const StarRowLook look = StarRowOf(level);
  const int32_t unlit = components::Consts().GetI32DictValue(tierSprites, look.tier, 0);
  FillStarRow(table, firstElement, look.lit, unlit + kLitStarSpriteOffset, unlit);
}

std::string HaveNeedText(int64_t have, int64_t need, std::string_view shortColour,
                         std::string_view enoughColour) {
  // Having exactly the need counts as enough, so 5 of 5 takes `enoughColour`.
  std::string owned(have < need ? shortColour : enoughColour);
  owned += std::to_string(have);
  owned += kColourEnd;
  std::string needed(enoughColour);
  needed += std::to_string(need);
  return components::ConstFormat(kHaveNeedText, owned, needed);
}

float HoldStepSeconds(float base, int pending) {
  // The divisor is 1 with nothing pending, 1.5 with one step and 3.25 with three. A negative count
  // is taken as 0, as -1 would divide by zero.
  const float n = static_cast<float>(std::max(pending, 0));
  return base / (n * n / (n + 1.0f) + 1.0f);
}

}  // namespace vt::ui

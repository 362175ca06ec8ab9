#include "ui/framework/components/generals/general_star_view.h"

#include <algorithm>

#include "engine/describe/component_registry.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/general_growth.h"

namespace vt::ui {

void GeneralStarView::SetStarLevel(int32_t level) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Levels past the last tier show its full row. Star k of a tier is lit below the level, so
  // the first level of a tier shows none of its stars and its last level four of them.
  const int tier = std::clamp(StarRowOf(level).tier - 1, 0, kTiers - 1);
  const int lit = std::clamp(level - tier * kStarsPerRow - 1, 0, kStarsPerRow);
  List<int32_t> sprites = components::Consts().GetI32List(kTierSprites);
  auto sprite = [&sprites](int index) {
    return sprites && index < sprites.Count() ? sprites[index] : 0;
  };
  FillStarRow(*table, kFirstStar, lit, sprite(2 * tier + 1), sprite(2 * tier));
}

void GeneralStarView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralStarView>();
}

}  // namespace vt::ui

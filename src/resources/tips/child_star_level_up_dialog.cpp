/*
 * Plays a child's star rise in two stages linked by a callback. Init reads both levels, paints the
 * row at the old one and starts a glow; when the glow ends, LightNewLevel paints the row at the
 * new level and pops one star. The new level waits in newLevel between the stages. Both stages
 * paint through Fill, which hides the unlit stars and has CentreLit shift the glow nodes.
 */
#include "resources/tips/child_star_level_up_dialog.h"

#include <algorithm>

#include "app/utils/utils.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::resources {
namespace {

using ui::VTRefDataExtension;

// The container hands on the values as the caller gave them: any integer type.
bool AsLevel(const std::any& value, int32_t& level) {
  // The pointer form of any_cast matches the exact type alone and gives null otherwise, so each
  // integer width needs its own try.
  if (const auto* i = std::any_cast<int32_t>(&value)) {
    level = *i;
  } else if (const auto* l = std::any_cast<int64_t>(&value)) {
    level = static_cast<int32_t>(*l);
  } else if (const auto* s = std::any_cast<int16_t>(&value)) {
    level = *s;
  } else {
    return false;
  }
  return true;
}

// The place of the last lit star of a level: 1 to 5.
int LastLit(int32_t level) {
  // A multiple of five means a full row, not an empty one: level 7 gives 2, level 10 gives 5.
  int lit = level % ChildStarLevelUpDialog::kStarsPerRow;
  return lit == 0 ? ChildStarLevelUpDialog::kStarsPerRow : lit;
}

}  // namespace

int ChildStarLevelUpDialog::GlowFor(int32_t oldLevel) {
  // Level 7 leaves 2 and plays 97; level 10 leaves 0 and plays 100.
  const int place = oldLevel % kStarsPerRow;
  return place != 0 ? place + kGlowBase : FullRowGlow;
}

void ChildStarLevelUpDialog::Init(const std::vector<std::any>& datas) {
  int32_t oldLevel = 0;
  // The new level comes first in datas. With fewer than two values, or one that is not an integer
  // handled above, nothing is painted or played.
  if (datas.size() < 2 || !AsLevel(datas[0], newLevel) || !AsLevel(datas[1], oldLevel)) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(OpenAnimation))
    VTRefDataExtension::StartAnimation(*table, OpenAnimation, true, true);
  Fill(oldLevel);
  const int glow = GlowFor(oldLevel);
  Ref<ui::nTweenGroup> group =
      table->Exist(glow) ? table->GetEngineElement<ui::nTweenGroup>(glow) : nullptr;
  // A glow that cannot play would never end: the new level lights at once.
  if (!group || group->tweens.empty()) return LightNewLevel();
  VTRefDataExtension::StartAnimation(*table, glow, true, true,
                                     Bind(this, &ChildStarLevelUpDialog::LightNewLevel));
}

std::vector<Ref<ui::UISprite>> ChildStarLevelUpDialog::Stars() {
  std::vector<Ref<ui::UISprite>> stars;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return stars;
  for (int id = FirstStar; id <= LastStar; ++id) {
    if (table->Exist(id)) stars.push_back(table->GetEngineElement<ui::UISprite>(id));
  }
  return stars;
}

void ChildStarLevelUpDialog::Fill(int32_t level) {
  std::vector<Ref<ui::UISprite>> stars = Stars();
  ui::ViewUtils::FillChildStar(level, stars);
  for (const Ref<ui::UISprite>& star : stars) {
    // Runs after FillChildStar, as the sprite names it reads are those the stars carry for this
    // level.
    if (star && star->spriteName() == kUnlit) star->SetAlpha(0);
  }
  CentreLit(LastLit(level));
}

void ChildStarLevelUpDialog::CentreLit(int lit) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  std::vector<engine::Transform*> nodes;
  for (int star = FirstStar; star <= LastStar; ++star) {
    engine::Transform* node = table->Exist(kGlowBase + star)
                                  ? table->GetEngineElementTransform(kGlowBase + star)
                                  : nullptr;
    // One missing node leaves the whole row unmoved, so rowPlaces_ is either empty or holds all
    // five places.
    if (!node) return;
    nodes.push_back(node);
  }
  // Measured once: Fill runs again for the new level, and measuring the moved nodes then would add
  // the second shift to the first.
  if (rowPlaces_.empty()) {
    for (engine::Transform* node : nodes) rowPlaces_.push_back(node->LocalPosition().x);
  }
  // The unlit stars are there but clear: the lit ones take the middle of the row.
  const auto last = static_cast<std::size_t>(std::clamp(lit, 1, kStarsPerRow) - 1);
  // With places -100, -50, 0, 50, 100 and two lit stars the shift is (100 + 50) / 2 = 75, which
  // puts the lit ones at -25 and 25, around the row's middle.
  const double shift = (rowPlaces_.back() - rowPlaces_[last]) / 2;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    glm::dvec3 place = nodes[i]->LocalPosition();
    place.x = rowPlaces_[i] + shift;
    nodes[i]->SetLocalPosition(place);
  }
}

void ChildStarLevelUpDialog::LightNewLevel() {
  Fill(newLevel);
  std::vector<Ref<ui::UISprite>> stars = Stars();
  const std::size_t newest = static_cast<std::size_t>(LastLit(newLevel) - FirstStar);
  if (newest < stars.size() && stars[newest]) {
    engine::SceneObject& star = stars[newest]->Object();
    Ref<ui::TweenScale> pop = star.GetComponent<ui::TweenScale>();
    if (!pop) pop = star.AddComponent<ui::TweenScale>();
    pop->from = glm::vec3(kPopScale);
    pop->to = glm::vec3(1);
    pop->duration = kPopSeconds;
    pop->method = ui::UITweener::Method::EaseOut;
    // A tween found on the star may have run before; the rewind makes it start from kPopScale
    // again.
    pop->ResetToBeginning();
    pop->PlayForward();
  }
  // Fill only ever clears stars, so those unlit at the old level are still transparent and must be
  // made visible here.
  for (const Ref<ui::UISprite>& star : stars) {
    if (star && star->spriteName() != kUnlit) star->SetAlpha(1);
  }
}

}  // namespace vt::resources

#include "features/clan_fight/map/clan_fight_screen_fit.h"

#include <glm/glm.hpp>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_root.h"

namespace vt::clan_fight {

void KeepOnScreen(engine::Transform& moved, engine::Transform& measured, float margin) {
  Ref<ui::UIRoot> root = moved.Object().GetComponentInParent<ui::UIRoot>();
  engine::Transform* parent = moved.Parent();
  if (!root || !parent) return;
  // The root's units are the layout's pixels, centred on the screen.
  engine::Transform& screen = root->Object().GetTransform();
  ui::Bounds bounds = ui::PralMath::CalculateRelativeWidgetBounds(&screen, &measured, false, false);
  const glm::vec3 scale = measured.LocalScale();
  if (scale.x > 0 && scale.y > 0) bounds.extents /= glm::vec3(scale.x, scale.y, 1.0f);
  const glm::vec2 half = root->activeSize() * 0.5f - glm::vec2(margin);
  const glm::vec2 shift =
      ui::PralMath::ConstrainRect(glm::vec2(bounds.min()), glm::vec2(bounds.max()), -half, half);
  if (shift == glm::vec2(0)) return;
  // The shift in the root's units, as a move of the menu in its parent's.
  const glm::dvec3 from = parent->InverseTransformPoint(screen.TransformPoint({0, 0, 0}));
  const glm::dvec3 to = parent->InverseTransformPoint(screen.TransformPoint({shift.x, shift.y, 0}));
  moved.SetLocalPosition(moved.LocalPosition() + (to - from));
}

}  // namespace vt::clan_fight

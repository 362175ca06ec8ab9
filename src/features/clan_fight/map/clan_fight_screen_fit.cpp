/*
 * Works out how far a map menu must move to stay on the screen and clear of the plates at its
 * sides, and makes that move. ScreenShift measures the menu's parts and the plates as rectangles
 * in the UI root's units, narrows the free area by the plates beside the menu, and turns the
 * needed shift into the parent's units. KeepOnScreen adds it to the menu's position.
 */
#include "features/clan_fight/map/clan_fight_screen_fit.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_root.h"

namespace vt::clan_fight {
namespace {

struct Rect {
  glm::vec2 min{0};
  glm::vec2 max{0};
};

// The rectangle of a widget and the widgets under it, in the root's units; `fullSize` undoes
// the widget's own scale, which scales about its origin.
bool Measure(engine::Transform& screen, engine::Transform* widget, bool fullSize, Rect& out) {
  // Hidden widgets take no room, so the callers pass over them.
  if (!widget || !widget->Object().ActiveInHierarchy()) return false;
  ui::Bounds bounds = ui::PralMath::CalculateRelativeWidgetBounds(&screen, widget, false, true);
  if (bounds.extents.x <= 0 && bounds.extents.y <= 0) return false;
  out = {glm::vec2(bounds.min()), glm::vec2(bounds.max())};
  const glm::vec3 scale = widget->LocalScale();
  // Example on one axis: scale 0.5, origin 10 and edges 5 and 20 give full-size edges 0 and 30. A
  // scale of 0 cannot be divided out, so the measured rectangle stands.
  if (fullSize && scale.x > 0 && scale.y > 0) {
    const glm::vec2 origin(screen.InverseTransformPoint(widget->Position()));
    const glm::vec2 by(scale.x, scale.y);
    out = {origin + (out.min - origin) / by, origin + (out.max - origin) / by};
  }
  return true;
}

}  // namespace

glm::dvec3 ScreenShift(engine::Transform& moved, std::initializer_list<engine::Transform*> parts,
                       std::initializer_list<engine::Transform*> leftPlates,
                       std::initializer_list<engine::Transform*> rightPlates, float margin) {
  Ref<ui::UIRoot> root = moved.Object().GetComponentInParent<ui::UIRoot>();
  engine::Transform* parent = moved.Parent();
  if (!root || !parent) return glm::dvec3(0);
  // The root's units are the layout's pixels, centred on the screen.
  engine::Transform& screen = root->Object().GetTransform();
  Rect menu;
  // Tells the first rectangle from later ones; merging into the initial zero Rect would stretch
  // the menu to the screen's centre.
  bool any = false;
  for (engine::Transform* part : parts) {
    Rect rect;
    if (!Measure(screen, part, true, rect)) continue;
    menu = any ? Rect{glm::min(menu.min, rect.min), glm::max(menu.max, rect.max)} : rect;
    any = true;
  }
  if (!any) return glm::dvec3(0);
  const glm::vec2 half = root->activeSize() * 0.5f;
  glm::vec2 lo = -half + glm::vec2(margin);
  glm::vec2 hi = half - glm::vec2(margin);
  // Only a plate at the menu's height limits it; edges that merely touch do not count.
  const auto beside = [&menu](const Rect& rect) {
    return menu.min.y < rect.max.y && menu.max.y > rect.min.y;
  };
  for (engine::Transform* plate : leftPlates) {
    Rect rect;
    if (Measure(screen, plate, false, rect) && beside(rect)) {
      lo.x = std::max(lo.x, rect.max.x + margin);
    }
  }
  for (engine::Transform* plate : rightPlates) {
    Rect rect;
    if (Measure(screen, plate, false, rect) && beside(rect)) {
      hi.x = std::min(hi.x, rect.min.x - margin);
    }
  }
  const glm::vec2 shift = ui::PralMath::ConstrainRect(menu.min, menu.max, lo, hi);
  if (shift == glm::vec2(0)) return glm::dvec3(0);
  // The shift in the root's units, as a move of the menu in its parent's.
  const glm::dvec3 from = parent->InverseTransformPoint(screen.TransformPoint({0, 0, 0}));
  const glm::dvec3 to = parent->InverseTransformPoint(screen.TransformPoint({shift.x, shift.y, 0}));
  // The difference of two converted points cancels the parent's position and keeps its scale and
  // rotation.
  return to - from;
}

void KeepOnScreen(engine::Transform& moved, std::initializer_list<engine::Transform*> parts,
                  std::initializer_list<engine::Transform*> leftPlates,
                  std::initializer_list<engine::Transform*> rightPlates, float margin) {
  const glm::dvec3 shift = ScreenShift(moved, parts, leftPlates, rightPlates, margin);
  if (shift != glm::dvec3(0)) moved.SetLocalPosition(moved.LocalPosition() + shift);
}

}  // namespace vt::clan_fight

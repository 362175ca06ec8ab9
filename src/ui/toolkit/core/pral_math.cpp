/*
 * Does the arithmetic behind the kit's widgets: rounding, angles, hex colours, edge drags, bounds,
 * springs and distances. Nothing is remembered between calls; results come back by value, or
 * through the velocity or widget passed in. Edge drags go through `ResizeWidget` to
 * `AdjustWidget`, which turns side movements into a new position and size. The bounds functions
 * gather widgets with `CollectWidgets` and enclose their corners in one box. The springs cut the
 * frame time into whole milliseconds and apply a small pull for each.
 */
#include "ui/toolkit/core/pral_math.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::ui {
namespace {

// The spring steps one millisecond at a time, so that its pull does not depend on frame rate.
constexpr double kSpringStepSeconds = 0.001;
constexpr float kSpringStepFraction = 0.001f;
// Frame times above this are treated as this, so a stalled frame does not fling a spring.
constexpr float kMaxSpringDelta = 1.0f;
// Momentum is kept per millisecond step at this scale, the distance per step of a flick.
constexpr float kDampenScale = 0.06f;

// Appends a parent's widgets before those of its children. Without `considerInactive` an inactive
// object ends its whole branch, and disabled widgets are left out too.
void CollectWidgets(engine::Transform& t, bool considerInactive, bool isRecursive, bool isTop,
                    std::vector<UIWidget*>& out) {
  if (!considerInactive && !t.Object().ActiveInHierarchy()) return;
  for (const Ref<UIWidget>& w : t.Object().GetComponents<UIWidget>()) {
    if (w && (considerInactive || w->Enabled())) out.push_back(w.Get());
  }
  (void)isTop;
  if (!isRecursive) return;
  for (int i = 0; i < t.ChildCount(); ++i) {
    CollectWidgets(t.GetChild(i), considerInactive, isRecursive, false, out);
  }
}

}  // namespace

// For example, 2.5 gives 2 and 3.5 gives 4.
int PralMath::RoundToInt(double value) {
  // The default rounding mode: halves to even. Sizes and positions come from templates and
  // text: one that is no number, or too large, is clamped rather than undefined.
  return SaturateToInt32(std::nearbyint(value));
}

// Equal ends would divide by zero, so they give 0. The ends may run downwards: from 10 to 0, the
// value 4 gives -6 / -10 = 0.6.
float PralMath::InverseLerp(float from, float to, float value) {
  if (from == to) return 0;
  return std::clamp((value - from) / (to - from), 0.0f, 1.0f);
}

// The result lies above -180 and up to 180 inclusive: -180 becomes 180, and 270 becomes -90.
float PralMath::WrapAngle(float angle) {
  while (angle > 180) angle -= 360;
  while (angle <= -180) angle += 360;
  return angle;
}

// The floor rounds towards minus infinity, so negative values wrap upwards: -0.25 - (-1) = 0.75.
float PralMath::Wrap01(float value) {
  return value - std::floor(value);
}

int PralMath::HexToDecimal(char ch, int defVal) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return defVal;
}

char PralMath::DecimalToHexChar(int num) {
  if (num > 15) return 'F';
  if (num < 10) return static_cast<char>('0' + num);
  return static_cast<char>('A' + num - 10);
}

namespace {
// Fills the digits from the right, four bits at a time, so leading zeros stay and bits beyond
// `digits` are dropped. The value 10 with two digits gives "0A".
std::string Hex(unsigned value, int digits) {
  std::string out(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i) {
    out[static_cast<std::size_t>(i)] = PralMath::DecimalToHexChar(static_cast<int>(value & 0xF));
    value >>= 4;
  }
  return out;
}
}  // namespace

std::string PralMath::DecimalToHex8(int num) {
  return Hex(static_cast<unsigned>(num) & 0xFFu, 2);
}
std::string PralMath::DecimalToHex24(int num) {
  return Hex(static_cast<unsigned>(num) & 0xFFFFFFu, 6);
}
// The unsigned cast keeps the bit pattern of a negative number, so -1 gives "FFFFFFFF".
std::string PralMath::DecimalToHex32(int num) {
  return Hex(static_cast<unsigned>(num), 8);
}

// Red goes into the highest byte and alpha into the lowest, the order `IntToColor` reads back;
// opaque red is 0xFF0000FF. Channels are expected between 0 and 1.
std::uint32_t PralMath::ColorToInt(const glm::vec4& c) {
  auto channel = [](float v) { return static_cast<std::uint32_t>(RoundToInt(v * 255.0f)) & 0xFFu; };
  return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | channel(c.a);
}

glm::vec4 PralMath::IntToColor(std::uint32_t value) {
  constexpr float kInv = 1.0f / 255.0f;
  return {((value >> 24) & 0xFF) * kInv, ((value >> 16) & 0xFF) * kInv,
          ((value >> 8) & 0xFF) * kInv, (value & 0xFF) * kInv};
}

// Here red sits in bits 16 to 23, unlike in `IntToColor`. Higher bits are ignored and alpha is
// always 1.
glm::vec4 PralMath::HexToColor(std::uint32_t rgb) {
  constexpr float kInv = 1.0f / 255.0f;
  return {((rgb >> 16) & 0xFF) * kInv, ((rgb >> 8) & 0xFF) * kInv, (rgb & 0xFF) * kInv, 1};
}

// The offset runs from (0, 0) at the bottom left to (1, 1) at the top right. The zero start covers
// the left column and the bottom row, which no branch below sets.
glm::vec2 PralMath::GetPivotOffset(Pivot pv) {
  glm::vec2 v(0);
  if (pv == Pivot::Top || pv == Pivot::Center || pv == Pivot::Bottom) {
    v.x = 0.5f;
  } else if (pv == Pivot::TopRight || pv == Pivot::Right || pv == Pivot::BottomRight) {
    v.x = 1;
  }
  if (pv == Pivot::Left || pv == Pivot::Center || pv == Pivot::Right) {
    v.y = 0.5f;
  } else if (pv == Pivot::TopLeft || pv == Pivot::Top || pv == Pivot::TopRight) {
    v.y = 1;
  }
  return v;
}

// Snaps an offset to the nearest third on each axis. The cast relies on `Pivot` counting row by
// row from the top left: (1, 0.5) is column 2, row 1, hence 1 * 3 + 2 = 5.
Pivot PralMath::GetPivot(const glm::vec2& offset) {
  int column = offset.x < 1.0f / 3 ? 0 : (offset.x > 2.0f / 3 ? 2 : 1);
  int row = offset.y > 2.0f / 3 ? 0 : (offset.y < 1.0f / 3 ? 2 : 1);
  return static_cast<Pivot>(row * 3 + column);
}

void PralMath::AdjustWidget(UIWidget& w, float left, float bottom, float right, float top) {
  // Moves the widget's sides by the given amounts in its own space, keeping the minimum size.
  glm::vec2 piv = w.pivotOffset();
  engine::Transform& t = w.cachedTransform();
  glm::dvec3 pos = t.LocalPosition();
  float minW = static_cast<float>(w.minWidth());
  float minH = static_cast<float>(w.minHeight());
  float width = static_cast<float>(w.width());
  float height = static_cast<float>(w.height());
  float newWidth = width + right - left;
  float newHeight = height + top - bottom;
  // A side dragged too far gives back what is missing, so the opposite side stays put. With width
  // 100, minimum 80 and `right` -30, the shortfall is 10: `right` becomes -20 and the width 80. If
  // both sides move, the left one takes the correction.
  if (newWidth < minW) {
    float shortfall = minW - newWidth;
    if (left != 0)
      left -= shortfall;
    else
      right += shortfall;
    newWidth = minW;
  }
  if (newHeight < minH) {
    float shortfall = minH - newHeight;
    if (bottom != 0)
      bottom -= shortfall;
    else
      top += shortfall;
    newHeight = minH;
  }
  // The pivot moves by its share of the side movements: with a centred pivot and `right` 20 it
  // shifts by 10, which leaves the left edge in place as the width grows by 20. The shift is made
  // in the widget's own space, so it goes through world space into the parent's to honour rotation
  // and scale. Only x and y are written back, which keeps the local z.
  glm::dvec3 offset(PralMath::Lerp(left, right, piv.x), PralMath::Lerp(bottom, top, piv.y), 0);
  glm::dvec3 world = t.Parent() != nullptr
                         ? t.Parent()->InverseTransformPoint(t.TransformPoint(offset))
                         : t.TransformPoint(offset);
  pos.x = world.x;
  pos.y = world.y;
  t.SetLocalPosition(pos);
  w.SetDimensions(RoundToInt(newWidth), RoundToInt(newHeight));
  // Anchored sides take the new places as their offsets.
  if (w.isAnchoredHorizontally() || w.isAnchoredVertically()) {
    glm::vec3 pp = t.Parent() != nullptr ? glm::vec3(t.Parent()->Position()) : glm::vec3(0);
    // Read after `SetDimensions`, so that the anchors are given the sides of the resized widget.
    // The order is left, bottom, right, top.
    glm::vec4 d = w.drawingDimensions();
    glm::vec3 local = glm::vec3(pos);
    if (w.leftAnchor.target) w.leftAnchor.SetHorizontal(pp, local.x + d.x);
    if (w.rightAnchor.target) w.rightAnchor.SetHorizontal(pp, local.x + d.z);
    if (w.bottomAnchor.target) w.bottomAnchor.SetVertical(pp, local.y + d.y);
    if (w.topAnchor.target) w.topAnchor.SetVertical(pp, local.y + d.w);
  }
}

void PralMath::ResizeWidget(UIWidget& w, Pivot pivot, float x, float y, int minWidth, int minHeight,
                            int maxWidth, int maxHeight) {
  (void)maxWidth;
  (void)maxHeight;
  (void)minWidth;
  (void)minHeight;
  // The pivot names the side or corner being dragged, and the sides passed as 0 stay where they
  // are.
  switch (pivot) {
    case Pivot::BottomLeft: return AdjustWidget(w, x, y, 0, 0);
    case Pivot::Left: return AdjustWidget(w, x, 0, 0, 0);
    case Pivot::TopLeft: return AdjustWidget(w, x, 0, 0, y);
    case Pivot::Top: return AdjustWidget(w, 0, 0, 0, y);
    case Pivot::TopRight: return AdjustWidget(w, 0, 0, x, y);
    case Pivot::Right: return AdjustWidget(w, 0, 0, x, 0);
    case Pivot::BottomRight: return AdjustWidget(w, 0, y, x, 0);
    case Pivot::Bottom: return AdjustWidget(w, 0, y, 0, 0);
    // Opposite sides move by the same amount, which cancels out of the width and height: the
    // widget is moved, not resized.
    case Pivot::Center: return AdjustWidget(w, x, y, x, y);
  }
}

Bounds PralMath::CalculateAbsoluteWidgetBounds(engine::Transform* trans) {
  Bounds b;
  if (trans == nullptr) return b;
  std::vector<UIWidget*> found;
  CollectWidgets(*trans, false, true, true, found);
  // The first corner replaces the default box. Adding it to that box instead would stretch the
  // bounds to the world origin. With no widgets, the zero box is returned.
  bool first = true;
  for (UIWidget* w : found) {
    for (const glm::vec3& c : w->worldCorners()) {
      if (first) {
        b.SetMinMax(c, c);
        first = false;
      } else {
        b.Encapsulate(c);
      }
    }
  }
  return b;
}

Bounds PralMath::CalculateRelativeWidgetBounds(engine::Transform* trans) {
  // An inactive starting object would end the collection at once and give an empty box, so in that
  // case inactive widgets are counted.
  bool inactive = trans != nullptr && !trans->Object().ActiveInHierarchy();
  return CalculateRelativeWidgetBounds(trans, trans, inactive, true);
}

Bounds PralMath::CalculateRelativeWidgetBounds(engine::Transform* trans, bool considerInactive) {
  return CalculateRelativeWidgetBounds(trans, trans, considerInactive, true);
}

Bounds PralMath::CalculateRelativeWidgetBounds(engine::Transform* relativeTo,
                                               engine::Transform* content) {
  return CalculateRelativeWidgetBounds(relativeTo, content, false, true);
}

Bounds PralMath::CalculateRelativeWidgetBounds(engine::Transform* relativeTo,
                                               engine::Transform* content, bool considerInactive,
                                               bool isRecursive) {
  Bounds b;
  if (relativeTo == nullptr || content == nullptr) return b;
  std::vector<UIWidget*> found;
  CollectWidgets(*content, considerInactive, isRecursive, true, found);
  glm::dmat4 toLocal = relativeTo->WorldToLocal();
  bool first = true;
  for (UIWidget* w : found) {
    const std::array<glm::vec3, 4>& local = w->localCorners();
    const glm::dmat4& toWorld = w->cachedTransform().LocalToWorld();
    // Takes corners from the widget's space to the world and on into the space of `relativeTo`.
    // The matrices are combined in doubles and only the final point is narrowed to float, which
    // keeps precision far from the origin.
    glm::dmat4 m = toLocal * toWorld;
    for (const glm::vec3& c : local) {
      glm::vec3 p = glm::vec3(m * glm::dvec4(glm::dvec3(c), 1));
      if (first) {
        b.SetMinMax(p, p);
        first = false;
      } else {
        b.Encapsulate(p);
      }
    }
  }
  return b;
}

// `velocity` is both read and updated, so the caller passes the same variable each frame. With
// strength 9 and 16 ms the factor is 0.991: velocity falls to about 0.865 of itself, the steps add
// up to about 14.9, and the scale makes that about 0.89 per unit of velocity.
glm::vec3 PralMath::SpringDampen(glm::vec3& velocity, float strength, float deltaTime) {
  if (deltaTime > kMaxSpringDelta) deltaTime = kMaxSpringDelta;
  float dampeningFactor = 1.0f - strength * kSpringStepFraction;
  // The series below divides by the logarithm of the factor, which is zero at 1 and undefined for
  // negative factors, so only factors strictly between 0 and 1 go on.
  if (dampeningFactor <= 0 || dampeningFactor >= 1) {
    // No dampening to speak of (or a strength past the whole): the motion stops here.
    glm::vec3 carried = dampeningFactor >= 1 ? velocity * deltaTime : glm::vec3(0);
    if (dampeningFactor <= 0) velocity = glm::vec3(0);
    return carried;
  }
  int ms = RoundToInt(deltaTime * 1000.0f);
  float totalDampening = std::pow(dampeningFactor, static_cast<float>(ms));
  // The sum of the per-millisecond steps, as a geometric series.
  glm::vec3 vTotal = velocity * ((totalDampening - 1.0f) / std::log(dampeningFactor));
  velocity = velocity * totalDampening;
  return vTotal * kDampenScale;
}

glm::vec2 PralMath::SpringDampen(glm::vec2& velocity, float strength, float deltaTime) {
  glm::vec3 v(velocity, 0);
  glm::vec3 carried = SpringDampen(v, strength, deltaTime);
  velocity = glm::vec2(v);
  return glm::vec2(carried);
}

// Returns the share of the remaining way covered in this time, from 0 to 1. With strength 10 and
// 16 ms each step takes 0.01 of the rest, giving 1 - 0.99^16, about 0.15. A strength of 1000 or
// more arrives in the first step; a time that rounds to 0 ms gives 0.
float PralMath::SpringLerp(float strength, float deltaTime) {
  if (deltaTime > kMaxSpringDelta) deltaTime = kMaxSpringDelta;
  int ms = RoundToInt(deltaTime / kSpringStepSeconds);
  float step = std::min(1.0f, strength * kSpringStepFraction);
  float cumulative = 0;
  for (int i = 0; i < ms; ++i) cumulative = Lerp(cumulative, 1.0f, step);
  return cumulative;
}

float PralMath::SpringLerp(float from, float to, float strength, float deltaTime) {
  if (deltaTime > kMaxSpringDelta) deltaTime = kMaxSpringDelta;
  int ms = RoundToInt(deltaTime / kSpringStepSeconds);
  float step = std::min(1.0f, strength * kSpringStepFraction);
  for (int i = 0; i < ms; ++i) from = Lerp(from, to, step);
  return from;
}

glm::vec2 PralMath::SpringLerp(const glm::vec2& from, const glm::vec2& to, float strength,
                               float deltaTime) {
  return glm::vec2(SpringLerp(glm::vec3(from, 0), glm::vec3(to, 0), strength, deltaTime));
}

glm::vec3 PralMath::SpringLerp(const glm::vec3& from, const glm::vec3& to, float strength,
                               float deltaTime) {
  // One share serves all three axes, so the point travels in a straight line towards `to`.
  float t = std::clamp(SpringLerp(strength, deltaTime), 0.0f, 1.0f);
  return from + (to - from) * t;
}

glm::quat PralMath::SpringLerp(const glm::quat& from, const glm::quat& to, float strength,
                               float deltaTime) {
  float t = std::clamp(SpringLerp(strength, deltaTime), 0.0f, 1.0f);
  return glm::slerp(from, to, t);
}

// Turns the shorter way round: from 170 to -170 the difference of -340 wraps to 20, so a
// `maxAngle` of 5 gives 175. The result itself is not wrapped and may pass 180.
float PralMath::RotateTowards(float from, float to, float maxAngle) {
  float diff = WrapAngle(to - from);
  if (std::abs(diff) > maxAngle) diff = maxAngle * (diff > 0 ? 1.0f : -1.0f);
  return from + diff;
}

float PralMath::DistancePointToLineSegment(const glm::vec2& point, const glm::vec2& a,
                                           const glm::vec2& b) {
  glm::vec2 ab = b - a;
  float l2 = glm::dot(ab, ab);
  if (l2 == 0) return glm::length(point - a);
  // The share of the way from `a` to `b` at which the point projects onto the line; outside 0 to 1
  // the nearer end counts. For the point (3, 4) and a segment from (0, 0) to (10, 0) it is 0.3,
  // and the distance is 4. Equal ends were handled above, as they would divide by zero here.
  float t = glm::dot(point - a, ab) / l2;
  if (t < 0) return glm::length(point - a);
  if (t > 1) return glm::length(point - b);
  return glm::length(point - (a + t * ab));
}

float PralMath::DistanceToRectangle(const glm::vec2* screenPoints, int count,
                                    const glm::vec2& mousePos) {
  bool oddNodes = false;
  int j = count - 1;
  for (int i = 0; i < count; ++i) {
    const glm::vec2& p0 = screenPoints[j];
    const glm::vec2& p1 = screenPoints[i];
    // Counts edges crossed by a ray towards larger x; an odd count means the point is inside. The
    // strict comparison on both ends counts a shared corner once and skips level edges, so the
    // division below never has a zero height.
    if ((p1.y > mousePos.y) != (p0.y > mousePos.y) &&
        mousePos.x < (p0.x - p1.x) * (mousePos.y - p1.y) / (p0.y - p1.y) + p1.x) {
      oddNodes = !oddNodes;
    }
    j = i;
  }
  if (oddNodes) return 0;
  // A negative distance means no edge has been measured yet, and it is also what an empty polygon
  // returns.
  float dist = -1;
  for (int i = 0; i < count; ++i) {
    const glm::vec2& a = screenPoints[i];
    const glm::vec2& b = screenPoints[(i + 1) % count];
    float d = DistancePointToLineSegment(mousePos, a, b);
    if (d < dist || dist < 0) dist = d;
  }
  return dist;
}

glm::vec2 PralMath::ConstrainRect(const glm::vec2& minRect, const glm::vec2& maxRect,
                                  const glm::vec2& minArea, const glm::vec2& maxArea) {
  glm::vec2 offset(0);
  float contentX = maxRect.x - minRect.x;
  float contentY = maxRect.y - minRect.y;
  float areaX = maxArea.x - minArea.x;
  float areaY = maxArea.y - minArea.y;
  glm::vec2 lo = minArea;
  glm::vec2 hi = maxArea;
  // Content smaller than the area only needs to lie inside; larger content must cover it.
  if (contentX > areaX) {
    float diff = contentX - areaX;
    lo.x -= diff;
    hi.x += diff;
  }
  if (contentY > areaY) {
    float diff = contentY - areaY;
    lo.y -= diff;
    hi.y += diff;
  }
  if (minRect.x < lo.x) offset.x += lo.x - minRect.x;
  if (maxRect.x > hi.x) offset.x -= maxRect.x - hi.x;
  if (minRect.y < lo.y) offset.y += lo.y - minRect.y;
  if (maxRect.y > hi.y) offset.y -= maxRect.y - hi.y;
  return offset;
}

}  // namespace vt::ui

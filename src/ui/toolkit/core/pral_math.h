#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "ui/toolkit/core/ui_widget.h"

namespace vt::engine {
class Transform;
}

namespace vt::ui {

// An axis-aligned box: a centre and half sizes.
struct Bounds {
  glm::vec3 center{0};
  glm::vec3 extents{0};

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
  void SetMinMax(const glm::vec3& lo, const glm::vec3& hi) {
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  void Encapsulate(const glm::vec3& point) {
    SetMinMax(glm::min(min(), point), glm::max(max(), point));
  }
  bool Contains(const glm::vec3& point) const {
    return glm::all(glm::greaterThanEqual(point, min())) &&
           glm::all(glm::lessThanEqual(point, max()));
  }
};

// The widget kit's arithmetic: angles, hex colours, springs, pivots, rounding and widget bounds.
class PralMath {
 public:
  // Rounds to the nearest integer, halves to the even neighbour, as the whole kit does.
  static int RoundToInt(double value);
  static float Round(float value) { return static_cast<float>(RoundToInt(value)); }
  static float Lerp(float from, float to, float factor) { return from + (to - from) * factor; }
  static float InverseLerp(float from, float to, float value);
  static float WrapAngle(float angle);
  static float Wrap01(float value);
  static int HexToDecimal(char ch, int defVal);
  static char DecimalToHexChar(int num);
  static std::string DecimalToHex8(int num);
  static std::string DecimalToHex24(int num);
  static std::string DecimalToHex32(int num);
  static std::uint32_t ColorToInt(const glm::vec4& c);
  static glm::vec4 IntToColor(std::uint32_t value);
  static glm::vec4 HexToColor(std::uint32_t rgb);

  static glm::vec2 GetPivotOffset(Pivot pv);
  static Pivot GetPivot(const glm::vec2& offset);
  // Moves a rectangle's sides by the given amounts, keeping its size at least the minimum
  // (the arithmetic of dragging a widget's edge).
  static void ResizeWidget(UIWidget& w, Pivot pivot, float x, float y, int minWidth, int minHeight,
                           int maxWidth, int maxHeight);
  static void AdjustWidget(UIWidget& w, float left, float bottom, float right, float top);

  static Bounds CalculateAbsoluteWidgetBounds(engine::Transform* trans);
  static Bounds CalculateRelativeWidgetBounds(engine::Transform* trans);
  static Bounds CalculateRelativeWidgetBounds(engine::Transform* trans, bool considerInactive);
  static Bounds CalculateRelativeWidgetBounds(engine::Transform* relativeTo,
                                              engine::Transform* content);
  static Bounds CalculateRelativeWidgetBounds(engine::Transform* relativeTo,
                                              engine::Transform* content, bool considerInactive,
                                              bool isRecursive = true);

  // Slows `velocity` down over `deltaTime` and returns how far it carried meanwhile.
  static glm::vec3 SpringDampen(glm::vec3& velocity, float strength, float deltaTime);
  static glm::vec2 SpringDampen(glm::vec2& velocity, float strength, float deltaTime);
  static float SpringLerp(float strength, float deltaTime);
  static float SpringLerp(float from, float to, float strength, float deltaTime);
  static glm::vec2 SpringLerp(const glm::vec2& from, const glm::vec2& to, float strength,
                              float deltaTime);
  static glm::vec3 SpringLerp(const glm::vec3& from, const glm::vec3& to, float strength,
                              float deltaTime);
  static glm::quat SpringLerp(const glm::quat& from, const glm::quat& to, float strength,
                              float deltaTime);
  static float RotateTowards(float from, float to, float maxAngle);
  static float DistancePointToLineSegment(const glm::vec2& point, const glm::vec2& a,
                                          const glm::vec2& b);
  // Screen-space distance from a point to a world-space polygon's edges (hit tests).
  static float DistanceToRectangle(const glm::vec2* screenPoints, int count,
                                   const glm::vec2& mousePos);
  // How far a rectangle must move to lie inside another (scroll views and dragged windows).
  static glm::vec2 ConstrainRect(const glm::vec2& minRect, const glm::vec2& maxRect,
                                 const glm::vec2& minArea, const glm::vec2& maxArea);
};

}  // namespace vt::ui

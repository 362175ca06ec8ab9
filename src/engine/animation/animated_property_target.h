#pragma once

#include <string_view>

#include <glm/vec4.hpp>

namespace vt::engine {

// What an animator drives beyond a node's transform: a component implementing this (a
// renderer, a label) receives the clip's colour and named float properties. The animator reads
// the values once, when it binds, to restore them where a state does not animate them.
class AnimatedPropertyTarget {
 public:
  virtual ~AnimatedPropertyTarget() = default;
  virtual glm::vec4 AnimatedColor() const = 0;
  virtual void SetAnimatedColor(const glm::vec4& color) = 0;
  // False when the target has no such property (the animator then leaves it alone).
  virtual bool GetAnimatedFloat(std::string_view name, float& value) const {
    (void)name;
    (void)value;
    return false;
  }
  virtual void SetAnimatedFloat(std::string_view name, float value) {
    (void)name;
    (void)value;
  }
};

}  // namespace vt::engine

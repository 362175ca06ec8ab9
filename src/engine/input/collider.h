#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/input/ray.h"
#include "engine/scene/component.h"

namespace vt::engine {

class ComponentRegistry;

// A shape that ray casts (taps, clicks) can hit. It moves with its object's transform.
class Collider : public Component {
 public:
  // Distance along `ray` to the shape, or nothing.
  virtual std::optional<double> Raycast(const Ray& ray) const = 0;
};

// A box around `center` of `size`, in its object's space.
class BoxCollider : public Collider {
 public:
  glm::vec3 center{0};
  glm::vec3 size{1};

  std::optional<double> Raycast(const Ray& ray) const override;
  static void Register(ComponentRegistry& registry);
};

// A rectangle in its object's x-y plane, as widgets and sprites are.
class BoxCollider2D : public Collider {
 public:
  glm::vec2 offset{0};
  glm::vec2 size{1};

  std::optional<double> Raycast(const Ray& ray) const override;
  static void Register(ComponentRegistry& registry);
};

}  // namespace vt::engine

/*
 * Answers ray casts by handing the shape, widened to double, and its object's current matrix to an
 * intersection function. The matrix is fetched on each cast, so no world-space copy is kept here
 * that could go stale.
 */
#include "engine/input/collider.h"

#include "engine/describe/component_registry.h"
#include "engine/scene/transform.h"

namespace vt::engine {

std::optional<double> BoxCollider::Raycast(const Ray& ray) const {
  return IntersectBox(ray, GetTransform().LocalToWorld(), glm::dvec3(center), glm::dvec3(size));
}

// The field names are plain strings, so renaming a member does not rename its field.
void BoxCollider::Register(ComponentRegistry& registry) {
  registry.Register<BoxCollider>([](ComponentDescriber<BoxCollider>& d) {
    d.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
  });
}

std::optional<double> BoxCollider2D::Raycast(const Ray& ray) const {
  return IntersectRectangle(ray, GetTransform().LocalToWorld(), glm::dvec2(offset),
                            glm::dvec2(size));
}

void BoxCollider2D::Register(ComponentRegistry& registry) {
  registry.Register<BoxCollider2D>([](ComponentDescriber<BoxCollider2D>& d) {
    d.Field("offset", &BoxCollider2D::offset).Field("size", &BoxCollider2D::size);
  });
}

}  // namespace vt::engine

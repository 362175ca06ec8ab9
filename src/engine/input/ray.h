#pragma once

#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/camera.h"  // Ray

namespace vt::engine {

// Distance along `ray` to where it enters a box of `size` centred on `center` in the space
// that `localToWorld` maps to the world (rotated and scaled boxes included); nothing when it
// misses. A ray starting inside the box hits it at 0.
std::optional<double> IntersectBox(const Ray& ray, const glm::dmat4& localToWorld,
                                   const glm::dvec3& center, const glm::dvec3& size);

// The same for a flat rectangle in the local x-y plane, as 2D colliders are.
std::optional<double> IntersectRectangle(const Ray& ray, const glm::dmat4& localToWorld,
                                         const glm::dvec2& center, const glm::dvec2& size);

}  // namespace vt::engine

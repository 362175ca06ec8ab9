#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "base/ptr.h"
#include "base/ref.h"

namespace vt::engine {
class Material;
class Mesh;
class Scene;
class SceneObject;
class Transform;
}  // namespace vt::engine

namespace vt::actors {

// The blocks that the built-in figures, the battle's scenery and the demonstration scene are
// made of: boxes shaded per face, so that they read without light.
class FigureBlocks {
 public:
  // A box of `size` around its centre, its faces shades of `color`: the top its own, the front
  // and back nearly so, the sides darker and the bottom darkest.
  static Ptr<engine::Mesh> Block(glm::vec3 size, glm::vec4 color);
  // A block object under `parent` at `at`, on the parent's layer, drawn with `material` (the
  // scene's default material when null).
  static Ref<engine::SceneObject> Add(engine::Scene& scene, const std::string& name,
                                      engine::Transform* parent, glm::dvec3 at, glm::vec3 size,
                                      glm::vec4 color, Ptr<engine::Material> material = nullptr);
};

}  // namespace vt::actors

#pragma once

#include "base/ref.h"
#include "engine/scene/component.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::startup {

// A part of the animated login background that caps the particles of its effect: the particle
// system on its object (else on its target) keeps at most `numbers` particles alive.
class Arrows final : public engine::Component {
 public:
  Ref<engine::SceneObject> target;
  int numbers = 0;

  static void Describe(engine::ComponentRegistry& registry);
};

// Readies an animated background that has just loaded: every `Arrows` caps its particles and,
// with `hideUndrawable`, a particle renderer that has nothing to draw with (no material, no shader
// or no main texture) is switched off.
void PrepareAnimatedBackground(engine::SceneObject& background, bool hideUndrawable);

}  // namespace vt::startup

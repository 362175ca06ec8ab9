/*
 * Readies a loaded login background in two passes over its children: particle caps first, then, on
 * request, switching off renderers that lack something to draw with.
 */
#include "startup/screens/login_background.h"

#include "engine/describe/component_registry.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"

namespace vt::startup {

void Arrows::Describe(engine::ComponentRegistry& registry) {
  registry.Register<Arrows>([](engine::ComponentDescriber<Arrows>& d) {
    d.Field("target", &Arrows::target).Field("numbers", &Arrows::numbers);
  });
}

void PrepareAnimatedBackground(engine::SceneObject& background, bool hideUndrawable) {
  for (const Ref<Arrows>& arrows : background.GetComponentsInChildren<Arrows>(true)) {
    if (!arrows) continue;
    Ref<engine::ParticleSystem> particles = arrows->Object().GetComponent<engine::ParticleSystem>();
    // A particle system on the object itself wins; the target is asked only when there is none.
    // With neither, the component has no effect.
    if (!particles && arrows->target) {
      particles = arrows->target->GetComponent<engine::ParticleSystem>();
    }
    if (particles) particles->Main().maxParticles = arrows->numbers;
  }
  if (!hideUndrawable) return;
  for (const Ref<engine::ParticleSystemRenderer>& renderer :
       background.GetComponentsInChildren<engine::ParticleSystemRenderer>(true)) {
    if (!renderer || !renderer->Enabled()) continue;
    Ptr<engine::Material> material = renderer->SharedMaterial();
    // One missing piece is enough to switch the renderer off. The tests run in this order because
    // shader and texture are read through the material.
    if (!material || !material->GetShader() || !material->MainTexture()) {
      renderer->SetEnabled(false);
    }
  }
}

}  // namespace vt::startup

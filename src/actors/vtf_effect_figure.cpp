/*
 * Sets up a particle system in code when the component awakes, picking the numbers by kind, and
 * gives its renderer an additive material with a generated round spot. The kind is read once, in
 * _OnAwake, so it must be set before then; a later change has no effect. All four looks end their
 * colour at an alpha of 0, so particles fade out instead of vanishing abruptly.
 */
#include "actors/vtf_effect_figure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/describe/component_registry.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_module.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace vt::actors {
namespace {

using Kind = VTFEffectFigure::Kind;

// A soft round spot: white, fading out from the middle.
Ptr<engine::Texture> Spot() {
  constexpr std::size_t kSize = 32;
  constexpr std::size_t kChannels = 4;
  std::vector<std::uint8_t> pixels(kSize * kSize * kChannels);
  constexpr float kSide = kSize;
  for (std::size_t y = 0; y < kSize; ++y) {
    for (std::size_t x = 0; x < kSize; ++x) {
      // Sampling at pixel centres keeps the spot symmetric: x = 15 gives -0.03125 and x = 16 gives
      // 0.03125.
      float dx = (static_cast<float>(x) + 0.5f) / kSide * 2 - 1;
      float dy = (static_cast<float>(y) + 0.5f) / kSide * 2 - 1;
      // The clamp matters because the value is squared below: a corner lies about 1.37 from the
      // middle, and its -0.37 would square to an alpha of 34 instead of 0.
      float fade = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      std::uint8_t* p = &pixels[(y * kSize + x) * kChannels];
      // The colour stays white up to the edge; only alpha shapes the spot, which leaves the tint
      // to the particle colours.
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(255 * fade * fade);
    }
  }
  constexpr int kPixels = static_cast<int>(kSize);
  return engine::Texture::FromPixels("effect_spot", kPixels, kPixels, pixels);
}

}  // namespace

void VTFEffectFigure::Register(engine::ComponentRegistry& registry) {
  registry.Register<VTFEffectFigure>([](engine::ComponentDescriber<VTFEffectFigure>& d) {
    d.Field("kind", &VTFEffectFigure::kind);
  });
}

void VTFEffectFigure::_OnAwake() {
  // A particle system already on the object is reused, and settings that the chosen case does not
  // write keep their values.
  Ref<engine::ParticleSystem> system = GetComponent<engine::ParticleSystem>();
  if (!system) system = Object().AddComponent<engine::ParticleSystem>();
  auto& main = system->Main();
  auto& emission = system->Emission();
  auto& shape = system->Shape();
  system->ColorOverLifetime().enabled = true;
  system->SizeOverLifetime().enabled = true;
  switch (static_cast<Kind>(kind)) {
    case Kind::Shot:
      // A glowing bolt with a short tail, carried by its flight.
      main.loop = true;
      main.startLifetime = 0.25f;
      main.startSpeed = 0.2f;
      main.startSize = 0.35f;
      main.startColor = {1, 0.85f, 0.4f, 1};
      // At 60 a second and 0.25 seconds of life, about 15 particles are alive at once.
      emission.rateOverTime = 60;
      shape.shape = engine::EmitterShape::Point;
      // In world space particles stay where they were emitted, which draws the tail as the emitter
      // moves on.
      main.simulationSpace = engine::SimulationSpace::World;
      system->ColorOverLifetime().end = {1, 0.4f, 0.1f, 0};
      break;
    case Kind::Blast:
      // A ring of fire over the area struck.
      main.loop = false;
      main.duration = 0.8f;
      main.startLifetime = 0.7f;
      main.startSpeed = 3.5f;
      main.startSize = 0.6f;
      main.startColor = {1, 0.45f, 0.1f, 1};
      main.gravityModifier = -0.2f;
      emission.rateOverTime = 0;
      // With a steady rate of 0, the burst at time 0 supplies all 60 particles; they are gone
      // after 0.7 seconds, within the duration of 0.8.
      emission.bursts = {{0, 60}};
      shape.shape = engine::EmitterShape::Sphere;
      shape.radius = 0.6f;
      system->ColorOverLifetime().end = {0.4f, 0.1f, 0.05f, 0};
      system->SizeOverLifetime().end = 1.6f;
      break;
    case Kind::Aura:
      // Motes rising around the unit as long as the buff lasts.
      main.loop = true;
      main.startLifetime = 1.4f;
      main.startSpeed = 0.6f;
      main.startSize = 0.2f;
      main.startColor = {0.45f, 0.9f, 1, 0.9f};
      // With a life of 1.4 seconds this keeps about 22 motes in the air.
      emission.rateOverTime = 16;
      shape.shape = engine::EmitterShape::Box;
      shape.boxSize = {0.9f, 0.1f, 0.9f};
      system->VelocityOverLifetime().enabled = true;
      system->VelocityOverLifetime().velocity = {0, 0.8f, 0};
      system->ColorOverLifetime().end = {0.3f, 0.6f, 1, 0};
      break;
    case Kind::Strike:
    // A kind outside 1 to 4 gets this look too.
    default:
      // Sparks where the blow lands.
      main.loop = false;
      main.duration = 0.4f;
      main.startLifetime = 0.35f;
      main.startSpeed = 4;
      main.startSize = 0.25f;
      main.startColor = {1, 0.95f, 0.7f, 1};
      emission.rateOverTime = 0;
      emission.bursts = {{0, 24}};
      shape.shape = engine::EmitterShape::Sphere;
      shape.radius = 0.1f;
      system->ColorOverLifetime().end = {1, 0.5f, 0.1f, 0};
      system->SizeOverLifetime().end = 0.2f;
      break;
  }
  Ref<engine::ParticleSystemRenderer> renderer = GetComponent<engine::ParticleSystemRenderer>();
  if (!renderer) renderer = Object().AddComponent<engine::ParticleSystemRenderer>();
  // Without a render module for the scene, the renderer is left with the material it had.
  if (engine::RenderModule* module = engine::RenderModule::For(Scene())) {
    auto material = MakePtr<engine::Material>(
        module->FindShader(engine::shader_names::kParticlesAdditive), "effect");
    material->SetMainTexture(Spot());
    renderer->SetSharedMaterial(material);
  }
}

}  // namespace vt::actors

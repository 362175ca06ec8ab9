#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/renderer.h"

namespace vt::engine {

enum class SimulationSpace { Local, World };
enum class EmitterShape { Point, Sphere, Cone, Box };

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
};

// Emits, moves and ages particles: a number of them each second and in bursts, from a shape,
// with a start speed, size and colour, changing colour and size over their life. Simulates in
// the world (particles stay where they were emitted when the emitter moves) or in the object's
// space. A ParticleSystemRenderer on the same object draws them.
class ParticleSystem final : public Component {
 public:
  struct MainModule {
    float duration = 5;
    bool loop = true;
    float startDelay = 0;
    float startLifetime = 2;
    float startSpeed = 2;
    float startSize = 0.3f;
    glm::vec4 startColor{1};
    float gravityModifier = 0;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool playOnAwake = true;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
  };
  struct ShapeModule {
    bool enabled = true;
    EmitterShape shape = EmitterShape::Cone;
    float radius = 0.5f;
    float angle = 25;  // degrees, for a cone around +z
    glm::vec3 boxSize{1};
  };
  struct VelocityOverLifetimeModule {
    bool enabled = false;
    glm::vec3 velocity{0};
  };
  struct ColorOverLifetimeModule {
    bool enabled = false;
    glm::vec4 start{1};
    glm::vec4 end{1, 1, 1, 0};
  };
  struct SizeOverLifetimeModule {
    bool enabled = false;
    float start = 1;
    float end = 0;
  };

  struct Particle {
    glm::dvec3 position{0};  // in the world or the object's space, by the simulation space
    glm::vec3 velocity{0};
    glm::vec4 color{1};
    float size = 1;
    float age = 0;
    float lifetime = 1;
  };

  MainModule& Main() { return main_; }
  EmissionModule& Emission() { return emission_; }
  ShapeModule& Shape() { return shape_; }
  VelocityOverLifetimeModule& VelocityOverLifetime() { return velocity_; }
  ColorOverLifetimeModule& ColorOverLifetime() { return colorOverLife_; }
  SizeOverLifetimeModule& SizeOverLifetime() { return sizeOverLife_; }
  const MainModule& Main() const { return main_; }
  // Switches every module off, for a system with nothing to draw.
  void DisableAllModules();

  void Play();
  // Stops emitting; with `clear`, also removes the living particles.
  void Stop(bool clear = false);
  void Clear();
  // Emits `count` particles now.
  void Emit(int count);
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return playing_ && !stopped_; }
  // Seconds into the current cycle, after the start delay.
  float CycleTime() const { return cycleTime_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Copies the living particles into `out`, as many as fit; returns how many were copied.
  int GetParticles(std::span<Particle> out) const;
  // Makes the first `count` of `particles` the living ones (positions in the simulation space),
  // as after GetParticles and a change to them; no more than the maximum are kept.
  void SetParticles(std::span<const Particle> particles, int count);

  // Moves the simulation on; the frame's update calls it with the scaled frame time.
  void Simulate(float seconds);
  // A particle's colour and size now, with the over-lifetime modules applied.
  glm::vec4 EvaluateColor(const Particle& particle) const;
  float EvaluateSize(const Particle& particle) const;

 protected:
  void Awake() override;
  void Update() override;
  void OnCloned(const Component& source, const CloneMap& map) override;

 private:
  float Random();  // in [0, 1)
  void Spawn();

  MainModule main_;
  EmissionModule emission_;
  ShapeModule shape_;
  VelocityOverLifetimeModule velocity_;
  ColorOverLifetimeModule colorOverLife_;
  SizeOverLifetimeModule sizeOverLife_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool stopped_ = false;
  float delayLeft_ = 0;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  std::size_t nextBurst_ = 0;
  std::uint32_t random_ = 0x9E3779B9u;
};

// Draws the particles of the object's particle system as quads facing the camera.
class ParticleSystemRenderer final : public Renderer {
 public:
  ParticleSystemRenderer();

  // A second material for trails; none by default.
  const Ptr<Material>& TrailMaterial() const { return trailMaterial_; }
  void SetTrailMaterial(Ptr<Material> material) { trailMaterial_ = std::move(material); }

  void PrepareForCamera(const Camera& camera) override;
  const Ptr<Mesh>& DrawMesh() const override { return mesh_; }
  glm::dmat4 DrawMatrix() const override;

 protected:
  void OnCloned(const Component& source, const CloneMap& map) override;

 private:
  Ptr<Mesh> mesh_;
  Ptr<Material> trailMaterial_;
  mutable Ref<ParticleSystem> system_;
  glm::dvec3 origin_{0};
};

}  // namespace vt::engine

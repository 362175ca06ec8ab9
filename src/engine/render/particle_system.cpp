/*
 * Simulates particles and turns them into camera-facing quads. Each frame Update passes the frame
 * time to Simulate, which pays out emission through Emit and Spawn, then ages and moves what
 * lives. Simulate does nothing until Play has started a cycle. Stopped is not the same as not
 * playing: a stopped system emits nothing by itself but runs on until its last particle dies. The
 * renderer reads the particle list and rebuilds its mesh for the camera it is given.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"

namespace vt::engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.28318530718f;
// Bursts and emission never make more than this many particles in one step, so that a long
// stall does not spawn thousands at once.
constexpr int kMaxSpawnPerStep = 1000;

float Share(const ParticleSystem::Particle& particle) {
  return particle.lifetime > 0 ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

// The main settings have no switch, so Emit still spawns after this, from the emitter's own origin
// along +z.
void ParticleSystem::DisableAllModules() {
  emission_.enabled = false;
  shape_.enabled = false;
  velocity_.enabled = false;
  colorOverLife_.enabled = false;
  sizeOverLife_.enabled = false;
}

void ParticleSystem::Play() {
  if (playing_ && !stopped_) return;
  playing_ = true;
  stopped_ = false;
  delayLeft_ = main_.startDelay;
  cycleTime_ = 0;
  emitDebt_ = 0;
  nextBurst_ = 0;
  // Simulate walks the bursts once with nextBurst_ and halts at the first not yet due, so a late
  // one ahead of an early one would hold it back.
  std::sort(emission_.bursts.begin(), emission_.bursts.end(),
            [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

// Without `clear`, playing_ stays true while particles live, since Simulate returns at once when
// it is false and they would freeze.
void ParticleSystem::Stop(bool clear) {
  stopped_ = true;
  if (clear) Clear();
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
  std::size_t count = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), count, out.begin());
  return static_cast<int>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, int count) {
  std::size_t kept = std::min({particles.size(), static_cast<std::size_t>(std::max(count, 0)),
                               static_cast<std::size_t>(std::max(main_.maxParticles, 0))});
  // Assigning in place keeps the capacity, so a follower that writes back every frame does not
  // allocate.
  particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(kept));
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

float ParticleSystem::Random() {
  // xorshift32: cheap, and the same for the same seed, which keeps tests and pictures stable.
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  // The upper 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still
  // below 1.
  return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(particles_.size()) >= main_.maxParticles) return;
  glm::vec3 position(0);
  glm::vec3 direction(0, 0, 1);
  if (shape_.enabled) {
    float a = Random() * kTwoPi;
    // The root spreads points evenly over a disc: a quarter of the draws fall within half the
    // radius, which is a quarter of the area.
    float r = std::sqrt(Random()) * shape_.radius;
    switch (shape_.shape) {
      case EmitterShape::Point: break;
      case EmitterShape::Sphere: {
        float z = Random() * 2 - 1;
        float ring = std::sqrt(std::max(0.0f, 1 - z * z));
        direction = {ring * std::cos(a), ring * std::sin(a), z};
        position = direction * r;
        break;
      }
      case EmitterShape::Cone: {
        float spread = std::tan(glm::radians(std::clamp(shape_.angle, 0.0f, 89.0f)));
        position = {r * std::cos(a), r * std::sin(a), 0};
        // Particles lean outwards more the further from the axis they start: at 45 degrees
        // `spread` is 1, so halfway out with `a` at 0 the direction is (0.5, 0, 1) before
        // normalising, some 27 degrees. Without a radius the lean is drawn at random.
        float edge = shape_.radius > 0 ? r / shape_.radius : Random();
        direction =
            glm::normalize(glm::vec3(std::cos(a) * edge * spread, std::sin(a) * edge * spread, 1));
        break;
      }
      case EmitterShape::Box:
        position = (glm::vec3(Random(), Random(), Random()) - 0.5f) * shape_.boxSize;
        break;
    }
  }
  Particle particle;
  particle.lifetime = main_.startLifetime;
  particle.size = main_.startSize;
  particle.color = main_.startColor;
  glm::vec3 velocity = direction * main_.startSpeed;
  // World particles take the emitter's transform once, at birth; local ones stay in the object's
  // space and the renderer transforms them when drawing.
  if (main_.simulationSpace == SimulationSpace::World) {
    const Transform& transform = GetTransform();
    particle.position = transform.TransformPoint(glm::dvec3(position));
    particle.velocity = glm::vec3(transform.TransformDirection(glm::dvec3(velocity)));
  } else {
    particle.position = glm::dvec3(position);
    particle.velocity = velocity;
  }
  particles_.push_back(particle);
}

void ParticleSystem::Simulate(float seconds) {
  if (!playing_ || seconds <= 0) return;
  if (delayLeft_ > 0) {
    delayLeft_ -= seconds;
    if (delayLeft_ > 0) return;
    // Only what is left of the step counts: a delay of 0.1 and a step of 0.25 leave 0.15 to
    // simulate.
    seconds = -delayLeft_;
  }
  if (!stopped_) {
    cycleTime_ += seconds;
    int spawn = 0;
    if (emission_.enabled) {
      // Fractions carry over: at 10 a second, a step of 0.25 owes 2.5, spawns 2 and keeps 0.5, so
      // the next spawns 3.
      emitDebt_ += emission_.rateOverTime * seconds;
      auto whole = static_cast<int>(std::floor(emitDebt_));
      emitDebt_ -= static_cast<float>(whole);
      spawn += whole;
      while (nextBurst_ < emission_.bursts.size() &&
             emission_.bursts[nextBurst_].time <= cycleTime_) {
        spawn += emission_.bursts[nextBurst_].count;
        ++nextBurst_;
      }
    }
    // What exceeds the cap is dropped, not postponed, as the debt and the burst index have moved
    // on already.
    Emit(std::min(spawn, kMaxSpawnPerStep));
    if (cycleTime_ >= main_.duration) {
      if (main_.loop && main_.duration > 0) {
        // The overshoot carries into the next cycle: 5.2 of 5 seconds becomes 0.2. A duration of
        // zero ends instead, since fmod by zero gives no number.
        cycleTime_ = std::fmod(cycleTime_, main_.duration);
        nextBurst_ = 0;
      } else {
        stopped_ = true;
      }
    }
  }
  glm::vec3 gravity(0, -kGravity * main_.gravityModifier * seconds, 0);
  glm::vec3 extra = velocity_.enabled ? velocity_.velocity : glm::vec3(0);
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& particle = particles_[i];
    particle.age += seconds;
    if (particle.age >= particle.lifetime) {
      // The last particle fills the gap and `i` stays put so that it is stepped too; the order of
      // particles therefore changes.
      particle = particles_.back();
      particles_.pop_back();
      continue;
    }
    particle.velocity += gravity;
    // `extra` moves the particle without entering its velocity, where it would add up step after
    // step.
    particle.position += glm::dvec3((particle.velocity + extra) * seconds);
    ++i;
  }
  if (stopped_ && particles_.empty()) playing_ = false;
}

glm::vec4 ParticleSystem::EvaluateColor(const Particle& particle) const {
  if (!colorOverLife_.enabled) return particle.color;
  return particle.color * glm::mix(colorOverLife_.start, colorOverLife_.end, Share(particle));
}

float ParticleSystem::EvaluateSize(const Particle& particle) const {
  if (!sizeOverLife_.enabled) return particle.size;
  return particle.size * glm::mix(sizeOverLife_.start, sizeOverLife_.end, Share(particle));
}

void ParticleSystem::Awake() {
  random_ ^= static_cast<std::uint32_t>(Id()) * 2654435761u;
  // Xorshift never leaves zero, so a zero seed would make each draw 0.
  if (random_ == 0) random_ = 1;
  if (main_.playOnAwake) Play();
}

void ParticleSystem::Update() {
  Simulate(static_cast<float>(Scene().GetTime().DeltaTime()));
}

void ParticleSystem::OnCloned(const Component& source, const CloneMap&) {
  const auto& from = static_cast<const ParticleSystem&>(source);
  main_ = from.main_;
  emission_ = from.emission_;
  shape_ = from.shape_;
  velocity_ = from.velocity_;
  colorOverLife_ = from.colorOverLife_;
  sizeOverLife_ = from.sizeOverLife_;
}

ParticleSystemRenderer::ParticleSystemRenderer() : mesh_(MakePtr<Mesh>("Particles")) {}

glm::dmat4 ParticleSystemRenderer::DrawMatrix() const {
  return glm::translate(glm::dmat4(1.0), origin_);
}

void ParticleSystemRenderer::PrepareForCamera(const Camera& camera) {
  if (!system_) system_ = GetComponent<ParticleSystem>();
  // A system with no particles, drawn as none already, leaves its mesh as it is.
  if ((!system_ || system_->Particles().empty()) && mesh_->Indices().empty()) return;
  auto& vertices = mesh_->EditVertices();
  auto& colors = mesh_->EditColors();
  auto& uvs = mesh_->EditUvs();
  auto& indices = mesh_->EditIndices();
  vertices.clear();
  colors.clear();
  uvs.clear();
  indices.clear();
  if (!system_) {
    mesh_->MarkChanged();
    return;
  }
  const ParticleSystem& system = *system_;
  const Transform& transform = GetTransform();
  bool world = system.Main().simulationSpace == SimulationSpace::World;
  // Corners are stored relative to the object and DrawMatrix adds its position back in doubles, so
  // floats keep their precision far from the world's origin.
  origin_ = transform.Position();
  const Transform& eye = camera.GetTransform();
  glm::vec3 right(eye.Right());
  glm::vec3 up(eye.Up());
  for (const ParticleSystem::Particle& particle : system.Particles()) {
    glm::dvec3 at = world ? particle.position : transform.TransformPoint(particle.position);
    glm::vec3 centre(at - origin_);
    float half = system.EvaluateSize(particle) * 0.5f;
    glm::vec3 r = right * half;
    glm::vec3 u = up * half;
    auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(),
                    {centre - r - u, centre - r + u, centre + r + u, centre + r - u});
    uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    colors.insert(colors.end(), 4, system.EvaluateColor(particle));
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  mesh_->MarkChanged();
}

// mesh_ and system_ are left out: the constructor made this one its own mesh, and PrepareForCamera
// finds the system beside it.
void ParticleSystemRenderer::OnCloned(const Component& source, const CloneMap& map) {
  Renderer::OnCloned(source, map);
  trailMaterial_ = static_cast<const ParticleSystemRenderer&>(source).trailMaterial_;
}

}  // namespace vt::engine

/*
 * Drives particle systems by explicit simulation steps and checks counts, ages, positions and
 * colours. The fixture's factory gives a simple emitter with round numbers, so expected counts
 * follow from rate times elapsed time plus bursts. The system already plays once its component is
 * added, so tests that depend on where the cycle starts stop it with clearing, set it up and play
 * it again. Later tests evaluate a hand-made particle and copy particles out to a buffer and back.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace vt::engine {
namespace {

class ParticleSystemTest : public vt::testing::EngineTest {
 protected:
  // A system that emits straight along +z at 1 unit a second, from a point.
  Ref<ParticleSystem> Make() {
    object_ = Scene().CreateObject("Effect");
    Ref<ParticleSystem> system = object_->AddComponent<ParticleSystem>();
    system->Main().startSpeed = 1;
    system->Main().startLifetime = 1;
    system->Shape().enabled = false;
    system->Emission().rateOverTime = 10;
    return system;
  }
  // Holds the object of the latest Make call, so a test can move the emitter while its particles
  // live.
  Ref<SceneObject> object_;
};

TEST_F(ParticleSystemTest, EmitsByRateAndBurstsAndAgesParticlesOut) {
  Ref<ParticleSystem> system = Make();
  system->Emission().bursts = {{0.5f, 7}};
  EXPECT_TRUE(system->IsPlaying());  // plays on awake
  system->Simulate(0.25f);
  EXPECT_EQ(system->ParticleCount(), 2);  // 2.5 owed, 2 emitted, the half carried over
  system->Simulate(0.25f);
  // Half a second at 10 a second gives 5 particles, 2 from the first step and 3 now. The burst is
  // due at 0.5 and the clock has just reached it, so its 7 join in this step.
  EXPECT_EQ(system->ParticleCount(), 5 + 7);
  // The first two die once a second old; emission goes on meanwhile.
  system->Simulate(0.6f);
  // The clock stands at 1.1: the first step's 2 are gone, 3 of the second step and the burst's 7
  // remain, and 0.6 seconds have added 6, 16 in all.
  EXPECT_EQ(system->ParticleCount(), 5 - 2 + 7 + 6);
  for (const auto& particle : system->Particles()) EXPECT_LT(particle.age, 1.0f);

  // The cap holds for particles asked for directly as well as for those owed by the rate.
  system->Main().maxParticles = 3;
  system->Clear();
  system->Emit(10);
  EXPECT_EQ(system->ParticleCount(), 3);
}

TEST_F(ParticleSystemTest, StopsEmittingButLetsTheLivingFinish) {
  Ref<ParticleSystem> system = Make();
  system->Simulate(0.5f);
  system->Stop();
  EXPECT_FALSE(system->IsEmitting());
  EXPECT_TRUE(system->IsPlaying());
  int alive = system->ParticleCount();
  // At 0.9 seconds none has reached its lifetime of 1, so the count must hold; the further second
  // outlasts them all, and only then does playing end.
  system->Simulate(0.4f);
  EXPECT_EQ(system->ParticleCount(), alive);
  system->Simulate(1.0f);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_FALSE(system->IsPlaying());

  system->Play();
  system->Simulate(0.5f);
  system->Stop(true);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, WaitsItsStartDelayAndEndsAfterOneCycleUnlessLooping) {
  Ref<ParticleSystem> system = Make();
  // Make leaves the system playing, so it is stopped and emptied first; Play then counts the delay
  // and the cycle from zero.
  system->Stop(true);
  system->Main().startDelay = 1;
  system->Main().duration = 2;
  system->Main().loop = false;
  system->Play();
  system->Simulate(0.9f);
  EXPECT_EQ(system->ParticleCount(), 0);
  system->Simulate(0.35f);
  EXPECT_EQ(system->ParticleCount(), 2);  // a quarter of a second after the delay
  // This is 2.25 seconds past the delay, beyond the single cycle of 2.
  system->Simulate(2.0f);
  EXPECT_FALSE(system->IsEmitting());
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
  for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
    Ref<ParticleSystem> system = Make();
    system->Main().simulationSpace = space;
    system->Main().startSpeed = 0;
    system->Stop(true);
    system->Play();
    object_->GetTransform().SetPosition({40000, 0, 0});
    system->Emit(1);
    object_->GetTransform().SetPosition({40005, 0, 0});
    system->Simulate(0.1f);
    // The particle emitted by hand comes first; at 10 a second the step may add another behind it.
    // With no start speed, only the choice of space decides its position.
    const auto& particle = system->Particles().at(0);
    // Kept in the world, the particle stays at the emission point; kept in the object's
    // space, it is at the object's origin, wherever that has gone.
    double expected = space == SimulationSpace::World ? 40000.0 : 0.0;
    EXPECT_DOUBLE_EQ(particle.position.x, expected);
  }
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirLifetimeModules) {
  Ref<ParticleSystem> system = Make();
  system->Main().startSize = 2;
  system->SizeOverLifetime().enabled = true;
  system->SizeOverLifetime().start = 1;
  system->SizeOverLifetime().end = 0;
  system->ColorOverLifetime().enabled = true;
  system->ColorOverLifetime().end = {1, 1, 1, 0};
  ParticleSystem::Particle particle;
  particle.size = 2;
  particle.lifetime = 1;
  particle.age = 0.25f;
  // At a quarter of its life the size factor has fallen from 1 to 0.75, so 2 becomes 1.5; alpha
  // fades by the same share.
  EXPECT_FLOAT_EQ(system->EvaluateSize(particle), 1.5f);
  EXPECT_FLOAT_EQ(system->EvaluateColor(particle).a, 0.75f);
  system->DisableAllModules();
  EXPECT_FLOAT_EQ(system->EvaluateSize(particle), 2);
  EXPECT_FALSE(system->Emission().enabled);
}

}  // namespace
}  // namespace vt::engine

namespace vt::engine {
namespace {

TEST_F(ParticleSystemTest, ParticlesReadAndWrittenBackKeepTheirPlaceAndCap) {
  Ref<ParticleSystem> system = Make();
  system->Emit(4);
  std::vector<ParticleSystem::Particle> buffer(2);
  ASSERT_EQ(system->GetParticles(buffer), 2);  // as many as fit
  buffer.resize(8);
  ASSERT_EQ(system->GetParticles(buffer), 4);
  for (int i = 0; i < 4; ++i) buffer[static_cast<std::size_t>(i)].position = {i, 2 * i, 0};
  system->SetParticles(buffer, 3);
  ASSERT_EQ(system->ParticleCount(), 3);
  EXPECT_EQ(system->Particles()[2].position, glm::dvec3(2, 4, 0));
  // They move on from where they were put.
  system->Emission().enabled = false;
  // Only positions were overwritten, so the velocity from emission still carries particle 1 from z
  // = 0 to 0.5, while its y stays 2.
  system->Simulate(0.5f);
  EXPECT_NEAR(system->Particles()[1].position.z, 0.5, 1e-6);
  EXPECT_EQ(system->Particles()[1].position.y, 2);

  system->Main().maxParticles = 2;
  system->SetParticles(buffer, 4);
  EXPECT_EQ(system->ParticleCount(), 2);
  // A negative count is taken as zero and leaves the system empty.
  system->SetParticles(buffer, -1);
  EXPECT_EQ(system->ParticleCount(), 0);
}

}  // namespace
}  // namespace vt::engine

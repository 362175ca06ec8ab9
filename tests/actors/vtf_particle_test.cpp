/*
 * Checks how an effect records its particle systems, lowers their particle limits when frames are
 * slow, goes back after a set time and can be found by tag while live. MakeEffect builds the
 * object tree first, then tags the effect and runs Pretreat, which fills the list of systems that
 * Reduce later works on. The registered frame rate monitor is the input the tests vary between
 * calls to Reduce. The tag lists are reached through static methods, so effects under one tag
 * share a list.
 */
#include "actors/vtf_particle.h"

#include <gtest/gtest.h>

#include "actors/actors_install.h"
#include "actors/i_frame_rate_monitor.h"
#include "core/services/vt_services.h"
#include "core/support/core_test.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/render/link_particle.h"
#include "ui/toolkit/tween/n_tween_step_kinds.h"

namespace vt::actors {
namespace {

using engine::ParticleSystem;
using engine::ParticleSystemRenderer;
using engine::SceneObject;

// Both values are plain fields, so a test can change the frame rate under an effect that already
// exists.
class FixedFrameRate : public IFrameRateMonitor {
 public:
  bool low = true;
  float fps = 35;
  bool IsLowFPS() const override { return low; }
  float FPS() const override { return fps; }
};

class ParticleTest : public testing::CoreTest {
 protected:
  ParticleTest() {
    monitor = MakePtr<FixedFrameRate>();
    core::VTServices::Instance()->Register<IFrameRateMonitor>(monitor);
  }

  Ref<VTFParticle> MakeEffect(const std::vector<int>& maxima, std::string tag = "") {
    auto root = Scene().CreateObject("effect");
    for (int most : maxima) {
      auto child = Scene().CreateObject("system", &root->GetTransform());
      auto system = child->AddComponent<ParticleSystem>();
      system->Main().maxParticles = most;
      auto renderer = child->AddComponent<ParticleSystemRenderer>();
      // Pretreat switches off a system whose renderer has no material, so one is needed here for
      // the system to be recorded.
      renderer->SetSharedMaterial(MakePtr<engine::Material>(nullptr));
    }
    auto effect = root->AddComponent<VTFParticle>();
    // The tag has to be set before AddParticleTag, which files the effect under it.
    effect->particleTagName = std::move(tag);
    effect->AddParticleTag();
    effect->Pretreat();
    return effect;
  }

  int Maximum(const Ref<VTFParticle>& effect, int index) {
    return effect->particles[index].particle->Main().maxParticles;
  }

  Ptr<FixedFrameRate> monitor;
};

TEST_F(ParticleTest, LowFrameRateThinsEachSystemToItsShareWithAFloor) {
  auto effect = MakeEffect({40, 1, 250});
  ASSERT_EQ(effect->particles.size(), 3u);
  EXPECT_EQ(effect->particles[2].maxParticles, 100);  // capped when recorded

  struct Case {
    float fps;
    int expected;
  };
  // At 21 frames the limit of 40 becomes 24, at 10 it stops at half, 20, and at 70 it goes no
  // higher than 40. The return from 20 to 40 shows that the share is taken of the recorded maximum
  // and not of the current one.
  for (auto c : {Case{21, 24}, Case{10, 20}, Case{70, 40}}) {
    monitor->fps = c.fps;
    effect->Reduce();
    EXPECT_EQ(Maximum(effect, 0), c.expected) << c.fps << " frames per second";
    EXPECT_EQ(Maximum(effect, 1), 1);
  }

  monitor->fps = 10;
  effect->Reduce();
  monitor->low = false;
  monitor->fps = 35;
  effect->Reduce();
  EXPECT_EQ(Maximum(effect, 0), 20);  // an earlier reduction stays at a normal frame rate

  effect->particles[0].isLock = 1;
  // An explicit share of 1 puts system 2 at its recorded 100, but the locked system 0 keeps its
  // 20.
  effect->Reduce(1.0f);
  EXPECT_EQ(Maximum(effect, 0), 20);
  EXPECT_EQ(Maximum(effect, 2), 100);
}

TEST_F(ParticleTest, SystemsWithNothingToDrawAreSwitchedOffAndNotRecorded) {
  auto root = Scene().CreateObject("effect");
  auto system = root->AddComponent<ParticleSystem>();
  root->AddComponent<ParticleSystemRenderer>();  // no material
  auto effect = root->AddComponent<VTFParticle>();
  effect->Pretreat();
  EXPECT_TRUE(effect->particles.empty());
  EXPECT_FALSE(system->Emission().enabled);
  EXPECT_TRUE(effect->renders.empty());
  EXPECT_EQ(effect->GetDuration(), 0);
}

TEST_F(ParticleTest, LifeTimeSendsTheEffectBackUnlessItIsHiddenFirst) {
  auto lasting = MakeEffect({10});
  auto timed = MakeEffect({10});
  auto hidden = MakeEffect({10});
  lasting->SetLifeTime(0);
  timed->SetLifeTime(1.5f);
  hidden->SetLifeTime(1.5f);
  hidden->SetVisible(false);
  // 12 steps make 1.2 seconds, short of the 1.5; 6 more make 1.8 and pass it. A life time of 0
  // sets no end at all.
  StepFrames(12, 0.1);
  EXPECT_TRUE(timed);
  StepFrames(6, 0.1);
  // Without a pool the effect's object is destroyed when it goes back.
  EXPECT_FALSE(timed);
  EXPECT_TRUE(lasting);
  EXPECT_TRUE(hidden);
}

TEST_F(ParticleTest, LiveEffectsAreFoundByTagUntilTheyGoBack) {
  auto first = MakeEffect({5}, "sparks");
  auto second = MakeEffect({5}, "sparks");
  first->AddParticleTag();  // no duplicate entry
  ASSERT_NE(VTFParticle::GetVTFParticlesByTag("sparks"), nullptr);
  EXPECT_EQ(VTFParticle::GetVTFParticlesByTag("sparks")->size(), 2u);
  first->SetExtraValue(2);
  first->OnPoolPush();
  EXPECT_EQ(first->ExtraValue(), -1);
  ASSERT_EQ(VTFParticle::GetVTFParticlesByTag("sparks")->size(), 1u);
  EXPECT_EQ(VTFParticle::GetVTFParticlesByTag("sparks")->front().Get(), second.Get());
  EXPECT_EQ(VTFParticle::GetVTFParticlesByTag("none"), nullptr);
  // Destroying the object removes its entry as well. The list of a tag once used then stays,
  // empty, whereas an unknown tag gives null.
  Scene().DestroyImmediate(Ref<SceneObject>(&second->Object()));
  EXPECT_TRUE(VTFParticle::GetVTFParticlesByTag("sparks")->empty());
}

TEST_F(ParticleTest, LinkedLinesFindTheLiveEffectsOfTheirTag) {
  ActorsInstall::InstallServices();
  auto link = MakeEffect({5}, ui::linkParticle::kTag);
  MakeEffect({5}, "sparks");
  auto finder = core::VTServices::Find<ui::ILinkParticleFinder>();
  ASSERT_TRUE(finder);
  std::vector<Ref<SceneObject>> found = finder->GetVTFParticlesByTag(ui::linkParticle::kTag);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.front().Get(), &link->Object());
  link->OnPoolPush();
  EXPECT_TRUE(finder->GetVTFParticlesByTag(ui::linkParticle::kTag).empty());
  ActorsInstall::Uninstall();
  ui::nTweenStepKinds::Reset();
}

}  // namespace
}  // namespace vt::actors

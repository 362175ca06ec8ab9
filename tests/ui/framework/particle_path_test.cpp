/*
 * Checks the outlines that glints and particles follow round a button, from the bare point lists
 * up to the components that use them. `ParticlePath` builds circles and rectangles as lists of
 * points and picks a point by a fraction of the way along. The shine containers fit such a path to
 * a button's bounds when they start. After that a mover carries one object along the path lap by
 * lap, or a follower places every particle by its age. The component tests need the engine
 * attached to its host first, which their fixture does.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/effects/particle_mover.h"
#include "app/effects/particle_path.h"
#include "app/effects/particle_path_follower.h"
#include "app/effects/particles_shiny.h"
#include "core/singletons/engine_host.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/buttons/particle_move_shiny.h"

namespace vt::app {
namespace {

// Compares each axis with a small tolerance, since points built with float sines and cosines
// seldom match exactly.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
  EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST(ParticlePathTest, CirclesStartOnTheRightOrJustAfterTheLeft) {
  // The second argument is the share of a quarter turn per step: 0.1 of 90 degrees is 9 degrees,
  // and 360 / 9 gives 40 points. The start is not repeated at the end, so the last point lies at
  // 351 degrees.
  std::vector<glm::vec3> tr = ParticlePath::Circle(2, 0.1f, true);
  ASSERT_EQ(tr.size(), 40u);
  ExpectNear(tr.front(), {2, 0, 0});
  ExpectNear(tr[10], {0, 2, 0});  // a quarter turn later, every 9 degrees
  ExpectNear(tr[1], {2 * std::cos(glm::radians(9.0f)), 2 * std::sin(glm::radians(9.0f)), 0});
  std::vector<glm::vec3> other = ParticlePath::Circle(2, 0.1f, false);
  ASSERT_EQ(other.size(), 40u);
  // The other start is one step past the left side, at 189 degrees. After 39 more steps of 9
  // degrees the list ends exactly on the left, at 180.
  ExpectNear(other.front(),
             {-2 * std::cos(glm::radians(9.0f)), -2 * std::sin(glm::radians(9.0f)), 0});
  ExpectNear(other.back(), {-2, 0, 0});
  // One step a quarter: the four axis points.
  std::vector<glm::vec3> coarse = ParticlePath::Circle(1, 0.6f, true);
  // 1 / 0.6 is about 1.67, which is cut to one whole step per quarter, hence four points.
  ASSERT_EQ(coarse.size(), 4u);
  ExpectNear(coarse[1], {0, 1, 0});
  ExpectNear(coarse[3], {0, -1, 0});
  EXPECT_TRUE(ParticlePath::Circle(0, 0.1f, true).empty());
}

TEST(ParticlePathTest, RectanglesRunRoundFromACornerBackToIt) {
  // A share of 0.25 means 4 steps on each side. Four sides make 16 steps, and the closing point
  // brings the list to 17, with corners at 0, 4, 8, 12 and 16.
  int steps = ParticlePath::Steps(0.25f);
  std::vector<glm::vec3> square = ParticlePath::Rect({2, 2}, steps, steps, true);
  ASSERT_EQ(square.size(), 17u);
  ExpectNear(square.front(), {-1, -1, 0});
  ExpectNear(square.back(), {-1, -1, 0});
  ExpectNear(square[4], {1, -1, 0});
  ExpectNear(square[8], {1, 1, 0});
  ExpectNear(square[12], {-1, 1, 0});
  std::vector<glm::vec3> other = ParticlePath::Rect({2, 2}, steps, steps, false);
  // One step on a side of length 2 is 0.5, so the first point lies that far left of the corner (1,
  // 1), where the list also ends.
  ExpectNear(other.front(), {0.5f, 1, 0});  // just after the top right corner
  ExpectNear(other.back(), {1, 1, 0});
  EXPECT_TRUE(ParticlePath::Rect({0, 2}, steps, steps, true).empty());

  // The mover spaces its points by the longer side: 20 steps on the long edges, 10 on the short.
  ParticleMoveLine line;
  // The longer side is cut into 1 / 0.05 = 20 steps of 6 units, and the shorter one fits 60 / 6 =
  // 10 of them. Even spacing keeps the speed the same on all edges.
  line.rect = {120, 60};
  line.percent = 0.05f;
  line.GeneratePath();
  EXPECT_EQ(line.positions.size(), static_cast<std::size_t>(20 + 10 + 20 + 10 + 1));
}

TEST(ParticlePathTest, PointsAreLookedUpWithoutBlending) {
  std::vector<glm::vec3> path = ParticlePath::Circle(1, 0.1f, true);
  ExpectNear(ParticlePath::PointAt(path, 1), path.back());
  // The index is the fraction times the last index, cut to a whole number: 0.999 * 39 = 38.96
  // gives 38, and 0.5 * 39 = 19.5 gives 19. Fractions above 1 stop at the last point, and an empty
  // path gives the origin.
  ExpectNear(ParticlePath::PointAt(path, 0.999f), path[38]);
  ExpectNear(ParticlePath::PointAt(path, 7), path.back());
  ExpectNear(ParticlePath::PointAt({}, 0.5f), {0, 0, 0});
  // A particle halfway through its life stands at the middle point.
  ParticlesCircle follower;
  follower.positions = path;
  EXPECT_EQ(ParticlePath::PointAt(path, 0.5f), path[19]);
}

class ParticleShineTest : public testing::EngineTest {
 protected:
  ParticleShineTest() { core::EngineHost::Attach(GetEngine()); }
  // Undoes the constructor's attach, so the host does not keep an engine whose test is over.
  ~ParticleShineTest() override { core::EngineHost::Detach(GetEngine()); }
};

TEST_F(ParticleShineTest, TheGlintLapsAndARootIsFittedOnce) {
  Ref<engine::SceneObject> button = Scene().CreateObject("button");
  Ref<engine::SceneObject> shine = Scene().CreateObject("shine");
  Ref<engine::SceneObject> glint = Scene().CreateObject("glint", &shine->GetTransform());
  Ref<ParticleMoveCircle> mover = glint->AddComponent<ParticleMoveCircle>();
  mover->particleRoot = Ref<engine::Transform>(&glint->GetTransform());
  mover->duration = 1;
  Ref<ui::VTRefData> table = shine->AddComponent<ui::VTRefData>();
  table->SetElement(1, engine::Value(Ref<engine::Component>(mover)));
  Ref<ui::ParticleMoveShiny> container = shine->AddComponent<ui::ParticleMoveShiny>();
  container->mStyle = ui::ParticleMoveShiny::Style::Circle;

  ui::Bounds bounds;
  // The bounds are off centre on purpose. They are 80 wide and 20 high, so the centre is ((-30 +
  // 50) / 2, 0) = (10, 0) and the radius is half the longer side, 40.
  bounds.SetMinMax({-30, -10, 0}, {50, 10, 0});
  container->OnStart(Ref<engine::Transform>(&button->GetTransform()), bounds);
  // Starting again on the same root with the same bounds must not fit the path a second time.
  container->OnStart(Ref<engine::Transform>(&button->GetTransform()), bounds);
  EXPECT_EQ(container->Refits(), 1);
  EXPECT_EQ(&shine->GetTransform().Parent()->Object(), button.Get());
  EXPECT_FLOAT_EQ(mover->radius, 40);
  ExpectNear(mover->center, {10, 0, 0});

  mover->OnUpdate(0.6f);
  // 0.6 + 0.6 passes the one-second lap. The extra 0.2 is not carried into the next lap; the glint
  // stands on the first point again.
  mover->OnUpdate(0.6f);  // the lap ended: back to its first point
  ExpectNear(glm::vec3(glint->GetTransform().LocalPosition()), mover->center + glm::vec3(40, 0, 0));
}

TEST_F(ParticleShineTest, ParticlesRideTheFittedOutlineOnceOverTheirLife) {
  Ref<engine::SceneObject> button = Scene().CreateObject("button");
  // Moved away from the origin so that world and local points differ; at the origin a mix-up of
  // the two spaces would go unnoticed.
  button->GetTransform().SetPosition({100, 50, 0});
  Ref<engine::SceneObject> shine = Scene().CreateObject("shine");
  Ref<engine::SceneObject> stream = Scene().CreateObject("stream", &shine->GetTransform());
  Ref<engine::ParticleSystem> system = stream->AddComponent<engine::ParticleSystem>();
  system->Main().startLifetime = 1;
  system->Main().startSpeed = 5;  // flying off, unless the path holds them
  system->Emission().rateOverTime = 4;
  Ref<ParticlesLine> line = stream->AddComponent<ParticlesLine>();
  Ref<ui::VTRefData> table = shine->AddComponent<ui::VTRefData>();
  table->SetElement(1, engine::Value(Ref<engine::Component>(line)));
  Ref<ParticlesShiny> container = shine->AddComponent<ParticlesShiny>();
  container->percent = 0.25f;
  ui::Bounds bounds;
  bounds.SetMinMax({-40, -20, 0}, {40, 20, 0});
  container->OnStart(Ref<engine::Transform>(&button->GetTransform()), bounds);
  // The follower uses the same 4 steps on every side, 4 * 4 + 1 = 17, although the box is 80 by
  // 40. Spacing by the longer side, as `ParticleMoveLine` does, would give 4 + 2 + 4 + 2 + 1 = 13.
  ASSERT_EQ(line->positions.size(), 17u);

  // Both spaces: in the world the particles take world points, in the object's space local ones;
  // either way they are drawn on the outline round the button.
  for (auto space : {engine::SimulationSpace::World, engine::SimulationSpace::Local}) {
    system->Main().simulationSpace = space;
    // Drops the particles emitted in the previous space, whose stored positions would be read
    // wrongly in the new one.
    system->Clear();
    StepFrames(40, 1.0 / 40);
    ASSERT_GT(system->ParticleCount(), 2);
    for (const auto& particle : system->Particles()) {
      glm::dvec3 drawn = space == engine::SimulationSpace::World
                             ? particle.position
                             : stream->GetTransform().TransformPoint(particle.position);
      // Repeats the lookup by age: 16 is the last index of the 17 points, so a particle at 0.3 of
      // its life gives 4.8 and stands on point 4.
      int index = std::min(static_cast<int>(particle.age / particle.lifetime * 16), 16);
      glm::vec3 expected = glm::vec3(100, 50, 0) + line->positions[static_cast<std::size_t>(index)];
      ExpectNear(glm::vec3(drawn), expected);
    }
  }
  // Half-way through its life a particle stands at the middle point: the top right corner.
  ExpectNear(line->PointForAge(0.5f, 1) - glm::vec3(100, 50, 0), {40, 20, 0});
}

}  // namespace
}  // namespace vt::app

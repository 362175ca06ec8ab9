/*
 * Runs one CreateVTParticleObject step against a small test loader and checks where the spawned
 * effect stands, which layer it takes and whether the step counts as finished. The fixture
 * installs the loader and a world root on layer 3; each test then sets the step's fields and calls
 * OnEnter. The loader answers inside Load itself, so the results can be read straight after
 * OnEnter, with no frame stepped in between.
 */
#include "features/battle/create_vt_particle_object.h"

#include <gtest/gtest.h>

#include "actors/vtf_battle_position.h"
#include "app/loader/vt_loader.h"
#include "core/singletons/engine_host.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"

namespace vt::battle {
namespace {

// Effects made where the request asks, or a failure for the ids named.
class PlacingLoader final : public app::IVTL {
 public:
  engine::Scene* scene = nullptr;
  // The id whose load is refused; the step asks for 900, so with -1 its load succeeds.
  int failing = -1;
  void Load(const app::VTLRequest& request, app::VTLLoaded onLoaded) override {
    if (request.id == failing) {
      if (request.onFailed) request.onFailed();
      return;
    }
    auto object = scene->CreateObject("effect", request.parent.Get());
    object->GetTransform().SetPosition(request.position);
    object->GetTransform().SetRotation(request.rotation);
    onLoaded({object, nullptr}, false);
  }
};

class ParticleSpawnerTest : public vt::testing::EngineTest {
 protected:
  ParticleSpawnerTest() {
    core::EngineHost::Attach(GetEngine());
    loader->scene = &Scene();
    // Set through a static call, so the destructor takes it out again; otherwise a later test
    // could reach this loader and its pointer to a scene that is gone.
    app::VTLoader::SetLoader(loader);
    auto root = Scene().CreateObject("world");
    root->AddComponent<actors::VTFWorldRoot>();
    root->SetLayer(3);
    step = Scene().CreateObject("step")->AddComponent<CreateVTParticleObject>();
    step->rid = 900;
  }
  ~ParticleSpawnerTest() override {
    app::VTLoader::SetLoader(nullptr);
    core::EngineHost::Detach(GetEngine());
  }
  Ptr<PlacingLoader> loader = MakePtr<PlacingLoader>();
  Ref<CreateVTParticleObject> step;
};

TEST_F(ParticleSpawnerTest, AnAnchoredEffectTakesTheAnchorsPlaceTurnAndLayer) {
  auto anchor = Scene().CreateObject("anchor");
  anchor->SetLayer(9);
  anchor->GetTransform().SetPosition({2, 0, 5});
  anchor->GetTransform().SetRotation(glm::quat(glm::radians(glm::vec3(0, 90, 0))));
  step->spawnPoint = anchor;
  // The offset is added to the anchor's place: (2, 0, 5) plus (0, 1, 0) gives the expected (2, 1,
  // 5).
  step->position = glm::vec3(0, 1, 0);
  step->OnEnter();
  ASSERT_TRUE(step->storeObject);
  EXPECT_TRUE(step->finished);
  engine::Transform& effect = step->storeObject->GetTransform();
  EXPECT_NEAR(glm::distance(effect.Position(), glm::dvec3(2, 1, 5)), 0, 1e-5);
  // A quaternion and its negative are the same turn, so the absolute dot product is compared with
  // 1.
  EXPECT_NEAR(std::abs(glm::dot(effect.Rotation(), anchor->GetTransform().Rotation())), 1, 1e-5);
  EXPECT_EQ(step->storeObject->Layer(), 9);
}

TEST_F(ParticleSpawnerTest, WithoutAnAnchorTheEffectStandsAtTheOriginOnTheWorldsLayer) {
  step->OnEnter();
  ASSERT_TRUE(step->storeObject);
  EXPECT_EQ(step->storeObject->GetTransform().Position(), glm::dvec3(0));
  EXPECT_EQ(step->storeObject->Layer(), 3);
}

TEST_F(ParticleSpawnerTest, AFailedLoadKeepsTheStoreAndStillFinishes) {
  loader->failing = 900;
  step->OnEnter();
  EXPECT_FALSE(step->storeObject);
  EXPECT_TRUE(step->finished);
  // Nothing to spawn: nothing is asked and nothing finishes.
  step->Reset();
  step->OnEnter();
  EXPECT_FALSE(step->finished);
}

}  // namespace
}  // namespace vt::battle

/*
 * Works out a place, a rotation and a layer for a particle effect, then asks the loader for it and
 * finishes in a callback. Reset clears the inputs along with the results, so the inputs are set
 * after it and before OnEnter.
 */
#include "features/battle/create_vt_particle_object.h"

#include <glm/gtc/quaternion.hpp>

#include "actors/vtf_battle_position.h"
#include "actors/vtf_particle.h"
#include "app/loader/vt_loader.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::battle {

void CreateVTParticleObject::Reset() {
  rid = 0;
  spawnPoint = nullptr;
  position.reset();
  rotation.reset();
  storeObject = nullptr;
  finished = false;
}

// With rid 0 it returns before any request, and `finished` keeps its value.
void CreateVTParticleObject::OnEnter() {
  if (rid == 0) return;
  Ref<engine::Transform> root = actors::VTFWorldRoot::Root();
  glm::dvec3 at(0);
  glm::vec3 angles(0);
  int layer = root ? root->Object().Layer() : 0;
  if (spawnPoint) {
    engine::Transform& anchor = spawnPoint->GetTransform();
    // The offset is added along the world axes and is not turned with the anchor: an anchor at
    // (10, 0, 5) with position (0, 2, 0) gives (10, 2, 5).
    at = anchor.Position() + glm::dvec3(position.value_or(glm::vec3(0)));
    // A given rotation replaces the anchor's instead of adding to it. Both branches keep degrees,
    // which the request converts to radians.
    angles = rotation ? *rotation : glm::degrees(glm::eulerAngles(anchor.Rotation()));
    layer = spawnPoint->Layer();
  } else {
    at = glm::dvec3(position.value_or(glm::vec3(0)));
    angles = rotation.value_or(glm::vec3(0));
  }
  app::VTLRequest request;
  request.id = rid;
  request.resType = app::VTLResType::PrefabParticle;
  request.position = at;
  request.rotation = glm::quat(glm::radians(angles));
  request.parent = root;
  request.priority = app::VTLoader::MinPriority;
  request.firstPool = true;
  request.isWorldSpace = true;
  request.onFailed = Bind(this, [this] { finished = true; });
  app::VTLoader::Load(request, Bind(this, [this, layer](const app::VTLAsset& asset, bool error) {
                        if (!error && asset.object) {
                          Ref<actors::VTFParticle> effect =
                              asset.object->GetComponent<actors::VTFParticle>();
                          // An object that already carries the component keeps it, so a second one
                          // is not added.
                          if (!effect) effect = asset.object->AddComponent<actors::VTFParticle>();
                          effect->PrepareParticle(layer, kRenderQueue);
                          storeObject = asset.object;
                        }
                        // Set on failure too; storeObject is then left unchanged.
                        finished = true;
                      }));
}

void CreateVTParticleObject::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CreateVTParticleObject>(
      [](engine::ComponentDescriber<CreateVTParticleObject>& d) {
        d.Field("rid", &CreateVTParticleObject::rid)
            .Field("spawnPoint", &CreateVTParticleObject::spawnPoint)
            .Method("OnEnter", &CreateVTParticleObject::OnEnter)
            .Method("Reset", &CreateVTParticleObject::Reset);
      });
}

}  // namespace vt::battle

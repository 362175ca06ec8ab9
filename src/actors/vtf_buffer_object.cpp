/*
 * Runs the visible life of a buff: Active looks up the record and hangs an object under the host,
 * _OnStart requests the effects and the start motion, and Cancel swaps them for the finish effects
 * before the object is destroyed. Loads complete through callbacks, so the particle list fills
 * over time and visibility is settled again on arrival. Clear drops only the listed effects; the
 * object and its record stay.
 */
#include "actors/vtf_buffer_object.h"

#include "actors/vtf_battle_position.h"
#include "actors/vtf_particle.h"
#include "base/callback.h"
#include "core/components/neighbour_services.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::actors {
namespace {

constexpr float kMillisecondsPerSecond = 1000;

}  // namespace

Ref<VTFBufferObject> VTFBufferObject::Active(const Ref<VTFRoleHost>& host, int bid,
                                             VTFBufferType type) {
  Ptr<IBufferTable> table = core::VTServices::Find<IBufferTable>();
  Ptr<VTFBuffer> data = table ? table->GetItem(bid) : nullptr;
  // The record, host and parent are checked before the object is created, so these null results
  // leave nothing behind in the scene.
  if (!data || !host) return nullptr;
  Ref<engine::Transform> parent = host->HostTransform();
  if (!parent) return nullptr;
  Ref<engine::SceneObject> object = parent->Scene().CreateObject("VTFBufferObject");
  engine::Transform& transform = object->GetTransform();
  transform.SetParent(parent.Get(), false);
  transform.SetLocalPosition(glm::dvec3(0));
  transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
  transform.SetLocalScale(glm::vec3(1));
  object->SetLayer(parent->Object().Layer());
  Ref<VTFBufferObject> buffer = object->AddComponent<VTFBufferObject>();
  // The fields are filled only after AddComponent, so the work that needs them waits for _OnStart.
  buffer->Data = std::move(data);
  buffer->bufferType = type;
  buffer->host = host;
  return buffer;
}

void VTFBufferObject::_OnStart() {
  if (!Data) return;
  if (!Data->Prefabs.IsNull()) createParticles(Data->Prefabs);
  if (Data->Motion) activeMotion(Data->Motion);
}

void VTFBufferObject::SetVisible(bool visible) {
  if (visible == isVisible) return;
  isVisible = visible;
  // Effects still loading are not in the list yet; the load callback applies isVisible when they
  // arrive.
  for (const auto& particle : particles) {
    if (particle) particle->SetVisible(visible);
  }
}

void VTFBufferObject::createParticles(const List<VTFBufferParticle>& list) {
  Ptr<core::IResourceLoader> loader = core::VTServices::Find<core::IResourceLoader>();
  if (!loader) return;
  Ref<VTFBufferObject> self(this);
  for (const VTFBufferParticle& item : list) {
    Ref<engine::Transform> anchor = item.IsWorld ? VTFWorldRoot::Root()
                                    : host       ? host->GetSafePosition(item.PositionIndex, true)
                                                 : nullptr;
    // An effect without an anchor is skipped, and the rest of the list still loads.
    if (!anchor) continue;
    core::IResourceLoader::Request request;
    request.id = item.ParticlePrefabId;
    request.resType = kPrefabParticle;
    request.parent = anchor;
    request.priority = kEffectPriority;
    request.firstPool = true;
    // Bound to the anchor, not to this object: finish effects arrive after it has gone and must
    // still get their life time.
    bool visibleAtLoad = isVisible;
    loader->Load(
        request,
        Bind(anchor.Get(), [self, anchor, item, visibleAtLoad](core::PoolUnitResult result) {
          if (result.error || !result.object) return;
          engine::Transform& transform = result.object->GetTransform();
          if (item.IsWorld) {
            transform.SetPosition(anchor->Position());
            transform.SetRotation(anchor->Rotation());
            transform.SetLocalScale(glm::vec3(1));
          }
          Ref<VTFParticle> particle = result.object->GetComponent<VTFParticle>();
          if (!particle) particle = result.object->AddComponent<VTFParticle>();
          particle->Pretreat();
          if (item.Duration) {
            // Record durations are in milliseconds: 600 becomes a life time of 0.6 seconds.
            particle->SetLifeTime(static_cast<float>(*item.Duration) / kMillisecondsPerSecond);
          }
          if (item.ExtraValue) particle->SetExtraValue(*item.ExtraValue);
          particle->Reduce();
          // Once the buff object is gone, its visibility at the time of the request decides. The
          // effect then joins no list, so neither Cancel nor Clear reaches it.
          particle->SetVisible(self ? self->isVisible : visibleAtLoad);
          if (self) self->particles.push_back(particle);
        }));
  }
}

void VTFBufferObject::activeMotion(const Ptr<VTFMotion>& motion) {
  if (host) host->ProcessVTFMotion(motion);
}

void VTFBufferObject::Cancel() {
  for (const auto& particle : particles) {
    // An effect its life time already sent back is not pooled a second time.
    if (particle && !particle->IsInPool()) particle->PoolPush();
  }
  particles.clear();
  if (Data) {
    // A hidden buff ends without finish effects, yet its finish motion is still played.
    if (isVisible && !Data->FinishPrefabs.IsNull()) createParticles(Data->FinishPrefabs);
    if (Data->FinishMotion) activeMotion(Data->FinishMotion);
  }
  // This comes last because the steps above still use the record, the host and the component
  // itself.
  Scene().Destroy(Ref<engine::SceneObject>(&Object()));
}

void VTFBufferObject::Clear() {
  for (const auto& particle : particles) {
    if (particle) Scene().Destroy(Ref<engine::SceneObject>(&particle->Object()));
  }
  particles.clear();
}

}  // namespace vt::actors

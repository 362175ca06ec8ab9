#pragma once

#include "base/callback.h"
#include "base/ref.h"
#include "core/components/neighbour_services.h"
#include "core/extensions/scene_extensions.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::world_map {

// Resource types of what the map loads.
inline constexpr int kUIComponent = 16;
// The map's particles are interface particles, packed and loaded as particles.
inline constexpr int kParticle = 11;
inline constexpr int kUIImage = 33;

// Loads resource (`id`, `type`) under `parent`, its transform reset, and hands it to `onLoaded`;
// a failed load or a parent gone by then hands null. Without a loader the load fails at once.
inline void LoadUnder(int id, int type, engine::Transform& parent, int priority,
                      Callback<void(Ref<engine::SceneObject>)> onLoaded) {
  Ptr<core::IResourceLoader> loader = core::VTServices::Find<core::IResourceLoader>();
  if (!loader) {
    if (onLoaded) onLoaded(nullptr);
    return;
  }
  core::IResourceLoader::Request request;
  request.id = id;
  request.resType = type;
  request.parent = Ref<engine::Transform>(&parent);
  request.priority = priority;
  Ref<engine::Transform> at(&parent);
  loader->Load(request,
               Unbound<void(core::PoolUnitResult)>([at, onLoaded](core::PoolUnitResult made) {
                 Ref<engine::SceneObject> object = made.error ? nullptr : made.object;
                 if (object && !at) {
                   object->Scene().DestroyImmediate(object);
                   object = nullptr;
                 }
                 if (object) {
                   core::TransformExtension::Default(object->GetTransform(), at.Get(), true);
                 }
                 if (onLoaded) onLoaded(object);
               }));
}

}  // namespace vt::world_map

#pragma once

#include "base/callback.h"
#include "base/ref.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/neighbour_services.h"
#include "core/extensions/scene_extensions.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::mail {

inline constexpr int kUIComponent = 16;
inline constexpr int kLoadPriority = 50;

// Loads UI component `id` under `parent`, its transform reset, and hands over its `T`: null for a
// failed load or a component without one (which is destroyed unseen). A parent gone by then
// destroys what arrives. Without a loader the load fails at once.
template <class T>
void LoadUnder(int id, engine::Transform& parent, Callback<void(Ref<T>)> onLoaded) {
  Ptr<core::IResourceLoader> loader = core::VTServices::Find<core::IResourceLoader>();
  if (!loader) {
    if (onLoaded) onLoaded(nullptr);
    return;
  }
  core::IResourceLoader::Request request;
  request.id = id;
  request.resType = kUIComponent;
  request.parent = Ref<engine::Transform>(&parent);
  request.priority = kLoadPriority;
  Ref<engine::Transform> at(&parent);
  loader->Load(request,
               Unbound<void(core::PoolUnitResult)>([at, onLoaded](core::PoolUnitResult made) {
                 Ref<engine::SceneObject> object = made.error ? nullptr : made.object;
                 Ref<T> component = object ? object->GetComponent<T>() : nullptr;
                 if (object && (!at || !component)) {
                   object->Scene().DestroyImmediate(object);
                   component = nullptr;
                 }
                 if (component)
                   core::TransformExtension::Default(object->GetTransform(), at.Get(), true);
                 if (onLoaded) onLoaded(component);
               }));
}

// Plays the timeline of element `id` and then `then`; without such a timeline `then` runs at once.
inline void PlayThen(core::IVTRefData& table, int id, Callback<void()> then) {
  Ref<ui::nTweenGroup> group =
      table.Exist(id) ? table.GetEngineElement<ui::nTweenGroup>(id) : nullptr;
  if (!group) {
    if (then) then();
    return;
  }
  ui::VTRefDataExtension::StartAnimation(table, id, true, true, std::move(then));
}

}  // namespace vt::mail

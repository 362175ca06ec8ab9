/*
 * Turns a load request into a call on whatever `core::IResourceLoader` is registered, then checks
 * on arrival whether the result is still wanted. A wanted object gets its transform defaults and,
 * for a UI component, its rank before the callback sees it; an unwanted one is destroyed and
 * reported as null.
 */
#include "app/loader/load_under.h"

#include "core/components/neighbour_services.h"
#include "core/extensions/scene_extensions.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/core/loaded_part_ranking.h"

namespace vt::app {

void LoadObjectUnder(int32_t id, VTLResType type, engine::Transform& parent, int priority,
                     Callback<void(Ref<engine::SceneObject>)> onLoaded) {
  Ptr<core::IResourceLoader> loader = core::VTServices::Find<core::IResourceLoader>();
  if (!loader) {
    if (onLoaded) onLoaded(nullptr);
    return;
  }
  core::IResourceLoader::Request request;
  request.id = id;
  request.resType = static_cast<int>(type);
  request.parent = Ref<engine::Transform>(&parent);
  request.priority = priority;
  // As every load of the loader front: an idle instance of a pool first.
  request.firstPool = true;
  // Held apart from the request so the callback can tell on arrival whether the parent still
  // exists.
  Ref<engine::Transform> at(&parent);
  loader->Load(request,
               Unbound<void(core::PoolUnitResult)>([at, type, onLoaded](core::PoolUnitResult made) {
                 Ref<engine::SceneObject> object = made.error ? nullptr : made.object;
                 // An unbound callback does not count as a lost owner, so a load asked for without
                 // one keeps its object.
                 if (object && (!at || (onLoaded.IsBound() && !onLoaded.IsAlive()))) {
                   object->Scene().DestroyImmediate(object);
                   object = nullptr;
                 }
                 // A non-null object here also means `at` is still set, which the dereference
                 // below relies on.
                 if (object) {
                   core::TransformExtension::Default(object->GetTransform(), at.Get(), true);
                   // Drawn over the screen it is loaded into, not beneath the screen's lists.
                   if (type == VTLResType::PrefabUIComponent) {
                     ui::LoadedPartRanking::Rank(*object, *at);
                   }
                 }
                 if (onLoaded) onLoaded(object);
               }));
}

}  // namespace vt::app

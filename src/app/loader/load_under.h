#pragma once

#include <type_traits>

#include "app/loader/vt_loader.h"
#include "base/callback.h"
#include "base/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace vt::engine {
class Transform;
}

namespace vt::app {

// Loads template `id` of `type` under `parent`, its transform reset and its layer that of the
// parent, and hands it over; null for a failed load or a parent gone by then (what arrives is
// then destroyed unseen). What arrives once the callback's owner is gone is destroyed unseen
// too: nobody would ever hide it, and a parent that outlives the screen asking (a HUD mount)
// would show it over the screens that follow. Served by whatever fills `core::IResourceLoader`: the
// bundle loader in the client. Without one the answer is null at once.
void LoadObjectUnder(int32_t id, VTLResType type, engine::Transform& parent, int priority,
                     Callback<void(Ref<engine::SceneObject>)> onLoaded);

// As above, handing over the loaded object's `T` (a component, or the object itself); a template
// without a `T` is destroyed unseen and answers null. A screen's panel, tag or list loads so:
//
//   app::LoadUnder<EmailContactsPanel>(EmailContactsPanel::kComponentId, *mount,
//                                            Bind(this, &EmailWritePanel::OnContactsLoaded));
template <class T>
void LoadUnder(int32_t id, engine::Transform& parent, Callback<void(Ref<T>)> onLoaded,
               VTLResType type = VTLResType::PrefabUIComponent,
               int priority = VTLoader::DefaultPriority) {
  if constexpr (std::is_same_v<T, engine::SceneObject>) {
    LoadObjectUnder(id, type, parent, priority, std::move(onLoaded));
  } else {
    LoadObjectUnder(
        id, type, parent, priority,
        Unbound<void(Ref<engine::SceneObject>)>([onLoaded](Ref<engine::SceneObject> object) {
          Ref<T> part = object ? object->GetComponent<T>() : nullptr;
          if (object && (!part || (onLoaded.IsBound() && !onLoaded.IsAlive()))) {
            object->Scene().DestroyImmediate(object);
            part = nullptr;
          }
          if (onLoaded) onLoaded(part);
        }));
  }
}

}  // namespace vt::app

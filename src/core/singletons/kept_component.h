#pragma once

#include <typeinfo>

#include "base/ref.h"
#include "core/singletons/engine_host.h"
#include "core/singletons/type_names.h"
#include "engine/scene/scene.h"

namespace vt::core {

// The engine scene's component `T`, else a new one on an object of its own named after the type
// and kept across scene changes: how the scene singletons find their instance. Null without an
// engine.
template <class T>
Ref<T> FindOrMakeKeptComponent() {
  engine::Scene* scene = EngineHost::Scene();
  if (scene == nullptr) return nullptr;
  if (Ref<T> found = scene->FindComponent<T>()) return found;
  Ref<engine::SceneObject> object = scene->CreateObject(FullTypeName(typeid(T)));
  Ref<T> made = object->template AddComponent<T>();
  scene->KeepAcrossLoads(object);
  return made;
}

}  // namespace vt::core

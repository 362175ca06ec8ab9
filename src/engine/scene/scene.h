#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::engine {

class Time;
class ComponentRegistry;
class RoutineRunner;
class SceneHooks;

// Owns every scene object and drives their components' hooks for the frame loop. Destruction
// takes effect at the end of the frame (`Destroy`) or at once (`DestroyImmediate`); either way the
// storage is freed only at the end of the frame, so `this` stays valid in the call that destroys
// it and in the rest of that hook.
class Scene {
 public:
  Scene(const Time& time, ComponentRegistry& registry);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A new active object with a transform, under `parent` (null: at the root).
  Ref<SceneObject> CreateObject(std::string name, Transform* parent = nullptr);

  // Marks for destruction at the end of this frame: then its components get `OnDisable` and
  // `OnDestroy`, its routines and calls by name end, and every `Ref` to it goes null. An object
  // takes its children and components with it. Destroying the transform destroys the object.
  // A null or already destroyed target is ignored.
  void Destroy(const Ref<SceneObject>& object);
  void Destroy(const Ref<Component>& component);
  // The same, now; only the storage waits for the end of the frame.
  void DestroyImmediate(const Ref<SceneObject>& object);
  void DestroyImmediate(const Ref<Component>& component);

  // A deep copy of `source` and all its descendants, made now, under `parent` (null: at the
  // root). Described fields are copied; those that refer to objects or components inside the
  // copied tree point at their copies. The copies wake and enable once the whole tree is built.
  Ref<SceneObject> Clone(const SceneObject& source, Transform* parent = nullptr);

  // The first object active in the hierarchy named `name` (depth first, roots in order); a name
  // with '/' is a path from a root. Null when there is none.
  Ref<SceneObject> FindObject(std::string_view name) const;
  std::vector<Ref<SceneObject>> RootObjects() const;
  int RootCount() const { return static_cast<int>(roots_.size()); }
  // The first live component of type `T` on an active object, or null.
  template <class T>
  Ref<T> FindComponent() const {
    return Ref<T>(dynamic_cast<T*>(FindFirst(&Matches<T>)));
  }
  // Every live component of type `T`, on active objects only unless `includeInactive`.
  template <class T>
  std::vector<Ref<T>> FindComponents(bool includeInactive = false) const {
    std::vector<Ref<T>> found;
    for (Component* component : FindEvery(&Matches<T>, includeInactive)) {
      found.emplace_back(dynamic_cast<T*>(component));
    }
    return found;
  }

  // Layer names, for content and for looking a layer up by name; layer 0 is "Default".
  const std::string& LayerName(int layer) const;
  void SetLayerName(int layer, std::string name);
  // -1 when no layer has that name.
  int NameToLayer(std::string_view name) const;

  // Calls `visit(T&)` for every live component of type `T` (or interface `T`), depth first from
  // the roots in order, on active objects only unless `includeInactive`. Allocates nothing, so
  // per-frame work (drawing, picking) can walk the scene; a visitor that adds, moves or destroys
  // objects may make the walk miss some, never go wrong.
  template <class T, class Visit>
  void VisitComponents(Visit&& visit, bool includeInactive = false) const {
    auto thunk = [](Component& component, void* context) {
      if (T* typed = dynamic_cast<T*>(&component)) (*static_cast<Visit*>(context))(*typed);
    };
    Walk(thunk, &visit, includeInactive);
  }

  // Keeps a root object (and its subtree) through `ClearScene`, as the managers that outlive one
  // screen are. Moves a child to the root first.
  void KeepAcrossLoads(const Ref<SceneObject>& object);
  // Destroys, at once, every root object not kept across loads.
  void ClearScene();

  // Objects and components not yet destroyed; tests use them to prove nothing leaked.
  int LiveObjectCount() const { return liveObjects_; }
  int LiveComponentCount() const { return liveComponents_; }

  const Time& GetTime() const { return time_; }
  ComponentRegistry& Registry() const { return registry_; }
  RoutineRunner& Routines() const { return *routines_; }

  // The frame loop's steps, in the order the engine calls them.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunRoutines();
  void RunLateUpdate();
  void RunBeforeDraw();
  void RunEndOfFrame();  // end-of-frame waits, then deferred destruction, then freeing storage

  // Tell every live component of an application pause or resume, or of the quit.
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationQuit();

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;
  friend class SceneHooks;

  using Matcher = bool (*)(const Component&);
  template <class T>
  static bool Matches(const Component& component) {
    return dynamic_cast<const T*>(&component) != nullptr;
  }
  Component* FindFirst(Matcher matches) const;
  void Walk(void (*visit)(Component&, void*), void* context, bool includeInactive) const;
  void WalkObject(const SceneObject& object, void (*visit)(Component&, void*), void* context,
                  bool includeInactive) const;
  std::vector<Component*> FindEvery(Matcher matches, bool includeInactive) const;

  // A new object with its transform under `parent`; activation is left to the caller.
  SceneObject& MakeObject(std::string name, Transform* parent, bool activeSelf);
  // Brings an object's flag `activeInHierarchy` (and its subtree's) in line with its own flag
  // and its parent's, waking, enabling and disabling components on the way.
  void Refresh(SceneObject& object);
  // Brings one component in line with its object and its own enabled flag.
  void RefreshComponent(Component& component);
  void DestroyObjectNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void FinishComponent(Component& component);
  SceneObject& CopyTree(const SceneObject& source, Transform* parent, bool isRoot, CloneMap& map,
                        std::vector<std::pair<const Component*, Component*>>& pairs);
  void RunPendingDestruction();
  void FreeStorage();

  const Time& time_;             // the engine's; outlives the scene
  ComponentRegistry& registry_;  // likewise
  std::unique_ptr<RoutineRunner> routines_;
  std::unique_ptr<SceneHooks> hooks_;
  std::vector<std::unique_ptr<SceneObject>> objects_;    // live ones, owned
  std::vector<std::unique_ptr<SceneObject>> graveyard_;  // destroyed, freed at the end of frame
  std::vector<SceneObject*> purge_;  // live objects holding destroyed components, freed likewise
  std::vector<Ref<SceneObject>> pendingObjects_;  // `Destroy` at the end of the frame
  std::vector<Ref<Component>> pendingComponents_;
  std::vector<Transform*> roots_;  // in order; kept in step with the objects
  std::vector<std::string> layerNames_;
  int liveObjects_ = 0;
  int liveComponents_ = 0;
  InstanceId nextId_ = 1;
};

}  // namespace vt::engine

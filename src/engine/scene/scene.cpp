/*
 * Holds the scene's objects from creation until their storage is freed, and keeps their hooks in
 * step with their state. Changes of active or enabled state meet in `RefreshComponent`, which
 * compares what should hold with the hooks already run. Destruction has two stages: hooks run and
 * the object leaves the tree and the live list, then its memory waits in `graveyard_` for
 * `FreeStorage`, so plain pointers held by running code outlast the hooks. Cloning builds an
 * inactive tree, remaps its references and wakes it last. The frame steps hand over to the hook
 * lists and the routine runner.
 */
#include "engine/scene/scene.h"

#include <fmt/format.h>

#include "base/error.h"
#include "base/log.h"
#include "engine/describe/component_registry.h"
#include "engine/routines/routine_runner.h"
#include "engine/scene/scene_hooks.h"

namespace vt::engine {
namespace {

constexpr const char* kDefaultLayerName = "Default";
// Destroy hooks may make new objects while the scene closes; this many rounds of destroying
// whatever is left ends even a hook that always makes another.
constexpr int kClosingRounds = 8;

}  // namespace

Scene::Scene(const Time& time, ComponentRegistry& registry)
    : time_(time),
      registry_(registry),
      routines_(std::make_unique<RoutineRunner>(time)),
      hooks_(std::make_unique<SceneHooks>()),
      layerNames_(kLayerCount) {
  layerNames_[0] = kDefaultLayerName;
}

Scene::~Scene() {
  for (int round = 0; round < kClosingRounds && !roots_.empty(); ++round) {
    // A copy, because destroying a root changes `roots_`. A root that another one's hooks
    // destroyed meanwhile can still be visited: its storage waits in `graveyard_`, and
    // `DestroyObjectNow` returns at its destroyed flag.
    std::vector<Transform*> roots = roots_;
    for (Transform* root : roots) DestroyObjectNow(root->Object());
  }
  if (!roots_.empty()) {
    LogWarning("{} objects were still being made by destroy hooks as the scene closed",
               roots_.size());
  }
  FreeStorage();
  // Whatever is left goes without hooks; its routines go first, while it still exists.
  routines_.reset();
}

// --- Objects -----------------------------------------------------------------------------------

SceneObject& Scene::MakeObject(std::string name, Transform* parent, bool activeSelf) {
  if (parent != nullptr && parent->Object().IsDestroyed()) {
    throw InvalidOperationError(fmt::format("cannot create '{}' under a destroyed object", name));
  }
  if (parent != nullptr && &parent->Object().Scene() != this) {
    throw ArgumentError(fmt::format("cannot create '{}' under an object of another scene", name));
  }
  std::unique_ptr<SceneObject> made(new SceneObject(*this, std::move(name)));
  SceneObject& object = *made;
  object.activeSelf_ = activeSelf;
  // The object's index in `objects_`, taken before the push: the first object gets 0.
  // `DestroyObjectNow` uses it to take the object out without a search, so whatever moves an entry
  // must update it.
  object.sceneSlot_ = static_cast<int>(objects_.size());
  objects_.push_back(std::move(made));
  ++liveObjects_;
  auto transform = std::make_unique<Transform>();
  Transform& placed = *transform;
  // The transform must be the first component attached: `CopyTree` counts on finding it at index
  // 0.
  object.Attach(std::move(transform), ComponentTypeReader::Facts<Transform>(), typeid(Transform));
  placed.parent_ = parent;
  placed.Siblings().push_back(&placed);
  return object;
}

Ref<SceneObject> Scene::CreateObject(std::string name, Transform* parent) {
  SceneObject& object = MakeObject(std::move(name), parent, true);
  Refresh(object);
  return Ref<SceneObject>(&object);
}

// Derives the object's state from its own flag and its parent's state, then brings its components
// and after them its children in line. The new state is stored before going down, since the
// children read it. For example, a child whose own flag is true, under a parent just switched off,
// gets true and false, so false, and its enabled components receive `OnDisable`. An unchanged
// result ends the walk here.
void Scene::Refresh(SceneObject& object) {
  const Transform* parent = object.GetTransform().Parent();
  bool active = !object.destroyed_ && object.activeSelf_ &&
                (parent == nullptr || parent->Object().activeInHierarchy_);
  if (active == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = active;
  // Walked by index: hooks may add components (they join the end) or destroy some (they stay
  // in place, marked, until the end of the frame).
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    // A hook changed the object's state again; that change has brought everything in line.
    if (object.activeInHierarchy_ != active) return;
    Component& component = *object.components_[i];
    // Comes before the refresh, so `OnDisable` runs with the component's routines already stopped.
    // It is done for disabled components too, which may still have routines under way.
    if (!active) routines_->StopAllOf(component);
    RefreshComponent(component);
  }
  // A copy, because hooks run below may add, move or destroy children while this loop goes on. The
  // parent check then skips any child that was moved elsewhere.
  std::vector<Transform*> children = object.GetTransform().children_;
  for (Transform* child : children) {
    if (object.activeInHierarchy_ != active) return;
    if (child->parent_ == &object.GetTransform()) Refresh(child->Object());
  }
}

// Runs just the hooks missing between the wanted state and the flags `awoken_` and
// `enabledCalled_`, so calling it again without a change runs nothing. `Awake` depends on the
// object alone: a disabled component on an active object gets `Awake` but no `OnEnable` until it
// is enabled.
void Scene::RefreshComponent(Component& component) {
  if (component.destroyed_) return;
  SceneObject& object = *component.object_;
  if (object.activeInHierarchy_ && !component.awoken_) {
    // Set before the hook, since `Awake` may call `SetEnabled`, which comes back into this method
    // and must not run `Awake` twice.
    component.awoken_ = true;
    SceneHooks::Guard("Awake", component, [&] { SceneHooks::CallAwake(component); });
    if (component.destroyed_) return;
  }
  // Worked out after `Awake`, which may have changed either input. A component that disables
  // itself in `Awake` ends up with `run` false and `enabledCalled_` false, so neither hook below
  // runs.
  bool run = object.activeInHierarchy_ && component.enabled_;
  if (run && !component.enabledCalled_) {
    // Flag and lists are settled before the hook. If `OnEnable` disables the component, the nested
    // call finds `enabledCalled_` true, takes it off the lists again and runs `OnDisable`.
    component.enabledCalled_ = true;
    hooks_->Join(component);
    SceneHooks::Guard("OnEnable", component, [&] { SceneHooks::CallOnEnable(component); });
  } else if (!run && component.enabledCalled_) {
    component.enabledCalled_ = false;
    hooks_->Leave(component);
    SceneHooks::Guard("OnDisable", component, [&] { SceneHooks::CallOnDisable(component); });
  }
}

// --- Destruction -------------------------------------------------------------------------------

void Scene::Destroy(const Ref<SceneObject>& object) {
  SceneObject* target = object.Get();
  if (target == nullptr || target->destroyed_ || target->destroyPending_) return;
  // Guards against queueing the object twice. Until `RunPendingDestruction` reaches it the object
  // is otherwise untouched, so it stays active and its hooks keep running.
  target->destroyPending_ = true;
  pendingObjects_.push_back(object);
}

void Scene::Destroy(const Ref<Component>& component) {
  Component* target = component.Get();
  if (target == nullptr || target->destroyed_ || target->destroyPending_) return;
  // An object cannot exist without its transform, so destroying the transform means destroying the
  // object.
  if (dynamic_cast<Transform*>(target) != nullptr)
    return Destroy(Ref<SceneObject>(target->object_));
  target->destroyPending_ = true;
  pendingComponents_.push_back(component);
}

void Scene::DestroyImmediate(const Ref<SceneObject>& object) {
  if (SceneObject* target = object.Get()) DestroyObjectNow(*target);
}

void Scene::DestroyImmediate(const Ref<Component>& component) {
  if (Component* target = component.Get()) DestroyComponentNow(*target);
}

// Goes over the subtree in passes: mark, disable, finish, then move the storage. `OnDestroy` is
// thus not called from here until the `OnDisable` pass over the whole subtree is done.
void Scene::DestroyObjectNow(SceneObject& object) {
  if (object.destroyed_) return;
  // The whole subtree, marked first so that no hook below can wake, enable or move any of it.
  std::vector<SceneObject*> doomed;
  // The lambda receives itself as `self` in order to recurse. Parents come before their children:
  // for A with children B and D, and C under B, `doomed` holds A, B, C, D, and hooks run in that
  // order.
  auto collect = [&](SceneObject& at, auto& self) -> void {
    at.destroyed_ = true;
    doomed.push_back(&at);
    for (Transform* child : at.GetTransform().children_) self(child->Object(), self);
  };
  collect(object, collect);
  for (SceneObject* at : doomed) {
    for (std::size_t i = 0; i < at->components_.size(); ++i) {
      Component& component = *at->components_[i];
      // Outside the enabled check, because a component that is disabled can still have routines or
      // calls by name waiting.
      routines_->CancelAllOf(component);
      if (!component.enabledCalled_) continue;
      component.enabledCalled_ = false;
      hooks_->Leave(component);
      SceneHooks::Guard("OnDisable", component, [&] { SceneHooks::CallOnDisable(component); });
    }
  }
  for (SceneObject* at : doomed) {
    for (std::size_t i = 0; i < at->components_.size(); ++i) FinishComponent(*at->components_[i]);
    // Set directly and not through `Refresh`, as the hooks for going inactive have already run.
    at->activeInHierarchy_ = false;
  }
  // Out of the tree and the live list; the storage goes at the end of the frame.
  object.GetTransform().Detach();
  // Only the top of the subtree is cut loose; the links between the doomed objects stay as they
  // are.
  object.GetTransform().parent_ = nullptr;
  for (SceneObject* at : doomed) {
    at->ReleaseRefs();
    --liveObjects_;
    // Example with 5 objects and slot 1 leaving: the object in slot 4 moves to slot 1, its
    // `sceneSlot_` becomes 1 and the emptied slot 4 is popped. If slot 4 itself leaves, 4 + 1
    // equals 5 and only the pop happens. The moved object may be doomed as well, so its slot has
    // to be right before its own turn. The order of `objects_` is therefore not the order of
    // creation.
    auto slot = static_cast<std::size_t>(at->sceneSlot_);
    // Ownership is taken out first; otherwise filling the slot below would free the object while
    // `at` is still in use.
    std::unique_ptr<SceneObject> owned = std::move(objects_[slot]);
    // The last object fills the gap, unless it is the one leaving.
    if (slot + 1 != objects_.size()) {
      objects_[slot] = std::move(objects_.back());
      objects_[slot]->sceneSlot_ = static_cast<int>(slot);
    }
    objects_.pop_back();
    at->sceneSlot_ = -1;
    graveyard_.push_back(std::move(owned));
  }
}

void Scene::FinishComponent(Component& component) {
  if (component.destroyed_) return;
  // Set before the hook, so that an `OnDestroy` that destroys its own component again returns at
  // the check above.
  component.destroyed_ = true;
  hooks_->Leave(component);
  routines_->CancelAllOf(component);
  // `OnDestroy` is paired with `Awake`: a component whose object was never active goes without
  // either.
  if (component.awoken_) {
    SceneHooks::Guard("OnDestroy", component, [&] { SceneHooks::CallOnDestroy(component); });
  }
  // A routine or call by name started from the destroy hook ends with the component too.
  routines_->CancelAllOf(component);
  component.ReleaseRefs();
  --liveComponents_;
}

void Scene::DestroyComponentNow(Component& component) {
  if (component.destroyed_) return;
  SceneObject& object = *component.object_;
  // The transform takes its whole object along, as in the deferred `Destroy`.
  if (&component == &object.GetTransform()) return DestroyObjectNow(object);
  if (component.enabledCalled_) {
    component.enabledCalled_ = false;
    hooks_->Leave(component);
    routines_->CancelAllOf(component);
    SceneHooks::Guard("OnDisable", component, [&] { SceneHooks::CallOnDisable(component); });
  }
  FinishComponent(component);
  // The component keeps its place in the object's list, only marked, because a loop over that list
  // may be under way further up. `purgePending_` puts the object on `purge_` once, however many of
  // its components go. An object already destroyed needs no entry, since its components are freed
  // with it.
  if (!object.purgePending_ && !object.destroyed_) {
    object.purgePending_ = true;
    purge_.push_back(&object);
  }
}

void Scene::RunPendingDestruction() {
  // By index: destroy hooks may ask for more, which go in this same pass.
  for (std::size_t i = 0; i < pendingComponents_.size(); ++i) {
    // A copy of the reference, because a hook that queues more may make the vector reallocate
    // while this entry is in use.
    Ref<Component> component = pendingComponents_[i];
    if (Component* target = component.Get()) DestroyComponentNow(*target);
  }
  pendingComponents_.clear();
  for (std::size_t i = 0; i < pendingObjects_.size(); ++i) {
    Ref<SceneObject> object = pendingObjects_[i];
    if (SceneObject* target = object.Get()) DestroyObjectNow(*target);
  }
  pendingObjects_.clear();
}

void Scene::FreeStorage() {
  // `purge_` holds plain pointers. An object destroyed after it was listed can still be read here
  // because `graveyard_` is emptied only after this loop.
  for (SceneObject* object : purge_) {
    object->purgePending_ = false;
    if (object->destroyed_) continue;  // it went as a whole meanwhile
    std::erase_if(object->components_, [](const auto& component) { return component->destroyed_; });
  }
  purge_.clear();
  // Freed in a separate list first: a destructor that destroys more cannot touch the one cleared.
  std::vector<std::unique_ptr<SceneObject>> freed;
  freed.swap(graveyard_);
  freed.clear();
}

// --- Cloning -----------------------------------------------------------------------------------

SceneObject& Scene::CopyTree(const SceneObject& source, Transform* parent, bool isRoot,
                             CloneMap& map,
                             std::vector<std::pair<const Component*, Component*>>& pairs) {
  // The root stays inactive while the tree is built, so that nothing wakes half made.
  SceneObject& copy = MakeObject(source.name_, parent, isRoot ? false : source.activeSelf_);
  copy.layer_ = source.layer_;
  const Transform& from = source.GetTransform();
  Transform& to = copy.GetTransform();
  to.localPosition_ = from.localPosition_;
  to.localRotation_ = from.localRotation_;
  to.localScale_ = from.localScale_;
  to.Invalidate();
  map.Add(source, copy);
  // Transforms enter the map, so references to them are remapped, but not `pairs`: their values
  // were copied above and they get no field copy and no `OnCloned`.
  map.Add(from, to);
  // Starts at 1 because index 0 is the transform, which `MakeObject` has already given the copy.
  for (std::size_t i = 1; i < source.components_.size(); ++i) {
    const Component& original = *source.components_[i];
    if (original.destroyed_) continue;
    if (original.facts_.create == nullptr) {
      throw InvalidOperationError(
          fmt::format("cannot clone '{}': {} has no constructor without arguments", source.name_,
                      original.TypeName()));
    }
    std::unique_ptr<Component> made = original.facts_.create();
    Component& component = *made;
    // Written straight to the field: the component has no object yet, so there is nothing to
    // refresh.
    component.enabled_ = original.enabled_;
    copy.Attach(std::move(made), original.facts_, typeid(original));
    map.Add(original, component);
    pairs.emplace_back(&original, &component);
  }
  std::vector<Transform*> children = from.children_;
  for (Transform* child : children) CopyTree(child->Object(), &to, false, map, pairs);
  return copy;
}

Ref<SceneObject> Scene::Clone(const SceneObject& source, Transform* parent) {
  if (source.destroyed_) throw ArgumentError("cannot clone a destroyed object");
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  SceneObject* root = nullptr;
  try {
    root = &CopyTree(source, parent, true, map, pairs);
  } catch (...) {
    // Nothing of a half-made copy is left; it never woke.
    if (SceneObject* partial = map.Map(const_cast<SceneObject*>(&source)); partial != &source) {
      DestroyObjectNow(*partial);
    }
    throw;
  }
  // Fields wait until the whole tree exists. A parent's field may refer to a component on its
  // child, which is copied later; remapped too early, it would find no entry and go on pointing at
  // the original.
  for (auto [original, copy] : pairs) {
    const ComponentDescription* description = original->description_;
    // A type without a description has no fields to copy here, but it still gets `OnCloned` below.
    if (description == nullptr) continue;
    for (const FieldDescription& field : description->Fields()) {
      // Each field has its own guard, so one that fails does not keep the remaining ones from
      // being copied.
      SceneHooks::Guard(field.name, *copy, [&, copy = copy, original = original] {
        field.set(*copy, map.Map(field.get(*original)));
      });
    }
  }
  // A loop of its own, so that `OnCloned` can read the copied fields of other components in the
  // tree, not just its own.
  for (auto [original, copy] : pairs) {
    SceneHooks::Guard("OnCloned", *copy, [&, copy = copy, original = original] {
      SceneHooks::CallCloned(*copy, *original, map);
    });
  }
  // Taken before any hook of the clone runs, since an `Awake` set off by the refresh may already
  // destroy it.
  Ref<SceneObject> result(root);
  // The root gets its real flag only now, and the refresh wakes the tree from the top down. A
  // clone of an object that is switched off stays inactive, and none of its components wake.
  root->activeSelf_ = source.activeSelf_;
  Refresh(*root);
  return result;
}

// --- Look-ups ----------------------------------------------------------------------------------

Ref<SceneObject> Scene::FindObject(std::string_view name) const {
  // A name with a slash is a path from a root: for "Ship/Hull/Light", `first` is "Ship" and the
  // root's `Find` receives "Hull/Light".
  if (name.find('/') != std::string_view::npos) {
    std::size_t slash = name.find('/');
    std::string_view first = name.substr(0, slash);
    for (Transform* root : roots_) {
      if (root->Object().Name() != first) continue;
      Transform* found = root->Find(name.substr(slash + 1));
      // Roots may share a name, so a miss or an inactive match under one of them moves on to the
      // next.
      if (found != nullptr && found->Object().ActiveInHierarchy()) return &found->Object();
    }
    return nullptr;
  }
  SceneObject* found = nullptr;
  // Searches depth first, so among objects of the same name the first in tree order wins. An
  // inactive object cuts off its whole subtree, as nothing below it can be active.
  auto search = [&](Transform& at, auto& self) -> bool {
    SceneObject& object = at.Object();
    if (!object.ActiveInHierarchy()) return false;
    if (object.Name() == name) {
      found = &object;
      return true;
    }
    for (Transform* child : at.children_) {
      if (self(*child, self)) return true;
    }
    return false;
  };
  for (Transform* root : roots_) {
    if (search(*root, search)) break;
  }
  return found;
}

std::vector<Ref<SceneObject>> Scene::RootObjects() const {
  std::vector<Ref<SceneObject>> roots;
  roots.reserve(roots_.size());
  for (Transform* root : roots_) roots.emplace_back(&root->Object());
  return roots;
}

Component* Scene::FindFirst(Matcher matches) const {
  for (Transform* root : roots_) {
    if (Component* found = root->Object().FindInChildren(matches, false)) return found;
  }
  return nullptr;
}

void Scene::Walk(void (*visit)(Component&, void*), void* context, bool includeInactive) const {
  // By index with the bounds read afresh, so that a visitor changing the tree stays safe.
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    WalkObject(roots_[i]->Object(), visit, context, includeInactive);
  }
}

void Scene::WalkObject(const SceneObject& object, void (*visit)(Component&, void*), void* context,
                       bool includeInactive) const {
  if (object.destroyed_ || (!includeInactive && !object.activeInHierarchy_)) return;
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    if (!component.destroyed_) visit(component, context);
  }
  // A reference and not a copy, so children that the visitor appends are visited in this same
  // walk.
  const std::vector<Transform*>& children = object.GetTransform().children_;
  for (std::size_t i = 0; i < children.size(); ++i) {
    WalkObject(children[i]->Object(), visit, context, includeInactive);
  }
}

std::vector<Component*> Scene::FindEvery(Matcher matches, bool includeInactive) const {
  std::vector<Component*> found;
  for (Transform* root : roots_) {
    std::vector<Component*> more = root->Object().FindAll(matches, true, includeInactive);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

const std::string& Scene::LayerName(int layer) const {
  if (layer < 0 || layer >= kLayerCount) ThrowOutOfRange(layer, kLayerCount);
  return layerNames_[static_cast<std::size_t>(layer)];
}

void Scene::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) ThrowOutOfRange(layer, kLayerCount);
  layerNames_[static_cast<std::size_t>(layer)] = std::move(name);
}

// Nothing keeps layer names unique; the lowest layer with the name is returned, or -1 if there is
// none.
int Scene::NameToLayer(std::string_view name) const {
  if (name.empty()) return -1;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (layerNames_[static_cast<std::size_t>(layer)] == name) return layer;
  }
  return -1;
}

void Scene::KeepAcrossLoads(const Ref<SceneObject>& object) {
  SceneObject& target = *object;
  if (target.destroyed_) return;
  // `ClearScene` looks at the flag on roots only, so a kept object has to become a root. Its
  // children stay with it without a flag of their own.
  target.GetTransform().SetParent(nullptr, true);
  target.keptAcrossLoads_ = true;
}

void Scene::ClearScene() {
  // References rather than plain pointers, as one root's destroy hooks may destroy another. Roots
  // that such hooks create are not in this list and stay in the scene.
  std::vector<Ref<SceneObject>> roots = RootObjects();
  for (const auto& root : roots) {
    if (root && !root->keptAcrossLoads_) DestroyObjectNow(*root);
  }
}

// --- Frame steps -------------------------------------------------------------------------------

void Scene::RunStarts() {
  hooks_->RunStarts();
}
void Scene::RunFixedUpdate() {
  hooks_->RunFixedUpdate();
}
void Scene::RunUpdate() {
  hooks_->RunUpdate();
}
void Scene::RunRoutines() {
  routines_->StepRoutines();
}
void Scene::RunLateUpdate() {
  hooks_->RunLateUpdate();
}
void Scene::RunBeforeDraw() {
  hooks_->RunBeforeDraw();
}

// The order matters: routines waiting for the end of the frame go first, so an object they destroy
// goes in this same pass, and storage is freed only after the destroy hooks have run.
void Scene::RunEndOfFrame() {
  routines_->StepEndOfFrame();
  RunPendingDestruction();
  FreeStorage();
}

void Scene::NotifyApplicationPause(bool paused) {
  // Gathered before any hook runs, because hooks may add or destroy objects and so change
  // `objects_` under the loop. Components that wake during the calls are not told.
  std::vector<Ref<Component>> awake;
  for (const auto& object : objects_) {
    if (!object->activeInHierarchy_) continue;
    for (const auto& component : object->components_) {
      // The enabled flag is not asked: a disabled component on an active object hears of the pause
      // too.
      if (component->awoken_ && !component->destroyed_) awake.emplace_back(component.get());
    }
  }
  for (const auto& component : awake) {
    if (Component* target = component.Get()) {
      SceneHooks::Guard("OnApplicationPause", *target,
                        [&] { SceneHooks::CallPause(*target, paused); });
    }
  }
}

void Scene::NotifyApplicationQuit() {
  std::vector<Ref<Component>> awake;
  // Unlike a pause, quitting also reaches components on inactive objects, as long as they have
  // been awake once.
  for (const auto& object : objects_) {
    for (const auto& component : object->components_) {
      if (component->awoken_ && !component->destroyed_) awake.emplace_back(component.get());
    }
  }
  for (const auto& component : awake) {
    if (Component* target = component.Get()) {
      SceneHooks::Guard("OnApplicationQuit", *target, [&] { SceneHooks::CallQuit(*target); });
    }
  }
}

}  // namespace vt::engine

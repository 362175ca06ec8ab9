/*
 * Gives scene objects, transforms and animators small helpers that the binding table code builds
 * on. Most setters return the object they were given so that calls can be chained. Creating a
 * child sets its parent first, then its local values, then its active state and layer, and walks
 * over a hierarchy go through `ListChildren` or follow parent links upward. The animator part
 * polls once per update until the current state has played through, and works with the engine's
 * animator or with a component that implements `IAnimatorState`.
 */
#include "core/extensions/scene_extensions.h"

#include <deque>

#include "base/format.h"
#include "core/components/i_disposable_on_destroy.h"
#include "core/pools/collection_pools.h"
#include "core/services/vt_services.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/animation/animator.h"

namespace vt::core {

using engine::SceneObject;
using engine::Transform;

SceneObject& SceneObjectExtension::Name(SceneObject& object, std::string name) {
  object.SetName(std::move(name));
  return object;
}

SceneObject& SceneObjectExtension::Show(SceneObject& object) {
  // Tests and sets the object's own flag only; under an inactive ancestor the object still does
  // not count as active in the hierarchy.
  if (!object.ActiveSelf()) object.SetActive(true);
  return object;
}

SceneObject& SceneObjectExtension::Hide(SceneObject& object) {
  if (object.ActiveSelf()) object.SetActive(false);
  return object;
}

bool SceneObjectExtension::IsShow(const SceneObject& object, bool isSelf) {
  // With `isSelf` an object under a hidden parent still answers true; without it, the ancestors
  // count too.
  return isSelf ? object.ActiveSelf() : object.ActiveInHierarchy();
}

SceneObject& SceneObjectExtension::SetActiveSafe(SceneObject& object, bool val) {
  if (object.ActiveSelf() != val) object.SetActive(val);
  return object;
}

void SceneObjectExtension::DestroySceneObject(const Ref<SceneObject>& object, bool safeMode) {
  if (!object) return;
  // `safeMode` makes the object inactive before `Destroy` is asked to remove it.
  if (safeMode) object->SetActive(false);
  object->Scene().Destroy(object);
}

SceneObject& SceneObjectExtension::SetLayer(SceneObject& object, int layer, bool recursion) {
  object.SetLayer(layer);
  if (recursion) {
    Transform& transform = object.GetTransform();
    // Reaches every descendant, inactive ones included, and overwrites any layer they had of their
    // own.
    for (int i = 0; i < transform.ChildCount(); ++i) {
      SetLayer(transform.GetChild(i).Object(), layer, true);
    }
  }
  return object;
}

void SceneObjectExtension::SetRenderQueue(SceneObject& object, int renderQ, bool recursion) {
  (void)recursion;  // the object and its active descendants, whatever it says
  Ptr<IRenderQueues> queues = VTServices::Find<IRenderQueues>();
  if (!queues) return;
  queues->SetRenderQueue(object, renderQ);
  std::vector<Ref<Transform>> all = TransformExtension::ListChildren(object.GetTransform(), true);
  // Entry 0 is the root, already set above whether active or not, so the walk starts at 1. With an
  // inactive child A and an active child B under an active root, the root and B get `renderQ`,
  // while A and everything below it are skipped.
  for (std::size_t i = 1; i < all.size(); ++i) {
    if (all[i] && all[i]->Object().ActiveInHierarchy()) {
      queues->SetRenderQueue(all[i]->Object(), renderQ);
    }
  }
}

SceneObject& SceneObjectExtension::SetScale(SceneObject& object, const glm::vec3& scale) {
  object.GetTransform().SetLocalScale(scale);
  return object;
}

SceneObject& SceneObjectExtension::SetPosition(SceneObject& object, const glm::dvec3& position,
                                               bool isLocal) {
  TransformExtension::SetPosition(object.GetTransform(), position, isLocal);
  return object;
}

SceneObject& SceneObjectExtension::SendMessageSafe(SceneObject& object, std::string_view methodName,
                                                   const engine::Value& value) {
  object.SendMessage(methodName, value);
  return object;
}

Ref<SceneObject> SceneObjectExtension::InstantiateChild(SceneObject& object,
                                                        const SceneObject& source) {
  // Places the clone at the parent's origin with unit scale and no rotation; glm's quaternion
  // constructor takes w first, so (1, 0, 0, 0) is the identity.
  return InstantiateChild(object, source, glm::dvec3(0.0), glm::vec3(1.0f),
                          glm::quat(1.0f, 0.0f, 0.0f, 0.0f), true);
}

Ref<SceneObject> SceneObjectExtension::InstantiateChild(
    SceneObject& object, const SceneObject& source, const glm::dvec3& position,
    const glm::vec3& scale, const glm::quat& rotation, bool rebuildLayer) {
  Ref<SceneObject> clone = object.Scene().Clone(source, &object.GetTransform());
  Transform& transform = clone->GetTransform();
  if (transform.Parent() != &object.GetTransform())
    transform.SetParent(&object.GetTransform(), false);
  // Set after the parent is settled, because local values are measured from it.
  transform.SetLocalPosition(position);
  transform.SetLocalScale(scale);
  transform.SetLocalRotation(rotation);
  Show(*clone);
  // The clone takes over the host's layer only when that is not the default one, so a host on the
  // default layer leaves the clone's layers alone. Only the clone's root is compared: if it
  // already matches, its children keep their own layers.
  if (rebuildLayer && object.Layer() != kDefaultLayer && clone->Layer() != object.Layer()) {
    SetLayer(*clone, object.Layer(), true);
  }
  return clone;
}

std::string SceneObjectExtension::ToDebug(const SceneObject& object) {
  return TransformExtension::ToDebug(object.GetTransform());
}

Transform& TransformExtension::SetPosition(Transform& transform, const glm::dvec3& position,
                                           bool local) {
  if (local) {
    transform.SetLocalPosition(position);
  } else {
    transform.SetPosition(position);
  }
  return transform;
}

Transform& TransformExtension::SetSize(Transform& transform, const glm::vec3& size) {
  transform.SetLocalScale(size);
  return transform;
}

Transform& TransformExtension::SetRotation(Transform& transform, const glm::quat& rotation,
                                           bool local) {
  if (local) {
    transform.SetLocalRotation(rotation);
  } else {
    transform.SetRotation(rotation);
  }
  return transform;
}

Transform& TransformExtension::Default(Transform& transform, Transform* parent, bool setLayer) {
  // A null `parent` keeps the present parent, and then the layer is left alone too, whatever
  // `setLayer` says. The local values are reset in either case.
  if (parent != nullptr) transform.SetParent(parent, false);
  transform.SetLocalScale(glm::vec3(1.0f));
  transform.SetLocalPosition(glm::dvec3(0.0));
  transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (setLayer && parent != nullptr) {
    SceneObjectExtension::SetLayer(transform.Object(), parent->Object().Layer(), true);
  }
  return transform;
}

void TransformExtension::Zero(Transform* transform) {
  // Accepts null and destroyed transforms, unlike `Default`, which takes a reference and needs a
  // live one.
  if (transform == nullptr || transform->IsDestroyed()) return;
  transform->SetLocalPosition(glm::dvec3(0.0));
  transform->SetLocalScale(glm::vec3(1.0f));
  transform->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

std::optional<std::vector<Ref<Transform>>> TransformExtension::GetParents(
    const Transform& transform) {
  // A root gives no value instead of an empty list, so a returned list has at least one entry. The
  // nearest parent comes first: for C in A/B/C the result is B, A.
  if (transform.Parent() == nullptr) return std::nullopt;
  std::vector<Ref<Transform>> parents;
  for (Transform* at = transform.Parent(); at != nullptr; at = at->Parent()) {
    parents.emplace_back(at);
  }
  return parents;
}

Transform& TransformExtension::ClearChildren(Transform& transform) {
  while (transform.ChildCount() > 0) {
    Transform& child = transform.GetChild(0);
    // Detaching the child lowers `ChildCount` at once, so the loop ends no matter when `Destroy`
    // takes effect. Index 0 is always the next child left.
    child.SetParent(nullptr, true);
    transform.Object().Scene().Destroy(Ref<SceneObject>(&child.Object()));
  }
  return transform;
}

std::vector<Ref<Transform>> TransformExtension::ListChildren(Transform& root, bool recursion) {
  std::vector<Ref<Transform>> listed;
  // The two forms differ in more than depth: the flat one leaves out `root`, while the recursive
  // one lists it first.
  if (!recursion) {
    for (int i = 0; i < root.ChildCount(); ++i) listed.emplace_back(&root.GetChild(i));
    return listed;
  }
  listed.emplace_back(&root);
  // The list doubles as the queue of a breadth-first walk. A root with children A and B, where A
  // has a child C, gives root, A, B, C. The loop uses an index because appending can move the
  // vector's storage; `at` refers to the transform itself and is not affected.
  for (std::size_t next = 0; next < listed.size(); ++next) {
    Transform& at = *listed[next];
    for (int i = 0; i < at.ChildCount(); ++i) listed.emplace_back(&at.GetChild(i));
  }
  return listed;
}

std::string TransformExtension::ToDebug(const Transform& transform) {
  auto nodes = utility::ListPool<const Transform*>::Get();
  auto text = utility::StringBuilderPool::Get();
  // Collected from the node up to the root, then read backwards so that the text starts at the
  // root.
  for (const Transform* at = &transform; at != nullptr; at = at->Parent()) nodes->push_back(at);
  for (auto node = nodes->rbegin(); node != nodes->rend(); ++node) {
    text->append(Format(S_D_1, (*node)->Object().Name()));
  }
  // The last "=>" goes.
  if (text->size() >= 2) text->resize(text->size() - 2);
  // Copied out before the buffers go back to their pools, after which they must not be read.
  std::string result = *text;
  utility::ListPool<const Transform*>::Release(nodes);
  utility::StringBuilderPool::Release(text);
  return result;
}

void ComponentExtension::DestroySceneObject(const Ref<engine::Component>& component,
                                            bool safeMode) {
  if (!component) return;
  // Removes the whole object the component sits on, with its other components, not the component
  // alone.
  SceneObjectExtension::DestroySceneObject(Ref<SceneObject>(&component->Object()), safeMode);
}

namespace {

constexpr int kBaseLayer = 0;

// The engine's animator plays one layer; other animators answer through `IAnimatorState`.
bool IsAnimator(const engine::Component& component) {
  return dynamic_cast<const engine::Animator*>(&component) != nullptr ||
         dynamic_cast<const IAnimatorState*>(&component) != nullptr;
}

float NormalizedTimeOf(const engine::Component& animator) {
  if (const auto* engineAnimator = dynamic_cast<const engine::Animator*>(&animator)) {
    return engineAnimator->CurrentState().normalizedTime;
  }
  // A reference cast throws `std::bad_cast` when the component is neither kind of animator, so
  // callers must have checked it with `IsAnimator` or know its type.
  return dynamic_cast<const IAnimatorState&>(animator).CurrentStateNormalizedTime(kBaseLayer);
}

bool IsInTransitionOf(const engine::Component& animator) {
  if (const auto* engineAnimator = dynamic_cast<const engine::Animator*>(&animator)) {
    return engineAnimator->IsInTransition();
  }
  return dynamic_cast<const IAnimatorState&>(animator).IsInTransition(kBaseLayer);
}

}  // namespace

bool ReactiveAnimatorExtension::DoCheckCurrentAnimationComplete(const engine::Component& animator) {
  constexpr float kOnePass = 1.0f;
  // Strictly above one pass: 0.4 and exactly 1.0 are not complete yet, 1.01 is.
  return NormalizedTimeOf(animator) > kOnePass;
}

DisposablePtr ReactiveAnimatorExtension::OnCurrentStateComplete(
    const Ref<engine::Component>& animator, std::function<void()> onCompleted) {
  constexpr int kEveryFrame = 1;
  // The caller gets a disposable here too, but nothing is scheduled and `onCompleted` is never
  // called.
  if (!animator || !IsAnimator(*animator)) return MakeDisposable(nullptr);
  engine::Component* owner = animator.Get();
  // Every callback is bound to the animator, so the check ends with its object.
  auto passed = Bind(owner, [animator] { return DoCheckCurrentAnimationComplete(*animator); });
  // An animator that is in transition when this runs gets no `onCompleted` call from it.
  auto finish = Bind(owner, [animator, onCompleted = std::move(onCompleted)] {
    if (onCompleted && !IsInTransitionOf(*animator)) onCompleted();
  });
  return VTTickHelper::Repeat(nullptr, kEveryFrame, FrameCountType::Update, passed, nullptr,
                              finish);
}

}  // namespace vt::core

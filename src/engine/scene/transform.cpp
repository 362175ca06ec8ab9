/*
 * Places objects in a tree and works out their world matrices on demand. Setters change local
 * values and mark the subtree dirty; `LocalToWorld` rebuilds a dirty matrix from the parent's, so
 * a clean transform has clean ancestors. World setters convert to local values through the parent
 * and then use the local setters. Changes to the tree go through `Siblings`, which is the parent's
 * child list or, at the root, the scene's list of roots.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "base/error.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace vt::engine {
namespace {

// A parent scaled to nothing along an axis leaves a child's world scale there undefined; the
// child keeps its local scale on that axis.
constexpr float kSmallestScale = 1e-12f;

}  // namespace

// Setting what a transform already holds moves nothing: its subtree keeps its matrices, so
// objects put in place every frame (labels that follow a standing role) cost nothing.
void Transform::SetLocalPosition(const glm::dvec3& position) {
  if (position == localPosition_) return;
  localPosition_ = position;
  Invalidate();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  if (rotation == localRotation_) return;
  localRotation_ = rotation;
  Invalidate();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
  if (scale == localScale_) return;
  localScale_ = scale;
  Invalidate();
}

// Rotation is stored as a quaternion, so the angles read back may differ from those set while
// meaning the same rotation.
glm::vec3 Transform::LocalEulerAngles() const {
  return glm::degrees(glm::eulerAngles(localRotation_));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(glm::quat(glm::radians(degrees)));
}

glm::dvec3 Transform::Position() const {
  // The fourth column of the matrix holds the translation.
  return glm::dvec3(LocalToWorld()[3]);
}

void Transform::SetPosition(const glm::dvec3& position) {
  if (parent_ == nullptr) return SetLocalPosition(position);
  SetLocalPosition(parent_->InverseTransformPoint(position));
}

glm::quat Transform::Rotation() const {
  return parent_ == nullptr ? localRotation_ : parent_->Rotation() * localRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
  if (parent_ == nullptr) return SetLocalRotation(rotation);
  // Solves parent * local = rotation for the local part; the inverse must stand on the left, as
  // quaternion products depend on order.
  SetLocalRotation(glm::inverse(parent_->Rotation()) * rotation);
}

// Multiplies scales axis by axis up the tree and ignores the rotations between them, so under a
// rotated parent with uneven scale it only approximates the matrix.
glm::vec3 Transform::LossyScale() const {
  return parent_ == nullptr ? localScale_ : parent_->LossyScale() * localScale_;
}

const glm::dmat4& Transform::LocalToWorld() const {
  if (worldDirty_) {
    // Applied to a point from right to left: scale, then rotation, then translation, and the
    // parent's matrix after that.
    glm::dmat4 local = glm::translate(glm::dmat4(1.0), localPosition_) *
                       glm::mat4_cast(glm::dquat(localRotation_)) *
                       glm::scale(glm::dmat4(1.0), glm::dvec3(localScale_));
    localToWorld_ = parent_ == nullptr ? local : parent_->LocalToWorld() * local;
    worldDirty_ = false;
    ++version_;
  }
  return localToWorld_;
}

// Inverts the matrix on each call and caches nothing, so converting many points is cheaper with
// one saved result.
glm::dmat4 Transform::WorldToLocal() const {
  return glm::inverse(LocalToWorld());
}

glm::dvec3 Transform::TransformPoint(const glm::dvec3& point) const {
  return glm::dvec3(LocalToWorld() * glm::dvec4(point, 1.0));
}

glm::dvec3 Transform::InverseTransformPoint(const glm::dvec3& point) const {
  return glm::dvec3(WorldToLocal() * glm::dvec4(point, 1.0));
}

// Uses the rotation alone, so position and scale do not affect the result.
glm::dvec3 Transform::TransformDirection(const glm::dvec3& direction) const {
  return glm::dquat(Rotation()) * direction;
}

glm::dvec3 Transform::Forward() const {
  return TransformDirection({0.0, 0.0, 1.0});
}
glm::dvec3 Transform::Right() const {
  return TransformDirection({1.0, 0.0, 0.0});
}
glm::dvec3 Transform::Up() const {
  return TransformDirection({0.0, 1.0, 0.0});
}

// Brings the matrix up to date first, so that a pending change is counted. Changes between two
// reads count once: three moves and then a read raise the number by 1.
unsigned Transform::Version() const {
  LocalToWorld();
  return version_;
}

void Transform::Invalidate() {
  // A dirty transform's descendants are dirty already: each reads its parent's matrix first.
  if (worldDirty_) return;
  worldDirty_ = true;
  for (Transform* child : children_) child->Invalidate();
}

std::vector<Transform*>& Transform::Siblings() const {
  return parent_ != nullptr ? parent_->children_ : Object().Scene().roots_;
}

// Leaves `parent_` as it is, so the caller must either set a new parent or put the transform back
// in the same list.
void Transform::Detach() {
  std::vector<Transform*>& siblings = Siblings();
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  // Keeps the place among the siblings too: setting the same parent again does not move it to the
  // end.
  if (parent == parent_) return;
  SceneObject& object = Object();
  if (object.IsDestroyed()) throw InvalidOperationError("cannot move a destroyed object");
  if (parent != nullptr) {
    if (&parent->Object().Scene() != &object.Scene()) {
      throw ArgumentError("cannot parent an object to one of another scene");
    }
    // `IsChildOf` counts the transform itself, so this also refuses making it its own parent.
    if (parent->IsChildOf(*this)) {
      throw ArgumentError(fmt::format("cannot put '{}' inside its own subtree", object.Name()));
    }
    if (parent->Object().IsDestroyed()) {
      throw InvalidOperationError("cannot parent an object to a destroyed one");
    }
  }
  glm::dvec3 worldPosition{0.0};
  glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 worldScale{1.0f};
  // Read while the old parent is still in place, since the world values are derived from it.
  // Without `keepWorld` the local values stay and the object moves with its new parent.
  if (keepWorld) {
    worldPosition = Position();
    worldRotation = Rotation();
    worldScale = LossyScale();
  }
  // Must come before `parent_` changes, because `Siblings` picks the list by the current parent.
  Detach();
  parent_ = parent;
  Siblings().push_back(this);
  if (keepWorld) {
    if (parent_ == nullptr) {
      localPosition_ = worldPosition;
      localRotation_ = worldRotation;
      localScale_ = worldScale;
    } else {
      localPosition_ = parent_->InverseTransformPoint(worldPosition);
      localRotation_ = glm::inverse(parent_->Rotation()) * worldRotation;
      glm::vec3 parentScale = parent_->LossyScale();
      for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(parentScale[axis]) > kSmallestScale) {
          // A world scale of 6 under a parent scale of 2 gives a local scale of 3.
          localScale_[axis] = worldScale[axis] / parentScale[axis];
        }
      }
    }
  }
  worldDirty_ = false;  // so that Invalidate reaches the whole subtree
  Invalidate();
  // The new parent may differ in being active, so components may enable or disable here, with the
  // object already in its new place.
  object.Scene().Refresh(object);
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) ThrowOutOfRange(index, ChildCount());
  return *children_[static_cast<std::size_t>(index)];
}

int Transform::SiblingIndex() const {
  const std::vector<Transform*>& siblings = Siblings();
  auto found = std::find(siblings.begin(), siblings.end(), this);
  return static_cast<int>(found - siblings.begin());
}

// The index refers to the list without this transform: in A, B, C, moving A to 1 gives B, A, C,
// and moving it to 2 or beyond gives B, C, A.
void Transform::SetSiblingIndex(int index) {
  if (Object().IsDestroyed()) return;  // out of the tree already
  std::vector<Transform*>& siblings = Siblings();
  Detach();
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  // One past the last valid place once this transform is taken out; the clamp brings it back to
  // the end.
  SetSiblingIndex(static_cast<int>(Siblings().size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* at = this; at != nullptr; at = at->parent_) {
    if (at == &ancestor) return true;
  }
  return false;
}

Transform& Transform::Root() {
  Transform* at = this;
  while (at->parent_ != nullptr) at = at->parent_;
  return *at;
}

// Follows the path one name at a time, inactive children included; an empty path gives this
// transform. Where siblings share a name the first is taken, with no return to the others if the
// rest of the path fails there.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    // "a/b/c" gives the step "a" and leaves "b/c"; the last step leaves nothing, which ends the
    // loop.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (const Transform* child : at->children_) {
      if (child->Object().Name() == step) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

}  // namespace vt::engine

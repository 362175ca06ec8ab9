#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

namespace vt::engine {

// Where an object is: position, rotation and scale relative to its parent, and the parent and
// children that make the scene a tree. Positions are in double, since scenes lie 40,000 units
// from the origin; renderers compute model-view relative to the camera in double and convert to
// float only then. The first component of every object; it cannot be removed.
class Transform final : public Component {
 public:
  const glm::dvec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::dvec3& position);
  const glm::quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& rotation);
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& scale);
  // Rotation as Euler angles in degrees (pitch x, yaw y, roll z).
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::dvec3 Position() const;
  void SetPosition(const glm::dvec3& position);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& rotation);
  // The scale along each axis as seen in the world (exact without skewed parents).
  glm::vec3 LossyScale() const;

  // The matrix from this object's space to the world's, kept until this or a parent moves.
  const glm::dmat4& LocalToWorld() const;
  glm::dmat4 WorldToLocal() const;
  glm::dvec3 TransformPoint(const glm::dvec3& point) const;
  glm::dvec3 InverseTransformPoint(const glm::dvec3& point) const;
  glm::dvec3 TransformDirection(const glm::dvec3& direction) const;
  glm::dvec3 Forward() const;  // +z
  glm::dvec3 Right() const;    // +x
  glm::dvec3 Up() const;       // +y

  // Null for a root.
  Transform* Parent() const { return parent_; }
  // Moves this object under `parent` (null: to the root), last among the siblings. With
  // `keepWorld`, the world position, rotation and scale stay; else the local ones do. Throws
  // `ArgumentError` for a parent inside this object's own subtree or in another scene.
  void SetParent(Transform* parent, bool keepWorld = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // Throws `OutOfRangeError` outside 0..ChildCount()-1.
  Transform& GetChild(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  Transform& Root();

  // The descendant at `path`, names separated by '/', each step among the direct children; null
  // when a step is missing. Inactive objects are found too.
  Transform* Find(std::string_view path) const;

  // Changes whenever this transform's world matrix changes; renderers cache by it.
  unsigned Version() const;

 private:
  friend class SceneObject;
  friend class vt::engine::Scene;

  void Invalidate();
  void Detach();
  // The parent's children, or the scene's roots for a root.
  std::vector<Transform*>& Siblings() const;

  glm::dvec3 localPosition_{0.0};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;       // kept in step with the parent's `children_`
  std::vector<Transform*> children_;  // owned by their objects, which the scene owns
  mutable glm::dmat4 localToWorld_{1.0};
  mutable bool worldDirty_ = true;
  mutable unsigned version_ = 0;  // bumped each time the world matrix is worked out afresh
};

}  // namespace vt::engine

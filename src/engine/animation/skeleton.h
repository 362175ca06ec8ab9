#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/animation/skeleton_data.h"

namespace vt::engine {

// One vertex of a skeleton's mesh: position in the skeleton's space, texture coordinates and
// colour (slot colour times attachment colour).
struct SkeletonVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};

// The triangles a skeleton draws, grouped into runs that share a texture and blend mode, in
// drawing order. Built again each frame into the same storage, so steady drawing allocates
// nothing.
struct SkeletonMesh {
  struct Run {
    const std::string* texture;  // points into the skeleton's data, which outlives the mesh
    SkeletonBlend blend;
    int firstIndex;
    int indexCount;
  };
  std::vector<SkeletonVertex> vertices;
  std::vector<std::uint16_t> indices;
  std::vector<Run> runs;

  void Clear();
};

// A posed instance of a skeleton: each bone's local and world transform, and each slot's
// colour and attachment. Animations pose it; `BuildMesh` turns it into triangles.
class Skeleton {
 public:
  struct Bone {
    float x, y, rotation, scaleX, scaleY;
    glm::mat3 world;  // 2D affine transform to skeleton space
  };
  struct Slot {
    glm::vec4 color;
    const SkeletonAttachment* attachment;
  };

  explicit Skeleton(SkeletonDataPtr data);

  const SkeletonData& Data() const { return *data_; }
  const SkeletonDataPtr& DataPtr() const { return data_; }

  // Bones and slots back to the setup pose (slots show their setup attachments).
  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  // Computes world transforms from local ones; call after posing.
  void UpdateWorldTransform();

  // The skin attachments are looked up in (falling back to the default skin); false when the
  // data has no such skin.
  bool SetSkin(std::string_view name);
  // Shows the named attachment of the current skin in the slot ("" hides it); false when
  // either is unknown.
  bool SetAttachment(std::string_view slot, std::string_view attachment);
  const SkeletonAttachment* FindAttachment(int slot, std::string_view name) const;

  // A negative scale mirrors the whole skeleton (portraits facing the other way).
  float ScaleX() const { return scaleX_; }
  float ScaleY() const { return scaleY_; }
  void SetScale(float x, float y) { scaleX_ = x, scaleY_ = y; }

  std::vector<Bone>& Bones() { return bones_; }
  const std::vector<Bone>& Bones() const { return bones_; }
  std::vector<Slot>& Slots() { return slots_; }
  const std::vector<Slot>& Slots() const { return slots_; }

  // The skeleton-space position of a point given in a bone's space.
  glm::vec2 ToSkeletonSpace(int bone, glm::vec2 local) const;

  void BuildMesh(SkeletonMesh& mesh) const;

 private:
  SkeletonDataPtr data_;
  const SkeletonSkin* skin_ = nullptr;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  float scaleX_ = 1;
  float scaleY_ = 1;
};

}  // namespace vt::engine

#pragma once

#include <memory>
#include <string>

#include "base/callback.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation_state.h"
#include "engine/scene/component.h"

namespace vt::engine {

class ComponentRegistry;

// Receives a skeleton's triangles each frame: the mesh renderer on the same object implements
// it and draws one run per texture and blend mode.
class SkeletonMeshSink {
 public:
  virtual ~SkeletonMeshSink() = default;
  virtual void OnSkeletonMesh(const SkeletonMesh& mesh) = 0;
};

// A 2D skeleton on a scene object: poses it from its animation tracks every frame and hands the
// triangles to the object's `SkeletonMeshSink` components (its skeleton renderer draws them). The
// authored fields name the animation it starts with; code plays others through `State()`. Clip
// events are sent as messages by name to the object's components and to `onEvent`.
class SkeletonAnimation : public Component {
 public:
  // Takes the skeleton to show; starts `animationName` (when set) on track 0.
  void SetSkeletonData(SkeletonDataPtr data);
  bool HasSkeleton() const { return skeleton_ != nullptr; }
  // Throw InvalidOperationError without skeleton data.
  Skeleton& GetSkeleton();
  SkeletonAnimationState& State();

  // Authored fields.
  std::string animationName;
  bool loop = true;
  float timeScale = 1;
  std::string skin;
  // Mirrors the skeleton horizontally (portraits on the other side of a dialog).
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip);

  // Advances, poses and rebuilds the mesh now (the frame does it in the late update).
  void Advance(float seconds);
  const SkeletonMesh& Mesh() const { return mesh_; }

  Callback<void(int track, const ClipEvent& event)> onEvent;

  static void Register(ComponentRegistry& registry);

 protected:
  void LateUpdate() override;
  void OnCloned(const Component& source, const CloneMap& map) override;

 private:
  void OnStateEvent(int track, const ClipEvent& event);
  void ClearTracks() { State().ClearTracks(); }

  SkeletonDataPtr data_;
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<SkeletonAnimationState> state_;
  SkeletonMesh mesh_;
  bool flipX_ = false;
};

}  // namespace vt::engine

/*
 * Plays skeleton animations on a scene object. SetSkeletonData builds the skeleton and its
 * animation state; LateUpdate then advances them by the frame's time, so the state poses the
 * skeleton, world transforms follow, and the rebuilt mesh is handed to the object's components
 * that are a SkeletonMeshSink.
 */
#include "engine/animation/skeleton_animation.h"

#include <cmath>

#include "base/error.h"
#include "base/log.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"

namespace vt::engine {
void SkeletonAnimation::Register(ComponentRegistry& registry) {
  registry.Register<SkeletonAnimation>([](ComponentDescriber<SkeletonAnimation>& d) {
    d.Field("animationName", &SkeletonAnimation::animationName)
        .Field("loop", &SkeletonAnimation::loop)
        .Field("timeScale", &SkeletonAnimation::timeScale)
        .Field("skin", &SkeletonAnimation::skin)
        .Property("flipX", &SkeletonAnimation::FlipX, &SkeletonAnimation::SetFlipX)
        .Method("ClearTracks", &SkeletonAnimation::ClearTracks);
  });
}

void SkeletonAnimation::OnCloned(const Component& source, const CloneMap& map) {
  const auto& original = static_cast<const SkeletonAnimation&>(source);
  // Set before the data, because SetSkeletonData applies flipX_ to the skeleton it creates.
  flipX_ = original.flipX_;
  // The authored fields came over already; the copy starts its animation afresh.
  if (original.data_) SetSkeletonData(original.data_);
}

void SkeletonAnimation::SetSkeletonData(SkeletonDataPtr data) {
  if (!data) ThrowNull("skeleton data");
  data_ = std::move(data);
  skeleton_ = std::make_unique<Skeleton>(data_);
  state_ = std::make_unique<SkeletonAnimationState>(data_);
  state_->onEvent = Bind(this, &SkeletonAnimation::OnStateEvent);
  if (!skin.empty() && !skeleton_->SetSkin(skin)) {
    LogWarning("{}: skeleton has no skin \"{}\"", Object().Name(), skin);
  }
  // The new skeleton starts with scale 1, so the flip has to be applied to it again.
  SetFlipX(flipX_);
  if (!animationName.empty() && !state_->SetAnimation(0, animationName, loop)) {
    LogWarning("{}: skeleton has no animation \"{}\"", Object().Name(), animationName);
  }
  // A step of zero seconds poses the skeleton and hands out a mesh at once, without waiting for
  // the next LateUpdate.
  Advance(0);
}

Skeleton& SkeletonAnimation::GetSkeleton() {
  if (!skeleton_) throw InvalidOperationError(Object().Name() + ": no skeleton data");
  return *skeleton_;
}

SkeletonAnimationState& SkeletonAnimation::State() {
  if (!state_) throw InvalidOperationError(Object().Name() + ": no skeleton data");
  return *state_;
}

void SkeletonAnimation::SetFlipX(bool flip) {
  flipX_ = flip;
  if (!skeleton_) return;
  // Taking the size without its sign makes the call repeatable: flipping a skeleton already at -1
  // leaves it at -1.
  float x = std::abs(skeleton_->ScaleX());
  skeleton_->SetScale(flip ? -x : x, skeleton_->ScaleY());
}

void SkeletonAnimation::LateUpdate() {
  if (skeleton_) Advance(static_cast<float>(Scene().GetTime().DeltaTime()));
}

void SkeletonAnimation::Advance(float seconds) {
  // skeleton_ and state_ are created together, so this test covers both.
  if (!skeleton_) return;
  Ref<SkeletonAnimation> self(this);
  state_->Update(seconds * timeScale);
  if (!self || !skeleton_) return;  // an event listener destroyed us or changed the data
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
  skeleton_->BuildMesh(mesh_);
  // `self` and the component count are checked again on each round, because a sink may destroy
  // this component or change the list.
  for (int i = 0; i < Object().ComponentCount() && self; ++i) {
    if (auto* sink = dynamic_cast<SkeletonMeshSink*>(&Object().GetComponentAt(i))) {
      sink->OnSkeletonMesh(mesh_);
    }
  }
}

// The message carries only the event's argument; the track number reaches onEvent alone.
void SkeletonAnimation::OnStateEvent(int track, const ClipEvent& event) {
  Object().SendMessage(event.functionName, EventArgument(event));
  onEvent(track, event);
}

}  // namespace vt::engine

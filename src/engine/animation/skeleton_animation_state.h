#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "engine/animation/skeleton.h"

namespace vt::engine {

// One animation playing (or queued) on a track of a skeleton's animation state.
class SkeletonTrackEntry {
 public:
  const SkeletonAnimationData& Animation() const { return *animation_; }
  const std::string& Name() const { return animation_->name; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Seconds played since the entry started (past the end for a looping entry).
  float TrackTime() const { return trackTime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }
  // How long it blends in over the entry it replaces.
  float MixDuration() const { return mixDuration_; }
  void SetMixDuration(float seconds) { mixDuration_ = seconds; }
  // True once a non-looping entry has reached its end (it then holds its last pose).
  bool IsComplete() const;
  // Whether it has been replaced or cleared (callbacks no longer come).
  bool Ended() const { return ended_; }

  // Called when it becomes the track's current entry, at the end of each pass, and once
  // when it is replaced or cleared.
  Callback<void()> onStart;
  Callback<void()> onComplete;
  Callback<void()> onEnd;

 private:
  friend class SkeletonAnimationState;
  const SkeletonAnimationData* animation_ = nullptr;
  bool loop_ = false;
  float delay_ = 0;  // queued: seconds of the previous entry's play before this one starts
  float trackTime_ = 0;
  bool fresh_ = true;  // not advanced yet: events at time 0 are still to fire
  bool started_ = false;
  float timeScale_ = 1;
  float mixDuration_ = 0;
  float mixTime_ = 0;
  bool ended_ = false;
  Ptr<SkeletonTrackEntry> mixingFrom_;
  Ptr<SkeletonTrackEntry> next_;
};

using SkeletonTrackEntryPtr = Ptr<SkeletonTrackEntry>;

// Plays animations of a skeleton on numbered tracks: each track has a current entry and a
// queue; higher tracks apply over lower ones; a new entry blends in over the one it replaces.
class SkeletonAnimationState {
 public:
  explicit SkeletonAnimationState(SkeletonDataPtr data);

  // Replaces the track's current entry (and empties its queue); null when the skeleton has
  // no animation of that name.
  SkeletonTrackEntryPtr SetAnimation(int track, std::string_view name, bool loop);
  // Queues an entry after the last one on the track. It starts `delay` seconds after the
  // entry before it started, or, with a delay of 0 or less, when that entry completes a pass.
  // On an empty track it starts at once.
  SkeletonTrackEntryPtr AddAnimation(int track, std::string_view name, bool loop, float delay);
  // Ends every track's entries; the skeleton keeps its pose until set to the setup pose.
  void ClearTracks();
  void ClearTrack(int track);
  SkeletonTrackEntryPtr Current(int track) const;
  int TrackCount() const { return static_cast<int>(tracks_.size()); }

  // Blend time between two animations; others use the default mix (0: switch at once).
  void SetMix(std::string_view from, std::string_view to, float seconds);
  void SetDefaultMix(float seconds) { defaultMix_ = seconds; }
  float Mix(std::string_view from, std::string_view to) const;

  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }

  // Advances every track, starts queued entries, fires events and completions.
  void Update(float deltaSeconds);
  // Poses the skeleton: setup pose, then every track from the lowest up. Call
  // Skeleton::UpdateWorldTransform afterwards.
  void Apply(Skeleton& skeleton) const;

  // Called for every event crossed (with the track's number), and whenever an entry
  // completes a pass.
  Callback<void(int track, const ClipEvent& event)> onEvent;
  Callback<void(int track, const std::string& animation)> onComplete;

 private:
  struct Mixing {
    std::string from;
    std::string to;
    float seconds;
  };

  SkeletonTrackEntryPtr NewEntry(std::string_view name, bool loop);
  void Start(int track, SkeletonTrackEntryPtr entry, SkeletonTrackEntryPtr replaced);
  void End(const SkeletonTrackEntryPtr& entry);
  void Advance(int track, const SkeletonTrackEntryPtr& entry, float delta);
  void ApplyEntry(Skeleton& skeleton, const SkeletonTrackEntry& entry, float alpha,
                  const std::vector<bool>* keyedByOver) const;

  SkeletonDataPtr data_;
  std::vector<SkeletonTrackEntryPtr> tracks_;
  std::vector<Mixing> mixes_;
  float defaultMix_ = 0;
  float timeScale_ = 1;
};

}  // namespace vt::engine

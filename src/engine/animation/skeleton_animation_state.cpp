/*
 * Plays named animations on numbered tracks and turns them into a pose. SetAnimation and
 * AddAnimation build entries, Start makes one the current entry of its track, and Update moves the
 * clocks, reports events and passes, and starts queued entries that are due. Apply reads those
 * clocks without changing them, so Update comes before it in a frame. Entries are linked two ways:
 * next_ leads to what is queued, mixingFrom_ to what is blending out. Handlers run in the middle
 * of Update and may replace or clear tracks, which is why ended_ and the track's content are
 * tested again after they return.
 */
#include "engine/animation/skeleton_animation_state.h"

#include <algorithm>
#include <cmath>

namespace vt::engine {
namespace {

// Local time of an entry within its animation.
float LocalTime(const SkeletonAnimationData& animation, float trackTime, bool loop) {
  float duration = animation.duration;
  // Keeps a duration of 0 away from fmod, which would give NaN and spoil the pose.
  if (duration <= 0) return 0;
  if (!loop) return std::min(trackTime, duration);
  // With a duration of 2, a track time of 5 reads the pose at 1, and a track time of exactly 2
  // reads it at 0 again.
  return std::fmod(trackTime, duration);
}

// Passes completed by a time (a pass of an animation of no duration completes at once).
long long Passes(float duration, float trackTime, bool loop) {
  if (duration <= 0) return 1;
  if (!loop) return trackTime >= duration ? 1 : 0;
  // With a duration of 2, a time of 3.9 gives 1 and a time of 4 gives 2; Advance subtracts two
  // such counts to find the passes finished in a step.
  return static_cast<long long>(std::floor(trackTime / duration));
}

}  // namespace

bool SkeletonTrackEntry::IsComplete() const {
  return !loop_ && trackTime_ >= animation_->duration;
}

SkeletonAnimationState::SkeletonAnimationState(SkeletonDataPtr data) : data_(std::move(data)) {
  if (!data_) ThrowNull("skeleton data");
}

SkeletonTrackEntryPtr SkeletonAnimationState::NewEntry(std::string_view name, bool loop) {
  const SkeletonAnimationData* animation = data_->FindAnimation(name);
  if (animation == nullptr) return nullptr;
  auto entry = MakePtr<SkeletonTrackEntry>();
  // A plain pointer into the data's animation list, so that list must not be resized or freed
  // while entries are in use.
  entry->animation_ = animation;
  entry->loop_ = loop;
  return entry;
}

SkeletonTrackEntryPtr SkeletonAnimationState::SetAnimation(int track, std::string_view name,
                                                           bool loop) {
  if (track < 0) return nullptr;
  // Looked up before anything changes, so an unknown name leaves the current entry and its queue
  // as they were.
  auto entry = NewEntry(name, loop);
  if (!entry) return nullptr;
  // Asking for track 3 on an empty state makes four places; the lower three hold null, which
  // Update and Apply skip.
  if (tracks_.size() <= static_cast<std::size_t>(track)) tracks_.resize(track + 1);
  SkeletonTrackEntryPtr replaced = tracks_[track];
  // Queued entries have not started, so they are marked ended without an onEnd call.
  if (replaced) {
    // The queue goes with the entry it followed.
    for (auto queued = replaced->next_; queued; queued = queued->next_) queued->ended_ = true;
    replaced->next_ = nullptr;
  }
  Start(track, entry, replaced);
  return entry;
}

SkeletonTrackEntryPtr SkeletonAnimationState::AddAnimation(int track, std::string_view name,
                                                           bool loop, float delay) {
  if (track < 0) return nullptr;
  // An empty track has no entry to wait for, so the delay is ignored.
  if (tracks_.size() <= static_cast<std::size_t>(track) || !tracks_[track]) {
    return SetAnimation(track, name, loop);
  }
  auto entry = NewEntry(name, loop);
  if (!entry) return nullptr;
  SkeletonTrackEntryPtr last = tracks_[track];
  while (last->next_) last = last->next_;
  if (delay <= 0) {
    // At the end of the pass under way (or the first pass of an entry not yet started).
    float duration = last->animation_->duration;
    float played = last == tracks_[track] ? last->trackTime_ : 0;
    // A loop of 2 seconds that has played 5 gives (2 + 1) * 2 = 6, the end of its third pass. A
    // last entry that is still queued counts as 0 played and gives 2.
    delay = last->loop_ && duration > 0 ? (std::floor(played / duration) + 1) * duration : duration;
  }
  // Measured on the previous entry's own clock: if that entry runs at time scale 0.5, a delay of 1
  // takes 2 seconds of the state's time.
  entry->delay_ = delay;
  last->next_ = entry;
  return entry;
}

void SkeletonAnimationState::Start(int track, SkeletonTrackEntryPtr entry,
                                   SkeletonTrackEntryPtr replaced) {
  // Set before the handlers run, so Current already returns the new entry inside onEnd and
  // onStart.
  tracks_[track] = entry;
  if (replaced) {
    float mix = Mix(replaced->Name(), entry->Name());
    // A positive duration set on the entry while it was queued wins over the mix table.
    if (entry->mixDuration_ <= 0) entry->mixDuration_ = mix;
    // Only one entry blends out at a time; one still blending out is dropped.
    replaced->mixingFrom_ = nullptr;
    if (entry->mixDuration_ > 0) entry->mixingFrom_ = replaced;
    // onEnd comes when the blend begins, not when it finishes. The old entry is still posed
    // through mixingFrom_, but Update moves its clock directly, so it reports no more events or
    // passes.
    End(replaced);
  }
  entry->started_ = true;
  entry->onStart();
}

void SkeletonAnimationState::End(const SkeletonTrackEntryPtr& entry) {
  if (!entry || entry->ended_) return;
  // Set before the call, so a handler that clears the track again does not get a second onEnd.
  entry->ended_ = true;
  entry->onEnd();
}

void SkeletonAnimationState::ClearTracks() {
  for (int track = 0; track < TrackCount(); ++track) ClearTrack(track);
  tracks_.clear();
}

void SkeletonAnimationState::ClearTrack(int track) {
  if (track < 0 || track >= TrackCount()) return;
  // Taken off the track first, so the onEnd handler finds the track empty; the local pointer keeps
  // the entry alive until then.
  SkeletonTrackEntryPtr entry = std::move(tracks_[track]);
  tracks_[track] = nullptr;
  if (!entry) return;
  for (auto queued = entry->next_; queued; queued = queued->next_) queued->ended_ = true;
  entry->next_ = nullptr;
  entry->mixingFrom_ = nullptr;
  End(entry);
}

SkeletonTrackEntryPtr SkeletonAnimationState::Current(int track) const {
  if (track < 0 || track >= TrackCount()) return nullptr;
  return tracks_[track];
}

void SkeletonAnimationState::SetMix(std::string_view from, std::string_view to, float seconds) {
  for (Mixing& mix : mixes_) {
    // Pairs have a direction: a time set from one animation to another does not apply to the way
    // back.
    if (mix.from == from && mix.to == to) {
      mix.seconds = seconds;
      return;
    }
  }
  mixes_.push_back({std::string(from), std::string(to), seconds});
}

float SkeletonAnimationState::Mix(std::string_view from, std::string_view to) const {
  for (const Mixing& mix : mixes_) {
    if (mix.from == from && mix.to == to) return mix.seconds;
  }
  return defaultMix_;
}

void SkeletonAnimationState::Update(float deltaSeconds) {
  float delta = deltaSeconds * timeScale_;
  for (int track = 0; track < TrackCount(); ++track) {
    SkeletonTrackEntryPtr entry = tracks_[track];
    if (!entry) continue;
    float step = delta * entry->timeScale_;
    // A reference, so assigning null below clears the entry's own link. The blend runs on the
    // state's time: an entry slowed by its time scale still blends in over the same number of
    // seconds.
    if (auto& from = entry->mixingFrom_) {
      from->trackTime_ += delta * from->timeScale_;
      entry->mixTime_ += delta;
      if (entry->mixTime_ >= entry->mixDuration_) from = nullptr;
    }
    // Handlers called here may clear or replace the track, so the loop below first makes sure the
    // track exists and still holds this entry.
    Advance(track, entry, step);
    // Queued entries whose time has come; a long step may start several in turn.
    while (tracks_.size() > static_cast<std::size_t>(track) && tracks_[track] == entry &&
           entry->next_ && entry->trackTime_ >= entry->next_->delay_) {
      SkeletonTrackEntryPtr next = entry->next_;
      // An entry at 2.3 whose follower is due at 2 hands on 0.3, so chained animations keep their
      // timing whatever the frame length.
      float overshoot = entry->trackTime_ - next->delay_;
      // Cut before Start stores this entry in the follower's mixingFrom_; otherwise the two would
      // point at each other.
      entry->next_ = nullptr;
      Start(track, next, entry);
      next->mixTime_ = overshoot;
      if (next->mixingFrom_ && next->mixTime_ >= next->mixDuration_) next->mixingFrom_ = nullptr;
      entry = next;
      Advance(track, entry, overshoot);
    }
  }
}

void SkeletonAnimationState::Advance(int track, const SkeletonTrackEntryPtr& entry, float delta) {
  float from = entry->trackTime_;
  float to = from + std::max(delta, 0.0f);
  bool first = entry->fresh_;
  entry->fresh_ = false;
  // Stored before the handlers run, so they read the new time. A negative step leaves the time
  // unchanged.
  entry->trackTime_ = to;
  const SkeletonAnimationData& animation = *entry->animation_;
  ForEachEventCrossed(animation.events, animation.duration, entry->loop_, from, to, first,
                      [&](const ClipEvent& event) {
                        onEvent(track, event);
                        return !entry->ended_;
                      });
  if (entry->ended_) return;
  // A loop of 2 seconds going from 1.5 to 6.1 completes 3 - 0 = 3 passes. Passes is 1 at any time
  // for a duration of 0, so the first step must not subtract, or such an animation would not
  // report its completion.
  long long completed = Passes(animation.duration, to, entry->loop_) -
                        (first ? 0 : Passes(animation.duration, from, entry->loop_));
  completed = std::min<long long>(completed, AnimationClip::kMaxPassesPerStep);
  for (long long i = 0; i < completed && !entry->ended_; ++i) {
    entry->onComplete();
    onComplete(track, animation.name);
  }
}

void SkeletonAnimationState::Apply(Skeleton& skeleton) const {
  // Blending starts from the values the skeleton holds, so the previous frame's pose has to go
  // first.
  skeleton.SetBonesToSetupPose();
  for (std::size_t i = 0; i < skeleton.Slots().size(); ++i) {
    skeleton.Slots()[i].color = skeleton.Data().slots[i].color;
  }
  for (const SkeletonTrackEntryPtr& entry : tracks_) {
    if (!entry) continue;
    if (entry->mixingFrom_ && entry->mixDuration_ > 0) {
      float alpha = std::clamp(entry->mixTime_ / entry->mixDuration_, 0.0f, 1.0f);
      // The old entry goes first so the new one can blend over it. With a setup rotation of 0, an
      // old target of 40, a new one of 80 and alpha 0.25, the bone gets 40, then 50. If the new
      // entry does not key that rotation, it gets 30 and sinks towards 0.
      ApplyEntry(skeleton, *entry->mixingFrom_, alpha, &entry->animation_->keyedChannels);
      ApplyEntry(skeleton, *entry, alpha, nullptr);
    } else {
      ApplyEntry(skeleton, *entry, 1, nullptr);
    }
  }
}

// Applies `entry` with weight `alpha`. An entry blending out (`keyedByOver` given) is applied
// at full weight where the entry replacing it keys the same channel (that one then blends over
// it) and fades out with 1 - alpha where it does not.
void SkeletonAnimationState::ApplyEntry(Skeleton& skeleton, const SkeletonTrackEntry& entry,
                                        float alpha, const std::vector<bool>* keyedByOver) const {
  const SkeletonAnimationData& animation = *entry.animation_;
  float time = LocalTime(animation, entry.trackTime_, entry.loop_);
  const SkeletonData& data = skeleton.Data();
  auto weightOf = [&](int channel) {
    if (keyedByOver == nullptr) return alpha;
    return (*keyedByOver)[static_cast<std::size_t>(channel)] ? 1.0f : 1.0f - alpha;
  };
  for (const SkeletonBoneTimeline& timeline : animation.bones) {
    float w = weightOf(data.ChannelOf(timeline));
    Skeleton::Bone& bone = skeleton.Bones()[static_cast<std::size_t>(timeline.bone)];
    const SkeletonBoneData& setup = data.bones[static_cast<std::size_t>(timeline.bone)];
    switch (timeline.kind) {
      case SkeletonBoneTimeline::Kind::Rotate: {
        float target = setup.rotation + timeline.x.Evaluate(time);
        // The shorter way round, so a blend between 170 and -170 degrees does not spin.
        float difference = std::remainder(target - bone.rotation, 360.0f);
        // From 170 towards -170 the difference is 20, so a weight of 0.5 gives 180.
        bone.rotation += difference * w;
        break;
      }
      case SkeletonBoneTimeline::Kind::Translate:
        bone.x += (setup.x + timeline.x.Evaluate(time) - bone.x) * w;
        bone.y += (setup.y + timeline.y.Evaluate(time) - bone.y) * w;
        break;
      case SkeletonBoneTimeline::Kind::Scale:
        bone.scaleX += (setup.scaleX * timeline.x.Evaluate(time) - bone.scaleX) * w;
        bone.scaleY += (setup.scaleY * timeline.y.Evaluate(time) - bone.scaleY) * w;
        break;
    }
  }
  for (const SkeletonSlotTimeline& timeline : animation.slots) {
    float w = weightOf(data.ChannelOf(timeline));
    Skeleton::Slot& slot = skeleton.Slots()[static_cast<std::size_t>(timeline.slot)];
    if (timeline.kind == SkeletonSlotTimeline::Kind::Color) {
      glm::vec4 target(timeline.r.Evaluate(time), timeline.g.Evaluate(time),
                       timeline.b.Evaluate(time), timeline.a.Evaluate(time));
      // Colour keys are absolute and replace the setup colour, unlike bone keys, which build on
      // the setup pose.
      slot.color += (target - slot.color) * w;
      continue;
    }
    // Attachments cannot blend: they follow whichever entry weighs more.
    if (w < 0.5f || timeline.attachments.empty() || time < timeline.attachments.front().time) {
      continue;
    }
    // The time has reached the first key here, so this is a valid start. The walk relies on time
    // order: with keys at 0, 0.5 and 1, a time of 0.7 ends on the one at 0.5.
    const SkeletonSlotTimeline::AttachmentKey* key = &timeline.attachments.front();
    for (const auto& candidate : timeline.attachments) {
      if (candidate.time <= time) key = &candidate;
    }
    slot.attachment =
        key->attachment.empty() ? nullptr : skeleton.FindAttachment(timeline.slot, key->attachment);
  }
}

}  // namespace vt::engine

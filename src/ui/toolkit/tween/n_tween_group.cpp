/*
 * Plays a list of steps as groups in ascending id, or descending when reverting, handing each step
 * to the kind registered for its style. OnStart and OnRevert set groupId and run Pass, which
 * starts that group's steps; the step that takes the hand-off later calls onNext or onRevert,
 * which moves groupId on and runs the next Pass or ends the run. A hand-off may arrive while its
 * Pass is still running, so mPassDepth and mLoopPending push a loop's restart to the next Update.
 * Timelines with a nonzero sequenceId share one static registry, filled in Awake and trimmed in
 * OnDestroy.
 */
#include "ui/toolkit/tween/n_tween_group.h"

#include <algorithm>
#include <climits>
#include <sstream>

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/tween/n_tween_step_kinds.h"

namespace vt::ui {
namespace {

const char* MethodName(UITweener::Method m) {
  switch (m) {
    case UITweener::Method::Linear: return "Linear";
    case UITweener::Method::EaseIn: return "EaseIn";
    case UITweener::Method::EaseOut: return "EaseOut";
    case UITweener::Method::EaseInOut: return "EaseInOut";
    case UITweener::Method::BounceIn: return "BounceIn";
    case UITweener::Method::BounceOut: return "BounceOut";
  }
  return "Linear";
}

const char* StyleName(UITweener::Style s) {
  switch (s) {
    case UITweener::Style::Once: return "Once";
    case UITweener::Style::Loop: return "Loop";
    case UITweener::Style::PingPong: return "PingPong";
  }
  return "Once";
}

// Fixed notation with one decimal, so (1, 0.5, 0, 0) gives "(1.0, 0.5, 0.0, 0.0)".
std::string VectorText(const glm::vec4& v) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(1);
  out << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
  return out.str();
}

// These kinds may start with a null target; for others a missing target makes IsValid fail and the
// step is skipped.
bool NeedsNoTarget(nTweenStyle style) {
  return style == nTweenStyle::CameraOrthoSize || style == nTweenStyle::Focus ||
         style == nTweenStyle::LockCamera || style == nTweenStyle::GuideCondition;
}

}  // namespace

std::string nTweenData::ToString() const {
  std::ostringstream out;
  out << "<from=" << VectorText(from) << ",to=" << VectorText(to)
      << ",method=" << MethodName(method) << ",style=" << StyleName(style)
      << ",duration=" << duration << ">";
  return out.str();
}

// ---- Registry ----

bool nTweenGroup::StartAnimation(int id, bool ignoreTimeScale, bool reset,
                                 Callback<void()> callback) {
  return StartAnimation(Get(id), ignoreTimeScale, reset, std::move(callback));
}

bool nTweenGroup::StartAnimation(const Ref<nTweenGroup>& item, bool ignoreTimeScale, bool reset,
                                 Callback<void()> callback) {
  if (!item) return false;
  // The callback is set before the start because a group can hand on, and the timeline finish,
  // inside OnStart. An empty callback leaves the finish list as it was.
  if (callback) item->SetFinish(std::move(callback));
  if (reset) item->ResetToBegin();
  item->OnStart(ignoreTimeScale, 1);
  return true;
}

bool nTweenGroup::Exist(int id) {
  auto found = groups.find(id);
  return found != groups.end();
}

// Uses find rather than operator[], which would insert an empty entry. An unknown id gives an
// empty Ref, which StartAnimation turns into false.
Ref<nTweenGroup> nTweenGroup::Get(int id) {
  auto found = groups.find(id);
  return found == groups.end() ? Ref<nTweenGroup>() : found->second;
}

void nTweenGroup::PlaceFrom(const glm::vec3& origin, std::initializer_list<int> groupIds) {
  // The saved points match the steps by index and are taken again only when the step count
  // changes. An authored from of (10, 0, 0) with origin (100, 50, 0) becomes (110, 50, 0); a
  // second call with origin (200, 50, 0) gives (210, 50, 0), since it adds to the saved point and
  // not to the last result.
  if (mAuthoredPoints.size() != tweens.size()) {
    mAuthoredPoints.clear();
    for (const nTweener& step : tweens) {
      mAuthoredPoints.emplace_back(step.tweener.from, step.tweener.to);
    }
  }
  for (size_t i = 0; i < tweens.size(); ++i) {
    nTweener& step = tweens[i];
    if (step.nStyle != nTweenStyle::Position) continue;
    if (std::find(groupIds.begin(), groupIds.end(), step.groupId) == groupIds.end()) continue;
    step.tweener.from = glm::vec4(glm::vec3(mAuthoredPoints[i].first) + origin, 0);
    step.tweener.to = glm::vec4(glm::vec3(mAuthoredPoints[i].second) + origin, 0);
  }
}

void nTweenGroup::Awake() {
  // The first timeline to wake with an id keeps it; a later one with the same id still plays but
  // is not found by id. Id 0 means unregistered.
  if (sequenceId != 0 && !Exist(sequenceId)) groups[sequenceId] = Ref<nTweenGroup>(this);
  ResolveAuthoredTargets();
}

namespace {

// Depth first, the object itself before its children, so among equal names in one tree the first
// in that order wins. Null when there is none.
Ref<engine::SceneObject> FindInTree(engine::Transform& at, const std::string& name) {
  if (at.Object().Name() == name) return Ref<engine::SceneObject>(&at.Object());
  for (int i = 0; i < at.ChildCount(); ++i) {
    if (Ref<engine::SceneObject> found = FindInTree(at.GetChild(i), name)) return found;
  }
  return nullptr;
}

}  // namespace

void nTweenGroup::ResolveAuthoredTargets() {
  std::size_t count = std::min(tweens.size(), authoredTargets.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& name = authoredTargets[i];
    if (tweens[i].target || name.empty()) continue;
    // Each turn searches the whole tree under the next parent up, so a match near the timeline
    // beats one further out. A target already set is never replaced.
    for (engine::Transform* scope = &GetTransform(); scope != nullptr; scope = scope->Parent()) {
      tweens[i].target = FindInTree(*scope, name);
      if (tweens[i].target) break;
    }
  }
}

void nTweenGroup::OnDestroy() {
  if (sequenceId == 0) return;
  // Only this timeline's own entry goes: a duplicate's end leaves the first one registered.
  auto found = groups.find(sequenceId);
  if (found != groups.end() && (!found->second || found->second.Get() == this)) groups.erase(found);
}

void nTweenGroup::Update() {
  if (!mAutoChecked) {
    // Set before starting, so the automatic start is tried once, on the first Update after waking.
    mAutoChecked = true;
    if (isAuto) OnStart(false, 1);
  }
  if (mLoopPending) {
    // Cleared before the restart because OnStart may set it again when all groups hand on at once;
    // that request then waits for the following frame.
    mLoopPending = false;
    ResetToBegin();
    OnStart(false, 1);
  }
}

// ---- Group ids ----

int nTweenGroup::firstGroupId() const {
  // Stays INT_MAX for an empty list, so callers check for steps first.
  int id = INT_MAX;
  for (const nTweener& t : tweens) id = std::min(id, t.groupId);
  return id;
}

int nTweenGroup::lastGroupId() const {
  if (tweens.empty()) return 0;
  int id = INT_MIN;
  for (const nTweener& t : tweens) id = std::max(id, t.groupId);
  return id;
}

// Finds the smallest id above the current one, so ids need be neither contiguous nor sorted: with
// steps in groups 0, 5, 2 and groupId 0 it gives 2. With nothing above, it returns groupId itself,
// which onNext reads as the end.
int nTweenGroup::nextGroupId() const {
  bool found = false;
  int next = groupId;
  for (const nTweener& t : tweens) {
    if (t.groupId > groupId && (!found || t.groupId < next)) {
      next = t.groupId;
      found = true;
    }
  }
  return next;
}

// Mirror of nextGroupId: the largest id below the current one, or groupId itself at the lowest
// group.
int nTweenGroup::prevGroupId() const {
  bool found = false;
  int prev = groupId;
  for (const nTweener& t : tweens) {
    if (t.groupId < groupId && (!found || t.groupId > prev)) {
      prev = t.groupId;
      found = true;
    }
  }
  return prev;
}

// ---- Playing ----

Callback<void()> nTweenGroup::HandOff(bool isRevert) {
  return isRevert ? Bind(this, &nTweenGroup::onRevert) : Bind(this, &nTweenGroup::onNext);
}

bool nTweenGroup::IsValid(const nTweener& step) {
  return NeedsNoTarget(step.nStyle) || static_cast<bool>(step.target);
}

void nTweenGroup::Pass(int gid, bool isRevert, bool readCurrent) {
  ++mPassDepth;
  bool taken = false;
  // Steps started here may add steps to no list, but a hand-off may start the next group.
  for (int i = 0; i < static_cast<int>(tweens.size()); ++i) {
    // With readCurrent the id is read anew for each step and follows a hand-off that moves groupId
    // during the pass; without it the pass stays on gid.
    int compare = readCurrent ? groupId : gid;
    if (tweens[i].groupId != compare) continue;
    // Once a start has returned true, later steps are told that the hand-off is taken. The call
    // stands left of the || so that a step starts even then.
    taken = startTween(i, taken, isRevert) || taken;
  }
  --mPassDepth;
}

// A step that cannot start returns false, so it does not count as holding the hand-off and a later
// step of the group may still take it.
bool nTweenGroup::startTween(int index, bool isCalled, bool isRevert) {
  if (index < 0 || index >= static_cast<int>(tweens.size())) return false;
  nTweener& step = tweens[index];
  if (!IsValid(step)) return false;
  nTweenStepKind* kind = nTweenStepKinds::Find(step.nStyle);
  if (kind == nullptr) return false;
  if (!step.target && !NeedsNoTarget(step.nStyle)) return false;
  return kind->Start(*this, step, isCalled, isRevert);
}

void nTweenGroup::OnStart(bool ignoreTimeScale, float speed) {
  _IgnoreTimeScale = ignoreTimeScale;
  _Speed = speed;
  // An empty timeline stops here: it is not marked as started and its finish list is not called.
  if (tweens.empty()) return;
  ResolveAuthoredTargets();  // a copy whose names came after it woke
  groupId = firstGroupId();
  Pass(groupId, false, false);
  mStarted = true;
  mFinished = false;
}

void nTweenGroup::OnRevert() {
  if (tweens.empty()) return;
  groupId = lastGroupId();
  Pass(groupId, true, false);
  mStarted = true;
  mFinished = false;
}

void nTweenGroup::onNext() {
  int n = nextGroupId();
  if (n > groupId) {
    groupId = n;
    Pass(n, false, false);
    return;
  }
  switch (mMode) {
    case PlayMode::Loop:
      // A loop of steps that all hand on at once would restart inside its own pass forever:
      // such a restart waits for the next frame.
      if (mPassDepth > 0) {
        mLoopPending = true;
        return;
      }
      ResetToBegin();
      OnStart(false, 1);
      return;
    case PlayMode::Once:
      // The flags change before the callback, so a listener that starts the timeline again does
      // not have its new state overwritten.
      mStarted = false;
      mFinished = true;
      callback();
      return;
    // The run stays as it is after the last group: mStarted remains true and the finish list is
    // not called.
    case PlayMode::PingPong: return;
  }
}

// Steps down through the groups and finishes after the lowest one whatever mMode says; only onNext
// looks at the play mode.
void nTweenGroup::onRevert() {
  int p = prevGroupId();
  if (p < groupId) {
    groupId = p;
    Pass(p, true, true);
    return;
  }
  mStarted = false;
  mFinished = true;
  callback();
}

void nTweenGroup::callback() {
  if (!onFinished) return;
  // The list is swapped for a fresh one before it runs, so a listener that sets a new finish call
  // writes to the new list and not to the one being walked.
  mTemp = onFinished;
  onFinished = EventDelegateList::Make();
  EventDelegate::Execute(mTemp);
  for (const Ptr<EventDelegate>& del : mTemp.Items()) {
    // Lasting delegates go back for the next run; one-shot ones are dropped with mTemp.
    if (del && !del->oneShot) EventDelegate::Add(onFinished, del, del->oneShot);
  }
  mTemp = nullptr;
}

void nTweenGroup::SetFinish(Callback<void()> call) {
  EventDelegate::Set(onFinished, std::move(call));
}

// ---- Whole-timeline operations ----

void nTweenGroup::startTweenImmediate(int index, bool isRevert) {
  if (index < 0 || index >= static_cast<int>(tweens.size())) return;
  startTweenImmediate(tweens[index], isRevert);
}

void nTweenGroup::startTweenImmediate(nTweener& step, bool isRevert) {
  // A camera step without a target acts on the timeline's own object; others need their target.
  if (!step.target && step.nStyle != nTweenStyle::CameraOrthoSize) return;
  if (nTweenStepKind* kind = nTweenStepKinds::Find(step.nStyle)) {
    kind->SetState(*this, step, isRevert);
  }
}

void nTweenGroup::pauseTween(nTweener& step) {
  if (nTweenStepKind* kind = nTweenStepKinds::Find(step.nStyle)) kind->Pause(*this, step);
}

void nTweenGroup::resetTween(nTweener& step) {
  if (nTweenStepKind* kind = nTweenStepKinds::Find(step.nStyle)) kind->Reset(*this, step);
}

void nTweenGroup::deleteTween(nTweener& step) {
  if (nTweenStepKind* kind = nTweenStepKinds::Find(step.nStyle)) kind->Delete(*this, step);
}

// Applies the forward state in list order, so on a shared target the later step in the list has
// the last word. The play flags and finish list are left alone.
void nTweenGroup::StopImmediate() {
  for (int i = 0; i < static_cast<int>(tweens.size()); ++i) {
    if (tweens[i].target) startTweenImmediate(i, false);
  }
}

void nTweenGroup::ResetToBegin() {
  mStarted = false;
  mFinished = false;
  // A reset also cancels a loop restart still waiting for Update.
  mLoopPending = false;
  if (!tweens.empty()) {
    ResolveAuthoredTargets();  // reset by its owner before it woke
    // Pointers are sorted instead of the steps because authoredTargets and mAuthoredPoints are
    // matched to tweens by index.
    std::vector<nTweener*> order;
    order.reserve(tweens.size());
    for (nTweener& t : tweens) order.push_back(&t);
    // The earliest group's start value is the one that stays on a target shared by groups.
    std::sort(order.begin(), order.end(),
              [](const nTweener* a, const nTweener* b) { return a->groupId > b->groupId; });
    for (nTweener* step : order) startTweenImmediate(*step, true);
  }
  DestroyInstances();
  ReleaseRoles();
}

// Only the steps are paused; mStarted and mFinished do not change, so isPlaying still reports true
// for a running timeline.
void nTweenGroup::Pause() {
  for (nTweener& step : tweens) {
    if (step.target) pauseTween(step);
  }
}

void nTweenGroup::ResetNTweens() {
  for (nTweener& step : tweens) resetTween(step);
}

// The steps themselves stay in the list; what they set up, the owned objects, the roles and the
// finish calls go.
void nTweenGroup::Clear() {
  for (nTweener& step : tweens) deleteTween(step);
  DestroyInstances();
  ReleaseRoles();
  if (onFinished) onFinished.Clear();
}

// A larger value makes the timeline longer, not faster: with 2, a delay of 0.5 and a duration of 1
// become 1 and 2.
void nTweenGroup::SetTimeScale(float value) {
  for (nTweener& step : tweens) {
    step.tweener.delay *= value;
    step.tweener.duration *= value;
  }
}

// Changes only the first RoleLoad step in the list. The id is kept in a float, which is exact for
// whole numbers up to 16777216.
void nTweenGroup::SetRoleModelId(int modelId) {
  if (nTweener* step = GetTweener(nTweenStyle::RoleLoad))
    step->tweener.from.x = static_cast<float>(modelId);
}

// The pointer leads into tweens, so adding or removing steps can invalidate it. The first match in
// list order wins; null when there is none.
nTweener* nTweenGroup::GetTweener(int gid, nTweenStyle style) {
  for (nTweener& t : tweens) {
    if (t.groupId == gid && t.nStyle == style) return &t;
  }
  return nullptr;
}

nTweener* nTweenGroup::GetTweener(nTweenStyle style) {
  for (nTweener& t : tweens) {
    if (t.nStyle == style) return &t;
  }
  return nullptr;
}

nTweener* nTweenGroup::GetTweener(int selfId) {
  for (nTweener& t : tweens) {
    if (t.selfId == selfId) return &t;
  }
  return nullptr;
}

std::vector<nTweener*> nTweenGroup::GetTweeners(int gid, nTweenStyle style) {
  std::vector<nTweener*> found;
  for (nTweener& t : tweens) {
    if (t.groupId == gid && t.nStyle == style) found.push_back(&t);
  }
  return found;
}

// ---- Owned objects and roles ----

void nTweenGroup::OnRegisterToPoolCtrl() {
  if (_registered) return;
  // Set before the search, so the parents are walked only once, even if no registry is found. The
  // nearest one, starting at the timeline's own object, gets the timeline.
  _registered = true;
  for (engine::Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
    for (const Ref<ITimelinePoolRegistry>& screen :
         t->Object().GetComponents<ITimelinePoolRegistry>()) {
      if (screen) {
        screen->RegisterPoolHost(Ref<nTweenGroup>(this));
        return;
      }
    }
  }
}

void nTweenGroup::AddRole(const Ref<engine::Component>& role) {
  if (!role) return;
  _roles.push_back(role);
  OnRegisterToPoolCtrl();
}

// Hands back only the roles; objects in _instObjs stay until a reset or Clear.
void nTweenGroup::PoolPush() {
  ReleaseRoles();
}

void nTweenGroup::ReleaseRoles() {
  // The list is emptied before the roles go back, so that a later reset or clear cannot hand the
  // same role to its pool a second time.
  std::vector<Ref<engine::Component>> roles = std::move(_roles);
  _roles.clear();
  for (const Ref<engine::Component>& role : roles) {
    // A component that is not an ITimelineRole is just dropped from the list.
    if (auto* pooled = dynamic_cast<ITimelineRole*>(role.Get())) pooled->PoolPush();
  }
}

void nTweenGroup::DestroyInstances() {
  // Taken out of the member first, so a reset or clear triggered while destroying finds an empty
  // list and destroys nothing twice.
  std::vector<Ref<engine::SceneObject>> objects = std::move(_instObjs);
  _instObjs.clear();
  for (const Ref<engine::SceneObject>& go : objects) {
    if (go) go->Scene().Destroy(go);
  }
}

}  // namespace vt::ui

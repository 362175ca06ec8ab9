/*
 * Chains timelines into sequences and sequences into a larger animation, and flips a texture
 * through the cells of a sheet. Both chains work alike: OnStart picks the smallest id,
 * StartCurrent starts what carries it and binds onNext to the finish of the first, and onNext
 * moves to the next larger id or, when there is none, runs the chain's own finish callbacks. The
 * current id links these calls, so it has to be set before StartCurrent. The flip-book stands
 * apart and advances by its own frame updates.
 */
#include "ui/toolkit/tween/n_tween_sequence.h"

#include <algorithm>
#include <climits>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace vt::ui {
namespace {

// The finish callbacks of a sequencer, run as a timeline runs its own.
void RunFinish(EventDelegateList& onFinished, EventDelegateList& temp) {
  if (!onFinished) return;
  // The list is set aside and a fresh one put in its place before anything runs, so a callback
  // that adds another adds it to the fresh list and not to the one being executed.
  temp = onFinished;
  onFinished = EventDelegateList::Make();
  EventDelegate::Execute(temp);
  // Delegates marked oneShot are dropped here; the others go back for the next run.
  for (const Ptr<EventDelegate>& del : temp.Items()) {
    if (del && !del->oneShot) EventDelegate::Add(onFinished, del, del->oneShot);
  }
  temp = nullptr;
}

template <class T, class Key>
int Smallest(const std::vector<Ref<T>>& items, Key key) {
  // This value is also the result when the list holds nothing but null entries.
  int best = INT_MAX;
  for (const Ref<T>& item : items) {
    if (item) best = std::min(best, key(*item));
  }
  return best;
}

// Finds the smallest key above `current` without needing sorted items, and returns `current`
// itself when there is none, which onNext takes as the end. With keys 5, 1, 3 and current 1 it
// gives 3; with current 5 it gives 5.
template <class T, class Key>
int Next(const std::vector<Ref<T>>& items, int current, Key key) {
  bool found = false;
  int next = current;
  for (const Ref<T>& item : items) {
    if (!item) continue;
    int k = key(*item);
    if (k > current && (!found || k < next)) {
      next = k;
      found = true;
    }
  }
  return next;
}

}  // namespace

// ---- nTweenSequence ----

int nTweenSequence::firstSequenceId() const {
  return Smallest(groups, [](const nTweenGroup& g) { return g.sequenceId; });
}

int nTweenSequence::nextSequenceId() const {
  return Next(groups, sequenceId, [](const nTweenGroup& g) { return g.sequenceId; });
}

void nTweenSequence::StartCurrent() {
  bool first = true;
  for (const Ref<nTweenGroup>& group : groups) {
    if (!group || group->sequenceId != sequenceId) continue;
    group->OnStart(false, 1);
    if (first) {
      first = false;
      EventDelegate::Set(group->onFinished, Bind(this, &nTweenSequence::onNext));
    }
  }
}

void nTweenSequence::OnStart() {
  if (groups.empty()) return;
  sequenceId = firstSequenceId();
  StartCurrent();
  mFinished = false;
}

void nTweenSequence::onNext() {
  int n = nextSequenceId();
  if (n <= sequenceId) {
    callback();
    return;
  }
  sequenceId = n;
  StartCurrent();
}

void nTweenSequence::callback() {
  mFinished = true;
  RunFinish(onFinished, mTemp);
}

void nTweenSequence::Update() {
  // Whether to start is decided once, at the first update: setting isBeginSelf later starts
  // nothing.
  if (mBegun) return;
  mBegun = true;
  if (isBeginSelf) OnStart();
}

// ---- nTweenAnimation ----

int nTweenAnimation::firstSequenceId() const {
  return Smallest(groups, [](const nTweenSequence& s) { return s.id; });
}

int nTweenAnimation::nextSequenceId() const {
  return Next(groups, sequenceId, [](const nTweenSequence& s) { return s.id; });
}

void nTweenAnimation::StartCurrent() {
  bool first = true;
  for (const Ref<nTweenSequence>& sequence : groups) {
    if (!sequence || sequence->id != sequenceId) continue;
    // A sequence played earlier was switched off by setVisible, so it has to be made active again
    // before it starts.
    if (!sequence->Object().ActiveSelf()) sequence->Object().SetActive(true);
    sequence->OnStart();
    if (first) {
      first = false;
      EventDelegate::Set(sequence->onFinished, Bind(this, &nTweenAnimation::onNext));
      // Sent once for an id, even when several sequences share it.
      if (onCallbackSequenceId) onCallbackSequenceId(sequenceId);
    }
  }
}

void nTweenAnimation::OnStart() {
  if (groups.empty()) return;
  sequenceId = firstSequenceId();
  StartCurrent();
}

void nTweenAnimation::setVisible() {
  for (const Ref<nTweenSequence>& sequence : groups) {
    if (sequence && sequence->id == sequenceId) sequence->Object().SetActive(false);
  }
}

void nTweenAnimation::onNext() {
  // Hides the sequences just played. It goes by sequenceId, so it must run before that moves on.
  setVisible();
  int n = nextSequenceId();
  if (n <= sequenceId) {
    callback();
    return;
  }
  sequenceId = n;
  StartCurrent();
}

void nTweenAnimation::callback() {
  RunFinish(onFinished, mTemp);
}

void nTweenAnimation::Update() {
  if (mBegun) return;
  mBegun = true;
  if (isBeginSelf) OnStart();
}

// ---- UIUVAnimation ----

void UIUVAnimation::Awake() {
  tex2D = GetComponent<UITexture>();
  if (tex2D) tex2D->SetAlpha(0);
}

void UIUVAnimation::Start() {
  // A cell size outside (0, 1] would make no sheet: it counts as one whole cell.
  uvSizeX = uvWidth > 0 && uvWidth <= 1 ? static_cast<int>(1 / uvWidth) : 1;
  uvSizeY = uvHeight > 0 && uvHeight <= 1 ? static_cast<int>(1 / uvHeight) : 1;
  // Cells of 0.25 by 0.5 give 4 columns and 2 rows, so 8 cells. The counts are truncated: a width
  // of 0.3 gives 3 columns.
  uvSize = uvSizeX * uvSizeY;
  if (playtype == PlayType::Loop) {
    if (tex2D) tex2D->SetAlpha(1);
  } else {
    // A sheet played once stays still, and as transparent as Awake left it, until resetHandle is
    // called.
    isPlaying = false;
  }
}

void UIUVAnimation::Update() {
  if (!isPlaying) return;
  time += static_cast<float>(Scene().GetTime().DeltaTime());
  if (time > duration) {
    // Time beyond `duration` is dropped, so one update passes at most one cell.
    time = 0;
    updateUV();
  }
}

void UIUVAnimation::updateUV() {
  int shown = uvIndex;
  uvIndex = shown + 1;
  if (shown >= uvSize - 1) {
    if (playtype == PlayType::Once) {
      if (tex2D) tex2D->SetAlpha(0);
      isPlaying = false;
    } else {
      uvIndex = 0;
    }
  }
  if (!isPlaying || !texture) return;
  UVRect rect = texture->uvRect();
  const int column = uvIndex % uvSizeX;
  const int row = uvIndex / uvSizeX;
  rect.x = uvWidth * static_cast<float>(column);
  // Rows count from the top while v grows upward. With 4 by 4 cells of 0.25, index 5 is column 1
  // and row 1, which gives x 0.25 and y 1 - 0.25 - 0.25 = 0.5.
  rect.y = uvHeight * uvSizeY - uvHeight - uvHeight * static_cast<float>(row);
  texture->SetUvRect(rect);
}

void UIUVAnimation::ResetUIUV(float delay) {
  (void)delay;  // the sheet restarts at once
  resetHandle();
}

void UIUVAnimation::resetHandle() {
  if (tex2D) tex2D->SetAlpha(1);
  isPlaying = true;
  uvIndex = 0;
}

}  // namespace vt::ui

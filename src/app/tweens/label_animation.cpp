/*
 * Animates a label whose text changes, by counting through whole numbers, by playing a tween group
 * with a badge for the difference, or by both. Enabling registers the component as the label's
 * `changeListener`, and `OnChangeValue` picks the path by style. The label's text is written
 * through `SetValue`, which also asks an enclosing table to lay itself out again. When both are
 * combined, the count waits for a `TweenWaitForSignal` signal, and the two cached texts carry its
 * ends until then.
 */
#include "app/tweens/label_animation.h"

#include "app/tweens/tween_wait_for_signal.h"
#include "base/format.h"
#include "core/utility/text_validators.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::app {
namespace {

// Text that is no integer counts as 0, so a change from "abc" to "12" counts up from 0.
int64_t NumberOr0(const std::string& text) {
  int64_t value = 0;
  return core::VTUtility::Regex::TryParseInteger64(text, value) ? value : 0;
}

}  // namespace

Ref<ui::UITable> LabelAnimation::Table() {
  // The flag also remembers a search that found nothing, which a null `mTable` alone could not
  // tell from no search yet.
  if (!tableLookedUp_) {
    tableLookedUp_ = true;
    mTable = Object().GetComponentInParent<ui::UITable>();
  }
  return mTable;
}

Ref<ui::nTweenGroup> LabelAnimation::Group() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return nullptr;
  std::vector<Ref<ui::nTweenGroup>> groups = table->GetElementList<ui::nTweenGroup>();
  return groups.empty() ? nullptr : groups.front();
}

void LabelAnimation::_OnEable() {
  core::VTRefBehaviour::_OnEable();
  mLabel = Object().GetComponent<ui::UILabel>();
  if (mStyle == Style::None || !mLabel) {
    // With no style or no label there is nothing to animate, so the component removes itself; no
    // member may be touched after this.
    Object().Scene().DestroyImmediate(Ref<engine::Component>(this));
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  bool listen = true;
  if (table && table->Exist(kListenElement)) {
    if (const engine::Value* value = table->GetElement(kListenElement)) {
      // Listening is the default: only a Bool element that is false turns it off, and a value of
      // another kind leaves it on.
      listen = value->Kind() != engine::ValueKind::Bool || value->AsBool();
    }
  }
  if (listen) mLabel->changeListener = this;
  if (Ref<ui::nTweenGroup> group = Group()) group->StopImmediate();
  // A count cut short by disabling ends on the right text.
  if (!_strNewVal.empty()) SetValue(_strNewVal);
}

void LabelAnimation::_OnDisable() {
  TweenWaitForSignal::UnRegister(StartNumStepSignal, Bind(this, &LabelAnimation::StartNumStep));
  // A listener that has since taken this one's place on the label is left alone.
  if (mLabel && mLabel->changeListener == this) mLabel->changeListener = nullptr;
  core::VTRefBehaviour::_OnDisable();
}

void LabelAnimation::SetValue(const std::string& text) {
  if (mLabel) mLabel->SetText(text);
  if (!updateTable) return;
  if (Ref<ui::UITable> table = Table()) {
    table->SetRepositionNow(true);
  } else {
    // With no table to lay out, later values skip the lookup, which matters as a count writes one
    // every frame.
    updateTable = false;
  }
}

void LabelAnimation::OnChangeValue(const std::string& oldVal, const std::string& newVal) {
  // Stored before any branch, because `RunGroup` reads it for the final text and `_OnEable`
  // restores it after an interruption.
  _strNewVal = newVal;
  if (!Object().ActiveInHierarchy()) return SetValue(newVal);
  int64_t to = 0;
  const bool number = core::VTUtility::Regex::TryParseInteger64(newVal, to);
  switch (mStyle) {
    case Style::NumStep:
      if (!number) return SetValue(newVal);
      cacheNewVal = newVal;
      return Count(NumberOr0(oldVal), to, false);
    case Style::TweenGroup: {
      ShowBadge(oldVal, newVal);
      Ref<ui::nTweenGroup> group = Group();
      if (!group) return SetValue(newVal);
      return RunGroup(group);
    }
    case Style::Mix: {
      ShowBadge(oldVal, newVal);
      Ref<ui::nTweenGroup> group = Group();
      if (!group) {
        if (!number) return SetValue(newVal);
        return Count(NumberOr0(oldVal), to, false);
      }
      // The count starts only at the signal, after this call has returned, so `StartNumStep` takes
      // both ends from these copies.
      cacheOldVal = oldVal;
      cacheNewVal = newVal;
      RunGroup(group);
      TweenWaitForSignal::Register(StartNumStepSignal, Bind(this, &LabelAnimation::StartNumStep));
      return;
    }
    case Style::None: return;
  }
}

void LabelAnimation::ShowBadge(const std::string& oldVal, const std::string& newVal) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  std::vector<Ref<ui::UILabel>> labels = table->GetElementList<ui::UILabel>();
  Ref<ui::UILabel> badge = labels.empty() ? nullptr : labels.front();
  if (!badge) return;
  badge->Object().SetActive(true);
  int64_t to = 0;
  if (!core::VTUtility::Regex::TryParseInteger64(newVal, to)) return;
  int64_t change = to - NumberOr0(oldVal);
  if (change == 0) return;
  // The number keeps its sign: 5 to 12 puts 7 into `S_1`, and 12 to 5 puts -7 into `S_2`.
  badge->SetText(Format(change >= 1 ? S_1 : S_2, change));
}

void LabelAnimation::HideBadge() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  std::vector<Ref<ui::UILabel>> labels = table->GetElementList<ui::UILabel>();
  if (!labels.empty() && labels.front()) labels.front()->Object().SetActive(false);
}

void LabelAnimation::RunGroup(const Ref<ui::nTweenGroup>& group) {
  group->ResetToBegin();
  // Copied for the callback, since a later change overwrites `_strNewVal` before this run may have
  // finished. The component can also be gone by then, hence the test of `self`.
  std::string shown = _strNewVal;
  Ref<LabelAnimation> self(this);
  group->SetFinish(Callback<void()>::FromFunction(CallbackOwner::Of(this), [self, shown] {
    if (!self) return;
    self->SetValue(shown);
    self->HideBadge();
  }));
  group->OnStart(false, 1.0f);
}

void LabelAnimation::StartNumStep() {
  int64_t to = 0;
  if (core::VTUtility::Regex::TryParseInteger64(cacheNewVal, to)) {
    return Count(NumberOr0(cacheOldVal), to, true);
  }
  SetValue(cacheNewVal);
  // The end signal is sent for text that is no number too, so that a listener waiting for the
  // count to end is not left waiting.
  TweenWaitForSignal::Dispatch(EndNumStempSendSignal);
}

void LabelAnimation::Count(int64_t from, int64_t to, bool sendSignal) {
  const int64_t change = to - from;
  if (change == 0) {
    SetValue(std::to_string(to));
    if (sendSignal) TweenWaitForSignal::Dispatch(EndNumStempSendSignal);
    return;
  }
  // Spreads the change over roughly `MaxFrame` frames: if that is 30, going from 0 to 100 moves by
  // 3 and takes 34 steps. A change smaller than `MaxFrame` divides to 0 and is raised to one per
  // frame below, without which the count would never end.
  int64_t step = MaxFrame != 0 ? change / MaxFrame : 0;
  if (step == 0) step = change > 0 ? 1 : -1;
  // Shared, so that the step and the end test work on the same running value after this method has
  // returned.
  auto value = std::make_shared<int64_t>(from);
  Ref<LabelAnimation> self(this);
  // Copied so that the finishing callback does not need the component to be alive.
  const int endSignal = EndNumStempSendSignal;
  StartCoroutineRepeatWaitEndOfFrame(
      [self, value, step, to] {
        if (!self) return;
        *value += step;
        // The last step can pass the target: 99 plus 3 is held at 100.
        if ((step > 0 && *value > to) || (step < 0 && *value < to)) *value = to;
        self->SetValue(std::to_string(*value));
      },
      [value, change, to] { return change > 0 ? *value >= to : *value <= to; },
      [sendSignal, endSignal] {
        if (sendSignal) TweenWaitForSignal::Dispatch(endSignal);
      });
}

}  // namespace vt::app

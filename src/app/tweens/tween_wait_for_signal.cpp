/*
 * Connects tweens through numbered signals: a waiting tween keeps its SendEvent in one class-wide
 * registry, and a sending tween dispatches its number on finishing. Destruction takes the entry
 * out again, since the registry outlives the tween.
 */
#include "app/tweens/tween_wait_for_signal.h"

#include <algorithm>

namespace vt::app {

void TweenWaitForSignal::Register(int signal, Action action) {
  std::vector<Action>& actions = registry_[signal];
  if (std::find(actions.begin(), actions.end(), action) == actions.end()) {
    actions.push_back(std::move(action));
  }
}

void TweenWaitForSignal::UnRegister(int signal, const Action& action) {
  auto found = registry_.find(signal);
  if (found == registry_.end()) return;
  std::erase(found->second, action);
}

void TweenWaitForSignal::Dispatch(int signal, bool oneShot) {
  auto found = registry_.find(signal);
  if (found == registry_.end()) return;
  // A copy: an action may register or unregister while the list runs.
  std::vector<Action> actions = found->second;
  for (const Action& action : actions) {
    if (action) action();
  }
  // Erased by key, as an action may have changed the registry and left `found` stale. Actions
  // added to this signal during the run go too.
  if (oneShot) registry_.erase(signal);
}

int TweenWaitForSignal::WaitingFor(int signal) {
  auto found = registry_.find(signal);
  return found == registry_.end() ? 0 : static_cast<int>(found->second.size());
}

void TweenWaitForSignal::Awake() {
  ui::UITweener::Awake();
  RegisterSelf();
}

void TweenWaitForSignal::ResetToBeginning() {
  ui::UITweener::ResetToBeginning();
  RegisterSelf();
}

void TweenWaitForSignal::RegisterSelf() {
  // Called from Awake and every reset, so a signal set after Awake registers at the next reset;
  // Register ignores the repeat.
  if (signal != 0) Register(signal, Bind(this, &TweenWaitForSignal::SendEvent));
}

void TweenWaitForSignal::OnDestroy() {
  if (signal != 0) UnRegister(signal, Bind(this, &TweenWaitForSignal::SendEvent));
  ui::UITweener::OnDestroy();
}

void TweenWaitForSignal::SendEvent() {
  if (!onFinished) return;
  // The list is swapped for an empty one before running, so callbacks added meanwhile survive;
  // afterwards only the lasting ones are put back.
  ui::EventDelegateList running = onFinished;
  onFinished = ui::EventDelegateList::Make();
  ui::EventDelegate::Execute(running);
  for (const Ptr<ui::EventDelegate>& del : running.Items()) {
    if (del && !del->oneShot) ui::EventDelegate::Add(onFinished, del, del->oneShot);
  }
}

void TweenSendSignal::OnFinish() {
  ui::UITweener::OnFinish();
  TweenWaitForSignal::Dispatch(signal, false);
}

}  // namespace vt::app

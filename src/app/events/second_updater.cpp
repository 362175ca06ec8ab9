#include "app/events/second_updater.h"

#include <algorithm>

#include "base/error.h"

namespace vt::app {

void SecondUpdater::Register(const Action& action) {
  if (Ptr<SecondUpdater> instance = Instance()) instance->Add(action);
}

void SecondUpdater::Unregister(const Action& action) {
  if (Ptr<SecondUpdater> instance = Instance()) instance->Remove(action);
}

void SecondUpdater::Add(const Action& action) {
  if (std::find(actions.begin(), actions.end(), action) == actions.end()) actions.push_back(action);
}

void SecondUpdater::Remove(const Action& action) {
  auto found = std::find(actions.begin(), actions.end(), action);
  if (found != actions.end()) actions.erase(found);
}

void SecondUpdater::AddGlobalTick(const std::string& key, int time) {
  sundryDict.Set(key, time);
}

void SecondUpdater::RemoveGlobalTick(const std::string& key) {
  sundryDict.Remove(key);
}

int SecondUpdater::GetGlobalTick(const std::string& key) const {
  return sundryDict.Get(key, 0);
}

void SecondUpdater::OnSingletonUpdate(float deltaTime) {
  VTSingletonUpdate<SecondUpdater>::OnSingletonUpdate(deltaTime);
  tick += deltaTime;
  if (tick < timeInterval) return;
  // One beat a frame at most: after a long frame the whole seconds left come one per frame.
  tick = std::max(tick - timeInterval, 0.0f);
  Beat();
}

void SecondUpdater::Beat() {
  // Positions are fixed at the start: an action added now first runs on the next beat, and a
  // position that removals have left behind fails on its own like an action's error.
  const int count = static_cast<int>(actions.size());
  for (int i = count - 1; i >= 0; --i) {
    try {
      if (i >= static_cast<int>(actions.size())) throw OutOfRangeError("second updater action");
      Action action = actions[static_cast<std::size_t>(i)];
      action();
    } catch (...) {  // NOLINT(bugprone-empty-catch): a countdown reports its own failures
      // A failing countdown must not stop the others; it reports nothing itself.
    }
  }
  if (sundryDict.Empty()) return;
  deleteKeys.clear();
  for (const auto& [key, seconds] : sundryDict) deleteKeys.push_back(key);
  for (const std::string& key : deleteKeys) {
    int& left = sundryDict.At(key);
    --left;
    if (left < 1) sundryDict.Remove(key);
  }
}

}  // namespace vt::app

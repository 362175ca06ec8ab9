#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "base/map.h"
#include "core/singletons/vt_singleton.h"

namespace vt::app {

// Turns the per-frame update into a once-per-second beat for countdowns: registered actions are
// called once per accumulated second of scaled frame time, the last registered first, each
// guarded so that one failing does not disturb the others. Beside them it keeps named global
// countdowns in whole seconds, which outlive the screens that start them.
class SecondUpdater final : public core::VTSingletonUpdate<SecondUpdater> {
 public:
  using Action = Callback<void()>;

  static void Register(const Action& action);
  static void Unregister(const Action& action);

  void Add(const Action& action);
  void Remove(const Action& action);

  // Sets the countdown `key` to `time` seconds, replacing what remained.
  void AddGlobalTick(const std::string& key, int time);
  void RemoveGlobalTick(const std::string& key);
  // The remaining seconds of `key`; 0 when there is no such countdown.
  int GetGlobalTick(const std::string& key) const;

  void OnSingletonUpdate(float deltaTime) override;

  int ActionCount() const { return static_cast<int>(actions.size()); }

 private:
  void Beat();

  float timeInterval = 1;
  std::vector<Action> actions;
  std::vector<std::string> deleteKeys;
  float tick = 0;
  Map<std::string, int> sundryDict = Map<std::string, int>::Make();
};

}  // namespace vt::app

#pragma once

#include <cstdint>
#include <functional>

#include "base/list.h"
#include "base/ptr.h"
#include "protocol/item/resource.h"

namespace vt::army {

// The share of a bar that a count fills: 0 for a whole of 0 or less, so that a level without a
// need draws an empty bar rather than dividing by it.
float BarShare(double part, double whole);

// The "upgrade once" and "auto-upgrade" buttons of a tab whose every upgrade is answered with a
// refresh of the tab. One request goes out per answer: the tab calls `AfterAnswer` at the end
// of each refresh. Auto-upgrading stops on a missing cost (its hint shown in a message dialog),
// after the request of the top level, and whenever the tab calls `Stop` (a level or flag change,
// the tab hidden). Upgrading once is refused while auto-upgrading runs.
class UpgradeDriver {
 public:
  using Costs = List<Ptr<messages::VTQ_ResourceResponse>>;
  static constexpr int kMessagePriority = 60;

  // What the tab upgrades now: its cost, whether it is the top level and how to ask for it.
  // `costs` empty means no upgrade can be paid; `send` null means there is nothing to upgrade.
  struct Step {
    Costs costs;
    bool topLevel = false;
    std::function<void()> send;
  };

  bool IsAutoing() const { return isAutoing; }
  // Upgrades once; false when a cost is missing or auto-upgrading runs.
  bool Once(const Step& step);
  void StartAuto(const Step& step);
  // The tab has shown an answer: the next automatic step, while auto-upgrading runs.
  void AfterAnswer(const Step& step);
  void Stop() { isAutoing = false; }

 private:
  // Sends when every cost is held; the first missing cost's hint in a dialog otherwise.
  static bool Upgrade(const Step& step);
  void AutoStep(const Step& step);

  bool isAutoing = false;
};

}  // namespace vt::army

#include "engine/describe/component_registry.h"
#include "features/family/family_install.h"
#include "features/family/hangup/child_hook_challenge_view.h"
#include "features/family/hangup/child_hook_dispatch_view.h"
#include "features/family/hangup/child_hook_fight_simulator.h"
#include "features/family/hangup/child_hook_view.h"

namespace vt::family {

// Installs the bandit hang-up: its screen and fight, the task strip, the dispatch of children on
// tasks and the leader windows.
void InstallHangup(engine::ComponentRegistry& registry) {
  ChildHookFightSimulator::Describe(registry);
  ChildHookView::Describe(registry);
  ChildHookChallengeView::Describe(registry);
  ChildHookQuikChallengeView::Describe(registry);
  ChildHookDispatchView::Describe(registry);
}

}  // namespace vt::family

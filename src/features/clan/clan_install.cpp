#include "features/clan/clan_install.h"

#include "engine/describe/component_registry.h"
#include "features/clan/forces_answers.h"
#include "features/clan/overview/clan_fight_alliance_view.h"
#include "features/clan/overview/clan_fight_clan_new_view.h"
#include "features/clan/overview/donate_forces_view.h"

namespace vt::clan {

void Install(engine::ComponentRegistry& registry) {
  InstallForcesAnswers();
  ClanFightClanNewView::Describe(registry);
  ClanFightAllianceView::Describe(registry);
  DonateForcesView::Describe(registry);
}

}  // namespace vt::clan

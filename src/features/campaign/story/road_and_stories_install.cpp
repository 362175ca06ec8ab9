/*
 * Hands one component registry to the static Describe of five story screens in turn, so each
 * registers itself; the simple guess screen's call also registers the skill cell, list row and
 * list panel it uses.
 */
#include "engine/describe/component_registry.h"
#include "features/campaign/campaign_install.h"
#include "features/campaign/story/story_dice_view.h"
#include "features/campaign/story/story_duel_view.h"
#include "features/campaign/story/story_simple_view.h"
#include "features/campaign/story/story_wild_guess_view.h"

namespace vt::campaign {

// Installs the multiplayer road and the stories.
void InstallRoadAndStories(engine::ComponentRegistry& registry) {
  StorySimpleView::Describe(registry);
  StoryDiceView::Describe(registry);
  StorySimpleGuessView::Describe(registry);
  StoryGeneralSelectorView::Describe(registry);
  StoryWildGuessView::Describe(registry);
}

}  // namespace vt::campaign

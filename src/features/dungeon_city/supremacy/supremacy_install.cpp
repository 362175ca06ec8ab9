/*
 * Registers the contest's components by passing one registry to both views' Describe functions;
 * the tab's also registers the supremacy items.
 */
#include "features/dungeon_city/supremacy/supremacy_install.h"

#include "features/dungeon_city/supremacy/dungeon_city_supremacy_ranking_view.h"
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_view.h"

namespace vt::dungeon_city {

void InstallSupremacy(engine::ComponentRegistry& registry) {
  DungeonCitySupremacyView::Describe(registry);
  DungeonCitySupremacyRankingView::Describe(registry);
}

}  // namespace vt::dungeon_city

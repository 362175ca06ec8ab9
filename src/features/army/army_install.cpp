#include "features/army/army_install.h"

#include "engine/describe/component_registry.h"
#include "features/army/character/character_install.h"
#include "features/army/character/drum_page.h"
#include "features/army/formation/biography_fight_opener.h"
#include "features/army/formation/formation_install.h"
#include "features/army/general_pages/vtq_fighting_spirit_page.h"
#include "features/army/general_pages/vtq_soldier_type_page.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::army {
namespace {

// The general detail hub's key of the soldier-type page; its mount and container share it.
constexpr int kSoldierTypeKey = 15;
// The hub's key of the fighting-spirit page.
constexpr int kFightingSpiritKey = 14;

}  // namespace

void Install(engine::ComponentRegistry& registry) {
  InstallFormation(registry);
  InstallCharacter(registry);
  BiographyFightOpener::Install();
  DrumPage::Describe(registry);
  // Both pages are dropped when memory runs low while the hub waits in the cache, and loaded
  // again on their keys.
  VTQSoldierTypePage::Describe(registry);
  ui::GeneralPageRegistry::Instance()->Register(
      kSoldierTypeKey, {VTQSoldierTypePage::kComponentId, kSoldierTypeKey, kSoldierTypeKey, true});
  VTQFightingSpiritPage::Describe(registry);
  ui::GeneralPageRegistry::Instance()->Register(
      kFightingSpiritKey,
      {VTQFightingSpiritPage::kComponentId, kFightingSpiritKey, kFightingSpiritKey, true});
}

}  // namespace vt::army

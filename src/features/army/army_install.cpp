#include "features/army/army_install.h"

#include "engine/describe/component_registry.h"
#include "features/army/character/character_install.h"
#include "features/army/character/drum_page.h"
#include "features/army/formation/biography_fight_opener.h"
#include "features/army/formation/formation_install.h"

namespace vt::army {

void Install(engine::ComponentRegistry& registry) {
  InstallFormation(registry);
  InstallCharacter(registry);
  BiographyFightOpener::Install();
  DrumPage::Describe(registry);
}

}  // namespace vt::army

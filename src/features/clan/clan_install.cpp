#include "features/clan/clan_install.h"

#include "engine/describe/component_registry.h"
#include "features/clan/country/country_install.h"

namespace vt::clan {

void Install(engine::ComponentRegistry& registry) {
  InstallCountry(registry);
}

}  // namespace vt::clan

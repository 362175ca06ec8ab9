#include "features/recruitment/recruitment_install.h"

#include "engine/describe/component_registry.h"
#include "features/recruitment/famous_general_view.h"

namespace vt::recruitment {

void Install(engine::ComponentRegistry& registry) {
  FamousGeneralView::Describe(registry);
}

}  // namespace vt::recruitment

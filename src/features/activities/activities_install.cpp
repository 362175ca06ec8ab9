#include "features/activities/activities_install.h"

#include "engine/describe/component_registry.h"
#include "features/activities/hub/operational_activity_panel_four.h"
#include "features/activities/hub/operational_activity_panels.h"
#include "features/activities/hub/operational_activity_view.h"

namespace vt::activities {

void Install(engine::ComponentRegistry& registry) {
  OperationalActivityView::Describe(registry);
  DescribeQuestPanels(registry);
  DescribeClockPanel(registry);
}

}  // namespace vt::activities

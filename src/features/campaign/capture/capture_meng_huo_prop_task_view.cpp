/*
 * Registers the prop task item and then its screen, the latter with the description that
 * ui::DescribeScreen supplies.
 */
#include "features/campaign/capture/capture_meng_huo_prop_task_view.h"

#include "engine/describe/component_registry.h"

namespace vt::campaign {

void CaptureMengHuoPropTaskView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CaptureMengHuoPropTaskItem>();
  registry.Register<CaptureMengHuoPropTaskView>(ui::DescribeScreen<CaptureMengHuoPropTaskView>);
}

}  // namespace vt::campaign

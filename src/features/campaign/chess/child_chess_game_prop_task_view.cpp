/*
 * Registers the prop task row and screen with the component registry; the screen alone also gets
 * the shared screen description.
 */
#include "features/campaign/chess/child_chess_game_prop_task_view.h"

#include "engine/describe/component_registry.h"

namespace vt::campaign {

void ChildChessGamePropTaskView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildChessGamePropTaskItem>();
  registry.Register<ChildChessGamePropTaskView>(ui::DescribeScreen<ChildChessGamePropTaskView>);
}

}  // namespace vt::campaign

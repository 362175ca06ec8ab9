/*
 * Derives the children's prop task row and screen from the shared board classes, which supply the
 * behaviour; the view adds its scene id and registration.
 */
#pragma once

#include "features/campaign/board/board_prop_task_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::campaign {

class ChildChessGamePropTaskItem : public board::BoardPropTaskItem {};

// The children's board's prop tasks (scene 69025).
class ChildChessGamePropTaskView : public board::BoardPropTaskView {
 public:
  static constexpr int32_t kSceneId = 69025;
  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::campaign

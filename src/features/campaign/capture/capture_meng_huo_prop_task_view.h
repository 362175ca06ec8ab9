/*
 * Gives the board's prop task item and screen types of their own for this event, adding only a
 * scene id and the registration.
 */
#pragma once

#include "features/campaign/board/board_prop_task_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::campaign {

class CaptureMengHuoPropTaskItem : public board::BoardPropTaskItem {};

// The capture event's prop tasks (scene 62907).
class CaptureMengHuoPropTaskView : public board::BoardPropTaskView {
 public:
  static constexpr int32_t kSceneId = 62907;
  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::campaign

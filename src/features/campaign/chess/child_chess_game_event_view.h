#pragma once

#include "features/campaign/board/board_event_view.h"
#include "protocol/family/military_flag.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::campaign {

// The children's board's event dialog (scene 69024) and buff detail (scene 69028).
class ChildChessGameEventView : public board::BoardEventView {
 public:
  using BoardEventView::Init;
  void Init(const messages::MilitaryFlagEventInfo& event);

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::campaign

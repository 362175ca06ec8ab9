#pragma once

#include "features/campaign/board/board_event_view.h"
#include "protocol/family/capture_meng_huo.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::campaign {

// The capture event's dialog of a site's event or of a buff gained (scenes 62901 and 62903).
class CaptureMengHuoEventView : public board::BoardEventView {
 public:
  using BoardEventView::Init;
  void Init(const messages::CaptureMengHuoEventInfo& event);

  static board::BoardEvent EventOf(const messages::CaptureMengHuoEventInfo& event);
  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::campaign

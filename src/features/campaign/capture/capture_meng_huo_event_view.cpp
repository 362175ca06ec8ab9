/*
 * Turns the capture event's message into the board's own event form, so that the shared base
 * dialog can show it. EventOf copies the fields into a fresh BoardEvent, and Init hands that to
 * the base.
 */
#include "features/campaign/capture/capture_meng_huo_event_view.h"

#include "engine/describe/component_registry.h"

namespace vt::campaign {

board::BoardEvent CaptureMengHuoEventView::EventOf(const messages::CaptureMengHuoEventInfo& event) {
  board::BoardEvent shown;
  shown.title = event.Title().Str();
  shown.eventName = event.Event_name().Str();
  shown.icon = event.Icon();
  shown.integral = event.Integral();
  shown.desc = event.Desc().Str();
  shown.drops = event.DropResource();
  shown.type = event.Capture_type();
  shown.ruleType = event.Rule_type();
  return shown;
}

void CaptureMengHuoEventView::Init(const messages::CaptureMengHuoEventInfo& event) {
  // The result is a BoardEvent, so this reaches the base's Init and not this one again.
  BoardEventView::Init(EventOf(event));
}

void CaptureMengHuoEventView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CaptureMengHuoEventView>(ui::DescribeScreen<CaptureMengHuoEventView>);
}

}  // namespace vt::campaign

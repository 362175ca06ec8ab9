/*
 * Copies a children's board event into the common BoardEvent and passes it to the base dialog,
 * which does the showing.
 */
#include "features/campaign/chess/child_chess_game_event_view.h"

#include "engine/describe/component_registry.h"

namespace vt::campaign {

// Texts are unwrapped to plain strings; type and rule type pass through unchanged for the base to
// interpret.
void ChildChessGameEventView::Init(const messages::MilitaryFlagEventInfo& event) {
  board::BoardEvent shown;
  shown.title = event.Title().Str();
  shown.eventName = event.Event_name().Str();
  shown.icon = event.Icon();
  shown.integral = event.Integral();
  shown.desc = event.Desc().Str();
  shown.drops = event.DropResource();
  shown.type = event.Military_type();
  shown.ruleType = event.Rule_type();
  BoardEventView::Init(shown);
}

void ChildChessGameEventView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildChessGameEventView>(ui::DescribeScreen<ChildChessGameEventView>);
}

}  // namespace vt::campaign

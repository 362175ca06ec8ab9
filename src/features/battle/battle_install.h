#pragma once

#include "base/ptr.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class RpgFightResponse;
}

namespace vt::battle {

// A battle report from the server: a new battle or a replay opens the battle scene, a
// follow-up joins the report being played, a result record goes to the result panel.
void OnFightReport(const Ptr<messages::RpgFightResponse>& report);

// Describes the battle's components for templates and registers the battle report's response
// case and the battle's table services.
void Install(engine::ComponentRegistry& registry);

}  // namespace vt::battle

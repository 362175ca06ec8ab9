#pragma once

#include "engine/describe/component_registry.h"

namespace vt::clan_fight {

// Registers the parts a formation editor's template is built of, in either fight: its troop
// entries, its slots, the placed generals with the tap their template calls by name, and their
// drags. Each editor names its own classes of them; what the templates may reach is the same.
template <class Menu, class Slot, class General, class Drag>
void DescribeEditorParts(engine::ComponentRegistry& registry) {
  registry.Register<Menu>();
  registry.Register<Slot>();
  registry.Register<General>(
      [](engine::ComponentDescriber<General>& d) { d.Method("OnFunction", &General::OnFunction); });
  registry.Register<Drag>();
}

}  // namespace vt::clan_fight

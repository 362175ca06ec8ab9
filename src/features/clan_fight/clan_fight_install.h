#pragma once

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan_fight {

// Puts the clan fight into the client: its screens and, of the barbarian-invasion replies
// (response 386), the start of a battle, which the controller watches as a dungeon battle.
void Install(engine::ComponentRegistry& registry);
// The reply's share alone, for a client without the screens.
void InstallResponseCases();
void Uninstall();

}  // namespace vt::clan_fight

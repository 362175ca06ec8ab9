#pragma once

namespace vt::clan_fight {

// Puts the clan fight into the client: its share of the barbarian-invasion replies (response
// 386, the start of a battle), which the controller watches as a dungeon battle.
void Install();
void Uninstall();

}  // namespace vt::clan_fight

#pragma once

#include <cstdint>

#include "app/clan_fight/clan_fight_battle.h"

namespace vt::clan_fight {

// The kinds the clan fight sorts its records by, named once for every screen of the feature.

// A clan's relation to the player; `ClanFightCtrl::GetClanType` is the one classification.
using app::ClanFightClanType;

// `ClanFightPointResponse.pointType` values the controller's look-ups know.
enum ClanFightPointKind : int8_t {
  BaseCampPoint = 1,
  DungeonPoint = 7,
  // Left out when the points of each clan are counted.
  UncountedPoint = 9,
};

// The colour dictionary of a clan's relation to the player (nobody, own side, other side), in
// which every name and mark of a clan or a side takes its colour, in both fights.
inline constexpr int32_t kRelationColours = 70005;

// The item tip dialog that every reward of the clan fight opens, so that they read alike.

// `ClanFightTroopsResponse.objectType` of a player's troop, of an NPC troop, and of the troops
// whose front-line skirmish stops after one exchange.
inline constexpr int8_t kPlayerObject = 0;
inline constexpr int8_t kNpcObject = 2;
inline constexpr int8_t kSpecialObject = 6;
// The object types whose troops a battle list shows before all others.
inline constexpr int8_t kLeadingObjectTypes[] = {0, 3, 6};

// `ClanFightTroopsResponse.state` of a troop that stands on no point.
inline constexpr int8_t kTroopWithoutPoint = 5;

}  // namespace vt::clan_fight

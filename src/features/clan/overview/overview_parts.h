#pragma once

#include <cstdint>

namespace vt::core {
class IVTRefData;
}

namespace vt::engine {
class Transform;
}

namespace vt::messages {
class ClanFightPointResponse;
}

namespace vt::clan::overview_parts {

// What both clan overviews show alike.
inline constexpr int kCountsText = 22716;
inline constexpr int kOwnCountText = 22746;
inline constexpr int kMyPointGoto = 9004;
inline constexpr int kRelationColours = 70005;
// The reward button's words: to claim, and claimed.
inline constexpr int kClaimText = 22756;
inline constexpr int kClaimedText = 22757;

// The points each clan holds and the player's clan's; every count is written, a clan holding
// nothing included, so that a clan losing its last point shows 0 rather than its old count.
void WriteCounts(core::IVTRefData& table, int countsId, int ownCountId);
// The marker over the player's point on the miniature, and the point's name in the colour of
// its owner's relation to the player.
void MarkOwnPoint(core::IVTRefData& table, int markerId, int nameId, const engine::Transform& cell,
                  const messages::ClanFightPointResponse& point);
// A point's name under its plate on the miniature; the plate alone would not say which town it is.
void NamePoint(core::IVTRefData& cell, int nameId, const messages::ClanFightPointResponse& point);
// The reward button: usable, and saying so, while the award state is 0; once claimed it is shown
// disabled and says that the reward was claimed.
void SetAwardButton(core::IVTRefData& table, int buttonId, int8_t awardState);
// Goes to the player's point on the clan-fight map.
void GotoOwnPoint();
// Opens the alliance screen.
void OpenAlliances();

}  // namespace vt::clan::overview_parts

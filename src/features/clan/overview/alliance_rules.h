#pragma once

#include <cstdint>
#include <string>

namespace vt::clan {

// Texts and requests of the alliance between the player's clan and another one, shared by the
// clan overview's nodes and the alliance screen: what a press on a clan asks and sends.
namespace alliance {

// `VTQ_ClanFightRequest.reqType` of the alliance actions and of the clan-fight reward.
enum AllianceReq : int8_t {
  ProposeReq = 10,
  ClaimAwardReq = 24,
  EndAllianceReq = 25,
  WithdrawReq = 26
};
// `AllianceState`: none, a relation in its first stage, an alliance in force.
enum AllianceState : int8_t { NoRelation = 0, RelationPending = 1, AllianceInForce = 2 };

inline constexpr int kClanNamesDict = 100022;
inline constexpr int kRefusalDict = 22720;
inline constexpr int kConfirmDict = 22721;
enum ConfirmKey { ProposeText = 1, EndAllianceText = 2, WithdrawText = 3 };

// Whether `clanId` is one of the three player clans.
bool IsPlayerClan(int32_t clanId);
// The name of clan `clanId`, or empty.
std::string ClanName(int32_t clanId);
// The player's clan when it is one of the three, else 0.
int32_t OwnClan();
// Request 189 with only the answer kind, the clan and the donated amount set.
void SendClanFight(int8_t reqType, int32_t clanId = 0, int32_t donateForcesNum = 0);
// Acts on `target`: with `relationShown` (the relation with this very clan is shown) it asks to
// end the alliance in force or to withdraw the proposal; otherwise, while the player's clan has a
// relation with another clan, a message says so and nothing is sent; else it asks to propose.
// Only a confirmed question sends anything.
void Act(int32_t target, bool relationShown);

}  // namespace alliance
}  // namespace vt::clan

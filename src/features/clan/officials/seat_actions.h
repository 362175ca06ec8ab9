#pragma once

#include <cstdint>

#include "base/ptr.h"
#include "protocol/clan/clan_point_official.h"

namespace vt::army {
struct FormationEditorSettings;
}  // namespace vt::army

namespace vt::clan {

// The official seats of the clan-fight points, as the fief list and the stronghold officer panel
// both offer them: what the client asks of the server (`VTQ_ClanPointOfficialRequest.reqType`)
// and the actions a seat starts. Every action ends with a request; the lists change only when
// the server's answer arrives.
enum SeatReq : int8_t {
  SeatPositionsReq = 0,
  SeatBattleEmptyReq = 1,
  SeatBattleHolderReq = 2,
  SeatAppointReq = 3,
  SeatCounterReq = 4,
  SeatDefenceReq = 5,
  SeatFiefListReq = 6,
  SeatReplaceReq = 7,
  SeatDismissReq = 8,
  SeatFiefRewardReq = 9,
};

// `VTQ_ClanPointOfficialResponse.respType` values.
enum SeatResp : int8_t {
  SeatPositionsResp = 0,
  SeatCounterResp = 4,
  SeatFiefListResp = 6,
};
// A changed-seat answer (1, 2, 3, 7 or 8) lists the seats that changed.
bool IsChangedSeatsResp(int8_t respType);

// The holder card's management codes.
enum HolderAction : int32_t { ReplaceHolderAction = 7, DismissHolderAction = 8 };
// `VTQ_ClanFightRequest.reqType` that fills the clan player list for a point.
inline constexpr int8_t kSeatCandidatesReq = 33;

// The holder's user id, or 0 for an empty seat.
int32_t HolderId(const messages::ClanPointOfficialPosition& seat);
// Whether the controller holds the point and it is of the player's clan.
bool IsOwnClanPoint(int32_t pointId);
// The player's rank in the clan's cabinet (1 heads it; 1 to 3 manage its seats).
int32_t CabinetRank();
bool IsCabinetManager();

// Opens the formation editor for a fight for an office (a seat of a point, the officers' defence,
// a place in the country's ranking). The editor takes the place of the screen it was opened
// from; the remembered screens (the war's map, the country) are noted first, so that leaving the
// editor opens them again rather than the world map.
void OpenOfficeFormationEditor(army::FormationEditorSettings settings);
// Battle for a seat (code 1: an empty seat, 2: against its holder): the formation editor opens
// with the seat attack formation; when the player confirms, the fight is asked for, and a player
// without a defence formation of his own gets the attack formation as his defence.
void BattleForSeat(const Ptr<messages::ClanPointOfficialPosition>& seat, int8_t code);
// The defence copy made once a seat battle is confirmed.
void CopyAttackToDefence();
// Appointing a player to an empty seat from the clan's player list; `closeList` closes the list
// after the tap, otherwise it stays open for the next seat.
void AppointToSeat(const Ptr<messages::ClanPointOfficialPosition>& seat, bool closeList);
// The holder card of a held seat, with `timeLeft` seconds of protection as the opener knows it.
void OpenHolderCard(const Ptr<messages::ClanPointOfficialPosition>& seat, int32_t timeLeft);

}  // namespace vt::clan

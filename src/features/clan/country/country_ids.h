#pragma once

#include <cstdint>

namespace vt::clan {

// `ClanRequest.reqType` values the country screens send.
enum CountryReq : int8_t {
  CountryListReq = 0,
  JoinCountryReq = 1,
  PostNoticeReq = 3,
  MoveCountryReq = 7,
  ElectionReq = 8,
  VoteReq = 9,
  ManifestoReq = 10,
  GroupMembersReq = 15,
  ElectionActionReq = 16,
  ReignTitleReq = 17,
};
// A picked group member's request is the panel's type plus this.
inline constexpr int8_t kGroupPickReqOffset = 3;

// `ClanRankingRequest.reqType` values.
enum CountryRankingReq : int8_t {
  OfficeRankingReq = 0,
  OfficeChallengeReq = 1,
  OfficeRankingActionReq = 5
};

// `VTQ_ClanCabinetRequest.reqType` values.
enum CabinetReq : int8_t {
  CabinetListReq = 0,
  CabinetButtonReq = 1,
  AppointReq = 2,
  DismissReq = 3,
  CandidatesReq = 4,
};

// The goto command that opens the country hub.
inline constexpr int32_t kCountryHubCommand = 20706;
// The country names by clan id, the pictures and the flag sprites.
inline constexpr int32_t kCountryNameDict = 100022;
inline constexpr int32_t kCountryPictureDict = 20707;
inline constexpr int32_t kCountryFlagDict = 20708;
// The countries are clans 1 to 3.
inline constexpr int32_t kFirstCountry = 1;
inline constexpr int32_t kLastCountry = 3;

// The country before or after `clanId`, wrapping within the three.
inline int32_t StepCountry(int32_t clanId, int32_t step) {
  const int32_t next = clanId + step;
  // Each way wraps at its own end only: from no country shown yet (-1) the next one is 0, which
  // no list holds.
  if (step < 0) return next < kFirstCountry ? kLastCountry : next;
  return next > kLastCountry ? kFirstCountry : next;
}

}  // namespace vt::clan

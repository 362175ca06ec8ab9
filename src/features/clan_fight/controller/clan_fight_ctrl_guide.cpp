#include "app/config/vt_user_info.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "net/net_mgr.h"
#include "protocol/clan/clan_fight_event.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/clan/clan_fight_troop.h"
#include "state/player_mgr.h"

// The tutorial war: the guide mutes the network and feeds scripted map messages, whose clan and
// user placeholders are replaced here before anything is stored.

namespace vt::clan_fight {
namespace {

using messages::PlayerAttribute;

constexpr int32_t kOwnClanPlaceholder = -1;
constexpr int32_t kEnemyClanPlaceholder = -2;
// The scripted points that always belong to the player's clan.
constexpr int32_t kOwnGuidPoints[] = {2, 3, 10};
// A scripted map has fewer points than any real one.
constexpr int kMostGuidPoints = 9;

int32_t OwnClan() {
  return state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::clan);
}

}  // namespace

int32_t ClanFightCtrl::GetGuidEmenyClanId() {
  const int32_t other = 3 - OwnClan();
  return other > 1 ? other : 1;
}

void ClanFightCtrl::UpdateGuidPointClanId(const Ptr<messages::ClanFightPointResponse>& point) {
  if (!point) return;
  if (point->Clan_id() == kOwnClanPlaceholder) point->SetClan_id(OwnClan());
  if (point->Clan_id() == kEnemyClanPlaceholder) point->SetClan_id(GetGuidEmenyClanId());
  for (int32_t id : kOwnGuidPoints) {
    if (point->Point_id() == id) point->SetClan_id(OwnClan());
  }
}

void ClanFightCtrl::UpdateGuidTroopClanId(const Ptr<messages::ClanFightTroopsResponse>& troop) {
  if (!troop) return;
  if (troop->Clan_id() == kOwnClanPlaceholder) troop->SetClan_id(OwnClan());
  if (troop->Clan_id() == kEnemyClanPlaceholder) troop->SetClan_id(GetGuidEmenyClanId());
  if (troop->TroopsId() == GuidSelfTroopId) {
    troop->SetClan_id(OwnClan());
    troop->SetUser_id(app::VTUserInfo::GameUserId);
  }
}

void ClanFightCtrl::DetectGuidWar(const messages::VTQ_ClanFightMapResponse& m) {
  if (m.RespType() != 0 || !m.__isset.pointList || !m.PointList()) return;
  const int count = m.PointList().Count();
  // Only the guide feeds messages while the network is muted, so a real map that happens to be
  // small is never taken for the tutorial.
  if (count < 1 || count > kMostGuidPoints || !net::NetMgr::Instance()->IgnoreReqResp()) return;
  // The real values are saved once, as the tutorial begins: the tutorial's own later maps must
  // not overwrite what leaving it restores.
  if (isGuidWar) return;
  isGuidWar = true;
  auto players = state::PlayerMgr::Instance();
  cacheRealMyPointId = players->GetAttributeI32(PlayerAttribute::clanFightMyPointId);
  cacheRealStationPointId = players->GetAttributeI32(PlayerAttribute::clanFightStationedPointId);
}

void ClanFightCtrl::ReplaceGuidPlaceholders(const messages::VTQ_ClanFightMapResponse& m) {
  for (const auto& point : m.PointList()) UpdateGuidPointClanId(point);
  if (Ptr<messages::ClanFightPointResponse> point = m.ClanFightPointResponse()) {
    UpdateGuidPointClanId(point);
    for (const auto& lines : {point->AttackTroopsMap(), point->DefendTroopsMap()}) {
      for (const auto& [line, troops] : lines) {
        for (const auto& troop : troops) UpdateGuidTroopClanId(troop);
      }
    }
  }
  if (Ptr<messages::ClanFightFirstFightAward> award = m.FirstFightAward()) {
    award->SetClanId(OwnClan());
  }
  for (const auto& troop : m.TroopsList()) UpdateGuidTroopClanId(troop);
  for (const auto& troop : m.UpdateTroopsList()) UpdateGuidTroopClanId(troop);
  UpdateGuidTroopClanId(m.ClanFightTroopsResponse());
}

}  // namespace vt::clan_fight

/*
 * Connects the clan fight to the client by registering its screens and a handler for the
 * battle-start answer of the barbarian reply. OnBattleStarts passes the reply's point to
 * ClanFightCtrl together with Join, Recall and Leave, so the controller can act on the battle
 * through callbacks that send barbarian requests. Uninstall takes back the response handler only,
 * not the screen descriptions.
 */
#include "features/clan_fight/clan_fight_install.h"

#include "app/config/game_cache.h"
#include "engine/describe/component_registry.h"
#include "features/clan_fight/battle/clan_fight_battle_view.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/formation/clan_fight_battle_array.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "features/clan_fight/troops/clan_fight_troop_list_view.h"
#include "net/request_factory.h"
#include "net/response_case_registry.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/dungeon/robber_barbarian.h"
#include "protocol/message_ids.h"

namespace vt::clan_fight {
namespace {

constexpr auto kBarbarianReply = static_cast<int16_t>(messages::ResponseId::ClanFightBarbarians);
// The other answer kinds of the reply belong to the dungeon city.
constexpr std::string_view kBattleShare = "clan_fight";
constexpr int kBattleStarts = 1;
constexpr int8_t kFighting = 1;
enum BarbarianReq : int8_t { JoinReq = 2, RecallReq = 3, LeaveReq = 9 };

void Join(int32_t instanceId, List<int32_t> troops) {
  net::RequestFactory::SendVTQ_ClanFightBarbariansRequest(JoinReq, 0, instanceId, std::move(troops),
                                                          0, 0);
}

void Recall(int32_t instanceId) {
  net::RequestFactory::SendVTQ_ClanFightBarbariansRequest(RecallReq, 0, instanceId, nullptr, 0, 0);
}

void Leave(int32_t instanceId) {
  // A battle watched over the open clan-fight map leaves the map as it was; only a battle
  // watched on its own ends the controller's visit.
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  // The visit is closed before the leave request goes out; OnExit also sends the controller's own
  // request to leave the map.
  if (!ctrl->IsEntered()) ctrl->OnExit();
  net::RequestFactory::SendVTQ_ClanFightBarbariansRequest(LeaveReq, 0, instanceId, nullptr, 0, 0);
}

void OnBattleStarts(const net::ResponseWrapperPtr& rw) {
  auto reply = rw ? rw->As<messages::VTQ_ClanFightBarbariansResponse>() : nullptr;
  // An absent reply or one of another type changes nothing.
  if (!reply) return;
  // The flag is written before the controller enters the battle, so code run from OnEnterDungeon
  // reads the new value. It is true only for an IsFight of 1.
  app::GameCache::IsNotAttackBarbarian = reply->IsFight() == kFighting;
  ClanFightCtrl::Instance()->OnEnterDungeon(
      reply->ClanFightPointResponse(), Unbound<void(int32_t, List<int32_t>)>(Join),
      Unbound<void(int32_t)>(Recall), Unbound<void(int32_t)>(Leave));
}

}  // namespace

void InstallResponseCases() {
  // Remove in Uninstall uses the same reply and share name, so change them together.
  net::ResponseCaseRegistry::Instance()->Install(kBarbarianReply, kBattleShare, {kBattleStarts},
                                                 OnBattleStarts);
}

void Install(engine::ComponentRegistry& registry) {
  InstallResponseCases();
  ClanFightMapView::Describe(registry);
  ClanFightBattleView::Describe(registry);
  ClanFightTroopListView::Describe(registry);
  ClanFightBattleArray::Describe(registry);
}

void Uninstall() {
  if (net::ResponseCaseRegistry::HasInstance()) {
    net::ResponseCaseRegistry::Instance()->Remove(kBarbarianReply, kBattleShare);
  }
}

}  // namespace vt::clan_fight

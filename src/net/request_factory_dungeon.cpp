// Senders of the dungeon city, world and escort requests.
#include "net/request_factory.h"

#include "protocol/dungeon/dungeon_ally.h"
#include "protocol/dungeon/dungeon_ally_idle.h"
#include "protocol/dungeon/dungeon_building.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/dungeon_map.h"
#include "protocol/dungeon/escort.h"
#include "protocol/dungeon/player_city.h"
#include "protocol/dungeon/robber_barbarian.h"
#include "protocol/dungeon/supremacy.h"
#include "protocol/dungeon/trade_caravan.h"
#include "protocol/dungeon/world_map.h"

namespace vt::net {

using messages::RequestId;

void RequestFactory::GetPlayerCityRequest(int8_t reqType, int8_t constructType) {
  auto message = MakePtr<messages::PlayerCityRequest>();
  message->SetReqType(reqType);
  message->SetConstructType(constructType);
  _sendRequest(RequestId::PlayerCity, message);
}

void RequestFactory::SendVTQ_WorldMapCommonRequest(int8_t reqType) {
  auto message = MakePtr<messages::VTQ_WorldMapRequest>();
  message->SetReqType(reqType);
  _sendRequest(RequestId::WorldMap, message);
}

void RequestFactory::SendVTQ_WorldMapSingleRequest(int8_t reqType, int32_t dungeon_id) {
  auto message = MakePtr<messages::VTQ_WorldMapRequest>();
  message->SetReqType(reqType);
  message->SetDungeon_id(dungeon_id);
  _sendRequest(RequestId::WorldMap, message);
}

void RequestFactory::SendVTQ_WorldMapOtherSingleRequest(int8_t reqType, int32_t dungeon_id,
                                                        int32_t user_id) {
  auto message = MakePtr<messages::VTQ_WorldMapRequest>();
  message->SetReqType(reqType);
  message->SetDungeon_id(dungeon_id);
  message->SetUser_id(user_id);
  _sendRequest(RequestId::WorldMap, message);
}

void RequestFactory::SendVTQ_WorldMapUpdateSatrapRequest(int8_t reqType, int32_t dungeon_id,
                                                         int32_t general_id) {
  auto message = MakePtr<messages::VTQ_WorldMapRequest>();
  message->SetReqType(reqType);
  message->SetDungeon_id(dungeon_id);
  message->SetGeneral_id(general_id);
  _sendRequest(RequestId::WorldMap, message);
}

void RequestFactory::SendVTQ_WorldMapUpgradeLevelRequest(int8_t reqType, int32_t dungeon_id,
                                                         bool isFull) {
  auto message = MakePtr<messages::VTQ_WorldMapRequest>();
  message->SetReqType(reqType);
  message->SetDungeon_id(dungeon_id);
  message->SetIsFull(isFull);
  _sendRequest(RequestId::WorldMap, message);
}

void RequestFactory::SendVTQ_WorldMapInvadeRequest(int8_t reqType, int32_t dungeon_id,
                                                   int32_t user_id) {
  auto message = MakePtr<messages::VTQ_WorldMapRequest>();
  message->SetReqType(reqType);
  message->SetDungeon_id(dungeon_id);
  message->SetUser_id(user_id);
  _sendRequest(RequestId::WorldMap, message);
}

void RequestFactory::SendVTQ_WorldMapExpulsionRequest(int8_t reqType, int32_t dungeon_id,
                                                      ::vt::List<int32_t> strategyList,
                                                      int32_t user_id) {
  auto message = MakePtr<messages::VTQ_WorldMapRequest>();
  message->SetReqType(reqType);
  message->SetDungeon_id(dungeon_id);
  message->SetStrategyList(std::move(strategyList));
  message->SetUser_id(user_id);
  _sendRequest(RequestId::WorldMap, message);
}

void RequestFactory::SendVTQ_WorldMapOccupyRequest(int8_t reqType, int32_t dungeon_id,
                                                   int32_t user_id, int32_t troopsId) {
  auto message = MakePtr<messages::VTQ_WorldMapRequest>();
  message->SetReqType(reqType);
  message->SetDungeon_id(dungeon_id);
  message->SetUser_id(user_id);
  message->SetTroopsId(troopsId);
  _sendRequest(RequestId::WorldMap, message);
}

void RequestFactory::SendVTQ_WorldMapWithdrawRequest(int8_t reqType, int32_t troopsId) {
  auto message = MakePtr<messages::VTQ_WorldMapRequest>();
  message->SetReqType(reqType);
  message->SetTroopsId(troopsId);
  _sendRequest(RequestId::WorldMap, message);
}

void RequestFactory::SendVTQ_WorldMapEidtSloganRequest(int8_t reqType,
                                                       ::vt::protocol::String slogan) {
  auto message = MakePtr<messages::VTQ_WorldMapRequest>();
  message->SetReqType(reqType);
  message->SetSlogan(std::move(slogan));
  _sendRequest(RequestId::WorldMap, message);
}

void RequestFactory::SendVTQ_WorldMapDungeonEmbattleRequest(
    int8_t reqType, ::vt::Map<int32_t, ::vt::Map<int32_t, int32_t>> general_site) {
  auto message = MakePtr<messages::VTQ_WorldMapRequest>();
  message->SetReqType(reqType);
  message->SetGeneral_site(std::move(general_site));
  _sendRequest(RequestId::WorldMap, message);
}

void RequestFactory::SendVTQ_WorldMapBattleReplayRequest(int8_t reqType, int64_t fight_id) {
  auto message = MakePtr<messages::VTQ_WorldMapRequest>();
  message->SetReqType(reqType);
  message->SetFight_id(fight_id);
  _sendRequest(RequestId::WorldMap, message);
}

void RequestFactory::Send_VTQ_DungeonRequest(int8_t reqType, int32_t dungeon_id,
                                             int32_t dungeon_map_id, int32_t dungeon_general_id,
                                             int32_t num, int32_t build_id, int32_t buff_id,
                                             int32_t user_id, int32_t general_id) {
  auto message = MakePtr<messages::VTQ_DungeonRequest>();
  message->SetReqType(reqType);
  message->SetDungeon_id(dungeon_id);
  message->SetDungeon_map_id(dungeon_map_id);
  message->SetDungeon_general_id(dungeon_general_id);
  message->SetNum(num);
  message->SetBuild_id(build_id);
  message->SetBuff_id(buff_id);
  message->SetUser_id(user_id);
  message->SetGeneral_id(general_id);
  _sendRequest(RequestId::Dungeon, message);
}

void RequestFactory::Send_Ally_Request(int8_t reqType, int32_t dungeon_id, int32_t user_id,
                                       ::vt::protocol::String ally_msg) {
  auto message = MakePtr<messages::VTQ_DungeonAllyRequest>();
  message->SetReqType(reqType);
  message->SetDungeon_id(dungeon_id);
  message->SetUser_id(user_id);
  message->SetAlly_msg(std::move(ally_msg));
  _sendRequest(RequestId::DungeonAlly, message);
}

void RequestFactory::SendVTQ_DungeonAllyAfkRequest(int8_t reqType, int32_t user_id, int32_t id) {
  auto message = MakePtr<messages::VTQ_DungeonAllyAfkRequest>();
  message->SetReqType(reqType);
  message->SetUser_id(user_id);
  message->SetId(id);
  _sendRequest(RequestId::DungeonAllyAfk, message);
}

void RequestFactory::SendVTQ_TradeCaravanRequest(int8_t reqType, int32_t dungeon_id,
                                                 int32_t user_id) {
  auto message = MakePtr<messages::VTQ_TradeCaravanRequest>();
  message->SetReqType(reqType);
  message->SetDungeon_id(dungeon_id);
  message->SetUser_id(user_id);
  _sendRequest(RequestId::TradeCaravan, message);
}

void RequestFactory::SendVTQ_WorldDungeonPVPRequest(int8_t reqType, int32_t dungeon_id,
                                                    int32_t user_id, int32_t target_user_ranking,
                                                    bool thank) {
  auto message = MakePtr<messages::VTQ_WorldDungeonPVPRequest>();
  message->SetReqType(reqType);
  message->SetDungeon_id(dungeon_id);
  message->SetUser_id(user_id);
  message->SetTarget_user_ranking(target_user_ranking);
  message->SetThank(thank);
  _sendRequest(RequestId::WorldDungeonPvp, message);
}

void RequestFactory::SendVTQ_BuildFunctionRequest(int8_t reqType, int32_t dungeon_id,
                                                  int32_t build_id, int32_t build_type) {
  auto message = MakePtr<messages::VTQ_BuildFunctionRequest>();
  message->SetReqType(reqType);
  message->SetDungeon_id(dungeon_id);
  message->SetBuild_id(build_id);
  message->SetBuild_type(build_type);
  _sendRequest(RequestId::BuildFunction, message);
}

void RequestFactory::SendVTQ_DungeonInfoRequest(int8_t reqType, int32_t dungeon_id) {
  auto message = MakePtr<messages::VTQ_DungeonInfoRequest>();
  message->SetReqType(reqType);
  message->SetDungeon_id(dungeon_id);
  _sendRequest(RequestId::DungeonInfo, message);
}

void RequestFactory::SendVTQ_ClanFightBarbariansRequest(int8_t reqType, int32_t dungeonId,
                                                        int32_t instanceId,
                                                        ::vt::List<int32_t> troopsIdList,
                                                        int32_t dungeon_build_id, int32_t userId) {
  auto message = MakePtr<messages::VTQ_ClanFightBarbariansRequest>();
  message->SetReqType(reqType);
  message->SetDungeonId(dungeonId);
  message->SetInstanceId(instanceId);
  message->SetTroopsIdList(std::move(troopsIdList));
  message->SetDungeon_build_id(dungeon_build_id);
  message->SetUserId(userId);
  _sendRequest(RequestId::ClanFightBarbarians, message);
}

void RequestFactory::SendVTQ_AnnihilateRobberRequest(int8_t reqType, int32_t dungeonId,
                                                     int32_t userId, int64_t fight_id) {
  auto message = MakePtr<messages::VTQ_AnnihilateRobberRequest>();
  message->SetReqType(reqType);
  message->SetDungeonId(dungeonId);
  message->SetUserId(userId);
  message->SetFight_id(fight_id);
  _sendRequest(RequestId::AnnihilateRobber, message);
}

void RequestFactory::SendVTQ_PlayerEscortRequest(
    int8_t reqType, int32_t id, ::vt::Map<int32_t, ::vt::Map<int32_t, int32_t>> generalTroops,
    ::vt::Map<int32_t, int32_t> escortTroops, int32_t troopId, int32_t report_id) {
  auto message = MakePtr<messages::VTQ_PlayerEscortRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  message->SetGeneralTroops(std::move(generalTroops));
  message->SetEscortTroops(std::move(escortTroops));
  message->SetTroopId(troopId);
  message->SetReport_id(report_id);
  _sendRequest(RequestId::PlayerEscort, message);
}

}  // namespace vt::net

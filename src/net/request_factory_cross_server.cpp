// Senders of the cross-server contest requests.
#include "net/request_factory.h"
#include "protocol/cross_server/new_kings_fight.h"

#include "protocol/cross_server/contest.h"
#include "protocol/cross_server/cross_clan_fight.h"
#include "protocol/cross_server/kings_fight.h"
#include "protocol/cross_server/ladder.h"

namespace vt::net {

using messages::RequestId;

void RequestFactory::SendVTQ_KingsFightRequest(
    int8_t reqType, int32_t groupId, int32_t against_id, int32_t bet_user_id, int32_t bet_money,
    int32_t bet_user_server_id, ::vt::Map<int32_t, ::vt::Map<int32_t, int32_t>> generalFormation) {
  auto message = MakePtr<messages::KingsFightRequest>();
  message->SetReqType(reqType);
  message->SetGroupId(groupId);
  message->SetAgainst_id(against_id);
  message->SetBet_user_id(bet_user_id);
  message->SetBet_money(bet_money);
  message->SetBet_user_server_id(bet_user_server_id);
  message->SetGeneralFormation(std::move(generalFormation));
  _sendRequest(RequestId::KingsFight, message);
}

void RequestFactory::SendVTQ_CrossServiceFightRequest(
    int8_t reqType, ::vt::Map<int32_t, ::vt::Map<int32_t, int32_t>> genrealMap,
    int8_t replaceFormationIndex, int8_t rankingType, int64_t fight_id, int32_t userId,
    int32_t groupId, int32_t against_id, int32_t warZone) {
  auto message = MakePtr<messages::VTQ_CrossServiceFightRequest>();
  message->SetReqType(reqType);
  message->SetGenrealMap(std::move(genrealMap));
  message->SetReplaceFormationIndex(replaceFormationIndex);
  message->SetRankingType(rankingType);
  message->SetFight_id(fight_id);
  message->SetUserId(userId);
  message->SetGroupId(groupId);
  message->SetAgainst_id(against_id);
  message->SetWarZone(warZone);
  _sendRequest(RequestId::CrossServiceFight, message);
}

void RequestFactory::SendVTQ_CrossServiceLadderRequest(int8_t reqType, int32_t layerNum,
                                                       int32_t ranking_id, int32_t user_id,
                                                       ::vt::protocol::String leavingMsg,
                                                       int64_t fight_id, int8_t ladderType,
                                                       int32_t general_id) {
  auto message = MakePtr<messages::VTQ_CrossServiceLadderRequest>();
  message->SetReqType(reqType);
  message->SetLayerNum(layerNum);
  message->SetRanking_id(ranking_id);
  message->SetUser_id(user_id);
  message->SetLeavingMsg(std::move(leavingMsg));
  message->SetFight_id(fight_id);
  message->SetLadderType(ladderType);
  message->SetGeneral_id(general_id);
  _sendRequest(RequestId::CrossServiceLadder, message);
}

void RequestFactory::SendVTQ_LuoyangFightRequest(
    int8_t reqType, int32_t point_id, int32_t troopsId,
    ::vt::Map<int32_t, ::vt::Map<int32_t, int32_t>> general_site, ::vt::List<int32_t> troopsIdList,
    ::vt::protocol::String content, int32_t instanceId, int32_t targetTroopsId,
    int32_t targetUserId, int64_t fight_id, int32_t leagueLevel) {
  auto message = MakePtr<messages::VTQ_LuoyangFightRequest>();
  message->SetReqType(reqType);
  message->SetPoint_id(point_id);
  message->SetTroopsId(troopsId);
  message->SetGeneral_site(std::move(general_site));
  message->SetTroopsIdList(std::move(troopsIdList));
  message->SetContent(std::move(content));
  message->SetInstanceId(instanceId);
  message->SetTargetTroopsId(targetTroopsId);
  message->SetTargetUserId(targetUserId);
  message->SetFight_id(fight_id);
  message->SetLeagueLevel(leagueLevel);
  _sendRequest(RequestId::LuoyangFight, message);
}

void RequestFactory::SendKingsFightRequest(int8_t reqType, int32_t against_id, int32_t bet_user_id,
                                           int32_t bet_money, int8_t kings_fight_type) {
  SendKingsFightRequest(reqType, against_id, bet_user_id, bet_money, kings_fight_type, 0);
}

void RequestFactory::SendKingsFightRequest(int8_t reqType, int32_t against_id, int32_t bet_user_id,
                                           int32_t bet_money, int8_t kings_fight_type,
                                           int32_t playerServerId) {
  auto message = MakePtr<messages::KingsFightRequest>();
  message->SetReqType(reqType);
  message->SetAgainst_id(against_id);
  message->SetBet_user_id(bet_user_id);
  message->SetBet_money(bet_money);
  message->SetBet_user_server_id(playerServerId);
  _sendRequest(kings_fight_type != 0 ? RequestId::KingsFightAlternate : RequestId::KingsFight,
               message);
}

void RequestFactory::SendNewCrossServerKingsFightRequest(int8_t type, int32_t user_id,
                                                         int64_t user_id2, int64_t fight_id,
                                                         int32_t war_zone, List<int64_t> list,
                                                         int32_t checkFight) {
  auto message = MakePtr<messages::NewCrossServerKingsFightRequest>();
  message->SetReqType(type);
  // A negative value leaves its field unsent.
  if (user_id >= 0) message->SetUser_id(user_id);
  if (user_id2 >= 0) message->SetUser_id2(user_id2);
  if (fight_id >= 0) message->SetFight_id(fight_id);
  if (war_zone >= 0) message->SetWar_zone(war_zone);
  if (!list.IsNull()) message->SetFightPlayerList(std::move(list));
  message->SetCheck(checkFight);
  _sendRequest(RequestId::NewCrossServerKingsFight, message);
}

void RequestFactory::SendNewCrossServerKingsFightRequest16(int8_t type, int32_t war_qone,
                                                           int32_t fight_id, int32_t against_id,
                                                           int64_t bet_user_id, int32_t bet_money) {
  auto message = MakePtr<messages::NewCrossServerKingsFightRequest>();
  message->SetReqType(type);
  message->SetWar_zone(war_qone);
  message->SetFight_id(fight_id);
  if (against_id > 0) {
    message->SetAgainst_id(against_id);
    message->SetBet_user_id(bet_user_id);
    message->SetBet_money(bet_money);
  }
  _sendRequest(RequestId::NewCrossServerKingsFight, message);
}

}  // namespace vt::net

// Senders of the clan and clan-fight requests.
#include "net/request_factory.h"

#include "protocol/clan/clan.h"
#include "protocol/clan/clan_building.h"
#include "protocol/clan/clan_cabinet.h"
#include "protocol/clan/clan_fight_forces.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/clan/clan_point_official.h"
#include "protocol/clan/clan_ranking.h"
#include "protocol/clan/crusade.h"
#include "protocol/clan/garrison.h"
#include "protocol/clan/team_dungeon.h"

namespace vt::net {

using messages::RequestId;

void RequestFactory::SendClanRequest(int8_t reqType, int32_t clan_id,
                                     ::vt::protocol::String user_name,
                                     ::vt::protocol::String notice, int32_t donate_money,
                                     int32_t donate_gold, int8_t donate_type,
                                     ::vt::protocol::String reign_title) {
  auto message = MakePtr<messages::ClanRequest>();
  message->SetReqType(reqType);
  message->SetClan_id(clan_id);
  message->SetUser_name(std::move(user_name));
  message->SetNotice(std::move(notice));
  message->SetDonate_money(donate_money);
  message->SetDonate_gold(donate_gold);
  message->SetDonate_type(donate_type);
  message->SetReign_title(std::move(reign_title));
  _sendRequest(RequestId::Clan, message);
}

void RequestFactory::SendClanRankingRequest(int8_t reqType, int32_t clan_id,
                                            int32_t clan_ranking_id) {
  auto message = MakePtr<messages::ClanRankingRequest>();
  message->SetReqType(reqType);
  message->SetClan_id(clan_id);
  message->SetClan_ranking_id(clan_ranking_id);
  _sendRequest(RequestId::ClanRanking, message);
}

void RequestFactory::SendVTQ_ClanFightRequest(
    int8_t reqType, int32_t point_id, int32_t troopsId,
    ::vt::Map<int32_t, ::vt::Map<int32_t, int32_t>> general_site, ::vt::List<int32_t> troopsIdList,
    int32_t quest_id, int32_t clan_id, int32_t userId, int32_t donateForcesNum,
    int32_t instanceId) {
  auto message = MakePtr<messages::VTQ_ClanFightRequest>();
  message->SetReqType(reqType);
  message->SetPoint_id(point_id);
  message->SetTroopsId(troopsId);
  message->SetGeneral_site(std::move(general_site));
  message->SetTroopsIdList(std::move(troopsIdList));
  message->SetQuest_id(quest_id);
  message->SetClan_id(clan_id);
  message->SetUserId(userId);
  message->SetDonateForcesNum(donateForcesNum);
  message->SetInstanceId(instanceId);
  _sendRequest(RequestId::ClanFight, message);
}

void RequestFactory::SendVTQ_ClanCabinetRequest(int8_t reqType, int32_t user_id, int8_t clanId,
                                                int8_t index) {
  auto message = MakePtr<messages::VTQ_ClanCabinetRequest>();
  message->SetReqType(reqType);
  message->SetUser_id(user_id);
  message->SetClanId(clanId);
  message->SetIndex(index);
  _sendRequest(RequestId::ClanCabinet, message);
}

void RequestFactory::SendVTQ_ClanFightCopyRequest(int8_t reqType, int32_t instanceId,
                                                  int32_t user_id, int32_t copyId,
                                                  ::vt::List<int32_t> troopsIdList) {
  auto message = MakePtr<messages::VTQ_ClanFightCopyRequest>();
  message->SetReqType(reqType);
  message->SetInstanceId(instanceId);
  message->SetUser_id(user_id);
  message->SetCopyId(copyId);
  message->SetTroopsIdList(std::move(troopsIdList));
  _sendRequest(RequestId::ClanFightCopy, message);
}

void RequestFactory::SendVTQ_HunsRequest(int8_t reqType, int32_t id) {
  auto message = MakePtr<messages::VTQ_HunsRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  _sendRequest(RequestId::Huns, message);
}

void RequestFactory::SendVTQ_ClanPointOfficialRequest(int8_t reqType, int32_t point_id,
                                                      int32_t userId, int32_t index,
                                                      int32_t replace_userId) {
  auto message = MakePtr<messages::VTQ_ClanPointOfficialRequest>();
  message->SetReqType(reqType);
  message->SetPoint_id(point_id);
  message->SetUserId(userId);
  message->SetIndex(index);
  message->SetReplace_userId(replace_userId);
  _sendRequest(RequestId::ClanPointOfficial, message);
}

void RequestFactory::SendVTQ_ClanFightGarrisonRequest(int8_t reqType, int32_t point_id,
                                                      int32_t userId,
                                                      ::vt::List<int32_t> troopsList) {
  auto message = MakePtr<messages::VTQ_ClanFightGarrisonRequest>();
  message->SetReqType(reqType);
  message->SetPoint_id(point_id);
  message->SetUserId(userId);
  message->SetTroopsList(std::move(troopsList));
  _sendRequest(RequestId::ClanFightGarrison, message);
}

void RequestFactory::SendVTQ_ClanFightNewRequest(int8_t reqType, int8_t donateType, int32_t eventId,
                                                 int32_t forces_id, bool ischecked) {
  auto message = MakePtr<messages::VTQ_ClanFightNewRequest>();
  message->SetReqType(reqType);
  message->SetDonateType(donateType);
  message->SetEventId(eventId);
  message->SetForces_id(forces_id);
  message->SetIschecked(ischecked);
  _sendRequest(RequestId::ClanFightNew, message);
}

void RequestFactory::SendVTQ_ClanBuildingRequest(int8_t reqType, int32_t point_id, int32_t build_id,
                                                 ::vt::List<int32_t> troop_ids,
                                                 int32_t deliver_number) {
  auto message = MakePtr<messages::VTQ_ClanBuildingRequest>();
  message->SetReqType(reqType);
  message->SetPoint_id(point_id);
  message->SetBuild_id(build_id);
  message->SetTroop_ids(std::move(troop_ids));
  message->SetDeliver_number(deliver_number);
  _sendRequest(RequestId::ClanBuilding, message);
}

}  // namespace vt::net

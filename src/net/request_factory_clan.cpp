// Senders of the clan and clan-fight requests.
#include "net/request_factory.h"
#include "net/request_sender.h"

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

// Packs clan and clan-fight arguments into typed messages, with one SendNew call per method and no
// state kept between calls. Several methods work on the same kinds of value, such as a point, a
// user or a list of troops, yet each has its own message type and RequestId, and field names and
// widths vary between them. Strings, lists and maps are taken by value and moved into the message
// fields. reqType is passed through without being examined, so the other arguments are set in the
// same way for any value of it.
void RequestFactory::SendClanRequest(int8_t reqType, int32_t clan_id,
                                     ::vt::protocol::String user_name,
                                     ::vt::protocol::String notice, int32_t donate_money,
                                     int32_t donate_gold, int8_t donate_type,
                                     ::vt::protocol::String reign_title) {
  using M = messages::ClanRequest;
  // All eight fields are set on every call, including those a caller has no use for. donate_money
  // and donate_gold are adjacent int32_t values, so swapping them compiles. The three strings are
  // moved from separately and must not be read after this call.
  SendNew<M>(RequestId::Clan, Field(&M::SetReqType, reqType), Field(&M::SetClan_id, clan_id),
             Field(&M::SetUser_name, std::move(user_name)), Field(&M::SetNotice, std::move(notice)),
             Field(&M::SetDonate_money, donate_money), Field(&M::SetDonate_gold, donate_gold),
             Field(&M::SetDonate_type, donate_type),
             Field(&M::SetReign_title, std::move(reign_title)));
}

// clan_id and clan_ranking_id are different fields of the same type; the order at the call site is
// all that keeps them apart.
void RequestFactory::SendClanRankingRequest(int8_t reqType, int32_t clan_id,
                                            int32_t clan_ranking_id) {
  using M = messages::ClanRankingRequest;
  SendNew<M>(RequestId::ClanRanking, Field(&M::SetReqType, reqType), Field(&M::SetClan_id, clan_id),
             Field(&M::SetClan_ranking_id, clan_ranking_id));
}

// general_site is a two-level map, from an int32_t key to an inner int32_t-to-int32_t map. It is
// moved as a whole, without visiting or checking the inner maps.
void RequestFactory::SendVTQ_ClanFightRequest(
    int8_t reqType, int32_t point_id, int32_t troopsId,
    ::vt::Map<int32_t, ::vt::Map<int32_t, int32_t>> general_site, ::vt::List<int32_t> troopsIdList,
    int32_t quest_id, int32_t clan_id, int32_t userId, int32_t donateForcesNum,
    int32_t instanceId) {
  using M = messages::VTQ_ClanFightRequest;
  // The single troopsId and the list troopsIdList fill separate fields, and neither is derived
  // from the other. A caller with one troop has to decide which field to fill, since nothing here
  // copies 7 from troopsId into the list.
  SendNew<M>(RequestId::ClanFight, Field(&M::SetReqType, reqType), Field(&M::SetPoint_id, point_id),
             Field(&M::SetTroopsId, troopsId), Field(&M::SetGeneral_site, std::move(general_site)),
             Field(&M::SetTroopsIdList, std::move(troopsIdList)), Field(&M::SetQuest_id, quest_id),
             Field(&M::SetClan_id, clan_id), Field(&M::SetUserId, userId),
             Field(&M::SetDonateForcesNum, donateForcesNum), Field(&M::SetInstanceId, instanceId));
}

// index is an int8_t here, while SendVTQ_ClanPointOfficialRequest takes an int32_t index, so a
// value above 127 fits there but not here.
void RequestFactory::SendVTQ_ClanCabinetRequest(int8_t reqType, int32_t user_id, int8_t clanId,
                                                int8_t index) {
  using M = messages::VTQ_ClanCabinetRequest;
  SendNew<M>(RequestId::ClanCabinet, Field(&M::SetReqType, reqType), Field(&M::SetUser_id, user_id),
             Field(&M::SetClanId, clanId), Field(&M::SetIndex, index));
}

// instanceId and troopsIdList also appear in SendVTQ_ClanFightRequest, but the setters here belong
// to VTQ_ClanFightCopyRequest, so a change to one message type does not carry over to the other.
void RequestFactory::SendVTQ_ClanFightCopyRequest(int8_t reqType, int32_t instanceId,
                                                  int32_t user_id, int32_t copyId,
                                                  ::vt::List<int32_t> troopsIdList) {
  using M = messages::VTQ_ClanFightCopyRequest;
  SendNew<M>(RequestId::ClanFightCopy, Field(&M::SetReqType, reqType),
             Field(&M::SetInstanceId, instanceId), Field(&M::SetUser_id, user_id),
             Field(&M::SetCopyId, copyId), Field(&M::SetTroopsIdList, std::move(troopsIdList)));
}

void RequestFactory::SendVTQ_HunsRequest(int8_t reqType, int32_t id) {
  using M = messages::VTQ_HunsRequest;
  SendNew<M>(RequestId::Huns, Field(&M::SetReqType, reqType), Field(&M::SetId, id));
}

// Carries two user ids with index between them. The arguments (1, 10, 200, 3, 300) set point_id
// 10, userId 200, index 3 and replace_userId 300.
void RequestFactory::SendVTQ_ClanPointOfficialRequest(int8_t reqType, int32_t point_id,
                                                      int32_t userId, int32_t index,
                                                      int32_t replace_userId) {
  using M = messages::VTQ_ClanPointOfficialRequest;
  SendNew<M>(RequestId::ClanPointOfficial, Field(&M::SetReqType, reqType),
             Field(&M::SetPoint_id, point_id), Field(&M::SetUserId, userId),
             Field(&M::SetIndex, index), Field(&M::SetReplace_userId, replace_userId));
}

// The list field is named troopsList in this message, not troopsIdList as in the clan-fight and
// copy requests, so the setter cannot be reused from those methods.
void RequestFactory::SendVTQ_ClanFightGarrisonRequest(int8_t reqType, int32_t point_id,
                                                      int32_t userId,
                                                      ::vt::List<int32_t> troopsList) {
  using M = messages::VTQ_ClanFightGarrisonRequest;
  SendNew<M>(RequestId::ClanFightGarrison, Field(&M::SetReqType, reqType),
             Field(&M::SetPoint_id, point_id), Field(&M::SetUserId, userId),
             Field(&M::SetTroopsList, std::move(troopsList)));
}

// reqType and donateType are both int8_t and adjacent, so swapping them compiles. ischecked is set
// for false as well as true.
void RequestFactory::SendVTQ_ClanFightNewRequest(int8_t reqType, int8_t donateType, int32_t eventId,
                                                 int32_t forces_id, bool ischecked) {
  using M = messages::VTQ_ClanFightNewRequest;
  SendNew<M>(RequestId::ClanFightNew, Field(&M::SetReqType, reqType),
             Field(&M::SetDonateType, donateType), Field(&M::SetEventId, eventId),
             Field(&M::SetForces_id, forces_id), Field(&M::SetIschecked, ischecked));
}

// deliver_number is not computed from troop_ids: a call with three ids and a deliver_number of 5
// sends exactly that. Keeping the two consistent is up to the caller.
void RequestFactory::SendVTQ_ClanBuildingRequest(int8_t reqType, int32_t point_id, int32_t build_id,
                                                 ::vt::List<int32_t> troop_ids,
                                                 int32_t deliver_number) {
  using M = messages::VTQ_ClanBuildingRequest;
  SendNew<M>(RequestId::ClanBuilding, Field(&M::SetReqType, reqType),
             Field(&M::SetPoint_id, point_id), Field(&M::SetBuild_id, build_id),
             Field(&M::SetTroop_ids, std::move(troop_ids)),
             Field(&M::SetDeliver_number, deliver_number));
}

}  // namespace vt::net

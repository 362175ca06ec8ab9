// Senders of the cross-server contest requests.
#include "net/request_factory.h"
#include "net/request_sender.h"
#include "protocol/cross_server/new_kings_fight.h"

#include "protocol/cross_server/contest.h"
#include "protocol/cross_server/cross_clan_fight.h"
#include "protocol/cross_server/kings_fight.h"
#include "protocol/cross_server/ladder.h"

namespace vt::net {

using messages::RequestId;

// Turns typed arguments into cross-server contest messages and sends each one under a RequestId.
// Most senders are a single SendNew call that pairs setters of one message class with values, so
// the class, the id and the setters have to change together. The kings-fight senders share a
// message class, and one of them picks between two ids. The last two senders fill a message by
// hand, which lets them leave some fields unset before handing it to _sendRequest. All of them
// return void, so a caller gets no result from the call itself.
void RequestFactory::SendVTQ_KingsFightRequest(
    int8_t reqType, int32_t groupId, int32_t against_id, int32_t bet_user_id, int32_t bet_money,
    int32_t bet_user_server_id, ::vt::Map<int32_t, ::vt::Map<int32_t, int32_t>> generalFormation) {
  using M = messages::KingsFightRequest;
  // SendKingsFightRequest fills this same message class, but only this sender sets GroupId and
  // GeneralFormation, and it has no switch to the alternate id.
  SendNew<M>(RequestId::KingsFight, Field(&M::SetReqType, reqType), Field(&M::SetGroupId, groupId),
             Field(&M::SetAgainst_id, against_id), Field(&M::SetBet_user_id, bet_user_id),
             Field(&M::SetBet_money, bet_money),
             Field(&M::SetBet_user_server_id, bet_user_server_id),
             Field(&M::SetGeneralFormation, std::move(generalFormation)));
}

void RequestFactory::SendVTQ_CrossServiceFightRequest(
    int8_t reqType, ::vt::Map<int32_t, ::vt::Map<int32_t, int32_t>> genrealMap,
    int8_t replaceFormationIndex, int8_t rankingType, int64_t fight_id, int32_t userId,
    int32_t groupId, int32_t against_id, int32_t warZone) {
  using M = messages::VTQ_CrossServiceFightRequest;
  // Nothing is filtered here: a zero or negative id is passed to its setter like any other value,
  // unlike in SendNewCrossServerKingsFightRequest.
  SendNew<M>(RequestId::CrossServiceFight, Field(&M::SetReqType, reqType),
             Field(&M::SetGenrealMap, std::move(genrealMap)),
             Field(&M::SetReplaceFormationIndex, replaceFormationIndex),
             Field(&M::SetRankingType, rankingType), Field(&M::SetFight_id, fight_id),
             Field(&M::SetUserId, userId), Field(&M::SetGroupId, groupId),
             Field(&M::SetAgainst_id, against_id), Field(&M::SetWarZone, warZone));
}

void RequestFactory::SendVTQ_CrossServiceLadderRequest(int8_t reqType, int32_t layerNum,
                                                       int32_t ranking_id, int32_t user_id,
                                                       ::vt::protocol::String leavingMsg,
                                                       int64_t fight_id, int8_t ladderType,
                                                       int32_t general_id) {
  using M = messages::VTQ_CrossServiceLadderRequest;
  // reqType and ladderType are both int8_t, so exchanging them in a call still compiles. The
  // setter pairs keep them apart only from this point on.
  SendNew<M>(RequestId::CrossServiceLadder, Field(&M::SetReqType, reqType),
             Field(&M::SetLayerNum, layerNum), Field(&M::SetRanking_id, ranking_id),
             Field(&M::SetUser_id, user_id), Field(&M::SetLeavingMsg, std::move(leavingMsg)),
             Field(&M::SetFight_id, fight_id), Field(&M::SetLadderType, ladderType),
             Field(&M::SetGeneral_id, general_id));
}

void RequestFactory::SendVTQ_LuoyangFightRequest(
    int8_t reqType, int32_t point_id, int32_t troopsId,
    ::vt::Map<int32_t, ::vt::Map<int32_t, int32_t>> general_site, ::vt::List<int32_t> troopsIdList,
    ::vt::protocol::String content, int32_t instanceId, int32_t targetTroopsId,
    int32_t targetUserId, int64_t fight_id, int32_t leagueLevel) {
  using M = messages::VTQ_LuoyangFightRequest;
  // Three parameters are moved, each exactly once, so the unspecified order in which the compiler
  // evaluates these arguments cannot expose a moved-from value.
  SendNew<M>(RequestId::LuoyangFight, Field(&M::SetReqType, reqType),
             Field(&M::SetPoint_id, point_id), Field(&M::SetTroopsId, troopsId),
             Field(&M::SetGeneral_site, std::move(general_site)),
             Field(&M::SetTroopsIdList, std::move(troopsIdList)),
             Field(&M::SetContent, std::move(content)), Field(&M::SetInstanceId, instanceId),
             Field(&M::SetTargetTroopsId, targetTroopsId), Field(&M::SetTargetUserId, targetUserId),
             Field(&M::SetFight_id, fight_id), Field(&M::SetLeagueLevel, leagueLevel));
}

// Shorter overload for callers with no server id to give. Giving playerServerId a default value in
// the longer overload would make five-argument calls ambiguous.
void RequestFactory::SendKingsFightRequest(int8_t reqType, int32_t against_id, int32_t bet_user_id,
                                           int32_t bet_money, int8_t kings_fight_type) {
  SendKingsFightRequest(reqType, against_id, bet_user_id, bet_money, kings_fight_type, 0);
}

void RequestFactory::SendKingsFightRequest(int8_t reqType, int32_t against_id, int32_t bet_user_id,
                                           int32_t bet_money, int8_t kings_fight_type,
                                           int32_t playerServerId) {
  using M = messages::KingsFightRequest;
  // kings_fight_type only selects the id and is not stored in the message. For example, 0 gives
  // KingsFight, while 1, 2 or -1 all give KingsFightAlternate.
  SendNew<M>(kings_fight_type != 0 ? RequestId::KingsFightAlternate : RequestId::KingsFight,
             Field(&M::SetReqType, reqType), Field(&M::SetAgainst_id, against_id),
             Field(&M::SetBet_user_id, bet_user_id), Field(&M::SetBet_money, bet_money),
             Field(&M::SetBet_user_server_id, playerServerId));
}

// With user_id 0, user_id2 -1, fight_id 55, war_zone -1 and a null list, the message gets ReqType,
// User_id 0, Fight_id 55 and Check. Zero therefore counts as a real value, and -1 is the way to
// omit a number.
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
  // The null test has to come before the move. It looks at null only, not at the length.
  if (!list.IsNull()) message->SetFightPlayerList(std::move(list));
  // Set without a test, so a negative checkFight is stored too.
  message->SetCheck(checkFight);
  _sendRequest(RequestId::NewCrossServerKingsFight, message);
}

// Fills the same message class under the same id as the sender above, but here war_qone and
// fight_id are stored even when negative.
void RequestFactory::SendNewCrossServerKingsFightRequest16(int8_t type, int32_t war_qone,
                                                           int32_t fight_id, int32_t against_id,
                                                           int64_t bet_user_id, int32_t bet_money) {
  auto message = MakePtr<messages::NewCrossServerKingsFightRequest>();
  message->SetReqType(type);
  message->SetWar_zone(war_qone);
  message->SetFight_id(fight_id);
  // against_id decides for all three bet fields together. With against_id 0 and bet_money 500, the
  // money and the user are left out; with against_id 7, all three are set.
  if (against_id > 0) {
    message->SetAgainst_id(against_id);
    message->SetBet_user_id(bet_user_id);
    message->SetBet_money(bet_money);
  }
  _sendRequest(RequestId::NewCrossServerKingsFight, message);
}

}  // namespace vt::net

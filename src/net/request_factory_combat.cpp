// Senders of the combat and PvE requests.
#include "net/request_factory.h"
#include "net/request_sender.h"
#include "protocol/combat/customs_pass.h"

#include "protocol/combat/battle_request.h"
#include "protocol/combat/campaign_road.h"
#include "protocol/combat/challenge.h"
#include "protocol/combat/duel.h"
#include "protocol/combat/elite_trial.h"
#include "protocol/combat/expedition.h"
#include "protocol/combat/formation.h"
#include "protocol/combat/grotto.h"
#include "protocol/combat/hunting.h"
#include "protocol/combat/trials.h"

namespace vt::net {

using messages::RequestId;

// Builds the combat and PvE messages, mostly by pairing arguments with setters and making one
// SendNew call. Three places do more than that: the stored-fight replay reuses the dungeon message
// with a fixed operation code, the embattle sender replaces null maps with empty ones through
// OrEmpty, and the chimen sender picks one of two messages from a request code. No state is kept
// between calls, so the methods do not depend on one another's order.
void RequestFactory::SendDungeonRequest(
    int8_t reqType, int32_t skill_id, int32_t action_id, bool /*checkLoading*/, int8_t wave_times,
    bool success, int32_t role_instance_id,
    ::vt::List<::vt::Ptr<::vt::messages::UseSkill>> useSkillList) {
  using M = messages::RpgDungeonRequest;
  // The unnamed bool parameter never reaches the message; callers still have to pass it to keep
  // the later arguments in position. fight_id is not set here, as only SendFightReplayRequest
  // fills that field of this message type.
  SendNew<M>(RequestId::RpgDungeon, Field(&M::SetReqType, reqType),
             Field(&M::SetSkill_id, skill_id), Field(&M::SetAction_id, action_id),
             Field(&M::SetWave_times, wave_times), Field(&M::SetSuccess, success),
             Field(&M::SetRole_instance_id, role_instance_id),
             Field(&M::SetUseSkillList, std::move(useSkillList)));
}

void RequestFactory::SendChallengeRequest(int8_t reqType) {
  using M = messages::ChallengeRequest;
  SendNew<M>(RequestId::Challenge, Field(&M::SetReqType, reqType));
}

// strategyList and strategy_type are independent fields: the type is not worked out from the list,
// and an empty list does not change it.
void RequestFactory::Send_GeneralOneVsOneRequest(int8_t reqType, int32_t general_id,
                                                 int32_t parent_general_id,
                                                 ::vt::List<int32_t> strategyList,
                                                 int32_t clear_up_time, int8_t strategy_type) {
  using M = messages::GeneralOneVsOneRequest;
  SendNew<M>(
      RequestId::GeneralOneVsOne, Field(&M::SetReqType, reqType),
      Field(&M::SetGeneral_id, general_id), Field(&M::SetParent_general_id, parent_general_id),
      Field(&M::SetStrategyList, std::move(strategyList)),
      Field(&M::SetClear_up_time, clear_up_time), Field(&M::SetStrategy_type, strategy_type));
}

void RequestFactory::Send_VTQ_DungeonTrialsRequest(int8_t reqType, int32_t trials_id,
                                                   int32_t general_id) {
  using M = messages::VTQ_DungeonTrialsRequest;
  SendNew<M>(RequestId::DungeonTrials, Field(&M::SetReqType, reqType),
             Field(&M::SetTrials_id, trials_id), Field(&M::SetGeneral_id, general_id));
}

// The message type is MagicCaveRequest, without the VTQ_ prefix that the method name carries.
void RequestFactory::Send_VTQ_MagicCaveRequest(int8_t reqType, int32_t dungeon_general_id,
                                               int32_t dungeon_map_id, int32_t clear_up_time,
                                               int32_t quest_id) {
  using M = messages::MagicCaveRequest;
  SendNew<M>(RequestId::MagicCave, Field(&M::SetReqType, reqType),
             Field(&M::SetDungeon_general_id, dungeon_general_id),
             Field(&M::SetDungeon_map_id, dungeon_map_id),
             Field(&M::SetClear_up_time, clear_up_time), Field(&M::SetQuest_id, quest_id));
}

// general_site goes on exactly as given. It does not pass through OrEmpty as the maps in
// SendNewPlayerEmbattleRequest do, so a null map stays null on its way into Field.
void RequestFactory::SendVTQ_HuntingRequest(int8_t reqType, int32_t dungeon_id, int32_t list_index,
                                            int32_t build_id, int32_t time, int32_t user_id,
                                            int32_t hunting_id,
                                            ::vt::Map<int32_t, int32_t> general_site) {
  using M = messages::VTQ_HuntingRequest;
  SendNew<M>(RequestId::Hunting, Field(&M::SetReqType, reqType),
             Field(&M::SetDungeon_id, dungeon_id), Field(&M::SetList_index, list_index),
             Field(&M::SetBuild_id, build_id), Field(&M::SetTime, time),
             Field(&M::SetUser_id, user_id), Field(&M::SetHunting_id, hunting_id),
             Field(&M::SetGeneral_site, std::move(general_site)));
}

// The ids of the two sides are interleaved, so order matters: (1, 50, 7, 8, 60, 2) sets
// target_user_id 50, self_general_id 7, target_general_id 8, attacker_user_id 60 and generalType
// 2.
void RequestFactory::SendVTQ_CompareRequest(int8_t reqType, int32_t target_user_id,
                                            int32_t self_general_id, int32_t target_general_id,
                                            int32_t attacker_user_id, int8_t generalType) {
  using M = messages::VTQ_CompareRequest;
  SendNew<M>(
      RequestId::Compare, Field(&M::SetReqType, reqType),
      Field(&M::SetTarget_user_id, target_user_id), Field(&M::SetSelf_general_id, self_general_id),
      Field(&M::SetTarget_general_id, target_general_id),
      Field(&M::SetAttacker_user_id, attacker_user_id), Field(&M::SetGeneralType, generalType));
}

void RequestFactory::SendVTQ_HuarongRoadRequest(int8_t reqType, int32_t id, int32_t allyUserId) {
  using M = messages::VTQ_HuarongRoadRequest;
  SendNew<M>(RequestId::HuarongRoad, Field(&M::SetReqType, reqType), Field(&M::SetId, id),
             Field(&M::SetAllyUserId, allyUserId));
}

void RequestFactory::SendVTQ_ExpeditionRequset(int8_t reqType, int32_t dungeonId) {
  using M = messages::VTQ_ExpeditionRequset;
  SendNew<M>(RequestId::Expedition, Field(&M::SetReqType, reqType),
             Field(&M::SetDungeonId, dungeonId));
}

// genrealMap maps an int32_t key to a list, unlike the flat int-to-int maps of the hunting and
// embattle requests. Its spelling follows the setter SetGenrealMap.
void RequestFactory::SendVTQ_FormationRequset(int8_t reqType, int32_t id,
                                              ::vt::Map<int32_t, ::vt::List<int32_t>> genrealMap) {
  using M = messages::VTQ_FormationRequset;
  SendNew<M>(RequestId::Formation, Field(&M::SetReqType, reqType), Field(&M::SetId, id),
             Field(&M::SetGenrealMap, std::move(genrealMap)));
}

void RequestFactory::SendVTQ_DungeonEliteTrialRequest(int8_t reqType, int32_t map_id, int32_t id) {
  using M = messages::VTQ_DungeonEliteTrialRequest;
  SendNew<M>(RequestId::DungeonEliteTrial, Field(&M::SetReqType, reqType),
             Field(&M::SetMap_id, map_id), Field(&M::SetId, id));
}

namespace {

// The dungeon operation that replays a stored fight.
constexpr int8_t kReplayStoredFight = 17;

// Makes sure the result is a non-null map. Only null is replaced; a map that exists but holds no
// entries is returned as it is.
Map<int32_t, int32_t> OrEmpty(Map<int32_t, int32_t> sites) {
  // The null test runs before the move, so sites is still intact when it is examined.
  return sites.IsNull() ? Map<int32_t, int32_t>::Make() : std::move(sites);
}

}  // namespace

// Shares the message type and RequestId of SendDungeonRequest, and the fixed reqType of 17 marks
// the call as a replay. fightId is 64 bits wide, so it must not be narrowed to int32_t on the way
// here.
void RequestFactory::SendFightReplayRequest(int64_t fightId, int8_t waveIndex) {
  using M = messages::RpgDungeonRequest;
  // waveIndex travels in the wave_times field. The skill, action and success fields that
  // SendDungeonRequest fills are not set here.
  SendNew<M>(RequestId::RpgDungeon, Field(&M::SetReqType, kReplayStoredFight),
             Field(&M::SetFight_id, fightId), Field(&M::SetWave_times, waveIndex));
}

// type becomes the message's reqType, while embattle_type is a field of its own. Each map goes
// through OrEmpty, so a caller may pass null for a site map it does not use; with only
// general_site filled, the other three go out as empty maps.
void RequestFactory::SendNewPlayerEmbattleRequest(
    int8_t type, int32_t embattle_type, int32_t sequence_id, protocol::String sequence_name,
    Map<int32_t, int32_t> general_site, Map<int32_t, int32_t> general_site2,
    Map<int32_t, int32_t> general_site3, Map<int32_t, int32_t> general_site4) {
  using M = messages::NewPlayerEmbattleRequest;
  // All four site maps are always sent.
  SendNew<M>(RequestId::NewPlayerEmbattle, Field(&M::SetReqType, type),
             Field(&M::SetEmbattle_type, embattle_type), Field(&M::SetSequence_id, sequence_id),
             Field(&M::SetSequence_name, std::move(sequence_name)),
             Field(&M::SetGeneral_site, OrEmpty(std::move(general_site))),
             Field(&M::SetGeneral_site2, OrEmpty(std::move(general_site2))),
             Field(&M::SetGeneral_site3, OrEmpty(std::move(general_site3))),
             Field(&M::SetGeneral_site4, OrEmpty(std::move(general_site4))));
}

// reqCode selects the message and is not itself stored in a field. Only the Medal and Chimen codes
// are handled; with any other value the method returns without sending.
void RequestFactory::SendVTQ_ChimenRequest(int16_t reqCode, int8_t reqType, int32_t chimenId,
                                           int32_t id, int32_t medalType) {
  // The enum value is cast to int16_t to match reqCode. Each branch has its own M because the
  // setters belong to different message types, so a field shared by both requests has to be added
  // in both branches.
  if (reqCode == static_cast<int16_t>(RequestId::Medal)) {
    using M = messages::VTQ_MedalRequest;
    SendNew<M>(RequestId::Medal, Field(&M::SetReqType, reqType), Field(&M::SetChimenId, chimenId),
               Field(&M::SetId, id), Field(&M::SetType, medalType));
  } else if (reqCode == static_cast<int16_t>(RequestId::Chimen)) {
    using M = messages::VTQ_ChimenRequest;
    // medalType has no place in this message, so its value is ignored on this branch.
    SendNew<M>(RequestId::Chimen, Field(&M::SetReqType, reqType), Field(&M::SetChimenId, chimenId),
               Field(&M::SetId, id));
  }
}

void RequestFactory::sendInquiresFightRequest(int32_t userId, int8_t rerun_type) {
  using M = messages::PlayerFightRerunRequest;
  // The first argument is stored in the message's fight_id field, although the parameter is named
  // userId. This field takes an int32_t here, whereas the fight_id of the dungeon message is given
  // an int64_t.
  SendNew<M>(RequestId::PlayerFightRerun, Field(&M::SetFight_id, userId),
             Field(&M::SetRerun_type, rerun_type));
}

}  // namespace vt::net

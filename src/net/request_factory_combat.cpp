// Senders of the combat and PvE requests.
#include "net/request_factory.h"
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

void RequestFactory::SendDungeonRequest(
    int8_t reqType, int32_t skill_id, int32_t action_id, bool /*checkLoading*/, int8_t wave_times,
    bool success, int32_t role_instance_id,
    ::vt::List<::vt::Ptr<::vt::messages::UseSkill>> useSkillList) {
  auto message = MakePtr<messages::RpgDungeonRequest>();
  message->SetReqType(reqType);
  message->SetSkill_id(skill_id);
  message->SetAction_id(action_id);
  message->SetWave_times(wave_times);
  message->SetSuccess(success);
  message->SetRole_instance_id(role_instance_id);
  message->SetUseSkillList(std::move(useSkillList));
  _sendRequest(RequestId::RpgDungeon, message);
}

void RequestFactory::SendChallengeRequest(int8_t reqType) {
  auto message = MakePtr<messages::ChallengeRequest>();
  message->SetReqType(reqType);
  _sendRequest(RequestId::Challenge, message);
}

void RequestFactory::Send_GeneralOneVsOneRequest(int8_t reqType, int32_t general_id,
                                                 int32_t parent_general_id,
                                                 ::vt::List<int32_t> strategyList,
                                                 int32_t clear_up_time, int8_t strategy_type) {
  auto message = MakePtr<messages::GeneralOneVsOneRequest>();
  message->SetReqType(reqType);
  message->SetGeneral_id(general_id);
  message->SetParent_general_id(parent_general_id);
  message->SetStrategyList(std::move(strategyList));
  message->SetClear_up_time(clear_up_time);
  message->SetStrategy_type(strategy_type);
  _sendRequest(RequestId::GeneralOneVsOne, message);
}

void RequestFactory::Send_VTQ_DungeonTrialsRequest(int8_t reqType, int32_t trials_id,
                                                   int32_t general_id) {
  auto message = MakePtr<messages::VTQ_DungeonTrialsRequest>();
  message->SetReqType(reqType);
  message->SetTrials_id(trials_id);
  message->SetGeneral_id(general_id);
  _sendRequest(RequestId::DungeonTrials, message);
}

void RequestFactory::Send_VTQ_MagicCaveRequest(int8_t reqType, int32_t dungeon_general_id,
                                               int32_t dungeon_map_id, int32_t clear_up_time,
                                               int32_t quest_id) {
  auto message = MakePtr<messages::MagicCaveRequest>();
  message->SetReqType(reqType);
  message->SetDungeon_general_id(dungeon_general_id);
  message->SetDungeon_map_id(dungeon_map_id);
  message->SetClear_up_time(clear_up_time);
  message->SetQuest_id(quest_id);
  _sendRequest(RequestId::MagicCave, message);
}

void RequestFactory::SendVTQ_HuntingRequest(int8_t reqType, int32_t dungeon_id, int32_t list_index,
                                            int32_t build_id, int32_t time, int32_t user_id,
                                            int32_t hunting_id,
                                            ::vt::Map<int32_t, int32_t> general_site) {
  auto message = MakePtr<messages::VTQ_HuntingRequest>();
  message->SetReqType(reqType);
  message->SetDungeon_id(dungeon_id);
  message->SetList_index(list_index);
  message->SetBuild_id(build_id);
  message->SetTime(time);
  message->SetUser_id(user_id);
  message->SetHunting_id(hunting_id);
  message->SetGeneral_site(std::move(general_site));
  _sendRequest(RequestId::Hunting, message);
}

void RequestFactory::SendVTQ_CompareRequest(int8_t reqType, int32_t target_user_id,
                                            int32_t self_general_id, int32_t target_general_id,
                                            int32_t attacker_user_id, int8_t generalType) {
  auto message = MakePtr<messages::VTQ_CompareRequest>();
  message->SetReqType(reqType);
  message->SetTarget_user_id(target_user_id);
  message->SetSelf_general_id(self_general_id);
  message->SetTarget_general_id(target_general_id);
  message->SetAttacker_user_id(attacker_user_id);
  message->SetGeneralType(generalType);
  _sendRequest(RequestId::Compare, message);
}

void RequestFactory::SendVTQ_HuarongRoadRequest(int8_t reqType, int32_t id, int32_t allyUserId) {
  auto message = MakePtr<messages::VTQ_HuarongRoadRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  message->SetAllyUserId(allyUserId);
  _sendRequest(RequestId::HuarongRoad, message);
}

void RequestFactory::SendVTQ_ExpeditionRequset(int8_t reqType, int32_t dungeonId) {
  auto message = MakePtr<messages::VTQ_ExpeditionRequset>();
  message->SetReqType(reqType);
  message->SetDungeonId(dungeonId);
  _sendRequest(RequestId::Expedition, message);
}

void RequestFactory::SendVTQ_FormationRequset(int8_t reqType, int32_t id,
                                              ::vt::Map<int32_t, ::vt::List<int32_t>> genrealMap) {
  auto message = MakePtr<messages::VTQ_FormationRequset>();
  message->SetReqType(reqType);
  message->SetId(id);
  message->SetGenrealMap(std::move(genrealMap));
  _sendRequest(RequestId::Formation, message);
}

void RequestFactory::SendVTQ_DungeonEliteTrialRequest(int8_t reqType, int32_t map_id, int32_t id) {
  auto message = MakePtr<messages::VTQ_DungeonEliteTrialRequest>();
  message->SetReqType(reqType);
  message->SetMap_id(map_id);
  message->SetId(id);
  _sendRequest(RequestId::DungeonEliteTrial, message);
}

namespace {

// The dungeon operation that replays a stored fight.
constexpr int8_t kReplayStoredFight = 17;

Map<int32_t, int32_t> OrEmpty(Map<int32_t, int32_t> sites) {
  return sites.IsNull() ? Map<int32_t, int32_t>::Make() : std::move(sites);
}

}  // namespace

void RequestFactory::SendFightReplayRequest(int64_t fightId, int8_t waveIndex) {
  auto message = MakePtr<messages::RpgDungeonRequest>();
  message->SetReqType(kReplayStoredFight);
  message->SetFight_id(fightId);
  message->SetWave_times(waveIndex);
  _sendRequest(RequestId::RpgDungeon, message);
}

void RequestFactory::SendNewPlayerEmbattleRequest(
    int8_t type, int32_t embattle_type, int32_t sequence_id, protocol::String sequence_name,
    Map<int32_t, int32_t> general_site, Map<int32_t, int32_t> general_site2,
    Map<int32_t, int32_t> general_site3, Map<int32_t, int32_t> general_site4) {
  auto message = MakePtr<messages::NewPlayerEmbattleRequest>();
  message->SetReqType(type);
  message->SetEmbattle_type(embattle_type);
  message->SetSequence_id(sequence_id);
  message->SetSequence_name(std::move(sequence_name));
  // All four site maps are always sent.
  message->SetGeneral_site(OrEmpty(std::move(general_site)));
  message->SetGeneral_site2(OrEmpty(std::move(general_site2)));
  message->SetGeneral_site3(OrEmpty(std::move(general_site3)));
  message->SetGeneral_site4(OrEmpty(std::move(general_site4)));
  _sendRequest(RequestId::NewPlayerEmbattle, message);
}

void RequestFactory::SendVTQ_ChimenRequest(int16_t reqCode, int8_t reqType, int32_t chimenId,
                                           int32_t id, int32_t medalType) {
  if (reqCode == static_cast<int16_t>(RequestId::Medal)) {
    auto message = MakePtr<messages::VTQ_MedalRequest>();
    message->SetReqType(reqType);
    message->SetChimenId(chimenId);
    message->SetId(id);
    message->SetType(medalType);
    _sendRequest(RequestId::Medal, message);
  } else if (reqCode == static_cast<int16_t>(RequestId::Chimen)) {
    auto message = MakePtr<messages::VTQ_ChimenRequest>();
    message->SetReqType(reqType);
    message->SetChimenId(chimenId);
    message->SetId(id);
    _sendRequest(RequestId::Chimen, message);
  }
}

void RequestFactory::sendInquiresFightRequest(int32_t userId, int8_t rerun_type) {
  auto message = MakePtr<messages::PlayerFightRerunRequest>();
  message->SetFight_id(userId);
  message->SetRerun_type(rerun_type);
  _sendRequest(RequestId::PlayerFightRerun, message);
}

}  // namespace vt::net

// Senders of the general requests.
#include "net/request_factory.h"

#include "protocol/general/almighty.h"
#include "protocol/general/awakening.h"
#include "protocol/general/dragon_soul.h"
#include "protocol/general/famous_general.h"
#include "protocol/general/fetter.h"
#include "protocol/general/growth_line.h"
#include "protocol/general/growth_shop.h"
#include "protocol/general/hexagram.h"
#include "protocol/general/lottery.h"
#include "protocol/general/mastery.h"
#include "protocol/general/medal.h"
#include "protocol/general/nobility.h"
#include "protocol/general/official_rank.h"
#include "protocol/general/ranking_and_swap.h"
#include "protocol/general/skill.h"
#include "protocol/general/soldier_category.h"
#include "protocol/general/soldier_training.h"
#include "protocol/general/soul.h"
#include "protocol/general/source_finder.h"
#include "protocol/general/star_up.h"
#include "protocol/general/target.h"
#include "protocol/general/visit.h"

namespace vt::net {

using messages::RequestId;

void RequestFactory::SendNewGeneralRequest(int8_t reqType, int32_t id, int32_t general_id,
                                           ::vt::protocol::String content, int32_t page) {
  auto message = MakePtr<messages::NewGeneralRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  message->SetGeneral_id(general_id);
  message->SetContent(std::move(content));
  message->SetPage(page);
  _sendRequest(RequestId::NewGeneral, message);
}

void RequestFactory::SendPlayerGetGeneralSkillRquest(int8_t reqType, int32_t general_id,
                                                     int32_t skill_id, int32_t levels) {
  auto message = MakePtr<messages::VTQ_GeneralSkillRequest>();
  message->SetReqType(reqType);
  message->SetGeneral_id(general_id);
  message->SetSkill_id(skill_id);
  message->SetLevels(levels);
  _sendRequest(RequestId::GeneralSkill, message);
}

void RequestFactory::SendGeneralOfficialRequest(int8_t reqType, int32_t general_id) {
  auto message = MakePtr<messages::VTQ_GeneralOfficialRequest>();
  message->SetReqType(reqType);
  message->SetGeneral_id(general_id);
  _sendRequest(RequestId::GeneralOfficial, message);
}

void RequestFactory::SendGeneralStarRequest(int8_t reqType, int32_t general_id, int8_t isUse) {
  auto message = MakePtr<messages::VTQ_GeneralAdvanceRequest>();
  message->SetReqType(reqType);
  message->SetGeneral_id(general_id);
  message->SetIsUse(isUse);
  _sendRequest(RequestId::GeneralAdvance, message);
}

void RequestFactory::SendVTQGeneralFetterRequest(int8_t reqType, int32_t general_id,
                                                 int32_t fetter_id) {
  auto message = MakePtr<messages::VTQ_GeneralFetterRequest>();
  message->SetReqType(reqType);
  message->SetGeneral_id(general_id);
  message->SetFetter_id(fetter_id);
  _sendRequest(RequestId::GeneralFetter, message);
}

void RequestFactory::SendVTQGeneralSoulRequest(int8_t reqType, int32_t general_id,
                                               int32_t skill_id) {
  auto message = MakePtr<messages::VTQ_GeneralSoulRequest>();
  message->SetReqType(reqType);
  message->SetGeneral_id(general_id);
  message->SetSkill_id(skill_id);
  _sendRequest(RequestId::GeneralSoul, message);
}

void RequestFactory::SendVTQ_FindRequest(int8_t reqType, int32_t id) {
  auto message = MakePtr<messages::VTQ_FindRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  _sendRequest(RequestId::Find, message);
}

void RequestFactory::SendVTQ_GeneralCategoryRequest(int8_t reqType, int32_t general_id,
                                                    int32_t category_id,
                                                    int32_t category_effect_id) {
  auto message = MakePtr<messages::VTQ_GeneralCategoryRequest>();
  message->SetReqType(reqType);
  message->SetGeneral_id(general_id);
  message->SetCategory_id(category_id);
  message->SetCategory_effect_id(category_effect_id);
  _sendRequest(RequestId::GeneralCategory, message);
}

void RequestFactory::Send_SoliderTrain_Request(int8_t reqType, int32_t soldiers_id, int32_t level) {
  auto message = MakePtr<messages::VTQ_PlayerSoldiersTrainRequest>();
  message->SetReqType(reqType);
  message->SetSoldiers_id(soldiers_id);
  message->SetLevel(level);
  _sendRequest(RequestId::PlayerSoldiersTrain, message);
}

void RequestFactory::Send_Visit_Request(int8_t reqType, int32_t dungeon_id, int32_t visit_num,
                                        int32_t general_id, bool yijian_visit) {
  auto message = MakePtr<messages::VTQ_GeneralVisitRequest>();
  message->SetReqType(reqType);
  message->SetDungeon_id(dungeon_id);
  message->SetVisit_num(visit_num);
  message->SetGeneral_id(general_id);
  message->SetYijian_visit(yijian_visit);
  _sendRequest(RequestId::GeneralVisit, message);
}

void RequestFactory::SendFamousGeneralRequest(int8_t reqType, int32_t general_id,
                                              int32_t parent_general_id, int32_t award_id,
                                              int32_t clear_up_time) {
  auto message = MakePtr<messages::FamousGeneralRequest>();
  message->SetReqType(reqType);
  message->SetGeneral_id(general_id);
  message->SetParent_general_id(parent_general_id);
  message->SetAward_id(award_id);
  message->SetClear_up_time(clear_up_time);
  _sendRequest(RequestId::FamousGeneral, message);
}

void RequestFactory::Send_VTQ_LoongSoulRequest(int8_t reqType, ::vt::List<int32_t> listIds) {
  auto message = MakePtr<messages::VTQ_LoongSoulRequest>();
  message->SetReqType(reqType);
  message->SetListIds(std::move(listIds));
  _sendRequest(RequestId::LoongSoul, message);
}

void RequestFactory::Send_VTQ_NobilityRequest(int8_t reqType, int32_t id) {
  auto message = MakePtr<messages::VTQ_NobilityRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  _sendRequest(RequestId::Nobility, message);
}

void RequestFactory::Send_VTQ_GeneralLotteryRequest(int8_t reqType, int32_t lottery_type,
                                                    int32_t lottery_num, int32_t dungeon_id) {
  auto message = MakePtr<messages::VTQ_GeneralLotteryRequest>();
  message->SetReqType(reqType);
  message->SetLottery_type(lottery_type);
  message->SetLottery_num(lottery_num);
  message->SetDungeon_id(dungeon_id);
  _sendRequest(RequestId::GeneralLottery, message);
}

void RequestFactory::SendVTQ_GeneralTargetRequest(int8_t reqType, int32_t opration_notify_id) {
  auto message = MakePtr<messages::VTQ_GeneralTargetRequest>();
  message->SetReqType(reqType);
  message->SetOpration_notify_id(opration_notify_id);
  _sendRequest(RequestId::GeneralTarget, message);
}

void RequestFactory::SendVTQ_GeneralAwakenRequest(int8_t reqType, int32_t general_id) {
  auto message = MakePtr<messages::VTQ_GeneralAwakenRequest>();
  message->SetReqType(reqType);
  message->SetGeneral_id(general_id);
  _sendRequest(RequestId::GeneralAwaken, message);
}

void RequestFactory::SendVTQ_AlmightyRequest(int8_t reqType, int32_t general_id, int8_t useType) {
  auto message = MakePtr<messages::VTQ_AlmightyRequest>();
  message->SetReqType(reqType);
  message->SetGeneral_id(general_id);
  message->SetUseType(useType);
  _sendRequest(RequestId::Almighty, message);
}

void RequestFactory::SendVTQ_GeneralHexagramRequest(int8_t reqType, int32_t generalId, int8_t type,
                                                    int32_t instance_id) {
  auto message = MakePtr<messages::VTQ_GeneralHexagramRequest>();
  message->SetReqType(reqType);
  message->SetGeneralId(generalId);
  message->SetType(type);
  message->SetInstance_id(instance_id);
  _sendRequest(RequestId::GeneralHexagram, message);
}

void RequestFactory::SendVTQ_GeneralSwapRequest(int8_t reqType, int32_t id, int32_t swapId) {
  auto message = MakePtr<messages::VTQ_GeneralSwapRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  message->SetSwapId(swapId);
  _sendRequest(RequestId::GeneralSwap, message);
}

void RequestFactory::SendVTQ_GenralMedalRequest(int8_t reqType, int32_t general_id) {
  auto message = MakePtr<messages::VTQ_GenralMedalRequest>();
  message->SetReqType(reqType);
  message->SetGeneral_id(general_id);
  _sendRequest(RequestId::GenralMedal, message);
}

void RequestFactory::SendVTQ_GenralAwardRequset(int8_t reqType, int32_t genral_id, int32_t id) {
  auto message = MakePtr<messages::VTQ_GenralAwardRequest>();
  message->SetReqType(reqType);
  message->SetGenral_id(genral_id);
  message->SetId(id);
  _sendRequest(RequestId::GenralAward, message);
}

void RequestFactory::SendVTQ_GeneralGrowthLineRequest(int8_t reqType, int32_t general_id,
                                                      int32_t growthLineId, int32_t skill_id) {
  auto message = MakePtr<messages::VTQ_GeneralGrowthLineRequest>();
  message->SetReqType(reqType);
  message->SetGeneral_id(general_id);
  message->SetGrowthLineId(growthLineId);
  message->SetSkill_id(skill_id);
  _sendRequest(RequestId::GeneralGrowthLine, message);
}

void RequestFactory::SendVTQ_GeneralMasteryRequest(int8_t reqType, int32_t general_id) {
  auto message = MakePtr<messages::VTQ_GeneralMasteryRequest>();
  message->SetReqType(reqType);
  message->SetGeneral_id(general_id);
  _sendRequest(RequestId::GeneralMastery, message);
}

void RequestFactory::SendVTQ_GeneralRankingRequest(int8_t reqType, int32_t race_type) {
  auto message = MakePtr<messages::VTQ_GeneralRankingRequest>();
  message->SetReqType(reqType);
  message->SetRace_type(race_type);
  _sendRequest(RequestId::GeneralRanking, message);
}

}  // namespace vt::net

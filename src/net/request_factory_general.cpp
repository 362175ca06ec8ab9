// Senders of the general requests.
#include "net/request_factory.h"
#include "net/request_sender.h"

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

// Builds and sends the requests that act on generals: skills, ranks, souls, training, visits,
// lotteries and rankings. Each sender is a thin mapping from its parameters to the setters of one
// message class, sent through SendNew under one RequestId. Unlike in the world map group, each
// class here is used by a single sender, so a change to a sender's field list stays within that
// request. The caller picks the operation with reqType, and no sender checks it.
void RequestFactory::SendNewGeneralRequest(int8_t reqType, int32_t id, int32_t general_id,
                                           ::vt::protocol::String content, int32_t page) {
  using M = messages::NewGeneralRequest;
  // content is moved because it is a by-value parameter that is not needed again. page is
  // forwarded without a lower bound, so whether counting starts at 0 or 1 is not settled here.
  SendNew<M>(RequestId::NewGeneral, Field(&M::SetReqType, reqType), Field(&M::SetId, id),
             Field(&M::SetGeneral_id, general_id), Field(&M::SetContent, std::move(content)),
             Field(&M::SetPage, page));
}

// levels is a separate number beside the skill id. It is not limited here, so 0 or a negative
// count would be stored as given.
void RequestFactory::SendPlayerGetGeneralSkillRequest(int8_t reqType, int32_t general_id,
                                                      int32_t skill_id, int32_t levels) {
  using M = messages::VTQ_GeneralSkillRequest;
  SendNew<M>(RequestId::GeneralSkill, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneral_id, general_id), Field(&M::SetSkill_id, skill_id),
             Field(&M::SetLevels, levels));
}

// Has the same parameter list as the awaken, medal and mastery senders. Calling the wrong one
// compiles, and the only difference is the message class and id.
void RequestFactory::SendGeneralOfficialRequest(int8_t reqType, int32_t general_id) {
  using M = messages::VTQ_GeneralOfficialRequest;
  SendNew<M>(RequestId::GeneralOfficial, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneral_id, general_id));
}

// The function name speaks of stars, but the request goes out as VTQ_GeneralAdvanceRequest under
// GeneralAdvance. Search for those names when tracing this call.
void RequestFactory::SendGeneralStarRequest(int8_t reqType, int32_t general_id, int8_t isUse) {
  using M = messages::VTQ_GeneralAdvanceRequest;
  // isUse is an int8_t, so a value such as 2 is kept as 2 and not turned into true.
  SendNew<M>(RequestId::GeneralAdvance, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneral_id, general_id), Field(&M::SetIsUse, isUse));
}

// Same shape as SendVTQGeneralSoulRequest, with the last id going to Fetter_id there being
// replaced by Skill_id in that sender.
void RequestFactory::SendVTQGeneralFetterRequest(int8_t reqType, int32_t general_id,
                                                 int32_t fetter_id) {
  using M = messages::VTQ_GeneralFetterRequest;
  SendNew<M>(RequestId::GeneralFetter, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneral_id, general_id), Field(&M::SetFetter_id, fetter_id));
}

void RequestFactory::SendVTQGeneralSoulRequest(int8_t reqType, int32_t general_id,
                                               int32_t skill_id) {
  using M = messages::VTQ_GeneralSoulRequest;
  // Skill_id also exists in the general skill and growth line requests, but each is a setter of
  // its own class, so the pointers are not interchangeable.
  SendNew<M>(RequestId::GeneralSoul, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneral_id, general_id), Field(&M::SetSkill_id, skill_id));
}

void RequestFactory::SendVTQ_FindRequest(int8_t reqType, int32_t id) {
  using M = messages::VTQ_FindRequest;
  // Only a bare id is sent, and nothing here says what kind of object it names; the caller must
  // match it to reqType.
  SendNew<M>(RequestId::Find, Field(&M::SetReqType, reqType), Field(&M::SetId, id));
}

// The category and its effect are two independent ids. This sender does not verify that the effect
// belongs to the category.
void RequestFactory::SendVTQ_GeneralCategoryRequest(int8_t reqType, int32_t general_id,
                                                    int32_t category_id,
                                                    int32_t category_effect_id) {
  using M = messages::VTQ_GeneralCategoryRequest;
  SendNew<M>(RequestId::GeneralCategory, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneral_id, general_id), Field(&M::SetCategory_id, category_id),
             Field(&M::SetCategory_effect_id, category_effect_id));
}

void RequestFactory::Send_SoldierTrain_Request(int8_t reqType, int32_t soldiers_id, int32_t level) {
  using M = messages::VTQ_PlayerSoldiersTrainRequest;
  // The setter is SetLevel, in the singular, whereas the general skill request uses SetLevels. The
  // two are not the same field.
  SendNew<M>(RequestId::PlayerSoldiersTrain, Field(&M::SetReqType, reqType),
             Field(&M::SetSoldiers_id, soldiers_id), Field(&M::SetLevel, level));
}

// yijian_visit is a bool placed after three int32_t values. Integers convert to bool implicitly,
// so a misplaced id there would compile and become true unless it is 0.
void RequestFactory::Send_Visit_Request(int8_t reqType, int32_t dungeon_id, int32_t visit_num,
                                        int32_t general_id, bool yijian_visit) {
  using M = messages::VTQ_GeneralVisitRequest;
  SendNew<M>(RequestId::GeneralVisit, Field(&M::SetReqType, reqType),
             Field(&M::SetDungeon_id, dungeon_id), Field(&M::SetVisit_num, visit_num),
             Field(&M::SetGeneral_id, general_id), Field(&M::SetYijian_visit, yijian_visit));
}

// general_id comes before parent_general_id. Both are plain int32_t values, so a reversed call
// compiles and exchanges the two roles.
void RequestFactory::SendFamousGeneralRequest(int8_t reqType, int32_t general_id,
                                              int32_t parent_general_id, int32_t award_id,
                                              int32_t clear_up_time) {
  using M = messages::FamousGeneralRequest;
  // The unit of Clear_up_time is not fixed by this sender; the number is passed on without
  // conversion.
  SendNew<M>(RequestId::FamousGeneral, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneral_id, general_id),
             Field(&M::SetParent_general_id, parent_general_id), Field(&M::SetAward_id, award_id),
             Field(&M::SetClear_up_time, clear_up_time));
}

void RequestFactory::Send_VTQ_LoongSoulRequest(int8_t reqType, ::vt::List<int32_t> listIds) {
  using M = messages::VTQ_LoongSoulRequest;
  // The ids are sent as one list, which is moved and not copied element by element by this
  // function.
  SendNew<M>(RequestId::LoongSoul, Field(&M::SetReqType, reqType),
             Field(&M::SetListIds, std::move(listIds)));
}

void RequestFactory::Send_VTQ_NobilityRequest(int8_t reqType, int32_t id) {
  using M = messages::VTQ_NobilityRequest;
  SendNew<M>(RequestId::Nobility, Field(&M::SetReqType, reqType), Field(&M::SetId, id));
}

// Type, count and dungeon are all set on each call, so a draw that does not depend on a dungeon
// still passes some dungeon_id.
void RequestFactory::Send_VTQ_GeneralLotteryRequest(int8_t reqType, int32_t lottery_type,
                                                    int32_t lottery_num, int32_t dungeon_id) {
  using M = messages::VTQ_GeneralLotteryRequest;
  SendNew<M>(RequestId::GeneralLottery, Field(&M::SetReqType, reqType),
             Field(&M::SetLottery_type, lottery_type), Field(&M::SetLottery_num, lottery_num),
             Field(&M::SetDungeon_id, dungeon_id));
}

// The spelling opration is part of the setter's name as well, so it has to be kept here for the
// member pointer to compile.
void RequestFactory::SendVTQ_GeneralTargetRequest(int8_t reqType, int32_t opration_notify_id) {
  using M = messages::VTQ_GeneralTargetRequest;
  SendNew<M>(RequestId::GeneralTarget, Field(&M::SetReqType, reqType),
             Field(&M::SetOpration_notify_id, opration_notify_id));
}

void RequestFactory::SendVTQ_GeneralAwakenRequest(int8_t reqType, int32_t general_id) {
  using M = messages::VTQ_GeneralAwakenRequest;
  // No cost or option is attached; the general is the only subject of the request besides the
  // operation.
  SendNew<M>(RequestId::GeneralAwaken, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneral_id, general_id));
}

// reqType and useType are both int8_t with general_id between them. Exchanging the two still
// compiles, so check the order at each call.
void RequestFactory::SendVTQ_AlmightyRequest(int8_t reqType, int32_t general_id, int8_t useType) {
  using M = messages::VTQ_AlmightyRequest;
  SendNew<M>(RequestId::Almighty, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneral_id, general_id), Field(&M::SetUseType, useType));
}

// type is a second selector beside reqType and has its own field. Both are int8_t, which limits
// them to -128 through 127.
void RequestFactory::SendVTQ_GeneralHexagramRequest(int8_t reqType, int32_t generalId, int8_t type,
                                                    int32_t instance_id) {
  using M = messages::VTQ_GeneralHexagramRequest;
  SendNew<M>(RequestId::GeneralHexagram, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneralId, generalId), Field(&M::SetType, type),
             Field(&M::SetInstance_id, instance_id));
}

// Names the two sides of a swap by position: the first goes to Id and the second to SwapId. No
// test rejects equal values, so id 5 with swapId 5 is sent as it stands.
void RequestFactory::SendVTQ_GeneralSwapRequest(int8_t reqType, int32_t id, int32_t swapId) {
  using M = messages::VTQ_GeneralSwapRequest;
  SendNew<M>(RequestId::GeneralSwap, Field(&M::SetReqType, reqType), Field(&M::SetId, id),
             Field(&M::SetSwapId, swapId));
}

void RequestFactory::SendVTQ_GenralMedalRequest(int8_t reqType, int32_t general_id) {
  using M = messages::VTQ_GenralMedalRequest;
  // The class, the id and the setters of the award sender below spell the word as Genral, while
  // this sender's own setter is SetGeneral_id.
  SendNew<M>(RequestId::GenralMedal, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneral_id, general_id));
}

void RequestFactory::SendVTQ_GenralAwardRequest(int8_t reqType, int32_t genral_id, int32_t id) {
  using M = messages::VTQ_GenralAwardRequest;
  // Here the setter is SetGenral_id. Replacing it with SetGeneral_id compiles only if this message
  // class declares that name too.
  SendNew<M>(RequestId::GenralAward, Field(&M::SetReqType, reqType),
             Field(&M::SetGenral_id, genral_id), Field(&M::SetId, id));
}

// Sends the general, the growth line and the skill as three flat ids. That the skill lies on that
// line is assumed from the caller and not checked.
void RequestFactory::SendVTQ_GeneralGrowthLineRequest(int8_t reqType, int32_t general_id,
                                                      int32_t growthLineId, int32_t skill_id) {
  using M = messages::VTQ_GeneralGrowthLineRequest;
  SendNew<M>(RequestId::GeneralGrowthLine, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneral_id, general_id), Field(&M::SetGrowthLineId, growthLineId),
             Field(&M::SetSkill_id, skill_id));
}

void RequestFactory::SendVTQ_GeneralMasteryRequest(int8_t reqType, int32_t general_id) {
  using M = messages::VTQ_GeneralMasteryRequest;
  // The alias M keeps the template argument and the setter pointers on the same class; if this
  // body is copied for a new request, changing the alias and the id covers both.
  SendNew<M>(RequestId::GeneralMastery, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneral_id, general_id));
}

// Filters by race_type and names no general, so it differs in kind from the senders above that
// take a general_id.
void RequestFactory::SendVTQ_GeneralRankingRequest(int8_t reqType, int32_t race_type) {
  using M = messages::VTQ_GeneralRankingRequest;
  SendNew<M>(RequestId::GeneralRanking, Field(&M::SetReqType, reqType),
             Field(&M::SetRace_type, race_type));
}

}  // namespace vt::net

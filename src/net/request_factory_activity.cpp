// Senders of the quest, activity and event requests.
#include "net/request_factory.h"
#include "net/request_sender.h"

#include "protocol/activity/activity_list.h"
#include "protocol/activity/activity_quest.h"
#include "protocol/activity/bonfire.h"
#include "protocol/activity/consume_card.h"
#include "protocol/activity/daily_activity.h"
#include "protocol/activity/entertain.h"
#include "protocol/activity/fishing.h"
#include "protocol/activity/linkup.h"
#include "protocol/activity/march.h"
#include "protocol/activity/pairup_idiom.h"
#include "protocol/activity/quest.h"
#include "protocol/activity/quiz.h"
#include "protocol/activity/red_packets.h"
#include "protocol/activity/seven_target.h"
#include "protocol/activity/sign_in.h"
#include "protocol/activity/synthesis_peach.h"
#include "protocol/activity/treasure_chest.h"
#include "protocol/activity/treasure_hunt.h"
#include "protocol/activity/turntable.h"
#include "protocol/activity/world_boss.h"
#include "protocol/activity/zodiac.h"

namespace vt::net {

using messages::RequestId;

// Turns plain arguments into outgoing messages: a method aliases a message type as M, picks a
// RequestId, pairs each value with a setter of M through Field, and makes a single SendNew<M>
// call. The methods share no state and never call one another, so nothing here imposes an order of
// calls. Numbers and flags go on as given, while lists and strings arrive by value and are moved
// into their Field. The methods return nothing, so a caller learns no result from the call itself.
void RequestFactory::GetQuestRequest(int8_t reqType, int32_t questType, int32_t questID) {
  using M = messages::QuestRequest;
  // M and the RequestId are named separately, so changing one calls for the matching change to the
  // other. A setter that M lacks fails to compile, but two int32_t values paired with each other's
  // setters would still compile.
  SendNew<M>(RequestId::Quest, Field(&M::SetReqType, reqType), Field(&M::SetQuestType, questType),
             Field(&M::SetQuestID, questID));
}

// activityId is eight bits wide, so it has to fit -128 to 127. A caller's int of 300 would already
// have become 44 (300 - 256) before the body runs. SendBossFightRequest has the same limit on its
// activity_id.
void RequestFactory::SendActivityRequest(int8_t reqType, int8_t activityId) {
  using M = messages::ActivityRequest;
  SendNew<M>(RequestId::Activity, Field(&M::SetReqType, reqType),
             Field(&M::SetActivityId, activityId));
}

void RequestFactory::SendBossFightRequest(int8_t reqType, int8_t activity_id) {
  using M = messages::WorldBossFightRequest;
  SendNew<M>(RequestId::WorldBossFight, Field(&M::SetReqType, reqType),
             Field(&M::SetActivity_id, activity_id));
}

// number and id are both set on every call, whatever reqType holds, so the caller has to supply a
// value for each. number is limited to the int8_t range, id is not.
void RequestFactory::SendQianDaoRequest(int8_t reqType, int8_t number, int32_t id) {
  using M = messages::QianDaoRequest;
  SendNew<M>(RequestId::QianDao, Field(&M::SetReqType, reqType), Field(&M::SetNumber, number),
             Field(&M::SetId, id));
}

void RequestFactory::SendPickPeachRequest(int8_t reqType) {
  using M = messages::PickPeachRequest;
  SendNew<M>(RequestId::PickPeach, Field(&M::SetReqType, reqType));
}

// Has the same signature as SendTurntableRequest but uses a different message type and RequestId,
// so the two calls cannot stand in for each other.
void RequestFactory::SendTurnplateRequest(int8_t reqType) {
  using M = messages::TurnplateRequest;
  SendNew<M>(RequestId::Turnplate, Field(&M::SetReqType, reqType));
}

void RequestFactory::SendActiveDegreeRequest(int8_t reqType, int32_t quest_id) {
  using M = messages::ActiveDegreeRequest;
  SendNew<M>(RequestId::ActiveDegree, Field(&M::SetReqType, reqType),
             Field(&M::SetQuest_id, quest_id));
}

void RequestFactory::SendTurntableRequest(int8_t reqType) {
  using M = messages::TurntableRequest;
  SendNew<M>(RequestId::Turntable, Field(&M::SetReqType, reqType));
}

void RequestFactory::SendActiveExchangeRequest(int8_t reqType, int32_t id) {
  using M = messages::ActiveExchangeRequest;
  SendNew<M>(RequestId::ActiveExchange, Field(&M::SetReqType, reqType), Field(&M::SetId, id));
}

// questID comes before questType here, the reverse of GetQuestRequest. Both are int32_t, so a swap
// compiles: the arguments (1, 20, 3) set questID 20 and questType 3 here, but questType 20 and
// questID 3 there.
void RequestFactory::SendActivityQuestRequest(int8_t reqType, int32_t questID, int32_t questType) {
  using M = messages::ActivityQuestRequest;
  SendNew<M>(RequestId::ActivityQuest, Field(&M::SetReqType, reqType),
             Field(&M::SetQuestID, questID), Field(&M::SetQuestType, questType));
}

// Separate from SendQianDaoRequest in both message type and RequestId. day goes on as given, with
// no range applied at this point.
void RequestFactory::SendMonthQianDaoRequest(int8_t reqType, int32_t day) {
  using M = messages::MonthQianDaoRequest;
  SendNew<M>(RequestId::MonthQianDao, Field(&M::SetReqType, reqType), Field(&M::SetDay, day));
}

void RequestFactory::SendVTQ_EntertainRequest(int8_t reqType,
                                              ::vt::List<int32_t> lock_general_id_list) {
  using M = messages::EntertainRequest;
  // The list is a by-value parameter and this is its last use, so it is moved rather than copied.
  // Code added after this call must not read it.
  SendNew<M>(RequestId::Entertain, Field(&M::SetReqType, reqType),
             Field(&M::SetLock_general_id_list, std::move(lock_general_id_list)));
}

// The spelling opration_notify_id matches the setter SetOpration_notify_id, so a rename has to
// cover the message type as well as this method.
void RequestFactory::SendVTQ_SevenTargetRequest(int8_t reqType, int32_t questID,
                                                int32_t opration_notify_id) {
  using M = messages::VTQ_SevenTargetRequest;
  SendNew<M>(RequestId::SevenTarget, Field(&M::SetReqType, reqType), Field(&M::SetQuestID, questID),
             Field(&M::SetOpration_notify_id, opration_notify_id));
}

// isSkip is set on every call, so false is passed explicitly and is not treated as an absent
// value.
void RequestFactory::SendVTQ_TreasureRequest(int8_t reqType, int32_t awardId, bool isSkip,
                                             int32_t questId) {
  using M = messages::VTQ_TreasureRequest;
  SendNew<M>(RequestId::Treasure, Field(&M::SetReqType, reqType), Field(&M::SetAwardId, awardId),
             Field(&M::SetIsSkip, isSkip), Field(&M::SetQuestId, questId));
}

// The spelling Requset is shared by the method and its message type. chatType sits between desc
// and user_id and is an int8_t, so it has a narrower range than the int32_t values around it.
void RequestFactory::SendVTQ_RedPacketsRequset(int8_t reqType, int32_t id, int32_t num,
                                               ::vt::protocol::String desc, int8_t chatType,
                                               int32_t user_id) {
  using M = messages::VTQ_RedPacketsRequset;
  SendNew<M>(RequestId::RedPackets, Field(&M::SetReqType, reqType), Field(&M::SetId, id),
             Field(&M::SetNum, num), Field(&M::SetDesc, std::move(desc)),
             Field(&M::SetChatType, chatType), Field(&M::SetUser_id, user_id));
}

// Takes the same parameters in the same order as SendVTQ_ZodiacRequset. Only the message type and
// RequestId differ, so calling the wrong one compiles and sends the other event's request.
void RequestFactory::SendVTQ_FortuneGodRequset(int8_t reqType, int32_t questID, int32_t id) {
  using M = messages::VTQ_FortuneGodRequset;
  SendNew<M>(RequestId::FortuneGod, Field(&M::SetReqType, reqType), Field(&M::SetQuestID, questID),
             Field(&M::SetId, id));
}

void RequestFactory::SendVTQ_ZodiacRequset(int8_t reqType, int32_t questID, int32_t id) {
  using M = messages::VTQ_ZodiacRequset;
  SendNew<M>(RequestId::Zodiac, Field(&M::SetReqType, reqType), Field(&M::SetQuestID, questID),
             Field(&M::SetId, id));
}

void RequestFactory::SendVTQ_PlayerMarchRequest(int8_t reqType) {
  using M = messages::VTQ_PlayerMarchRequest;
  SendNew<M>(RequestId::PlayerMarch, Field(&M::SetReqType, reqType));
}

// allyUserId, dungeon_id and id are neighbouring int32_t parameters, so only their order at the
// call site tells them apart.
void RequestFactory::SendVTQ_BonfireBarbecueRequest(int8_t reqType, int32_t allyUserId,
                                                    int32_t dungeon_id, int32_t id) {
  using M = messages::VTQ_BonfireBarbecueRequest;
  SendNew<M>(RequestId::BonfireBarbecue, Field(&M::SetReqType, reqType),
             Field(&M::SetAllyUserId, allyUserId), Field(&M::SetDungeon_id, dungeon_id),
             Field(&M::SetId, id));
}

// Goes out under RequestId::Quiz, not RequestId::ActivityQuest. That id belongs to
// SendActivityQuestRequest, whose message type has nearly the same name but different fields.
void RequestFactory::SendVTQ_ActivityQuestRequest(int8_t reqType, int32_t id,
                                                  ::vt::protocol::String answer, int32_t type_id) {
  using M = messages::VTQ_ActivityQuestRequest;
  SendNew<M>(RequestId::Quiz, Field(&M::SetReqType, reqType), Field(&M::SetId, id),
             Field(&M::SetAnswer, std::move(answer)), Field(&M::SetType_id, type_id));
}

// The single active_id and the list active_ids are independent, and both are set on every call.
// With active_id 5 and a list of 6 and 7, the message gets 5 in one field and 6, 7 in the other;
// nothing is merged.
void RequestFactory::SendVTQ_ActivityActiveRequest(int8_t reqType, int32_t active_id,
                                                   ::vt::List<int32_t> active_ids,
                                                   int32_t type_id) {
  using M = messages::VTQ_ActivityActiveRequest;
  SendNew<M>(RequestId::ActivityActive, Field(&M::SetReqType, reqType),
             Field(&M::SetActive_id, active_id), Field(&M::SetActive_ids, std::move(active_ids)),
             Field(&M::SetType_id, type_id));
}

// id comes before type_id here, while SendVTQ_SpeedPairupRequest and SendVTQ_SpellingIdiomRequest
// take type_id first and id last.
void RequestFactory::SendVTQ_ActivityLinkupRequest(int8_t reqType, int32_t id, int32_t type_id,
                                                   int32_t num) {
  using M = messages::VTQ_ActivityLinkupRequest;
  SendNew<M>(RequestId::ActivityLinkup, Field(&M::SetReqType, reqType), Field(&M::SetId, id),
             Field(&M::SetType_id, type_id), Field(&M::SetNum, num));
}

void RequestFactory::SendVTQ_TreasureChestRequest(int8_t reqType, int32_t good_id, int32_t num) {
  using M = messages::VTQ_TreasureChestRequest;
  SendNew<M>(RequestId::TreasureChest, Field(&M::SetReqType, reqType),
             Field(&M::SetGood_id, good_id), Field(&M::SetNum, num));
}

void RequestFactory::SendVTQ_FishingRequest(int8_t reqType, int32_t index) {
  using M = messages::VTQ_FishingRequest;
  SendNew<M>(RequestId::Fishing, Field(&M::SetReqType, reqType), Field(&M::SetIndex, index));
}

// activity_id is an int32_t here, so a value such as 300 arrives whole, unlike in
// SendActivityRequest.
void RequestFactory::SendVTQ_SynthesisActivityRequest(int8_t reqType, int32_t activity_id,
                                                      int32_t synthesis_id) {
  using M = messages::VTQ_SynthesisActivityRequest;
  SendNew<M>(RequestId::SynthesisActivity, Field(&M::SetReqType, reqType),
             Field(&M::SetActivity_id, activity_id), Field(&M::SetSynthesis_id, synthesis_id));
}

// indexs is passed on in the caller's order with duplicates kept: a list of 4, 4, 1 is neither
// sorted nor reduced here.
void RequestFactory::SendVTQ_SpeedPairupRequest(int8_t reqType, int32_t type_id,
                                                ::vt::List<int32_t> indexs, int32_t id) {
  using M = messages::VTQ_SpeedPairupRequest;
  SendNew<M>(RequestId::SpeedPairup, Field(&M::SetReqType, reqType), Field(&M::SetType_id, type_id),
             Field(&M::SetIndexs, std::move(indexs)), Field(&M::SetId, id));
}

// The parameter list is identical to that of SendVTQ_SpeedPairupRequest, so only the method name
// decides which message type and RequestId are used.
void RequestFactory::SendVTQ_SpellingIdiomRequest(int8_t reqType, int32_t type_id,
                                                  ::vt::List<int32_t> indexs, int32_t id) {
  using M = messages::VTQ_SpellingIdiomRequest;
  SendNew<M>(RequestId::SpellingIdiom, Field(&M::SetReqType, reqType),
             Field(&M::SetType_id, type_id), Field(&M::SetIndexs, std::move(indexs)),
             Field(&M::SetId, id));
}

}  // namespace vt::net

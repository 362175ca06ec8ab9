// Senders of the quest, activity and event requests.
#include "net/request_factory.h"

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

void RequestFactory::GetQuestRequest(int8_t reqType, int32_t questType, int32_t questID) {
  auto message = MakePtr<messages::QuestRequest>();
  message->SetReqType(reqType);
  message->SetQuestType(questType);
  message->SetQuestID(questID);
  _sendRequest(RequestId::Quest, message);
}

void RequestFactory::SendActivityRequest(int8_t reqType, int8_t activityId) {
  auto message = MakePtr<messages::ActivityRequest>();
  message->SetReqType(reqType);
  message->SetActivityId(activityId);
  _sendRequest(RequestId::Activity, message);
}

void RequestFactory::SendBossFightRequest(int8_t reqType, int8_t activity_id) {
  auto message = MakePtr<messages::WorldBossFightRequest>();
  message->SetReqType(reqType);
  message->SetActivity_id(activity_id);
  _sendRequest(RequestId::WorldBossFight, message);
}

void RequestFactory::SendQianDaoRequest(int8_t reqType, int8_t number, int32_t id) {
  auto message = MakePtr<messages::QianDaoRequest>();
  message->SetReqType(reqType);
  message->SetNumber(number);
  message->SetId(id);
  _sendRequest(RequestId::QianDao, message);
}

void RequestFactory::SendPickPeachRequest(int8_t reqType) {
  auto message = MakePtr<messages::PickPeachRequest>();
  message->SetReqType(reqType);
  _sendRequest(RequestId::PickPeach, message);
}

void RequestFactory::SendTurnplateRequest(int8_t reqType) {
  auto message = MakePtr<messages::TurnplateRequest>();
  message->SetReqType(reqType);
  _sendRequest(RequestId::Turnplate, message);
}

void RequestFactory::SendActiveDegreeRequest(int8_t reqType, int32_t quest_id) {
  auto message = MakePtr<messages::ActiveDegreeRequest>();
  message->SetReqType(reqType);
  message->SetQuest_id(quest_id);
  _sendRequest(RequestId::ActiveDegree, message);
}

void RequestFactory::SendTurntableRequest(int8_t reqType) {
  auto message = MakePtr<messages::TurntableRequest>();
  message->SetReqType(reqType);
  _sendRequest(RequestId::Turntable, message);
}

void RequestFactory::SendActiveExchangeRequest(int8_t reqType, int32_t id) {
  auto message = MakePtr<messages::ActiveExchangeRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  _sendRequest(RequestId::ActiveExchange, message);
}

void RequestFactory::SendActivityQuestRequest(int8_t reqType, int32_t questID, int32_t questType) {
  auto message = MakePtr<messages::ActivityQuestRequest>();
  message->SetReqType(reqType);
  message->SetQuestID(questID);
  message->SetQuestType(questType);
  _sendRequest(RequestId::ActivityQuest, message);
}

void RequestFactory::SendMonthQianDaoRequest(int8_t reqType, int32_t day) {
  auto message = MakePtr<messages::MonthQianDaoRequest>();
  message->SetReqType(reqType);
  message->SetDay(day);
  _sendRequest(RequestId::MonthQianDao, message);
}

void RequestFactory::SendVTQ_EntertainRequest(int8_t reqType,
                                              ::vt::List<int32_t> lock_general_id_list) {
  auto message = MakePtr<messages::EntertainRequest>();
  message->SetReqType(reqType);
  message->SetLock_general_id_list(std::move(lock_general_id_list));
  _sendRequest(RequestId::Entertain, message);
}

void RequestFactory::SendVTQ_SevenTargetRequest(int8_t reqType, int32_t questID,
                                                int32_t opration_notify_id) {
  auto message = MakePtr<messages::VTQ_SevenTargetRequest>();
  message->SetReqType(reqType);
  message->SetQuestID(questID);
  message->SetOpration_notify_id(opration_notify_id);
  _sendRequest(RequestId::SevenTarget, message);
}

void RequestFactory::SendVTQ_TreasureRequest(int8_t reqType, int32_t awardId, bool isSkip,
                                             int32_t questId) {
  auto message = MakePtr<messages::VTQ_TreasureRequest>();
  message->SetReqType(reqType);
  message->SetAwardId(awardId);
  message->SetIsSkip(isSkip);
  message->SetQuestId(questId);
  _sendRequest(RequestId::Treasure, message);
}

void RequestFactory::SendVTQ_RedPacketsRequset(int8_t reqType, int32_t id, int32_t num,
                                               ::vt::protocol::String desc, int8_t chatType,
                                               int32_t user_id) {
  auto message = MakePtr<messages::VTQ_RedPacketsRequset>();
  message->SetReqType(reqType);
  message->SetId(id);
  message->SetNum(num);
  message->SetDesc(std::move(desc));
  message->SetChatType(chatType);
  message->SetUser_id(user_id);
  _sendRequest(RequestId::RedPackets, message);
}

void RequestFactory::SendVTQ_FortuneGodRequset(int8_t reqType, int32_t questID, int32_t id) {
  auto message = MakePtr<messages::VTQ_FortuneGodRequset>();
  message->SetReqType(reqType);
  message->SetQuestID(questID);
  message->SetId(id);
  _sendRequest(RequestId::FortuneGod, message);
}

void RequestFactory::SendVTQ_ZodiacRequset(int8_t reqType, int32_t questID, int32_t id) {
  auto message = MakePtr<messages::VTQ_ZodiacRequset>();
  message->SetReqType(reqType);
  message->SetQuestID(questID);
  message->SetId(id);
  _sendRequest(RequestId::Zodiac, message);
}

void RequestFactory::SendVTQ_PlayerMarchRequest(int8_t reqType) {
  auto message = MakePtr<messages::VTQ_PlayerMarchRequest>();
  message->SetReqType(reqType);
  _sendRequest(RequestId::PlayerMarch, message);
}

void RequestFactory::SendVTQ_BonfireBarbecueRequest(int8_t reqType, int32_t allyUserId,
                                                    int32_t dungeon_id, int32_t id) {
  auto message = MakePtr<messages::VTQ_BonfireBarbecueRequest>();
  message->SetReqType(reqType);
  message->SetAllyUserId(allyUserId);
  message->SetDungeon_id(dungeon_id);
  message->SetId(id);
  _sendRequest(RequestId::BonfireBarbecue, message);
}

void RequestFactory::SendVTQ_ActivityQuestRequest(int8_t reqType, int32_t id,
                                                  ::vt::protocol::String answer, int32_t type_id) {
  auto message = MakePtr<messages::VTQ_ActivityQuestRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  message->SetAnswer(std::move(answer));
  message->SetType_id(type_id);
  _sendRequest(RequestId::Quiz, message);
}

void RequestFactory::SendVTQ_ActivityActiveRequest(int8_t reqType, int32_t active_id,
                                                   ::vt::List<int32_t> active_ids,
                                                   int32_t type_id) {
  auto message = MakePtr<messages::VTQ_ActivityActiveRequest>();
  message->SetReqType(reqType);
  message->SetActive_id(active_id);
  message->SetActive_ids(std::move(active_ids));
  message->SetType_id(type_id);
  _sendRequest(RequestId::ActivityActive, message);
}

void RequestFactory::SendVTQ_ActivityLinkupRequest(int8_t reqType, int32_t id, int32_t type_id,
                                                   int32_t num) {
  auto message = MakePtr<messages::VTQ_ActivityLinkupRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  message->SetType_id(type_id);
  message->SetNum(num);
  _sendRequest(RequestId::ActivityLinkup, message);
}

void RequestFactory::SendVTQ_TreasureChestRequest(int8_t reqType, int32_t good_id, int32_t num) {
  auto message = MakePtr<messages::VTQ_TreasureChestRequest>();
  message->SetReqType(reqType);
  message->SetGood_id(good_id);
  message->SetNum(num);
  _sendRequest(RequestId::TreasureChest, message);
}

void RequestFactory::SendVTQ_FishingRequest(int8_t reqType, int32_t index) {
  auto message = MakePtr<messages::VTQ_FishingRequest>();
  message->SetReqType(reqType);
  message->SetIndex(index);
  _sendRequest(RequestId::Fishing, message);
}

void RequestFactory::SendVTQ_SynthesisActivityRequest(int8_t reqType, int32_t activity_id,
                                                      int32_t synthesis_id) {
  auto message = MakePtr<messages::VTQ_SynthesisActivityRequest>();
  message->SetReqType(reqType);
  message->SetActivity_id(activity_id);
  message->SetSynthesis_id(synthesis_id);
  _sendRequest(RequestId::SynthesisActivity, message);
}

void RequestFactory::SendVTQ_SpeedPairupRequest(int8_t reqType, int32_t type_id,
                                                ::vt::List<int32_t> indexs, int32_t id) {
  auto message = MakePtr<messages::VTQ_SpeedPairupRequest>();
  message->SetReqType(reqType);
  message->SetType_id(type_id);
  message->SetIndexs(std::move(indexs));
  message->SetId(id);
  _sendRequest(RequestId::SpeedPairup, message);
}

void RequestFactory::SendVTQ_SpellingIdiomRequest(int8_t reqType, int32_t type_id,
                                                  ::vt::List<int32_t> indexs, int32_t id) {
  auto message = MakePtr<messages::VTQ_SpellingIdiomRequest>();
  message->SetReqType(reqType);
  message->SetType_id(type_id);
  message->SetIndexs(std::move(indexs));
  message->SetId(id);
  _sendRequest(RequestId::SpellingIdiom, message);
}

}  // namespace vt::net

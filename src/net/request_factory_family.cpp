// Senders of the children and harem requests.
#include "net/request_factory.h"

#include "protocol/family/biography.h"
#include "protocol/family/capture_meng_huo.h"
#include "protocol/family/children.h"
#include "protocol/family/children_bandit.h"
#include "protocol/family/children_suit.h"
#include "protocol/family/children_suit_battle.h"
#include "protocol/family/family.h"
#include "protocol/family/military_flag.h"

namespace vt::net {

using messages::RequestId;

void RequestFactory::SendVTQ_BiographiesEventRequest(int8_t reqType, int32_t eventId) {
  auto message = MakePtr<messages::VTQ_BiographiesEventRequest>();
  message->SetReqType(reqType);
  message->SetEventId(eventId);
  _sendRequest(RequestId::BiographiesEvent, message);
}

void RequestFactory::SendVTQ_FamilyRequest(int8_t reqType, int32_t id, int32_t index) {
  auto message = MakePtr<messages::VTQ_FamilyRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  message->SetIndex(index);
  _sendRequest(RequestId::Family, message);
}

void RequestFactory::SendVTQ_ChildrenRequest(
    int8_t reqType, int32_t children_id, int32_t general_id, int32_t index,
    ::vt::protocol::String childrenName, ::vt::Map<int32_t, ::vt::List<int32_t>> generalSkillList) {
  auto message = MakePtr<messages::VTQ_ChildrenRequest>();
  message->SetReqType(reqType);
  message->SetChildren_id(children_id);
  message->SetGeneral_id(general_id);
  message->SetIndex(index);
  message->SetChildrenName(std::move(childrenName));
  message->SetGeneralSkillList(std::move(generalSkillList));
  _sendRequest(RequestId::Children, message);
}

void RequestFactory::SendVTQ_ChildrenBanditRequest(int8_t reqType, int32_t id,
                                                   ::vt::List<int32_t> children_ids) {
  auto message = MakePtr<messages::VTQ_ChildrenBanditRequest>();
  message->SetReqType(reqType);
  message->SetId(id);
  message->SetChildren_ids(std::move(children_ids));
  _sendRequest(RequestId::ChildrenBandit, message);
}

void RequestFactory::SendVTQ_ChildrenSuitRequest(int8_t reqType, int32_t generalId,
                                                 int32_t instance_id) {
  auto message = MakePtr<messages::VTQ_ChildrenSuitRequest>();
  message->SetReqType(reqType);
  message->SetGeneralId(generalId);
  message->SetInstance_id(instance_id);
  _sendRequest(RequestId::ChildrenSuit, message);
}

void RequestFactory::SendVTQ_ChildrenSuitBattleRequest(int8_t reqType, int32_t map_id,
                                                       int32_t battle_id) {
  auto message = MakePtr<messages::VTQ_ChildrenSuitBattleRequest>();
  message->SetReqType(reqType);
  message->SetMap_id(map_id);
  message->SetBattle_id(battle_id);
  _sendRequest(RequestId::ChildrenSuitBattle, message);
}

void RequestFactory::SendVTQ_MilitaryFlagRequest(int8_t reqType, int32_t military_id,
                                                 int32_t task_id, int32_t goods_id,
                                                 int32_t integral) {
  auto message = MakePtr<messages::VTQ_MilitaryFlagRequest>();
  message->SetReqType(reqType);
  message->SetMilitary_id(military_id);
  message->SetTask_id(task_id);
  message->SetGoods_id(goods_id);
  message->SetIntegral(integral);
  _sendRequest(RequestId::MilitaryFlag, message);
}

void RequestFactory::SendVTQ_CaptureMengHuoRequest(int8_t reqType, int32_t capture_id,
                                                   int32_t task_id, int32_t goods_id,
                                                   int32_t integral,
                                                   ::vt::List<::vt::List<int32_t>> battleList,
                                                   int8_t confirmState) {
  auto message = MakePtr<messages::VTQ_CaptureMengHuoRequest>();
  message->SetReqType(reqType);
  message->SetCapture_id(capture_id);
  message->SetTask_id(task_id);
  message->SetGoods_id(goods_id);
  message->SetIntegral(integral);
  message->SetBattleList(std::move(battleList));
  message->SetConfirmState(confirmState);
  _sendRequest(RequestId::CaptureMengHuo, message);
}

}  // namespace vt::net

// Senders of the children and harem requests.
#include "net/request_factory.h"
#include "net/request_sender.h"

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

// Builds and sends the requests for biographies, family, children, military flags and one capture
// event. Each sender maps its arguments one to one onto setters of a single message class and
// passes them to SendNew with the id for that class. Values are neither defaulted nor checked on
// the way, so meaning and validity rest with the caller, who also chooses the operation through
// reqType.
void RequestFactory::SendVTQ_BiographiesEventRequest(int8_t reqType, int32_t eventId) {
  using M = messages::VTQ_BiographiesEventRequest;
  SendNew<M>(RequestId::BiographiesEvent, Field(&M::SetReqType, reqType),
             Field(&M::SetEventId, eventId));
}

void RequestFactory::SendVTQ_FamilyRequest(int8_t reqType, int32_t id, int32_t index) {
  using M = messages::VTQ_FamilyRequest;
  // id and index are separate int32_t values, and a call that swaps them compiles. No range test
  // is applied to index, so 0 and negative values go through as given.
  SendNew<M>(RequestId::Family, Field(&M::SetReqType, reqType), Field(&M::SetId, id),
             Field(&M::SetIndex, index));
}

// One sender serves the child operations that need ids, a name or skills, so the caller supplies
// all of them each time. The skill map holds a list per integer key.
void RequestFactory::SendVTQ_ChildrenRequest(
    int8_t reqType, int32_t children_id, int32_t general_id, int32_t index,
    ::vt::protocol::String childrenName, ::vt::Map<int32_t, ::vt::List<int32_t>> generalSkillList) {
  using M = messages::VTQ_ChildrenRequest;
  // The name and the skill map are moved out of by-value parameters and are not available after
  // this call.
  SendNew<M>(RequestId::Children, Field(&M::SetReqType, reqType),
             Field(&M::SetChildren_id, children_id), Field(&M::SetGeneral_id, general_id),
             Field(&M::SetIndex, index), Field(&M::SetChildrenName, std::move(childrenName)),
             Field(&M::SetGeneralSkillList, std::move(generalSkillList)));
}

void RequestFactory::SendVTQ_ChildrenBanditRequest(int8_t reqType, int32_t id,
                                                   ::vt::List<int32_t> children_ids) {
  using M = messages::VTQ_ChildrenBanditRequest;
  // The children are sent as one list in the caller's order; duplicates and an empty list are not
  // filtered out here.
  SendNew<M>(RequestId::ChildrenBandit, Field(&M::SetReqType, reqType), Field(&M::SetId, id),
             Field(&M::SetChildren_ids, std::move(children_ids)));
}

void RequestFactory::SendVTQ_ChildrenSuitRequest(int8_t reqType, int32_t generalId,
                                                 int32_t instance_id) {
  using M = messages::VTQ_ChildrenSuitRequest;
  // This class mixes the spellings SetGeneralId and SetInstance_id, and the member pointers must
  // match them exactly to compile.
  SendNew<M>(RequestId::ChildrenSuit, Field(&M::SetReqType, reqType),
             Field(&M::SetGeneralId, generalId), Field(&M::SetInstance_id, instance_id));
}

// The battle is named by a map and battle pair, in that order. Both are int32_t, so a reversed
// pair would still compile.
void RequestFactory::SendVTQ_ChildrenSuitBattleRequest(int8_t reqType, int32_t map_id,
                                                       int32_t battle_id) {
  using M = messages::VTQ_ChildrenSuitBattleRequest;
  SendNew<M>(RequestId::ChildrenSuitBattle, Field(&M::SetReqType, reqType),
             Field(&M::SetMap_id, map_id), Field(&M::SetBattle_id, battle_id));
}

// Shares the task, goods and integral parameters with SendVTQ_CaptureMengHuoRequest, but goes out
// as another class under another id.
void RequestFactory::SendVTQ_MilitaryFlagRequest(int8_t reqType, int32_t military_id,
                                                 int32_t task_id, int32_t goods_id,
                                                 int32_t integral) {
  using M = messages::VTQ_MilitaryFlagRequest;
  SendNew<M>(RequestId::MilitaryFlag, Field(&M::SetReqType, reqType),
             Field(&M::SetMilitary_id, military_id), Field(&M::SetTask_id, task_id),
             Field(&M::SetGoods_id, goods_id), Field(&M::SetIntegral, integral));
}

// battleList is a list of integer lists, so the grouping survives as inner lists and is not
// flattened by this sender.
void RequestFactory::SendVTQ_CaptureMengHuoRequest(int8_t reqType, int32_t capture_id,
                                                   int32_t task_id, int32_t goods_id,
                                                   int32_t integral,
                                                   ::vt::List<::vt::List<int32_t>> battleList,
                                                   int8_t confirmState) {
  using M = messages::VTQ_CaptureMengHuoRequest;
  // confirmState is an int8_t and not a bool, so it can hold more than two states and is passed on
  // without being reduced to 0 or 1.
  SendNew<M>(RequestId::CaptureMengHuo, Field(&M::SetReqType, reqType),
             Field(&M::SetCapture_id, capture_id), Field(&M::SetTask_id, task_id),
             Field(&M::SetGoods_id, goods_id), Field(&M::SetIntegral, integral),
             Field(&M::SetBattleList, std::move(battleList)),
             Field(&M::SetConfirmState, confirmState));
}

}  // namespace vt::net

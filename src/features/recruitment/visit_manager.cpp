/*
 * Answers the visit and ward data events by requesting a dungeon's state from the server, then
 * keeps the reply for the tabs. A full state goes through Init, which caches it and dispatches one
 * filtered, sorted list per tab. Later updates go through UpdateData, which changes the cached
 * record in place and dispatches that record itself. Updates therefore count only after a full
 * state for the same dungeon. Entries are shared by pointer between the cache and the filtered
 * lists.
 */
#include "features/recruitment/visit_manager.h"

#include <algorithm>
#include <vector>

#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "features/recruitment/interaction/visit_tabs.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "protocol/general/visit.h"
#include "protocol/item/resource.h"
#include "state/general_mgr.h"

namespace vt::recruitment {
namespace {

using messages::VTQ_GeneralVisitAllResponse;
using messages::VTQ_GeneralVisitResponse;
using Entry = Ptr<VTQ_GeneralVisitResponse>;

constexpr int8_t kFullState = 0;

// Copies into `to` every field that is set in `from`, except the clan and the category, which
// only a full state brings.
void MergeEntry(VTQ_GeneralVisitResponse& to, const VTQ_GeneralVisitResponse& from) {
  // The set flags separate a field that was sent from one left out: a num sent as 0 overwrites the
  // old count, while an unset num keeps it.
  const auto& set = from.__isset;
  if (set.general_id) to.SetGeneral_id(from.General_id());
  if (set.name) to.SetName(from.Name());
  if (set.icon) to.SetIcon(from.Icon());
  if (set.num) to.SetNum(from.Num());
  if (set.max_num) to.SetMax_num(from.Max_num());
  if (set.adam_war_num) to.SetAdam_war_num(from.Adam_war_num());
  if (set.adam_war_max_num) to.SetAdam_war_max_num(from.Adam_war_max_num());
  if (set.state) to.SetState(from.State());
  if (set.desc) to.SetDesc(from.Desc());
  if (set.dungeon_map_id) to.SetDungeon_map_id(from.Dungeon_map_id());
  if (set.trait) to.SetTrait(from.Trait());
  if (set.find) to.SetFind(from.Find());
  if (set.image) to.SetImage(from.Image());
  if (set.opration_id) to.SetOpration_id(from.Opration_id());
  if (set.officName) to.SetOfficName(from.OfficName());
  if (set.currentDegree) to.SetCurrentDegree(from.CurrentDegree());
  if (set.maxDegree) to.SetMaxDegree(from.MaxDegree());
  if (set.showType) to.SetShowType(from.ShowType());
  if (set.starNum) to.SetStarNum(from.StarNum());
  if (set.awaken_lvl) to.SetAwaken_lvl(from.Awaken_lvl());
}

}  // namespace

void VisitManager::Start() {
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::VISIT_DATA, Bind(this, &VisitManager::OnDataQuery));
  events->Register(app::GameEventConst::WARD_DATA, Bind(this, &VisitManager::OnDataQuery));
}

void VisitManager::Destroy() {
  visitAllResponses = Map<int32_t, Record>::Make();
  // The ten-times choice belongs to the session: back at login both tabs start on one visit.
  VisitTabView::WardToggleState = false;
  WardTabView::WardToggleState = false;
  // The cache and toggles are already reset by this point, so only the unregistering is skipped
  // when no event manager exists.
  if (!app::GameEventManager::HasInstance()) return;
  auto events = app::GameEventManager::Instance();
  events->UnAllRegister(app::GameEventConst::VISIT_DATA);
  events->UnAllRegister(app::GameEventConst::WARD_DATA);
}

Ptr<app::OutEventParam> VisitManager::OnDataQuery(const Ptr<app::InputEventParam>& param) {
  // The dungeon id is the event's first parameter; an event without parameters requests dungeon 0.
  const int32_t dungeonId = param ? param->GetParam<int32_t>(0) : 0;
  net::RequestFactory::Send_Visit_Request(kLoadRequest, dungeonId, 0, 0, false);
  return nullptr;
}

void VisitManager::Init(const Record& message) {
  if (!message) return;
  // A new map drops every other dungeon, so one state is held at a time. It must be filled before
  // the dispatches, because Differentiate reads from it.
  visitAllResponses = Map<int32_t, Record>::Make();
  visitAllResponses.Set(message->Dungeon_id(), message);
  auto events = app::GameEventManager::Instance();
  events->Dispatch(kVisitListEvent,
                   app::MakeInput(Differentiate(message->Dungeon_id(), kOwnedState)));
  events->Dispatch(kWardListEvent,
                   app::MakeInput(Differentiate(message->Dungeon_id(), kKnownState)));
}

VisitManager::Record VisitManager::Differentiate(int32_t dungeonId, int32_t generalState) const {
  const Record cached = visitAllResponses.Get(dungeonId, nullptr);
  if (!cached) return nullptr;
  auto result = MakePtr<VTQ_GeneralVisitAllResponse>();
  // Marked as a full state whatever type the cached record last took from an update.
  result->SetRespType(kFullState);
  result->SetVisitList(List<Entry>::Make());
  if (cached->__isset.visitResponse) result->SetVisitResponse(cached->VisitResponse());
  if (cached->__isset.tips) result->SetTips(cached->Tips());
  if (cached->__isset.conditionList) result->SetConditionList(cached->ConditionList());
  // A cached state without a list gives an empty list; null is returned only when the dungeon has
  // no cached state.
  if (!cached->__isset.visitList || !cached->VisitList()) return result;

  struct Kept {
    Entry entry;
    int32_t potential;
    std::size_t order;
  };
  std::vector<Kept> kept;
  auto generals = state::GeneralMgr::Instance();
  for (const Entry& entry : cached->VisitList()) {
    if (!entry) continue;
    // The entry's icon is the key into the general store. A target whose general is missing there,
    // or is in another state, is left out.
    auto general = generals->GetGeneralResponse(entry->Icon());
    if (!general || general->State() != generalState) continue;
    kept.push_back(
        {entry, state::GeneralMgr::GetAttributeI32(general, kPotentialAttribute), kept.size()});
  }
  // Each entry moves with its own general's potential, so two targets of one general both stay.
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
    // The original position breaks ties, since std::sort does not keep equal elements in order.
    // Potentials 90, 120, 90 come out as positions 1, 0, 2.
    return a.potential != b.potential ? a.potential > b.potential : a.order < b.order;
  });
  List<Entry> list = result->VisitList();
  for (const Kept& k : kept) list.Add(k.entry);
  return result;
}

void VisitManager::UpdateData(const Record& message) {
  if (!message) return;
  const Record cached = visitAllResponses.Get(message->Dungeon_id(), nullptr);
  if (!cached) return;
  if (message->__isset.respType) cached->SetRespType(message->RespType());
  if (message->__isset.tips) cached->SetTips(message->Tips());
  // A new list must be in place before the single entry is merged, or the merge would land in the
  // list being replaced.
  if (message->__isset.visitList) cached->SetVisitList(message->VisitList());
  if (message->__isset.visitResponse && message->VisitResponse()) {
    const Entry& update = message->VisitResponse();
    Entry target;
    if (!cached->VisitList()) cached->SetVisitList(List<Entry>::Make());
    for (const Entry& entry : cached->VisitList()) {
      // Entries are matched by icon, the same key Differentiate uses.
      if (entry && entry->Icon() == update->Icon()) {
        target = entry;
        break;
      }
    }
    if (target) {
      MergeEntry(*target, *update);
    } else {
      // An unknown icon adds the update object itself, so later merges write into it.
      target = update;
      List<Entry> list = cached->VisitList();
      list.Add(target);
    }
    // Points at the cached entry rather than the partial update, so receivers also see the fields
    // this message left out.
    cached->SetVisitResponse(target);
  }
  auto events = app::GameEventManager::Instance();
  events->Dispatch(kVisitListEvent, app::MakeInput(cached));
  events->Dispatch(kWardListEvent, app::MakeInput(cached));
}

}  // namespace vt::recruitment

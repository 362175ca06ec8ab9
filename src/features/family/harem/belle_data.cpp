/*
 * Keeps concubine records current, orders them for lists and draws their favour as a row of
 * hearts. Partial updates are merged field by field into the stored full record, with events
 * matched by id, so what an update leaves out survives. Sorting depends on a caller-supplied count
 * of owned resources for those not yet won. ShowHearts splits a level into full, partial and empty
 * hearts and hands each ConcubineHeart its fill, pulse and size.
 */
#include "features/family/harem/belle_data.h"

#include <algorithm>
#include <cmath>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::family {
namespace {

using messages::BelleData;
using messages::BelleEvent;
using ui::VTRefDataExtension;

// The __isset flags decide, not the values: a state sent as 0 overwrites the stored one, while a
// state not sent leaves it alone. A new field of the record needs its own line here to be updated.
void MergeEvent(BelleEvent& into, const BelleEvent& from) {
  if (from.__isset.name) into.SetName(from.Name());
  if (from.__isset.image) into.SetImage(from.Image());
  if (from.__isset.describe) into.SetDescribe(from.Describe());
  if (from.__isset.awardList) into.SetAwardList(from.AwardList());
  if (from.__isset.state) into.SetState(from.State());
  if (from.__isset.belle_id) into.SetBelle_id(from.Belle_id());
  if (from.__isset.rewardDesc) into.SetRewardDesc(from.RewardDesc());
  if (from.__isset.breachState) into.SetBreachState(from.BreachState());
  // The rewards stay the full record's: an update never carries them, and one sent empty would
  // wipe what the event gives.
}

void MergeEvents(BelleData& record, const List<Ptr<BelleEvent>>& incoming) {
  List<Ptr<BelleEvent>> events = record.BelleEventList();
  if (!events) {
    events = List<Ptr<BelleEvent>>::Make();
    // The new list is attached before it is filled; the loop then adds through the same shared
    // list, so nothing is set on the record afterwards.
    record.SetBelleEventList(events);
  }
  for (const Ptr<BelleEvent>& event : incoming) {
    if (!event) continue;
    // The search covers events added earlier in this loop, so a new id that comes twice is added
    // once and then merged into itself. Null entries on either side are passed over.
    auto same = std::find_if(events.begin(), events.end(), [&](const Ptr<BelleEvent>& kept) {
      return kept && kept->Id() == event->Id();
    });
    if (same == events.end()) {
      // An unknown event is stored as the received object itself, not a copy, so later merges
      // write into that object.
      events.Add(event);
    } else {
      MergeEvent(**same, *event);
    }
  }
}

// What a concubine not yet won counts for: the owned count of her first cost, none counting 0.
int64_t FirstCostOwned(const BelleData& belle, const OwnedCount& owned) {
  const auto& costs = belle.ResourceList();
  // No cost list, an empty one, a null first cost or no counting function all give 0. Further
  // costs do not affect the order.
  if (!costs || costs.Empty() || !costs[0] || !owned) return 0;
  return owned(costs[0]);
}

}  // namespace

void SendFamily(FamilyOperation operation, int32_t id, int32_t index) {
  net::RequestFactory::SendVTQ_FamilyRequest(operation, id, index);
}

// Copies just the fields the update marks as set. Lists such as attributes, children and resources
// are replaced whole, so an update must carry them complete; the event list is the exception and
// is merged entry by entry.
void MergeBelleData(BelleData& record, const BelleData& update) {
  if (update.__isset.name) record.SetName(update.Name());
  if (update.__isset.icon) record.SetIcon(update.Icon());
  if (update.__isset.image) record.SetImage(update.Image());
  if (update.__isset.relationName) record.SetRelationName(update.RelationName());
  if (update.__isset.relationLevel) record.SetRelationLevel(update.RelationLevel());
  if (update.__isset.state) record.SetState(update.State());
  if (update.__isset.favorDegree) record.SetFavorDegree(update.FavorDegree());
  if (update.__isset.maxFavorDegree) record.SetMaxFavorDegree(update.MaxFavorDegree());
  if (update.__isset.attrList) record.SetAttrList(update.AttrList());
  if (update.__isset.childrenDataList) record.SetChildrenDataList(update.ChildrenDataList());
  if (update.__isset.resourceList) record.SetResourceList(update.ResourceList());
  if (update.__isset.belleDesc) record.SetBelleDesc(update.BelleDesc());
  if (update.__isset.currentAttr) record.SetCurrentAttr(update.CurrentAttr());
  if (update.__isset.nextAttr) record.SetNextAttr(update.NextAttr());
  if (update.__isset.updateResources) record.SetUpdateResources(update.UpdateResources());
  if (update.__isset.relationImg) record.SetRelationImg(update.RelationImg());
  if (update.__isset.relationMaxLevel) record.SetRelationMaxLevel(update.RelationMaxLevel());
  if (update.__isset.clan_id) record.SetClan_id(update.Clan_id());
  if (update.__isset.nextRelationName) record.SetNextRelationName(update.NextRelationName());
  if (update.__isset.event_id) record.SetEvent_id(update.Event_id());
  if (update.__isset.back_img) record.SetBack_img(update.Back_img());
  if (update.__isset.trait_img) record.SetTrait_img(update.Trait_img());
  // The id is the first record's: it names the concubine every screen shows. Her children's texts
  // come only with the full record, so an update sent with them empty cannot wipe them.
  if (update.__isset.belleEventList && update.BelleEventList()) {
    MergeEvents(record, update.BelleEventList());
  }
}

// Higher state first; within state 0 the larger owned count, then the lower id. So state 2 with id
// 9 precedes state 0 with id 1, and of two in state 0 owning 30 and 12 the one with 30 leads. The
// id makes the order definite between equals.
bool ConcubineBefore(const BelleData& a, const BelleData& b, const OwnedCount& owned) {
  if (a.State() != b.State()) return a.State() > b.State();
  if (a.State() == 0) {
    const int64_t ownedA = FirstCostOwned(a, owned);
    const int64_t ownedB = FirstCostOwned(b, owned);
    if (ownedA != ownedB) return ownedA > ownedB;
  }
  return a.Id() < b.Id();
}

// Sorts the caller's list in place. The counting function is asked again at each comparison, so it
// must give steady answers during the sort: std::sort needs a consistent order.
void SortConcubines(List<Ptr<BelleData>>& concubines, const OwnedCount& owned) {
  if (!concubines) return;
  std::vector<Ptr<BelleData>>& items = concubines.Items();
  // Absent records go last.
  std::sort(items.begin(), items.end(), [&](const Ptr<BelleData>& a, const Ptr<BelleData>& b) {
    if (!a || !b) return static_cast<bool>(a);
    return ConcubineBefore(*a, *b, owned);
  });
}

int64_t OwnedOfResource(const Ptr<messages::VTQ_ResourceResponse>& resource) {
  return resource ? ui::ItemCellView::GetVTQ_ResourceNum(resource) : 0;
}

// The fill and pulse are remembered even when there is no reference table, and each part is
// skipped if the template lacks it.
void ConcubineHeart::Show(float fill, bool pulse) {
  value = fill;
  pulsing = pulse;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(Fill)) VTRefDataExtension::SetSliderValue(*table, Fill, fill);
  if (!table->Exist(Pulse)) return;
  // Any running pulse is stopped first, so a reused heart either starts its pulse afresh or stays
  // still.
  VTRefDataExtension::StopAnimation(*table, Pulse, true, !pulse);
  if (pulse) VTRefDataExtension::StartAnimation(*table, Pulse, false, true);
}

// Hearts are square, one size for width and height. A size of zero or less keeps the template's
// own.
void ConcubineHeart::Resize(int size) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || size <= 0) return;
  // The red sprite is sized with its bar: left at the template's size it would be drawn as a
  // small heart inside the dark one, whatever its share.
  for (int part : {static_cast<int>(Fill), static_cast<int>(Back), static_cast<int>(FillSprite)}) {
    if (!table->Exist(part)) continue;
    VTRefDataExtension::SetWidth(*table, part, size);
    VTRefDataExtension::SetHeight(*table, part, size);
  }
}

void ConcubineHeart::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ConcubineHeart>();
}

// One heart stands for 100 levels. With five hearts, level 250 gives two full, one half filled and
// pulsing, and two empty; level 200 gives two full and a third that is empty but pulses; level 500
// fills all five and none pulses. A negative level counts as 0.
void ShowHearts(core::IVTRefData& table, int parentId, int templateId,
                std::vector<Ref<ConcubineHeart>>& hearts, int32_t heartCount, int32_t level,
                int size) {
  List<int32_t> counts = List<int32_t>::Make();
  for (int32_t k = 1; k <= heartCount; ++k) counts.Add(k);
  const float x = static_cast<float>(level) / 100.0f;
  const int32_t whole = static_cast<int32_t>(std::floor(std::max(x, 0.0f)));
  const float part = std::max(x, 0.0f) - static_cast<float>(whole);
  // The smallest real share is one hundredth, far above this threshold, so only rounding residue
  // is treated as no partial heart.
  const bool partial = part > 1e-4f;
  // These two are used up as the hearts are filled, so the result depends on the row being visited
  // from first to last. The callback holds them by reference and must run before this function
  // returns.
  int32_t full = whole;
  bool partLeft = partial;
  VTRefDataExtension::UpdateListRef<ConcubineHeart, int32_t>(
      table, parentId, templateId, hearts, counts,
      [&](ConcubineHeart& heart, const int32_t& position) {
        if (full >= 1) {
          heart.Show(1, false);
          --full;
        } else if (partLeft) {
          heart.Show(part, true);
          partLeft = false;
        } else {
          // Without a partial heart the first empty one pulses: the one the next favour fills.
          heart.Show(0, !partial && position == whole + 1);
        }
        heart.Resize(size);
      },
      nullptr, nullptr, true);
}

}  // namespace vt::family

// Progress through a single dungeon: the current target, the avatar's layer, the award boxes and
// when their awards can be taken.
#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/dungeon_city_items.h"
#include "features/dungeon_city/dungeon_city_view.h"

namespace vt::dungeon_city {
namespace {

using Item = DungeonCityDungeonItem;

// An item without thrift data matches no state at all, so a caller that wants to include such
// items has to test for the missing data itself.
bool HasState(const Item& item, int32_t state) {
  return item.VTThriftData() && item.VTThriftData()->State() == state;
}

}  // namespace

// Picks one target in three passes, each run only if the one before found nothing: first the
// earliest item that is current or that has an award but no thrift data, then the last passed
// item, then the last award box whose award can be taken.
void DungeonCityView::CheckDungeonProgress(bool isInst) {
  if (!IsTopViewer()) {
    // Behind another view only the request is remembered; the flag is cleared again once the check
    // really runs.
    needCheckDungeonProgress = true;
    return;
  }
  needCheckDungeonProgress = false;
  Ref<Item> target;
  for (const Ref<Item>& item : dungeons) {
    if (!item) continue;
    if (HasState(*item, Item::Current) || (!item->VTThriftData() && item->HasAward)) {
      target = item;
      break;
    }
  }
  if (!target) {
    for (auto it = dungeons.rbegin(); it != dungeons.rend(); ++it) {
      if (*it && HasState(**it, Item::Passed)) {
        target = *it;
        break;
      }
    }
  }
  if (!target) {
    for (auto it = dungeons.rbegin(); it != dungeons.rend(); ++it) {
      if (*it && (*it)->LType == Item::Award && (*it)->HasAward && IsCanGetAward(**it)) {
        target = *it;
        break;
      }
    }
  }
  // Scheduled before the empty-target return below, so UpdateBounds is also called when no target
  // was found and must cope with an empty one.
  core::VTTickHelper::Waitfor(Bind(this, [this, target] { UpdateBounds(target); }), 2,
                              core::FrameCountType::EndOfFrame, this);
  bool passAll = true;
  // Items without thrift data do not count here. With no item left to object, passAll stays true
  // and the avatar root is hidden.
  for (const Ref<Item>& item : dungeons) {
    if (item && item->VTThriftData() && item->VTThriftData()->State() != Item::Passed) {
      passAll = false;
    }
  }
  if (Ref<core::IVTRefData> table = RefData())
    core::VTRefDataBaseExtension::SetVisible(*table, AvatarRoot, !passAll);
  if (!target) return;
  const int32_t index = isInst ? target->Index : 0;
  // Bound to the view as well: a move after the view is gone would touch a destroyed map.
  core::VTTickHelper::Waitfor(
      Bind(this, [this, target, index, passAll] { updateDungeonProgress(target, index, passAll); }),
      kProgressDelay, this);
}

// One unpassed general of the same map is enough to refuse the award. Entries without thrift data
// do not block it, and a map with no listed generals yields true.
bool DungeonCityView::IsCanGetAward(const Item& item) const {
  List<Ref<Item>> generals = dungeonMapItems.Get(item.DungeonMapId());
  for (const Ref<Item>& general : generals) {
    if (general && general->VTThriftData() && general->VTThriftData()->State() != Item::Passed)
      return false;
  }
  return true;
}

bool DungeonCityView::HasAwardTip() const {
  for (const Ref<Item>& item : dungeons) {
    if (item && item->LType == Item::Award && item->Object().ActiveSelf() && item->TipIsExist())
      return true;
  }
  return false;
}

void DungeonCityView::CheckAwardState() {
  for (const Ref<Item>& item : dungeons) {
    if (item && item->LType == Item::Award && item->Object().ActiveSelf())
      item->ShowTip(IsCanGetAward(*item));
  }
}

void DungeonCityView::createDungeonAward(int32_t index, int32_t prefabId,
                                         const List<Ptr<messages::VTQ_ResourceResponse>>& awards,
                                         const Ptr<messages::VTQ_DungeonMapResponse>& mapResp,
                                         bool isLast, Callback<void()> onLoaded) {
  Ptr<data::VTMapItem> slot = DungeonSlot(index);
  if (!slot) {
    // A box the map has no place for is not waited for (a mended count).
    if (onLoaded) onLoaded();
    return;
  }
  // Sets the same fields as the load callback below, apart from Index and ParentView, which only a
  // newly loaded item receives there. Keep the two in step.
  auto refresh = [isLast, slot, mapResp, awards](Item& item) {
    item.IsLast = isLast;
    item.mapData = slot;
    item.dungeonMapResponse = mapResp;
    item.SetAwards(awards);
  };
  engine::Transform* content = NewPieceMount(index, refresh, onLoaded);
  if (!content) return;
  app::LoadObjectUnder(
      prefabId != 0 ? prefabId : slot->PrefabId(), app::VTLResType::PrefabTiledMap, *content, 50,
      Bind(this, [this, index, awards, mapResp, isLast, onLoaded](Ref<engine::SceneObject> o) {
        // The slot is looked up again on completion rather than taken from the capture, so the
        // object is placed by the map as it stands then, or skipped if the slot is gone.
        Ptr<data::VTMapItem> at = DungeonSlot(index);
        if (o && at) {
          PlaceLoaded(*o, *at);
          Ref<Item> item = o->GetComponent<Item>();
          if (!item) item = o->AddComponent<Item>();
          item->Index = index;
          item->IsLast = isLast;
          item->ParentView = Ref<DungeonCityView>(this);
          item->mapData = at;
          item->dungeonMapResponse = mapResp;
          item->SetAwards(awards);
          dungeons.push_back(item);
        }
        // Outside the check above on purpose: a load that brought no object still settles its
        // index and reports back, so a caller counting finished pieces is not left waiting.
        TakeDeferred(index, o);
        if (onLoaded) onLoaded();
      }));
}

}  // namespace vt::dungeon_city

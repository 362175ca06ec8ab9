// The buildings of the multi-city view: building items made from the cities' records at the
// places the map gives them, grouped by owner, the buildings of owners who left hidden, the
// building-function replies routed to their building, and the look-ups the other roles use.
#include <algorithm>
#include <set>

#include "app/config/vt_user_info.h"
#include "app/events/event_param.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/buildings/dungeon_city_building_item.h"
#include "features/dungeon_city/dungeon_city_items.h"
#include "features/dungeon_city/dungeon_city_view.h"

namespace vt::dungeon_city {
namespace {

constexpr int32_t kCityStride = 10000;
constexpr float kMoveStrength = 12;
enum BuildDataAnswer : int8_t { GrowthAnswer = 1, FlagAnswer = 2 };

Ptr<data::VTMapItem> FindEntry(const List<Ptr<data::VTMapItem>>& entries, int32_t id) {
  for (const Ptr<data::VTMapItem>& entry : entries) {
    if (entry && entry->Id() == id) return entry;
  }
  return nullptr;
}

}  // namespace

// Kept in 32 bits: the third city's positions pass what 16 bits hold.
int32_t DungeonCityView::BuildingPosition(int32_t cityKey, int32_t buildId) {
  // City 2 and building 15 give 20015. A buildId of 20015 is first cut to 15, so an id that
  // already carries its city gives the same position.
  return cityKey * kCityStride + (buildId < kCityStride ? buildId : buildId % kCityStride);
}

// The lists are worked through twice: first the owners no longer named by the first record of a
// list lose their buildings, then each record updates the owner's item with the same build id or
// has one created. On an empty buildingDict the first pass is skipped.
void DungeonCityView::UpdateBuilding(const BuildingLists& dict) {
  if (!dict) return;
  if (buildingDict.Count() > 0) {
    std::set<int32_t> owners;
    for (const auto& [key, records] : dict) {
      if (records && !records.Empty() && records[0]) owners.insert(records[0]->User_id());
    }
    // Collected first and removed in a second loop, because removing from buildingDict while
    // walking it would disturb the walk.
    std::vector<int32_t> left;
    for (const auto& [owner, items] : buildingDict) {
      if (!owners.contains(owner)) left.push_back(owner);
    }
    for (int32_t owner : left) {
      for (const Ref<DungeonCityBuildingItem>& item : buildingDict.Get(owner)) {
        // Hidden and not destroyed: cacheBuildings still holds the item, and CreateBuilding wakes
        // it when a building returns to that position.
        if (item) item->Object().SetActive(false);
      }
      buildingDict.Remove(owner);
      // The member's trade path and caravan go with the buildings.
      DestroyHorse(owner);
    }
  }
  for (const auto& [key, records] : dict) {
    if (!records || records.Empty() || !records[0]) continue;
    const int32_t owner = records[0]->User_id();
    if (!buildingDict.ContainsKey(owner))
      buildingDict.Set(owner, List<Ref<DungeonCityBuildingItem>>::Make());
    for (const Ptr<messages::VTQ_DungeonBuildResponse>& record : records) {
      if (!record) continue;
      List<Ref<DungeonCityBuildingItem>> items = buildingDict.Get(owner);
      auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) {
        return item && item->VTThriftData() &&
               item->VTThriftData()->Build_id() == record->Build_id();
      });
      if (found != items.end()) {
        (*found)->SetVTThriftData(record);
      } else {
        CreateBuilding(record, key);
      }
    }
  }
  CheckSelfBuildingProgress();
}

// Here uid is the key of the city's list, and it forms the position together with the build id. A
// position the map has no entry for gets no item, and the record is passed over.
void DungeonCityView::CreateBuilding(const Ptr<messages::VTQ_DungeonBuildResponse>& resp,
                                     int32_t uid) {
  Ref<core::IVTRefData> table = RefData();
  if (!resp || !table) return;
  const int32_t position = BuildingPosition(uid, resp->Build_id());
  Ptr<data::VTMapItem> entry = GetBuildingData(position);
  if (!entry) return;
  Ref<DungeonCityBuildingItem> item;
  if (auto cached = cacheBuildings.find(position); cached != cacheBuildings.end())
    item = cached->second;
  if (item) {
    item->Object().SetActive(true);
  } else {
    item = core::VTRefDataBaseExtension::Instantiate<DungeonCityBuildingItem>(*table, BuildingLayer,
                                                                              BuildingTemplate);
    if (!item) return;
    cacheBuildings[position] = item;
  }
  engine::Transform& transform = item->GetTransform();
  if (engine::Transform* layer = table->GetEngineElementTransform(BuildingLayer)) {
    transform.SetParent(layer, false);
    item->Object().SetLayer(layer->Object().Layer());
  }
  // A reused item still has the transform of its last use, so rotation and scale go back to
  // neutral before the entry's scale is multiplied in.
  transform.SetLocalRotation({1, 0, 0, 0});
  transform.SetLocalScale({1, 1, 1});
  item->BuildPosId = position;
  transform.SetLocalPosition({entry->X(), entry->Y(), 0});
  if (entry->__isset.scale) {
    // The map gives scale in thousandths: 1500 makes the item 1.5 times as wide and high, with z
    // unchanged.
    const float scale = entry->Scale() / 1000.0f;
    glm::vec3 local = transform.LocalScale();
    transform.SetLocalScale({local.x * scale, local.y * scale, local.z});
  }
  item->ParentView = Ref<DungeonCityView>(this);
  item->SetVTThriftData(resp);
  item->SetMapData(entry);
  if (!buildingDict.ContainsKey(resp->Id()))
    buildingDict.Set(resp->Id(), List<Ref<DungeonCityBuildingItem>>::Make());
  buildingDict.Get(resp->Id()).Add(item);
  if (resp->Build_type() == DungeonCityBuildingItem::MainCity &&
      resp->User_id() == app::VTUserInfo::GameUserId) {
    mainCityObj = Ref<engine::SceneObject>(&item->Object());
    // A level waiting in gotoLevelId has precedence: CheckSelfBuildingProgress scrolls to it at
    // the end of the update, and a move to the main city would compete with that.
    if (gotoLevelId == 0) MoveTo(mainCityObj, false, nullptr, true, kMoveStrength);
  }
}

// All three values have to agree; DungeonCityViewBuildData relies on this to route a reply to its
// building.
Ref<DungeonCityBuildingItem> DungeonCityView::GetBuilding(int32_t dungeonId, int32_t buildId,
                                                          int32_t buildType) const {
  for (const auto& [owner, items] : buildingDict) {
    for (const Ref<DungeonCityBuildingItem>& item : items) {
      const Ptr<messages::VTQ_DungeonBuildResponse>& record = item ? item->VTThriftData() : nullptr;
      if (record && record->Dungeon_id() == dungeonId && record->Build_id() == buildId &&
          record->Build_type() == buildType) {
        return item;
      }
    }
  }
  return nullptr;
}

// Asked by a position: the item standing there, else one whose record names that building.
Ref<DungeonCityBuildingItem> DungeonCityView::GetBuilding(int32_t buildPosId) const {
  Ref<DungeonCityBuildingItem> byRecord;
  for (const auto& [owner, items] : buildingDict) {
    for (const Ref<DungeonCityBuildingItem>& item : items) {
      if (!item) continue;
      // A position match ends the search at once, while a match by record is merely remembered, so
      // an item standing at the position wins even if it comes later in the walk.
      if (item->BuildPosId == buildPosId) return item;
      if (!byRecord && item->VTThriftData() && item->VTThriftData()->Build_id() == buildPosId)
        byRecord = item;
    }
  }
  return byRecord;
}

Ref<DungeonCityBuildingItem> DungeonCityView::GetBuilding(int32_t userId, int32_t buildType) const {
  if (!buildingDict.ContainsKey(userId)) return nullptr;
  List<Ref<DungeonCityBuildingItem>> items = buildingDict.Get(userId);
  // Walks from the end, so of several buildings of one type the one added last is returned.
  for (int i = items.Count() - 1; i >= 0; --i) {
    const Ref<DungeonCityBuildingItem>& item = items[i];
    if (item && item->VTThriftData() && item->VTThriftData()->Build_type() == buildType)
      return item;
  }
  return nullptr;
}

// The id is a full position as BuildingPosition makes it; while there is no map data the answer is
// null.
Ptr<data::VTMapItem> DungeonCityView::GetBuildingData(int32_t buildingId) const {
  return newMapData ? FindEntry(newMapData->Buildings(), buildingId) : nullptr;
}

Ref<DungeonCityFunctionItem> DungeonCityView::GetFuncItem(int32_t functionId) const {
  for (const Ref<DungeonCityFunctionItem>& item : funcs) {
    if (item && item->MapData() && item->MapData()->FunctionId() == functionId) return item;
  }
  return nullptr;
}

void DungeonCityView::ClearBuildings() {
  // Goes through the cache rather than buildingDict, so items hidden earlier are reset too. The
  // cache keeps its items for the next CreateBuilding.
  for (const auto& [position, item] : cacheBuildings) {
    if (!item) continue;
    item->ResetData();
    item->Object().SetActive(false);
  }
  buildingDict.Clear();
}

void DungeonCityView::CheckSelfBuildingProgress() {
  // A value of 0 means no level is waiting. The id is cleared once the scroll has been asked for,
  // so it happens once; if the level item isn't found, the id stays for the next update.
  if (gotoLevelId == 0) return;
  Ref<DungeonCityLevelItem> level = GetLevelItem(gotoLevelId);
  if (!level) return;
  MoveTo(Ref<engine::SceneObject>(&level->Object()), true,
         Bind(level, &DungeonCityLevelItem::OnFocusAnim), true, kMoveStrength);
  gotoLevelId = 0;
}

// Collecting takes the player's own output only: the allies' buildings keep counting.
void DungeonCityView::ClearCollectCDTime() {
  for (const auto& [owner, items] : buildingDict) {
    for (const Ref<DungeonCityBuildingItem>& item : items) {
      // A building under attack is passed over, and so is a fallen one, which keeps BeAttacked; a
      // successful defence sets Null and brings the building back in.
      if (item && item->IsSelf && item->state != BuildingState::BeAttacked)
        item->ClearCollectCDTime();
    }
  }
}

Ptr<app::OutEventParam> DungeonCityView::DungeonCityViewBuildData(
    const Ptr<app::InputEventParam>& param) {
  auto reply = param ? param->GetParam<Ptr<messages::VTQ_BuildFunctionResponse>>(0) : nullptr;
  if (!reply) return nullptr;
  Ref<DungeonCityBuildingItem> item =
      GetBuilding(reply->Dungeon_id(), reply->Build_id(), reply->Build_type());
  if (!item) return nullptr;
  // The answer type picks one of the two updates; a reply of another type changes nothing here.
  if (reply->RespType() == FlagAnswer) item->ShowFlag(reply);
  if (reply->RespType() == GrowthAnswer) item->AddExp(reply);
  return nullptr;
}

void DungeonCityView::MoveToMainCity(bool isSpring) {
  MoveTo(mainCityObj, isSpring, nullptr, true, kMoveStrength);
}

}  // namespace vt::dungeon_city

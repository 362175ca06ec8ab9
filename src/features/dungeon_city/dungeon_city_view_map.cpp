// The city map of the dungeon city view: loading a map and its pieces, counting them until the
// map is complete, the level and dungeon items, scrolling, the reveal rule and the avatar.
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "actors/vtf_action_event.h"
#include "actors/vtf_ai_role.h"
#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/logging/x_logger.h"
#include "core/services/vt_services.h"
#include "core/tables/thrift_data_manager.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/buildings/dungeon_city_building_item.h"
#include "features/dungeon_city/dungeon_city_items.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "resources/loading/ui_load_level.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/spring_panel.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::dungeon_city {
namespace {

using Items = List<Ptr<data::VTMapItem>>;
constexpr int kTilePriority = 100;
constexpr int kPiecePriority = 50;
// Measured in the avatar's local units: closer than this to the end of its path it counts as
// arrived, and no walk is started.
constexpr float kArrivedDistance = 0.1f;
// The avatar is a figure of world units standing on a map of interface units: this many of them
// to a unit, turned a little toward the viewer and along the road.
constexpr float kAvatarScale = 36;
// Degrees about x, y and z, turned into radians where used. TurnAvatar mirrors the middle value
// for the other direction.
constexpr glm::vec3 kAvatarTurn{8, 110, 0};
constexpr float kGotoStrength = 12;
constexpr float kMainCityStrength = 12;
constexpr float kProgressStrength = 6;
constexpr int kGuideCondition = 30;
const auto kTiledMap = app::VTLResType::PrefabTiledMap;

// A null list counts as empty, so the load totals can be summed without checking each list first.
int CountOf(const Items& items) {
  return items ? items.Count() : 0;
}

template <class T>
int CountOf(const List<T>& items) {
  return items ? items.Count() : 0;
}

void Destroy(const Ref<engine::SceneObject>& object) {
  if (object) object->Scene().Destroy(object);
}

// The vector holds components, so the scene object that carries each one is destroyed, and the
// vector is emptied so that no reference to them stays behind.
template <class T>
void DestroyAll(std::vector<Ref<T>>& items) {
  for (Ref<T>& item : items) {
    if (item) Destroy(Ref<engine::SceneObject>(&item->Object()));
  }
  items.clear();
}

// Does nothing when no guide service is registered.
void ReportGuide(int32_t value, int8_t advance, bool once) {
  if (Ptr<ui::IGuideService> guide = ui::Service<ui::IGuideService>())
    guide->UpdateGuideCondition(kGuideCondition, value, advance, 0, 0, once, false);
}

}  // namespace

// Maps a running piece number to its place in the layout. With 3 entries, 0 to 2 give a place; -1,
// 3 or a missing layout give null, which callers treat as nothing to load.
Ptr<data::VTMapItem> DungeonCityView::DungeonSlot(int32_t index) const {
  if (!newMapData || index < 0 || index >= CountOf(newMapData->Dungeons())) return nullptr;
  return newMapData->Dungeons()[index];
}

// Starts a new map: drops the pieces of the one before, reads the layout, sets the number of
// pieces to wait for and requests them. The loads count themselves down through onLoadedMapItem,
// and the last one ends in onLoadedMap.
void DungeonCityView::loadDungeonMap(int32_t mapId) {
  // Marked before the layout is read, so the next answer for this dungeon updates the map instead
  // of starting it again.
  loadedDungeonId = dungeonId;
  ClearGuides();
  ClearAnims();
  ClearLevels();
  ClearBuildings();
  ClearFuncs();
  ClearDungeons();
  ClearTrades();
  isZoomIn = false;
  const std::string version = "Map" + std::to_string(mapId);
  newMapData = core::VTServices::Find<core::IThriftDataLoad>()
                   ? core::LoadTable<data::VTMap>(version)
                   : nullptr;
  if (!newMapData) {
    // Without its layout the city cannot be drawn; the entry ends so the loading screen goes.
    core::XLogger::LogError("Dungeon city map missing: " + version);
    allLoadSize = 0;
    // Generals still on their way keep the entry open; OnLoadedDungeonGenerals then ends it, since
    // allLoadSize is already 0.
    if (_needLoadDungeonGeneralSize < 1) onLoadedMap();
    return;
  }
  // The full total stands before the first request, so a load that ends at once cannot bring it to
  // zero while others are still to be asked for. With 6 backgrounds, 2 anims, 1 guide, 3 functions
  // and 5 levels it is 17, and 12 once the levels are taken off again.
  allLoadSize = CountOf(newMapData->Backgrounds()) + CountOf(newMapData->Anims()) +
                CountOf(newMapData->Guids()) + CountOf(newMapData->Funtions()) +
                CountOf(newMapData->Levels());
  // Levels arrive with the server's path records; an entry that never gets one is not waited for.
  allLoadSize -= CountOf(newMapData->Levels());
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* content = table ? table->GetEngineElementTransform(MapContent) : nullptr;
  LoadTiles(newMapData->Backgrounds());
  // Two passes with the same steps, the anims first and then the guides; the flag tells
  // OnLoadedDecoration which list keeps the object.
  for (bool guide : {false, true}) {
    for (const Ptr<data::VTMapItem>& entry : guide ? newMapData->Guids() : newMapData->Anims()) {
      // A piece that cannot be requested is still in the total, so it is counted off here;
      // otherwise the map would never be complete.
      if (!content || !entry) {
        onLoadedMapItem();
        continue;
      }
      app::LoadObjectUnder(entry->PrefabId(), kTiledMap, *content, kPiecePriority,
                           Bind(this, [this, guide, entry](Ref<engine::SceneObject> object) {
                             if (object) PlaceLoaded(*object, *entry);
                             OnLoadedDecoration(guide, object);
                           }));
    }
  }
  for (const Ptr<data::VTMapItem>& entry : newMapData->Funtions()) {
    if (!content || !entry) {
      onLoadedMapItem();
      continue;
    }
    app::LoadObjectUnder(entry->PrefabId(), kTiledMap, *content, kPiecePriority,
                         Bind(this, [this, entry](Ref<engine::SceneObject> object) {
                           OnLoadedFunction(entry, object);
                         }));
  }
  // A layout without counted pieces gets no call of onLoadedMapItem, so its completion is decided
  // here.
  if (allLoadSize == 0 && _needLoadDungeonGeneralSize < 1) onLoadedMap();
}

// Expects the object to be mounted already, since the position is local to its parent and the
// widgets look for their panel from there.
void DungeonCityView::PlaceLoaded(engine::SceneObject& object, const data::VTMapItem& entry) {
  object.GetTransform().SetLocalPosition({entry.X(), entry.Y(), 0});
  // A piece may come from a pool under another panel: its widgets join the map's panel.
  ui::PralTools::MarkParentAsChanged(object);
}

// A failed load brings a null object: nothing is kept, but it is counted all the same so the map
// can complete.
void DungeonCityView::OnLoadedDecoration(bool guide, Ref<engine::SceneObject> object) {
  if (object) (guide ? guides : anims).push_back(object);
  onLoadedMapItem();
}

void DungeonCityView::OnLoadedFunction(Ptr<data::VTMapItem> entry,
                                       Ref<engine::SceneObject> object) {
  if (object) {
    PlaceLoaded(*object, *entry);
    Ref<DungeonCityFunctionItem> item = object->GetComponent<DungeonCityFunctionItem>();
    // A prefab or reused object may already carry the component, and a second one on it would be a
    // rival item for the same piece.
    if (!item) item = object->AddComponent<DungeonCityFunctionItem>();
    item->ParentView = Ref<DungeonCityView>(this);
    item->SetMapData(entry);
    funcs.push_back(item);
    const int32_t type = item->FunctionType();
    const Ptr<messages::VTQ_DungeonAllResponse>& record = VTThriftData();
    constexpr int32_t kSecondAllyTip = 10;
    constexpr int32_t kThirdAllyTip = 11;
    // An ally tip takes its visibility on arrival, if the city record is there. It must be in
    // funcs by now, because setDungeonAllyTipVisible looks it up there by type.
    if ((type == kSecondAllyTip || type == kThirdAllyTip) && record &&
        record->DungeonMapResponse()) {
      const int32_t key = type == kSecondAllyTip ? 2 : 3;
      setDungeonAllyTipVisible(
          type, mainCityLevel >= 1 && !record->DungeonMapResponse().ContainsKey(key));
    }
  }
  onLoadedMapItem();
}

// Tiles are counted twice over: in allTileSize, set here, and in allLoadSize, where loadDungeonMap
// has already included the backgrounds. onLoadedTile lowers both.
void DungeonCityView::LoadTiles(const List<Ptr<data::VTMapItem>>& list) {
  // The former map's tiles go here, as loadDungeonMap leaves them to this method.
  ClearTiles();
  allTileSize = CountOf(list);
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* root = table ? table->GetEngineElementTransform(TileRoot) : nullptr;
  for (const Ptr<data::VTMapItem>& entry : list) {
    if (!root || !entry) {
      onLoadedTile();
      continue;
    }
    // Tiles are requested by the entry's Id, while the other pieces use PrefabId.
    app::LoadObjectUnder(entry->Id(), kTiledMap, *root, kTilePriority,
                         Bind(this, [this, entry](Ref<engine::SceneObject> object) {
                           if (object) {
                             PlaceLoaded(*object, *entry);
                             tiles.push_back(object);
                           }
                           onLoadedTile();
                         }));
  }
}

void DungeonCityView::onLoadedTile() {
  --allTileSize;
  onLoadedMapItem();
}

// Counts one piece off and ends the load on the step from 1 to 0. With 3 outstanding the calls see
// 3, 2 and 1, and the third completes the map. A call below that sees 0 or less and does not
// complete it again.
void DungeonCityView::onLoadedMapItem() {
  const int32_t before = allLoadSize--;
  // While generals are outstanding the last piece does not finish the map; OnLoadedDungeonGenerals
  // does so when its own count runs out.
  if (before == 1 && _needLoadDungeonGeneralSize < 1) {
    onLoadedMap();
    PostprocessingRequest();
  }
}

// The counterpart of onLoadedMapItem for generals, awards and events: whichever of the two counts
// reaches zero last calls onLoadedMap.
void DungeonCityView::OnLoadedDungeonGenerals() {
  const int32_t before = _needLoadDungeonGeneralSize--;
  if (before != 1) return;
  // Pieces arrive in the order their loads end, not in road order, so they are sorted by Index
  // before the progress is worked out. A null item sorts as 0.
  std::sort(dungeons.begin(), dungeons.end(),
            [](const Ref<DungeonCityDungeonItem>& a, const Ref<DungeonCityDungeonItem>& b) {
              return (a ? a->Index : 0) < (b ? b->Index : 0);
            });
  CheckDungeonProgress(true);
  if (allLoadSize < 1) onLoadedMap();
}

// Can run more than once for a map: when FillServerData loads a new level later, the count rises
// from 0 to 1 and falls back, which ends here again. The steps therefore have to bear repetition.
void DungeonCityView::onLoadedMap() {
  ++mapCompletions;
  VTSceneViewer::OnCallLoaded();
  updateDungeonLeader();
  if (addCloudLoading) resources::UILoadLevel::FadeOut(nullptr, true);
  if (gotoLevelId == 0) {
    // The own main city may have been placed before the land around it had loaded, when the
    // bounds it was kept within were only the buildings': with the whole map known (its bounds
    // measured again) it is brought to the middle, as the move to it meant.
    if (mainCityObj && mainCityObj->ActiveInHierarchy() && !isRevertFromFight) {
      Ref<core::IVTRefData> table = RefData();
      Ref<ui::UIScrollView> scroll = table && table->Exist(MapPanel)
                                         ? table->GetEngineElement<ui::UIScrollView>(MapPanel)
                                         : nullptr;
      // MoveTo keeps the view within the scroll bounds, so they are measured again before it runs.
      if (scroll) scroll->ResetBounds();
      MoveTo(mainCityObj, false, nullptr, true, kMainCityStrength);
    }
    return;
  }
  // The goto target is brought to the middle with a spring, and its focus animation waits for
  // kFocusAnimDelay.
  if (Ref<DungeonCityLevelItem> level = GetLevelItem(gotoLevelId)) {
    core::VTTickHelper::Waitfor(Bind(this,
                                     [level] {
                                       if (level) level->OnFocusAnim();
                                     }),
                                kFocusAnimDelay, this);
    MoveTo(Ref<engine::SceneObject>(&level->Object()), true, Unbound<void()>([] {}), true,
           kGotoStrength);
  }
  // Cleared whether or not the level was found, so a later completion does not jump to it again.
  gotoLevelId = 0;
}

// Finds the layout entry of a level; position is compared with the entry's Id, the number the
// server sends as Dungeon_build_id. Null means the layout has no such place.
Ptr<data::VTMapItem> DungeonCityView::GetLevelData(int32_t position) const {
  if (!newMapData) return nullptr;
  for (const Ptr<data::VTMapItem>& entry : newMapData->Levels()) {
    if (entry && entry->Id() == position) return entry;
  }
  return nullptr;
}

// Searches the levels that have arrived, by the BuildPosId that OnLoadedLevel gave them; one still
// loading is not found.
Ref<DungeonCityLevelItem> DungeonCityView::GetLevelItem(int32_t position) const {
  for (const Ref<DungeonCityLevelItem>& level : levels) {
    if (level && level->BuildPosId == position) return level;
  }
  return nullptr;
}

Ref<DungeonCityFunctionItem> DungeonCityView::GetFuncItemByType(int32_t type) const {
  for (const Ref<DungeonCityFunctionItem>& item : funcs) {
    if (item && item->FunctionType() == type) return item;
  }
  return nullptr;
}

// Brings the levels in line with the server's path records: a level already on the map gets the
// new record, and one not there yet is loaded. Records without a place in the layout are skipped.
void DungeonCityView::FillServerData(const List<Ptr<messages::VTQ_DungeonPathResponse>>& paths) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* content = table ? table->GetEngineElementTransform(MapContent) : nullptr;
  for (const Ptr<messages::VTQ_DungeonPathResponse>& path : paths) {
    if (!path) continue;
    Ptr<data::VTMapItem> entry = GetLevelData(path->Dungeon_build_id());
    if (!entry) continue;
    auto same = std::find_if(levels.begin(), levels.end(), [&](const Ref<DungeonCityLevelItem>& l) {
      // The same layout entry means the same level, so the entries themselves are compared and not
      // their contents.
      return l && l->MapData() == entry;
    });
    if (same != levels.end()) {
      (*same)->SetVTThriftData(path);
      continue;
    }
    if (!content) continue;
    // Levels were left out of the total in loadDungeonMap, so each one is added as it is
    // requested, before the load can end and count itself off.
    ++allLoadSize;
    app::LoadObjectUnder(entry->PrefabId(), kTiledMap, *content, kPiecePriority,
                         Bind(this, [this, entry, path](Ref<engine::SceneObject> object) {
                           OnLoadedLevel(entry, path, object);
                         }));
  }
}

void DungeonCityView::OnLoadedLevel(Ptr<data::VTMapItem> entry,
                                    Ptr<messages::VTQ_DungeonPathResponse> path,
                                    Ref<engine::SceneObject> object) {
  if (object) {
    PlaceLoaded(*object, *entry);
    Ref<DungeonCityLevelItem> level = object->GetComponent<DungeonCityLevelItem>();
    if (!level) level = object->AddComponent<DungeonCityLevelItem>();
    level->ParentView = Ref<DungeonCityView>(this);
    level->BuildPosId = path->Dungeon_build_id();
    level->SetMapData(entry);
    level->SetVTThriftData(path);
    levels.push_back(level);
  }
  onLoadedMapItem();
}

// Spreads the server's maps over the layout's slots with one running index, and creates or
// refreshes the piece of each slot. Each counted piece reports once through
// OnLoadedDungeonGenerals.
void DungeonCityView::updateDungeons(const List<Ptr<messages::VTQ_DungeonMapResponse>>& maps) {
  // Counted in full before the first piece is created, because a piece that already exists reports
  // at once and could end the count early. The conditions must match those of the creating loop
  // below, or the count never comes out at zero.
  int32_t needed = 0;
  for (const Ptr<messages::VTQ_DungeonMapResponse>& map : maps) {
    if (!map) continue;
    needed += CountOf(map->ListGeneral());
    if (map->AwardPrefabId() != 0 && map->Award()) ++needed;
    needed += CountOf(map->DungeonGeneralEliteList());
  }
  _needLoadDungeonGeneralSize = needed;
  const int32_t mapCount = CountOf(maps);
  // The whole dungeon is passed when the last general of the last map is; with no maps or no
  // generals there it is not.
  bool isPassAll = false;
  if (mapCount > 0 && maps[mapCount - 1]) {
    auto generals = maps[mapCount - 1]->ListGeneral();
    const int32_t count = CountOf(generals);
    isPassAll = count > 0 && generals[count - 1] &&
                generals[count - 1]->State() == DungeonCityDungeonItem::Passed;
  }
  auto onLoaded = Bind(this, &DungeonCityView::OnLoadedDungeonGenerals);
  // Each map takes one slot for each general, one for its award and one for each elite. A map with
  // 3 generals and 2 elites uses 0 to 2, 3 for the award, and 4 and 5, so the next map starts at
  // 6.
  int32_t index = 0;
  for (int32_t m = 0; m < mapCount; ++m) {
    const Ptr<messages::VTQ_DungeonMapResponse>& map = maps[m];
    if (!map) continue;
    const bool lastMap = m == mapCount - 1;
    const int32_t generals = CountOf(map->ListGeneral());
    for (int32_t j = 0; j < generals; ++j) {
      createDungeonGeneral(index + j, lastMap && j == generals - 1, isPassAll,
                           map->ListGeneral()[j], map, onLoaded);
    }
    index += generals;
    if (map->AwardPrefabId() != 0 && map->Award()) {
      createDungeonAward(index, map->AwardPrefabId(), map->Award(), map, lastMap, onLoaded);
    }
    // The award's slot is used up even when there is no award, so the pieces after it keep their
    // places in the layout.
    ++index;
    for (const Ptr<messages::VTQ_DungeonGeneralEliteResponse>& elite :
         map->DungeonGeneralEliteList()) {
      createDungeonMapEvent(index++, elite, map, onLoaded);
    }
  }
  if (isSingleDungeon()) CheckAwardState();
}

// Creates the piece for a general, or refreshes the one already in that slot. However it goes, the
// piece is counted off once, here or by the load that serves it.
void DungeonCityView::createDungeonGeneral(int32_t index, bool isLast, bool isPassAll,
                                           const Ptr<messages::VTQ_DungeonGeneralResponse>& general,
                                           const Ptr<messages::VTQ_DungeonMapResponse>& map,
                                           Callback<void()> onLoaded) {
  Ptr<data::VTMapItem> slot = DungeonSlot(index);
  if (!slot) {
    // A general the map has no place for is not waited for (a mended count).
    if (onLoaded) onLoaded();
    return;
  }
  // Holds the whole answer for this slot, so that NewPieceMount can apply it now to an existing
  // item or keep it for one still loading.
  auto refresh = [isLast, isPassAll, slot, map, general](DungeonCityDungeonItem& item) {
    item.IsLast = isLast;
    item.IsPassAll = isPassAll;
    item.mapData = slot;
    item.dungeonMapResponse = map;
    item.SetVTThriftData(general);
  };
  engine::Transform* content = NewPieceMount(index, refresh, onLoaded);
  // Null means the piece has been dealt with: refreshed, left to a running load, or counted off
  // for want of a mount. Reporting it again here would count it twice.
  if (!content) return;
  app::LoadObjectUnder(slot->PrefabId(), kTiledMap, *content, kPiecePriority,
                       Bind(this, [this, index, isLast, isPassAll, general, map,
                                   onLoaded](Ref<engine::SceneObject> object) {
                         OnLoadedDungeonItem(index, isLast, isPassAll, general, map, nullptr,
                                             onLoaded, object);
                       }));
}

// Works as createDungeonGeneral does, but the item is filled from an elite record and gets no last
// or passed marks.
void DungeonCityView::createDungeonMapEvent(
    int32_t index, const Ptr<messages::VTQ_DungeonGeneralEliteResponse>& elite,
    const Ptr<messages::VTQ_DungeonMapResponse>& map, Callback<void()> onLoaded) {
  Ptr<data::VTMapItem> slot = DungeonSlot(index);
  if (!slot) {
    if (onLoaded) onLoaded();
    return;
  }
  auto refresh = [slot, map, elite](DungeonCityDungeonItem& item) {
    item.mapData = slot;
    item.dungeonMapResponse = map;
    item.SetElite(elite);
  };
  engine::Transform* content = NewPieceMount(index, refresh, onLoaded);
  if (!content) return;
  app::LoadObjectUnder(
      slot->PrefabId(), kTiledMap, *content, kPiecePriority,
      Bind(this, [this, index, elite, map, onLoaded](Ref<engine::SceneObject> object) {
        OnLoadedDungeonItem(index, false, false, nullptr, map, elite, onLoaded, object);
      }));
}

void DungeonCityView::OnLoadedDungeonItem(int32_t index, bool isLast, bool isPassAll,
                                          Ptr<messages::VTQ_DungeonGeneralResponse> general,
                                          Ptr<messages::VTQ_DungeonMapResponse> map,
                                          Ptr<messages::VTQ_DungeonGeneralEliteResponse> elite,
                                          Callback<void()> onLoaded,
                                          Ref<engine::SceneObject> object) {
  // Looked up anew by index on arrival, so the piece is placed by the layout that is current now.
  Ptr<data::VTMapItem> slot = DungeonSlot(index);
  if (object && slot) {
    PlaceLoaded(*object, *slot);
    Ref<DungeonCityDungeonItem> item = object->GetComponent<DungeonCityDungeonItem>();
    if (!item) item = object->AddComponent<DungeonCityDungeonItem>();
    item->Index = index;
    item->ParentView = Ref<DungeonCityView>(this);
    item->mapData = slot;
    item->dungeonMapResponse = map;
    // An elite record makes the piece an event. Without one it is filled as a general and also
    // listed under its map's id in dungeonMapItems.
    if (elite) {
      item->SetElite(elite);
    } else {
      item->IsLast = isLast;
      item->IsPassAll = isPassAll;
      item->SetVTThriftData(general);
      const int32_t mapId = map ? map->Dungeon_map_id() : 0;
      List<Ref<DungeonCityDungeonItem>> list = dungeonMapItems.Get(mapId);
      if (!list) {
        list = List<Ref<DungeonCityDungeonItem>>::Make();
        dungeonMapItems.Set(mapId, list);
      }
      // Works for a list found in the map as well as a new one, because the List is a handle and
      // adding through it reaches the stored list.
      list.Add(item);
    }
    dungeons.push_back(item);
  }
  // The order matters: an answer that came during the load overwrites the older one set above, and
  // only then is the piece counted, so the progress check at the end of the count sees the newest
  // data.
  TakeDeferred(index, object);
  if (onLoaded) onLoaded();
}

// Decides how a slot gets its piece. An item already there is refreshed and counted off at once; a
// load under way takes the new answer along; otherwise the index is marked as loading and the
// parent for a new load is returned.
engine::Transform* DungeonCityView::NewPieceMount(
    int32_t index, const std::function<void(DungeonCityDungeonItem&)>& refresh,
    const Callback<void()>& onLoaded) {
  if (Ref<DungeonCityDungeonItem> item = getDungeonGeneral(index)) {
    item->ParentView = Ref<DungeonCityView>(this);
    refresh(*item);
    if (onLoaded) onLoaded();
    return nullptr;
  }
  // onLoaded is not called for a deferred answer, since the running load reports for it when it
  // ends.
  if (DeferToLoading(index, refresh)) return nullptr;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* content = table ? table->GetEngineElementTransform(MapContent) : nullptr;
  if (!content) {
    if (onLoaded) onLoaded();
    return nullptr;
  }
  loadingDungeons.insert(index);
  return content;
}

bool DungeonCityView::DeferToLoading(int32_t index,
                                     std::function<void(DungeonCityDungeonItem&)> refresh) {
  // The mark in loadingDungeons prevents a second load, and so a second item, for the same slot.
  if (!loadingDungeons.contains(index)) return false;
  // The load under way counts for this answer too; its item takes this answer when it arrives.
  dungeonRefresh[index] = std::move(refresh);
  return true;
}

void DungeonCityView::TakeDeferred(int32_t index, const Ref<engine::SceneObject>& object) {
  // Unmarked even when the load failed, so that the next answer can request the slot again.
  loadingDungeons.erase(index);
  auto deferred = dungeonRefresh.find(index);
  if (deferred == dungeonRefresh.end()) return;
  // Moved out and erased before it runs, so the stored answer is gone from the map whatever the
  // refresh does.
  std::function<void(DungeonCityDungeonItem&)> refresh = std::move(deferred->second);
  dungeonRefresh.erase(deferred);
  Ref<DungeonCityDungeonItem> item =
      object ? object->GetComponent<DungeonCityDungeonItem>() : nullptr;
  if (item && refresh) refresh(*item);
}

Ref<DungeonCityDungeonItem> DungeonCityView::getDungeonGeneral(int32_t index) const {
  for (const Ref<DungeonCityDungeonItem>& item : dungeons) {
    if (item && item->Index == index) return item;
  }
  return nullptr;
}

// Gives the matching item its new record and returns whether that item has an animation; false
// also stands for a null record or no match.
bool DungeonCityView::updateDungeonGeneral(
    const Ptr<messages::VTQ_DungeonGeneralResponse>& general) {
  if (!general) return false;
  for (const Ref<DungeonCityDungeonItem>& item : dungeons) {
    if (!item || !item->VTThriftData()) continue;
    if (item->VTThriftData()->Dungeon_general_id() != general->Dungeon_general_id()) continue;
    item->SetVTThriftData(general);
    return item->HasAnimation;
  }
  return false;
}

// Applies a changed map to the pieces already there, without loading new ones or changing the
// index order.
void DungeonCityView::updateDungeons(const messages::VTQ_DungeonMapResponse& map) {
  bool animating = false;
  for (const Ptr<messages::VTQ_DungeonGeneralResponse>& general : map.ListGeneral()) {
    // The update stands on the left of the || on purpose: the other way round, the first animated
    // general would short-circuit it and leave those after it with old data.
    animating = updateDungeonGeneral(general) || animating;
  }
  const int32_t mapId = map.Dungeon_map_id();
  // An award missing from the record takes the mark off the award item of this map; one still
  // present leaves the item as it is.
  if (!map.Award()) {
    for (const Ref<DungeonCityDungeonItem>& item : dungeons) {
      if (item && item->LType == DungeonCityDungeonItem::Award && item->DungeonMapId() == mapId) {
        item->HasAward = false;
        break;
      }
    }
  }
  for (const Ptr<messages::VTQ_DungeonGeneralEliteResponse>& elite :
       map.DungeonGeneralEliteList()) {
    if (!elite) continue;
    for (const Ref<DungeonCityDungeonItem>& item : dungeons) {
      // The map id is compared along with the elite id, so an event on another map is not given
      // this record.
      if (item && item->LType == DungeonCityDungeonItem::Event && item->DungeonMapId() == mapId &&
          item->EliteId == elite->Id()) {
        item->SetElite(elite);
        break;
      }
    }
  }
  // With an animation on one of the generals the progress is not advanced from here.
  if (map.ListGeneral() && !animating) CheckDungeonProgress(false);
}

// Limits how far ahead the dungeon can be seen and fits the scroll area to the pieces shown.
// Without a current item, or with fewer pieces than the reveal constant, nothing is hidden and the
// bounds are just reset.
void DungeonCityView::UpdateBounds(Ref<DungeonCityDungeonItem> item) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<ui::UIScrollView> scroll = table->Exist(BoundsScrollView)
                                     ? table->GetEngineElement<ui::UIScrollView>(BoundsScrollView)
                                     : nullptr;
  const int32_t revealFrom = app::ConstDict::Instance()->GetI32(kRevealCountConst, 0);
  if (!item || static_cast<int32_t>(dungeons.size()) < revealFrom) {
    if (scroll) scroll->ResetBounds();
    return;
  }
  // Shows everything up to the map after the current one: on map 3 the limit is 5, so maps up to 4
  // are shown and map 5 is hidden.
  const int32_t limit = item->DungeonMapId() + 2;
  bool changed = false;
  for (const Ref<DungeonCityDungeonItem>& entry : dungeons) {
    if (!entry) continue;
    const bool show = entry->DungeonMapId() < limit;
    if (entry->Object().ActiveSelf() == show) continue;
    entry->Object().SetActive(show);
    changed = true;
  }
  // The bounds are measured again only after a piece was switched, and after all the switching, so
  // they belong to the new set.
  if (!changed || !scroll) return;
  engine::Transform* content = table->GetEngineElementTransform(BoundsContent);
  if (content) scroll->SetBounds(ui::PralMath::CalculateRelativeWidgetBounds(content));
}

void DungeonCityView::updateDungeonProgress(Ref<DungeonCityDungeonItem> item, int32_t index,
                                            bool isPassAll) {
  if (!item) return;
  if (Ref<core::IVTRefData> table = RefData()) {
    ui::VTRefDataExtension::MovePanelTo(*table, MapPanel, &item->GetTransform(), true, nullptr,
                                        true, kProgressStrength);
  }
  // Once everything is passed the view still moves to the item, but the avatar stays where it is.
  if (!isPassAll) movePlayer(item, index);
  if (item->VTThriftData()) ReportGuide(item->VTThriftData()->Dungeon_general_id(), 3, true);
}

void DungeonCityView::ResetMapPanel() {
  // Where a single dungeon's map starts, before the view springs to its current general.
  constexpr float kStartOffset = 450;
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIPanel> panel =
      table && table->Exist(MapPanel) ? table->GetEngineElement<ui::UIPanel>(MapPanel) : nullptr;
  if (!panel) return;
  // Clip offset and position move by the same amount in opposite directions, so the window stays
  // in place on the screen while the map shifts by 450 under it.
  panel->SetClipOffset({kStartOffset, 0});
  panel->GetTransform().SetLocalPosition({-kStartOffset, 0, 0});
}

// Brings the target to the middle of the map panel, at once or with a spring, and runs onFinish at
// the end. A direct move has run the callbacks by the time it returns.
void DungeonCityView::MoveTo(Ref<engine::SceneObject> target, bool isSpring,
                             Callback<void()> onFinish, bool restrictWithinBounds, float strength) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIPanel> panel =
      table && table->Exist(MapPanel) ? table->GetEngineElement<ui::UIPanel>(MapPanel) : nullptr;
  // A move that cannot happen drops its callback, rather than running it with a later move.
  if (!panel || !panel->hasClipping() || !target) return;
  // Callbacks gather in one list, and whichever move finishes next runs them together.
  if (onFinish) _moveFinish.push_back(std::move(onFinish));
  Ref<ui::UIScrollView> scroll = panel->Object().GetComponent<ui::UIScrollView>();
  engine::Transform& at = panel->GetTransform();
  // The target's place in the panel's own space, negated, is where the panel must stand to centre
  // it. A target at (300, -120) in a map that scrolls only sideways gives x = -300 and keeps the
  // present y.
  const glm::dvec3 p = at.InverseTransformPoint(target->GetTransform().Position());
  const glm::dvec3 local = at.LocalPosition();
  const glm::vec3 destination(scroll && scroll->canMoveHorizontally() ? -p.x : local.x,
                              scroll && scroll->canMoveVertically() ? -p.y : local.y, -p.z);
  if (isSpring) {
    ui::SpringPanel::Begin(panel->Object(), destination, strength, restrictWithinBounds,
                           Bind(this, &DungeonCityView::RunMoveFinish));
    return;
  }
  at.SetLocalPosition(destination);
  // The clip window moves opposite to the panel, here to 300 for a panel at -300, so that it stays
  // still on the screen.
  panel->SetClipOffset({-destination.x, -destination.y});
  if (restrictWithinBounds && scroll) scroll->RestrictWithinBounds(true);
  RunMoveFinish();
}

void DungeonCityView::RunMoveFinish() {
  std::vector<Callback<void()>> pending;
  // The list is swapped out first, so a callback that starts another move adds to a fresh list and
  // not to the one being walked through.
  pending.swap(_moveFinish);
  for (Callback<void()>& done : pending) {
    if (done) done();
  }
}

// Puts the avatar on its way to the item and loads it first if there is none. A map without paths
// has no avatar, so an existing one is removed.
void DungeonCityView::movePlayer(Ref<DungeonCityDungeonItem> item, int32_t index) {
  if (!item) return;
  if (!newMapData || !newMapData->Paths()) {
    Destroy(player);
    player = nullptr;
    return;
  }
  if (player) return setPlayerPosition(*item, index);
  if (isLoadingPlayer) return;
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> root = table ? table->GetEngineElementSceneObject(AvatarRoot) : nullptr;
  if (!root) return;
  // Set before the request, because the callback clears it; set afterwards, it would stay true if
  // the load ended at once, and block later loads.
  isLoadingPlayer = true;
  state::PlayerMgr::Instance()->LoadPlayer(
      root, Bind(this, [this, item, index](const Ref<engine::SceneObject>& role) {
        // Cleared before the null check, so a failed load can be tried again on the next move.
        isLoadingPlayer = false;
        player = role;
        if (!role) return;
        role->GetTransform().SetLocalScale(glm::vec3(kAvatarScale));
        role->GetTransform().SetLocalRotation(glm::quat(glm::radians(kAvatarTurn)));
        state::PlayerMgr::Instance()->UpdateBuffer(role);
        if (item) setPlayerPosition(*item, index);
      }));
}

// Places the avatar by the path whose key is the Id of the item's slot. The last point of the path
// is where it stands before the general. Index 0 walks there from the first point; another index
// puts it there directly.
void DungeonCityView::setPlayerPosition(DungeonCityDungeonItem& item, int32_t index) {
  if (!player || !item.mapData || !newMapData || !newMapData->Paths()) return;
  Ptr<data::VTMapPath> path = newMapData->Paths().Get(item.mapData->Id());
  if (!path || !path->Positions() || path->Positions().Empty()) return;
  // Kept for OnEndMovePlayer, which reports this path to the guide when the walk ends.
  latestPathId = path->Id();
  walkPoints = ToVector3(path->Positions());
  if (walkPoints.empty()) return;
  const glm::vec3 end = walkPoints.back();
  engine::Transform& avatar = player->GetTransform();
  Ref<actors::VTFAIRole> role = player->GetComponent<actors::VTFAIRole>();
  if (index != 0) {
    // Stops a walk in progress, or the next frame would pull the avatar back onto the path.
    walking = false;
    if (role) role->Idle();
    avatar.SetLocalPosition(end);
    // It looks toward the general it stands before.
    if (engine::Transform* parent = avatar.Parent()) {
      // The general's place is taken into the avatar's parent space, where the path's end is
      // measured too. A general at x = 520 and an end at 480 give +40, so it faces right.
      const glm::dvec3 at = parent->InverseTransformPoint(item.GetTransform().Position());
      TurnAvatar(static_cast<float>(at.x) - end.x);
    }
    return;
  }
  if (glm::distance(glm::vec3(avatar.LocalPosition()), end) <= kArrivedDistance) {
    if (role) role->Idle();
    return;
  }
  if (role) {
    // Stop events from an earlier run are dropped before a new run begins, so that two chains of
    // restarts do not overlap.
    role->ClearEvents();
    OnEndMoveMotion(role, {});
  }
  avatar.SetLocalPosition(walkPoints.front());
  walkDistance = 0;
  walking = true;
  core::VTTickHelper::Update(Bind(this, &DungeonCityView::StepWalk), walkTicker);
}

// The avatar moves along the path's points at its speed, one frame at a time.
void DungeonCityView::StepWalk(float deltaTime) {
  // A lost avatar, or a path of a single point with no leg to walk, ends the walk properly, with
  // its guide report.
  if (!walking || !player || walkPoints.size() < 2) {
    if (walking) OnEndMovePlayer();
    return;
  }
  // The distance is summed from the start of the path and the place worked out afresh from it, so
  // frame errors do not build up and one long frame can pass several points.
  walkDistance += playerMoveSpeed * deltaTime * kWalkScale;
  float left = walkDistance;
  for (std::size_t i = 1; i < walkPoints.size(); ++i) {
    const float leg = glm::distance(walkPoints[i - 1], walkPoints[i]);
    // With legs of 30 and 50 and 45 walked, 15 remain on the second leg, so the avatar stands 15 /
    // 50 = 0.3 of the way along it. The test for leg > 0 keeps two equal points from causing a
    // division by zero.
    if (left <= leg && leg > 0) {
      player->GetTransform().SetLocalPosition(walkPoints[i - 1] +
                                              (walkPoints[i] - walkPoints[i - 1]) * (left / leg));
      TurnAvatar(walkPoints[i].x - walkPoints[i - 1].x);
      return;
    }
    left -= leg;
  }
  // Beyond the last leg the avatar is set exactly on the end point, not past it.
  player->GetTransform().SetLocalPosition(walkPoints.back());
  OnEndMovePlayer();
}

void DungeonCityView::TurnAvatar(float towardX) {
  // Straight up or down the map it keeps the way it faced.
  constexpr float kNoTurn = 0.01f;
  constexpr float kFullTurn = 360;
  if (!player || std::abs(towardX) < kNoTurn) return;
  // Only about the upright: toward the right of the map, or its mirror toward the left, kept
  // turned toward the viewer.
  const float yaw = towardX > 0 ? kAvatarTurn.y : kFullTurn - kAvatarTurn.y;
  player->GetTransform().SetLocalRotation(
      glm::quat(glm::radians(glm::vec3(kAvatarTurn.x, yaw, kAvatarTurn.z))));
}

// Starts the run motion with itself as the stop event, so the run begins again each time it stops.
// The loop goes on until the role's events are cleared.
void DungeonCityView::OnEndMoveMotion(const Ref<actors::VTFAIRole>& role,
                                      const std::vector<std::any>& arguments) {
  if (!role) return;
  actors::VTFActionEvent::OnActionEvent again = &DungeonCityView::OnEndMoveMotion;
  role->PlayMotion(actors::VTFMotionState::Run,
                   actors::VTFActionEventExtension::AddStopMotionEvent(
                       actors::VTFActionEvent::Create(), std::move(again), arguments),
                   false, 1);
}

void DungeonCityView::OnEndMovePlayer() {
  walking = false;
  if (walkTicker) walkTicker->Dispose();
  if (Ref<actors::VTFAIRole> role = player ? player->GetComponent<actors::VTFAIRole>() : nullptr) {
    // Must come before Idle: with the event still set, the stopping run would call OnEndMoveMotion
    // and set the avatar running again.
    role->ClearEvents();
    role->Idle();
  }
  ReportGuide(latestPathId, 1, false);
}

// A changed equipBuffer is refreshed on the standing figure; for other attributes the figure is
// destroyed and loaded again in the same place.
void DungeonCityView::UpdatePlayerAttribute(const std::any& value, state::PlayerAttribute attribute,
                                            state::AttributeValueType valueType) {
  (void)value;
  (void)valueType;
  if (!player) return;
  if (attribute == state::PlayerAttribute::equipBuffer) {
    state::PlayerMgr::Instance()->UpdateBuffer(player);
    return;
  }
  engine::Transform& avatar = player->GetTransform();
  // Position, rotation, scale and parent are read before the old figure goes, since its transform
  // cannot be asked afterwards; the callback gives them to the new one.
  const glm::dvec3 position = avatar.LocalPosition();
  const glm::quat rotation = avatar.LocalRotation();
  const glm::vec3 scale = avatar.LocalScale();
  Ref<engine::SceneObject> parent =
      avatar.Parent() ? Ref<engine::SceneObject>(&avatar.Parent()->Object()) : nullptr;
  Destroy(player);
  player = nullptr;
  if (!parent) return;
  isLoadingPlayer = true;
  state::PlayerMgr::Instance()->LoadPlayer(
      parent, Bind(this, [this, position, rotation, scale](const Ref<engine::SceneObject>& role) {
        isLoadingPlayer = false;
        player = role;
        if (!role) return;
        role->GetTransform().SetLocalScale(scale);
        role->GetTransform().SetLocalRotation(rotation);
        role->GetTransform().SetLocalPosition(position);
        state::PlayerMgr::Instance()->UpdateBuffer(role);
      }));
}

glm::vec3 DungeonCityView::ToVector3(const data::VTVector& point) {
  return {static_cast<float>(point.X()), static_cast<float>(point.Y()),
          static_cast<float>(point.Z())};
}

// Null points are left out, so the result can be shorter than the input or empty, which is why
// setPlayerPosition checks it again.
std::vector<glm::vec3> DungeonCityView::ToVector3(const List<Ptr<data::VTVector>>& points) {
  std::vector<glm::vec3> converted;
  for (const Ptr<data::VTVector>& point : points) {
    if (point) converted.push_back(ToVector3(*point));
  }
  return converted;
}

// Closes the menus of the buildings of all cities in buildingDict and of the loaded levels.
void DungeonCityView::HideMenus() {
  for (const auto& [owner, items] : buildingDict) {
    if (!items) continue;
    for (const Ref<DungeonCityBuildingItem>& item : items) {
      if (item) item->HideMenu();
    }
  }
  for (const Ref<DungeonCityLevelItem>& level : levels) {
    if (level) level->setMenuVisible(false);
  }
}

void DungeonCityView::ClearTiles() {
  for (Ref<engine::SceneObject>& tile : tiles) Destroy(tile);
  tiles.clear();
}

void DungeonCityView::ClearGuides() {
  for (Ref<engine::SceneObject>& guide : guides) Destroy(guide);
  guides.clear();
}

void DungeonCityView::ClearAnims() {
  for (Ref<engine::SceneObject>& anim : anims) Destroy(anim);
  anims.clear();
}

void DungeonCityView::ClearLevels() {
  DestroyAll(levels);
}

void DungeonCityView::ClearFuncs() {
  DestroyAll(funcs);
}

void DungeonCityView::ClearDungeons() {
  DestroyAll(dungeons);
  // Waiting answers hold slots and records of the map being left, so they go with its items;
  // applied later, they would put old data on a new piece.
  dungeonRefresh.clear();
  // A new map takes the place of the old one, whose lists still refer to the destroyed items.
  dungeonMapItems = Map<int32_t, List<Ref<DungeonCityDungeonItem>>>::Make();
}

}  // namespace vt::dungeon_city

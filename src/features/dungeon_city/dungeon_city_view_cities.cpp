// The multi-city records of the dungeon city view: the cities and the player's own, single
// buildings, level paths, the ally tips and the leader label, the queue number, the server's goto
// command and the follow-up requests.
#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/buildings/dungeon_city_building_item.h"
#include "features/dungeon_city/dungeon_city_items.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/dungeon_city/multiple_city_components.h"
#include "net/request_factory.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::dungeon_city {
namespace {

// Matched against what the loaded function pieces report through GetFuncItemByType, so a value
// changed here stops finding its piece and the lookup gives null.
enum FunctionType {
  LeaderLabel = 0,
  SecondAllyTip = 10,
  ThirdAllyTip = 11,
  FirstHiddenTip = 13,
  SecondHiddenTip = 14
};
enum LeaderElement { LeaderCity = 1, LeaderName = 2 };
constexpr int kLeaderSuffix = 6001;
constexpr int8_t kTradeMap = 4;
constexpr int8_t kFirstStep = 0;
constexpr float kMainCityStrength = 12;

}  // namespace

// Judges the whole answer by its first entry: an empty map, a null first record or another
// dungeon's id drops everything, before any state is touched.
void DungeonCityView::SetResponse(const Map<int32_t, Ptr<messages::VTQ_DungeonResponse>>& cities) {
  if (!cities || cities.Count() == 0) return;
  const Ptr<messages::VTQ_DungeonResponse>& first = cities.begin()->second;
  if (!first || first->Dungeon_id() != dungeonId) return;
  // The player's own record is applied before the buildings are gathered, because it may load the
  // map: that clears the old buildings and sets newMapData, which AddTradePathData reads below.
  for (const auto& [key, city] : cities) {
    if (city && city->User_id() == app::VTUserInfo::GameUserId) {
      SetResponse(*city, 0, false);
      break;
    }
  }
  // Both maps share the key of the answer. A city under key 2 owned by user 77 gives userIndex[77]
  // = 2 and, when it has buildings, buildings[2] = its list.
  auto userIndex = Map<int32_t, int32_t>::Make();
  auto buildings = Map<int32_t, List<Ptr<messages::VTQ_DungeonBuildResponse>>>::Make();
  for (const auto& [key, city] : cities) {
    if (!city) continue;
    userIndex.Set(city->User_id(), key);
    if (city->BuildList() && !city->BuildList().Empty()) buildings.Set(key, city->BuildList());
  }
  if (auto idle = core::VTServices::Find<IIdleHuntingCtrl>())
    idle->AddUserIndex(dungeonId, userIndex);
  // With no buildings in any city there is nothing to update, and neither the trade paths nor the
  // caravan request follow.
  if (buildings.Count() > 0) {
    UpdateBuilding(buildings);
    DungeonCityCtrl::Instance()->AddTradePathData(newMapData, buildings);
    net::RequestFactory::SendVTQ_TradeCaravanRequest(kTradeMap, dungeonId, 0);
  }
}

// Applies the player's own city record; tag and updateBuilding have no effect here.
void DungeonCityView::SetResponse(const messages::VTQ_DungeonResponse& own, int32_t tag,
                                  bool updateBuilding) {
  (void)tag;
  (void)updateBuilding;
  if (own.__isset.dungeon_name) {
    dungeonName = own.Dungeon_name().Str();
    if (_titleBar) {
      _titleBar->SetDungeonName(dungeonName);
      _titleBar->SetMaxForces(std::to_string(own.Max_forces()));
    }
    if (_actionsBar) _actionsBar->SetDungeonName(dungeonName);
  }
  // loadedDungeonId is set as soon as a load begins, so a repeated answer for the same dungeon
  // comes this way even while pieces are still arriving. It merges the level paths and recentres,
  // and does not rebuild the map.
  if (loadedDungeonId == dungeonId) {
    if (own.DungeonPathList()) FillServerData(own.DungeonPathList());
    if (!isRevertFromFight) MoveTo(mainCityObj, false, nullptr, true, kMainCityStrength);
    return;
  }
  loadDungeonMap(own.Image());
  // Has to follow loadDungeonMap, which removes the old levels and brings the layout that the path
  // records are looked up in.
  if (own.DungeonPathList()) FillServerData(own.DungeonPathList());
}

// Finds the building in two steps: the record's Id picks the list in buildingDict, then Build_id
// picks the item in it. The first match takes the record and ends the search; no match changes
// nothing.
void DungeonCityView::SetResponse(const Ptr<messages::VTQ_DungeonBuildResponse>& build) {
  if (!build || build->Dungeon_id() != dungeonId || !buildingDict.ContainsKey(build->Id())) return;
  for (const Ref<DungeonCityBuildingItem>& item : buildingDict.Get(build->Id())) {
    if (!item || !item->VTThriftData() || item->VTThriftData()->Build_id() != build->Build_id())
      continue;
    item->SetVTThriftData(build);
    CheckSelfBuildingProgress();
    return;
  }
}

// Refreshes levels that are already on the map; a path whose level is not there is passed over, as
// FillServerData is what loads new ones.
void DungeonCityView::SetResponse(const messages::VTQ_DungeonResponse& dungeonResponse) {
  for (const Ptr<messages::VTQ_DungeonPathResponse>& path : dungeonResponse.DungeonPathList()) {
    if (!path) continue;
    if (Ref<DungeonCityLevelItem> level = GetLevelItem(path->Dungeon_build_id()))
      level->SetVTThriftData(path);
  }
}

void DungeonCityView::updateDungeonLeader() {
  if (isSingleDungeon()) return;
  const Ptr<messages::VTQ_DungeonAllResponse>& record = VTThriftData();
  if (!record) return;
  if (auto cities = record->DungeonMapResponse()) {
    // A tip shows while its place is still free and the main city has reached level 1. With cities
    // under keys 1 and 2 and a main city of level 3, the second tip is hidden and the third shown.
    // OnLoadedFunction applies the same rule to a tip that arrives later.
    setDungeonAllyTipVisible(SecondAllyTip, mainCityLevel >= 1 && !cities.ContainsKey(2));
    setDungeonAllyTipVisible(ThirdAllyTip, mainCityLevel >= 1 && !cities.ContainsKey(3));
    setDungeonAllyTipVisible(FirstHiddenTip, false);
    setDungeonAllyTipVisible(SecondHiddenTip, false);
  }
  // The tips above are settled even when the record carries no leader name; the label is then left
  // as it was.
  if (!record->__isset.dungeon_leader_user_name) return;
  Ref<DungeonCityFunctionItem> label = GetFuncItemByType(LeaderLabel);
  Ref<core::IVTRefData> table = label ? label->RefData() : nullptr;
  if (!table) return;
  auto constants = app::ConstDict::Instance();
  // Another player's name, shown as typed.
  ui::VTRefDataExtension::SetText(*table, LeaderName, record->Dungeon_leader_user_name().Str());
  ui::VTRefDataExtension::SetText(
      *table, LeaderCity,
      constants->GetStringDictValue(kCityNames, dungeonId).Str() + constants->Get(kLeaderSuffix));
}

// Switches the piece only when its state differs; a tip that has not loaded yet is ignored.
void DungeonCityView::setDungeonAllyTipVisible(int32_t funcType, bool visible) {
  Ref<DungeonCityFunctionItem> item = GetFuncItemByType(funcType);
  if (item && item->Object().ActiveSelf() != visible) item->Object().SetActive(visible);
}

void DungeonCityView::UpdateFreeNum() {
  const Ptr<messages::VTQ_DungeonAllResponse>& record = VTThriftData();
  if (!record || !record->__isset.freeNum || !_actionsBar) return;
  _actionsBar->SetFreeNumber(record->QueueTips().Str(), record->FreeNum());
}

// The server's command runs through the goto steps of the view, within their limits.
void DungeonCityView::CityGoto() {
  const Ptr<messages::VTQ_DungeonAllResponse>& record = VTThriftData();
  if (!record || !record->__isset.cmdGoto) return;
  Ptr<data::VTGotoCmdList> commands = resources::SceneMgr::ParseGoto(record->CmdGoto().Str());
  if (!commands || !commands->Items() || commands->Items().Empty()) return;
  Goto(commands, kFirstStep, false, nullptr);
}

// Called by onLoadedMapItem right after onLoadedMap, when the last counted piece has arrived.
void DungeonCityView::PostprocessingRequest() {
  net::RequestFactory::SendVTQ_ClanFightBarbariansRequest(0, dungeonId, 0, nullptr, 0, 0);
  net::RequestFactory::SendVTQ_AnnihilateRobberRequest(0, dungeonId, 0, 0);
}

void DungeonCityView::TheFirstTimeAlignment() {
  net::RequestFactory::SendVTQ_TradeCaravanRequest(kTradeMap, dungeonId, 0);
}

}  // namespace vt::dungeon_city

/*
 * Builds the garrison dialog from the world map's city list and answers its callbacks while the
 * player edits, fills, clears or saves. Open loads the scene; Build then makes fresh maps keyed by
 * city id, binds the handlers and starts the dialog with the formations. Those maps and the two
 * lists of locked and occupied cities are the state the handlers share. One-key filling and
 * clearing change generalFormation and then start the dialog again from it, while saving sends the
 * troops the dialog hands over.
 */
#include "features/world_map/satrap/garrison_formation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/army/formation/multi_embattle_item.h"
#include "features/army/formation/multi_embattle_view.h"
#include "features/world_map/vt_conquer_ctrl.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::world_map {
namespace {

using Ext = ui::VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;

// The two enums number elements of different tables: 5 is the lock mark in an entry but the power
// label in the dialog, so an id must go with its own table.
enum EntryElement { EntryLabel = 1, LockMark = 5, OccupiedMark = 6 };
enum DialogElement { GeneralPool = 2, SummaryLabel = 4, PowerLabel = 5 };
// The world map's names of its cities, by city id.
constexpr int kCityNames = 20401;

// A city's seats: its own map with seats 0 to 5 always present.
Slots SeatsOf(const Ptr<messages::WorldMapResponse>& city) {
  // Copying seat by seat into a new map keeps later filling and clearing out of the city's own
  // record.
  Slots seats = Slots::Make();
  Ptr<messages::WorldMapTroops> troops = city->WorldMapTroops();
  if (Slots site = troops ? troops->General_site() : nullptr) {
    for (const auto& [seat, general] : site) seats.Set(seat, general);
  }
  // A site holding only seats 1 and 4 gains 0, 2, 3 and 5 with general 0. Seats already present,
  // also those above 5, stay as they are.
  for (int32_t seat = 0; seat < kDefaultPositions; ++seat) {
    if (!seats.ContainsKey(seat)) seats.Set(seat, 0);
  }
  return seats;
}

}  // namespace

// The opener is captured by value because the load may end after this call has returned.
void GarrisonFormation::Open(GarrisonOpener given) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(kSceneId, Bind(this, [this, given](Ref<ui::IVTSceneViewer> view) {
                       Build(RefCast<army::MultiEmbattleView>(view), given);
                     }));
}

void GarrisonFormation::Build(Ref<army::MultiEmbattleView> dialog, GarrisonOpener given) {
  if (!dialog) return;
  s = dialog;
  opener = given;
  // New maps and lists are made instead of emptying the old ones, so nothing of an earlier opening
  // carries over.
  btnValue = Map<int32_t, std::string>::Make();
  stateValue = Map<int32_t, int32_t>::Make();
  generalFormation = Troops::Make();
  lockeddungeonIdList = List<int32_t>::Make();
  occupieddungeonIdList = List<int32_t>::Make();
  // The map's list keeps the order the dialog shows.
  List<Ptr<messages::WorldMapResponse>>& cities = VTConquerCtrl::Instance()->WorldMapResponseList();
  // Null records are dropped here because the comparison below dereferences both sides.
  std::vector<Ptr<messages::WorldMapResponse>> sorted;
  for (const auto& city : cities) {
    if (city) sorted.push_back(city);
  }
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a->Dungeon_id() < b->Dungeon_id(); });
  // `cities` is a reference, so this reorders the world map's own list; `sorted` holds the records
  // while it is empty.
  cities.Clear();
  for (const auto& city : sorted) cities.Add(city);
  for (const auto& city : sorted) {
    const int32_t id = city->Dungeon_id();
    // A city the list leaves unnamed takes the name the world map gives it.
    std::string name = city->__isset.dungeon_name ? city->Dungeon_name().Str() : std::string();
    if (name.empty()) {
      Map<int32_t, protocol::String> names = app::ConstDict::Instance()->GetStringDict(kCityNames);
      if (names) name = names.Get(id, protocol::String()).Str();
    }
    btnValue.Set(id, name);
    stateValue.Set(id, city->State());
    generalFormation.Set(id, SeatsOf(city));
    // Removing before adding keeps each id in a list at most once. If two records share an id, the
    // later one decides its state, name and seats.
    lockeddungeonIdList.Remove(id);
    occupieddungeonIdList.Remove(id);
    if (city->State() == kLockedCity) lockeddungeonIdList.Add(id);
    if (city->State() == kOccupiedCity) occupieddungeonIdList.Add(id);
  }
  // The handlers are bound before Init, and the maps filled before both, so a callback raised
  // during Init finds its data ready.
  army::MultiEmbattleView& d = *dialog;
  d.onInitEmbattle = Bind(this, &GarrisonFormation::OnInitEmbattle);
  d.onSelectedEmbattle = Bind(this, &GarrisonFormation::OnSelectedEmbattle);
  d.onUpdateDictEmbattle = Bind(this, &GarrisonFormation::OnUpdateDictEmbattle);
  d.onValidSaveEmbattle = Bind(this, &GarrisonFormation::OnValidSaveEmbattle);
  d.onSaveEmbattles = Bind(this, &GarrisonFormation::OnSaveEmbattles);
  d.onSelectGeneral = Bind(this, &GarrisonFormation::OnSelectGeneral);
  d.onOneKey = Bind(this, &GarrisonFormation::OnOneKey);
  d.onOneDismiss = Bind(this, &GarrisonFormation::OnOneDismiss);
  d.Init(generalFormation, opener.selectedCity, nullptr);
}

// A city without a record gives -1, which matches neither the locked nor the occupied state, so it
// counts as open to editing.
int8_t GarrisonFormation::StateOf(int32_t city) const {
  return static_cast<int8_t>(stateValue.Get(city, -1));
}

void GarrisonFormation::OnInitEmbattle(Ref<army::MultiEmbattleItem> entry) {
  Ref<core::IVTRefData> table = entry ? entry->RefData() : nullptr;
  if (!table) return;
  const int8_t state = StateOf(entry->id);
  Ext::SetText(*table, EntryLabel, btnValue.Get(entry->id, ""));
  // An occupied city shows both marks, a locked one the lock alone.
  BaseExt::SetVisible(*table, LockMark, state == kLockedCity || state == kOccupiedCity);
  BaseExt::SetVisible(*table, OccupiedMark, state == kOccupiedCity);
}

void GarrisonFormation::OnSelectedEmbattle(Ref<army::MultiEmbattleItem> entry) {
  if (!entry || !s) return;
  const int8_t state = StateOf(entry->id);
  const bool locked = state == kLockedCity || state == kOccupiedCity;
  s->SetIsLock(locked);
  // An occupied city leaves the summary labels untouched, while a locked one gets an empty map and
  // so a count and power of 0.
  if (locked && state == kOccupiedCity) return;
  if (locked) return ShowSummary(Slots::Make());
  ShowSummary(entry->embattle);
}

void GarrisonFormation::OnUpdateDictEmbattle(Ref<army::MultiEmbattleItem>, Slots slots) {
  if (slots) ShowSummary(slots);
}

// Both labels come from one Summarise call, so the count and the power describe the same slots.
void GarrisonFormation::ShowSummary(const Slots& slots) {
  Ref<core::IVTRefData> table = s ? s->RefData() : nullptr;
  if (!table) return;
  const FormationSummary summary = Summarise(slots);
  Ext::SetText(*table, SummaryLabel, SummaryText(summary, opener.seatLimit));
  Ext::SetText(*table, PowerLabel, std::to_string(summary.power));
}

void GarrisonFormation::OnSelectGeneral(Ref<ui::VTGeneralIconItem> icon, bool placed) {
  if (!icon) return;
  // A placed general's icon leaves the pool and returns when he is taken out; the grid is then
  // laid out again to close or open the gap.
  icon->Object().SetActive(!placed);
  if (Ref<core::IVTRefData> table = s ? s->RefData() : nullptr) {
    Ext::RepositionAll(*table, GeneralPool, true);
  }
}

bool GarrisonFormation::OnValidSaveEmbattle(Ref<army::MultiEmbattleItem>) {
  return true;
}

void GarrisonFormation::OnSaveEmbattles(Troops troops) {
  if (!troops) return;
  // Locked cities must go before the request is built, as it carries whatever troops remain in the
  // map.
  for (int32_t city : lockeddungeonIdList) troops.Remove(city);
  net::RequestFactory::SendVTQ_WorldMapDungeonEmbattleRequest(kSaveGarrison, troops);
  if (opener.closeAfterSave && s) s->OnBack();
}

void GarrisonFormation::OnOneKey(Map<int32_t, GeneralRecord> generals) {
  if (!s) return;
  // Nothing is filled into a dialog the player cannot edit, nor into a city not his yet or
  // held by another player.
  if (s->IsLock()) return;
  FormationFill fill;
  fill.generals = std::move(generals);
  // The limit for filling comes from the dialog; opener.seatLimit only feeds the summary text.
  fill.seatLimit = s->GetMaxEmbattleSum();
  for (int32_t city : lockeddungeonIdList) fill.lockedTroops.insert(city);
  for (int32_t city : occupieddungeonIdList) fill.lockedTroops.insert(city);
  // A general garrisons one city: those kept in the cities left alone are not placed again.
  for (int32_t city : fill.lockedTroops) {
    // If general 501 sits in an occupied city, he lands in excludedGenerals and is not placed
    // elsewhere even when `generals` offers him.
    if (Slots seats = generalFormation.Get(city)) {
      for (const auto& [seat, general] : seats) {
        if (general != 0) fill.excludedGenerals.insert(general);
      }
    }
  }
  FillFormations(generalFormation, fill);
  // FillFormations has changed the map in place, so the dialog is started again from it before the
  // selected troop is redrawn.
  s->Init(generalFormation, opener.selectedCity, lockeddungeonIdList);
  ShowSelectedTroop(*s);
}

void GarrisonFormation::OnOneDismiss() {
  // Only occupied cities are spared, so locked ones are emptied too. The formations are cleared
  // even when the dialog is gone, and the restart selects 0 instead of the opener's city.
  std::set<int32_t> kept(occupieddungeonIdList.begin(), occupieddungeonIdList.end());
  ClearFormations(generalFormation, kept);
  if (!s) return;
  s->Init(generalFormation, 0, nullptr);
  ShowSelectedTroop(*s);
}

}  // namespace vt::world_map

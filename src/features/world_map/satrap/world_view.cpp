/*
 * Shows a list of cities, one row each, and lets the player upgrade them, appoint their satraps
 * and fill their garrisons. Server replies enter through InitView, which picks a handler by reply
 * type; the handlers refill rows and update the city list kept in VTConquerCtrl, which clicks and
 * garrison checks later read back by city id. Taps on a row come back to the view through
 * callbacks bound in FillRows, and the view answers with requests whose replies take the same
 * path. The chosen row, the chosen card and the city whose cost is shown live in the view and link
 * these steps. The general panel and the cost cells load on demand, so code that uses them first
 * tests whether they have arrived.
 */
#include "features/world_map/satrap/world_view.h"

#include <algorithm>
#include <utility>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "features/world_map/satrap/city_card_lists.h"
#include "features/world_map/satrap/defend_troops_item.h"
#include "features/world_map/satrap/garrison_formation.h"
#include "features/world_map/satrap/satrap_cards.h"
#include "features/world_map/vt_conquer_ctrl.h"
#include "features/world_map/vt_conquer_view.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "state/player_mgr.h"
#include "state/vt_general_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/core/ui_texture.h"

namespace vt::world_map {
namespace {

using Ext = ui::VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using messages::VTQ_GeneralResponse;
using messages::VTQ_ResourceResponse;
using City = messages::WorldMapResponse;
using Cities = List<Ptr<City>>;
using Resources = List<Ptr<VTQ_ResourceResponse>>;

constexpr float kOutputScale = 0.7f;
constexpr float kCostScale = 0.8f;
// Six seats fit beside the yields at this size.
constexpr float kSeatScale = 0.7f;
constexpr int kCardsPerFrame = 8;
constexpr int kMessagePriority = 60;
constexpr int kPortraitPriority = 50;

std::string LevelText(int32_t level) {
  return Format(app::ConstDict::Instance()->Get(WorldDungeonItem::kLevelText), level);
}

// Passes when the reply carried the field and the list is not null. This says nothing of its
// length, so code that indexes the list tests Empty() itself.
bool HasCities(const messages::VTQ_WorldMapResponse& record) {
  return record.__isset.worldMapResponseList && record.WorldMapResponseList();
}

// Sorting has to come first, because std::unique drops only equal neighbours: ids 5, 2, 5 become
// 2, 5, 5 and then 2, 5. The comparisons dereference each pointer, so callers leave out null
// cities beforehand. Which of two records with the same id survives is not fixed, as std::sort is
// not stable.
void SortById(std::vector<Ptr<City>>& cities) {
  std::sort(cities.begin(), cities.end(), [](const Ptr<City>& a, const Ptr<City>& b) {
    return a->Dungeon_id() < b->Dungeon_id();
  });
  // Each city once, should a reply carry one twice.
  cities.erase(std::unique(cities.begin(), cities.end(),
                           [](const Ptr<City>& a, const Ptr<City>& b) {
                             return a->Dungeon_id() == b->Dungeon_id();
                           }),
               cities.end());
}

}  // namespace

// One row. -----------------------------------------------------------------------------------

void WorldDungeonItem::Init(const Ptr<City>& city) {
  // Runs again on a row already filled, for instance after an upgrade. The plain fields are copied
  // before any widget work because the row's callbacks and the view read them later: the id goes
  // into requests, and the state decides which actions are allowed.
  Ref<core::IVTRefData> table = RefData();
  if (!city || !table) return;
  selectDungeonId = city->Dungeon_id();
  satarpGeneralId = city->General_id();
  occupyState = city->State();
  satarpGeneralName = city->General_id() != 0 ? city->General_name().Str() : std::string();
  if (Ref<VTConquerView> map = Scene().FindComponent<VTConquerView>()) {
    if (Ptr<engine::Texture> picture = map->GetConquerItemTexture(selectDungeonId)) {
      // Both pictures get the texture, since which of the two contents is visible is settled only
      // below. With no VTConquerView in the scene, or no texture for this city, the pictures stay
      // as they are.
      for (int id : {CityPicture, OtherPicture}) {
        if (Ref<ui::UITexture> widget = table->GetEngineElement<ui::UITexture>(id))
          widget->SetMainTexture(picture);
      }
    }
  }
  // A city not yet owned shows just its name and level, and the return skips yields, satrap and
  // seats. Both contents are switched on either path, so a row filled again after its city changed
  // state never shows the two together.
  if (city->State() == kNotYetOwn) {
    BaseExt::SetVisible(*table, OwnContent, false);
    BaseExt::SetVisible(*table, OtherContent, true);
    Ext::SetText(*table, OtherName, city->Dungeon_name().Str());
    Ext::SetText(*table, OtherLevel, LevelText(city->Level()));
    return;
  }
  BaseExt::SetVisible(*table, OwnContent, true);
  BaseExt::SetVisible(*table, OtherContent, false);
  Ext::SetText(*table, NameLabel, city->Dungeon_name().Str());
  Ext::SetText(*table, LevelLabel, LevelText(city->Level()));
  BaseExt::SetVisible(*table, OccupiedMark, city->State() == kOccupied);
  // A null list leaves the cells from the previous fill in place; the same holds for the special
  // yields.
  if (city->OutputResourceList())
    FillOutputs(OutputGrid, itemDatasNormal, city->OutputResourceList());
  if (city->SpecialOutputResourceList()) {
    FillOutputs(SpecialOutputGrid, itemDatasSpecial, city->SpecialOutputResourceList());
  }
  const bool hasSatrap = city->General_id() != 0;
  BaseExt::SetVisible(*table, SatrapPortrait, hasSatrap);
  BaseExt::SetVisible(*table, NoSatrap, !hasSatrap);
  if (hasSatrap) Ext::SetGeneralSpriteIcon(*table, SatrapPortrait, city->General_icon());

  // Made anew on each fill, so generals from an earlier reply do not pile up.
  generalList = List<Ptr<VTQ_GeneralResponse>>::Make();
  const Ptr<messages::WorldMapTroops>& troops = city->WorldMapTroops();
  // A city without troops data yields a null map; the loop is then skipped and the seats below are
  // drawn empty.
  if (Map<int32_t, int32_t> site = troops ? troops->General_site() : nullptr) {
    for (const auto& [seat, icon] : site) {
      // Icon 0 marks a seat without a general. Such seats are skipped and the others close up in
      // the map's order: icons 0, 7, 9 give the list 7, 9. With four seats, UpdateDefendTroops
      // then pads it to 7, 9, null, null.
      if (icon == 0) continue;
      auto general = MakePtr<VTQ_GeneralResponse>();
      general->SetIcon(icon);
      generalList.Add(general);
    }
  }
  UpdateDefendTroops(generalList, city);
}

void WorldDungeonItem::FillOutputs(int grid, std::vector<Ref<ui::ItemCellView>>& cells,
                                   const Resources& list) {
  FillOutputCells(*this, grid, OutputTemplate, kOutputScale, cells, list);
}

// Draws the garrison seats from a list of generals, padding with nulls up to the seat count. That
// count derives from EmbattleCount, so the field must be set before this runs.
void WorldDungeonItem::UpdateDefendTroops(const List<Ptr<VTQ_GeneralResponse>>& list,
                                          const Ptr<City>& city) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(SeatGrid)) return;
  const int seats = GarrisonSeats(EmbattleCount);
  // The padding goes into a separate list, which keeps nulls out of the caller's generalList.
  auto data = List<Ptr<VTQ_GeneralResponse>>::Make();
  if (list) {
    for (const auto& general : list) data.Add(general);
  }
  while (data.Count() < seats) data.Add(nullptr);
  // Without a city, the seats are tied to the city this row was last filled with.
  const int32_t cityId = city ? city->Dungeon_id() : selectDungeonId;
  int index = 0;
  Ext::UpdateListRef<DefendTroopsItem, Ptr<VTQ_GeneralResponse>>(
      *table, SeatGrid, SeatTemplate, troopItems, data,
      [this, &index, cityId](DefendTroopsItem& seat, const Ptr<VTQ_GeneralResponse>& general) {
        seat.selectTroopsDungeonId = cityId;
        // Seats count from 1, as the increment comes before the assignment. The counter is
        // captured by reference, so the callback relies on running before this method returns.
        seat.Index = ++index;
        seat.onAdd = Bind(this, &WorldDungeonItem::OnAddTroop);
        seat.GetTransform().SetLocalScale(glm::vec3(kSeatScale));
        seat.Show(general);
      });
  // Only the seats the city has; a general's seat shows him, an empty one its mark.
  for (size_t k = 0; k < troopItems.size(); ++k) {
    // More seat objects than seats can exist, since a list longer than the seat count is not cut:
    // five generals with four seats give indexes 0 to 4, and index 4 is switched off.
    if (!troopItems[k]) continue;
    troopItems[k]->Object().SetActive(static_cast<int>(k) < seats);
  }
  Ext::Reposition(*table, SeatGrid);
}

// Opens the garrison dialog for the city a seat belongs to, or for the row's own city when no seat
// is passed.
void WorldDungeonItem::OnAddTroop(Ref<DefendTroopsItem> seat) {
  const int32_t city = seat ? seat->selectTroopsDungeonId : selectDungeonId;
  // An invader holds the city: its garrison cannot be changed, and the dialog does not open.
  for (const Ptr<City>& kept : VTConquerCtrl::Instance()->WorldMapResponseList()) {
    // The state is looked up by id in the shared city list, not taken from the row's occupyState.
    // A city absent from that list is not held back here.
    if (kept && kept->Dungeon_id() == city && kept->State() == kOccupied) {
      resources::DialogMgr::Instance()->OpenMessage(
          app::ConstDict::Instance()->Get(kOccupiedGarrisonText), true,
          resources::DialogMgr::kMessageDialog, kGarrisonMessagePriority);
      return;
    }
  }
  GarrisonOpener opener;
  opener.selectedCity = city;
  // Read afresh from the player at each opening, so the limit follows the attribute even when the
  // row's EmbattleCount was set earlier.
  opener.seatLimit =
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::max_embattle_count);
  // The list of cities stays open after a save, the seats it shows following the reply.
  opener.closeAfterSave = false;
  // Created on the first opening and then reused by this row.
  if (!garrison) garrison = MakePtr<GarrisonFormation>();
  garrison->Open(opener);
}

// Turns key events into callbacks and passes the row itself along, so the view can keep it as the
// chosen row. The satrap id and name are those stored by the latest Init. A callback that is not
// bound makes the key do nothing.
void WorldDungeonItem::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case SelectKey:
    case RowTapKey:
      if (OnClickItem) OnClickItem(selectDungeonId, Ref<WorldDungeonItem>(this));
      return;
    case SatrapKey:
      if (OnAppointOrUpdate)
        OnAppointOrUpdate(Ref<WorldDungeonItem>(this), satarpGeneralId, satarpGeneralName);
      return;
    default: return;
  }
}

void WorldDungeonItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<WorldDungeonItem>();
}

// The view. ----------------------------------------------------------------------------------

void WorldView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  // The seats a garrison has, until the opener tells them.
  EmbattleCount =
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::max_embattle_count);
  // Must exist before the frame tick is registered, since OnFrame and the button handlers use it
  // without a null test. It calls ProcessLogic when an upgrade is due.
  hold = std::make_unique<UpgradeHold>(Bind(this, &WorldView::ProcessLogic));
  hold->ReadTimes();
  frameTick = core::VTTickHelper::Update(Bind(this, &WorldView::OnFrame), this);
  if (Ref<core::IVTRefData> table = RefData()) {
    // Both mounts stay hidden and the upgrade button disabled until a row is chosen or a satrap is
    // to be appointed.
    for (int id : {ListMount, CostMount}) BaseExt::SetVisible(*table, id, false);
    BaseExt::SetVisible(*table, CardFrame, false);
    Ext::SetButtonState(*table, UpgradeButton, ui::VTUITriggerState::ShowButDisable);
  }
}

void WorldView::_OnInit() {
  VTSceneViewer::_OnInit();
  InitView();
}

// Hands out the record held in the shared list itself, so setters called on the result change what
// later lookups see. Returns null for an id the list lacks.
Ptr<City> WorldView::KeptCity(int32_t id) const {
  for (const Ptr<City>& city : VTConquerCtrl::Instance()->WorldMapResponseList()) {
    if (city && city->Dungeon_id() == id) return city;
  }
  return nullptr;
}

// Entry point for replies: does nothing until there is a record with a city list, then acts on the
// reply type. Types not named in the switch are ignored.
void WorldView::InitView() {
  const Ptr<messages::VTQ_WorldMapResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table || !HasCities(*record)) return;
  switch (record->RespType()) {
    case OwnCities: {
      // Starts the panel load only if there are no cards, no panel and no load under way. Own-city
      // replies arrive repeatedly, also after each appointment, and would otherwise load it again.
      if (satrapGeneralItems.empty() && !satrapNewListItem && !loadingPanel) InitSelfGeneral();
      Cities cities = record->WorldMapResponseList();
      // The cities are moved to a vector without nulls before the list is cleared and refilled, as
      // SortById needs valid pointers and works on a vector.
      std::vector<Ptr<City>> sorted;
      for (const Ptr<City>& city : cities)
        if (city) sorted.push_back(city);
      SortById(sorted);
      cities.Clear();
      for (const Ptr<City>& city : sorted) cities.Add(city);
      // The sorted list is stored as the shared one, so the rows and later lookups by id work on
      // the same records.
      VTConquerCtrl::Instance()->WorldMapResponseList() = cities;
      FillRows(cities, true);
      // With a row already chosen, the button keeps the state that row gave it.
      if (!currentSelectItem) SetUpgradeState(false);
      BaseExt::SetVisible(*table, CostMount, false);
      return;
    }
    case Upgraded: return OnUpgraded(*record);
    case SatrapAppointed: return OnSatrapAppointed(record);
    case GarrisonSaved: return OnGarrisonSaved(*record);
    default: return;
  }
}

// Fills one row per city. With bindActions false, just the rows that have no click callback yet
// are wired, such as those added because the list grew; the others keep their bindings.
void WorldView::FillRows(const Cities& cities, bool bindActions) {
  Ext::UpdateListRef<WorldDungeonItem, Ptr<City>>(
      *this, RowGrid, RowTemplate, worldDungeonItems, cities,
      [this, bindActions](WorldDungeonItem& row, const Ptr<City>& city) {
        if (bindActions || !row.OnClickItem) {
          // Has to precede row.Init, which works out the number of seats from it.
          row.EmbattleCount = EmbattleCount;
          row.OnAppointOrUpdate = Bind(this, &WorldView::OnAppointOrUpdate);
          row.OnClickItem = Bind(this, &WorldView::OnClickItem);
        }
        row.Init(city);
      },
      [this] {
        if (Ref<core::IVTRefData> table = RefData()) Ext::Reposition(*table, RowGrid);
      });
}

void WorldView::OnUpgraded(const messages::VTQ_WorldMapResponse& record) {
  if (!currentSelectItem || record.WorldMapResponseList().Empty()) return;
  // The first city in the reply is taken as the upgraded one.
  response = record.WorldMapResponseList()[0];
  if (!response) return;
  // Only the fields an upgrade touches are copied, so the kept city retains its state, satrap and
  // garrison. Clicking the row later then shows the new level's cost.
  if (Ptr<City> kept = KeptCity(response->Dungeon_id())) {
    kept->SetLevel(response->Level());
    kept->SetNext_level(response->Next_level());
    kept->SetOutputResourceList(response->OutputResourceList());
    kept->SetNext_outputResourceList(response->Next_outputResourceList());
    kept->SetSpecialOutputResourceList(response->SpecialOutputResourceList());
    kept->SetNext_specialOutputResourceList(response->Next_specialOutputResourceList());
    kept->SetNextResourceList(response->NextResourceList());
    kept->SetIsCanUpgrade(response->IsCanUpgrade());
  }
  if (Ref<core::IVTRefData> row = currentSelectItem->RefData()) {
    Ext::SetText(*row, WorldDungeonItem::LevelLabel, LevelText(response->Level()));
  }
  // Must run before Init below: the cells still hold the old counts here, and once Init has
  // refilled them there would be no difference left to animate. A list the reply did not carry is
  // skipped.
  if (response->__isset.outputResourceList) {
    RollChangedCounts(currentSelectItem->NormalCells(), response->OutputResourceList());
  }
  if (response->__isset.specialOutputResourceList) {
    RollChangedCounts(currentSelectItem->SpecialCells(), response->SpecialOutputResourceList());
  }
  currentSelectItem->Init(response);
  // When no further upgrade is possible, the button is disabled and the cost hidden. Otherwise the
  // next cost is built, and its check settles the button again through OnCostChecked.
  SetUpgradeState(response->IsCanUpgrade());
  Ref<core::IVTRefData> table = RefData();
  BaseExt::SetVisible(*table, CostMount, response->IsCanUpgrade());
  if (response->IsCanUpgrade()) Consumable(response);
}

void WorldView::RollChangedCounts(const std::vector<Ref<ui::ItemCellView>>& cells,
                                  const Resources& list) {
  if (!list) return;
  // Only the cells the new list also has are compared.
  const int n = std::min(static_cast<int>(cells.size()), list.Count());
  for (int i = 0; i < n; ++i) {
    const Ref<ui::ItemCellView>& cell = cells[static_cast<size_t>(i)];
    if (!cell || !list[i]) continue;
    const int64_t oldValue = cell->ItemNum();
    const int64_t newValue = list[i]->Num();
    // Only a changed count is animated: 120 to 150 rolls, while 80 to 80 stays still.
    if (oldValue != newValue) TweenUpgradeLabel(*this, *cell, oldValue, newValue);
  }
}

void WorldView::OnSatrapAppointed(const Ptr<messages::VTQ_WorldMapResponse>& record) {
  // The portrait is set at once from the card the player confirmed, without waiting for the
  // refreshed list.
  if (selcectAppointOrUpdateItem && currentSelect && currentSelect->Data()) {
    if (Ref<core::IVTRefData> row = selcectAppointOrUpdateItem->RefData()) {
      BaseExt::SetVisible(*row, WorldDungeonItem::SatrapPortrait, true);
      BaseExt::SetVisible(*row, WorldDungeonItem::NoSatrap, false);
      Ext::SetGeneralSpriteIcon(*row, WorldDungeonItem::SatrapPortrait,
                                currentSelect->Data()->Icon());
    }
  }
  // Asks for the whole list again; its reply comes back through InitView and refills the rows with
  // the server's data.
  net::RequestFactory::SendVTQ_WorldMapCommonRequest(OwnCitiesRequest);
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::UPDATE_SATRAP_REFRESH,
                                              app::MakeInput(record->WorldMapResponseList()));
}

// Merges the reply with the kept list. If the reply has cities 4 and 9, and the kept list has 2
// (occupied), 4 and 7 (neither occupied), the result is 2, 4, 9: city 2 is carried over and 7 is
// dropped.
void WorldView::OnGarrisonSaved(const messages::VTQ_WorldMapResponse& record) {
  std::vector<Ptr<City>> cities;
  for (const Ptr<City>& city : record.WorldMapResponseList())
    if (city) cities.push_back(city);
  // The occupied cities the reply leaves out stay listed; each city once.
  for (const Ptr<City>& kept : VTConquerCtrl::Instance()->WorldMapResponseList()) {
    if (!kept || kept->State() != WorldDungeonItem::kOccupied) continue;
    // When both lists hold a city, the reply's record wins, being the newer one.
    const bool listed = std::any_of(cities.begin(), cities.end(), [&](const Ptr<City>& c) {
      return c->Dungeon_id() == kept->Dungeon_id();
    });
    if (!listed) cities.push_back(kept);
  }
  SortById(cities);
  auto list = Cities::Make();
  for (const Ptr<City>& city : cities) list.Add(city);
  FillRows(list, false);
  VTConquerCtrl::Instance()->WorldMapResponseList() = list;
}

void WorldView::OnClickItem(int32_t id, Ref<WorldDungeonItem> row) {
  // Stored before the early return, because ProcessLogic names this id in the upgrade request.
  currentSelectId = id;
  currentselectDungeonId = id;
  // A second tap on the chosen row changes nothing further, so its marker and cost are not
  // rebuilt. OnBack clears the choice, which lets the same row be chosen again.
  if (!row || row == currentSelectItem) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // States 0 and 3 leave the button disabled. For other states this is a first setting, which the
  // cost check may still withdraw.
  const bool upgradable = row->occupyState != WorldDungeonItem::kNotYetOwn &&
                          row->occupyState != WorldDungeonItem::kOccupied;
  SetUpgradeState(upgradable);
  if (engine::Transform* marker = table->GetEngineElementTransform(Marker)) {
    marker->SetParent(&row->GetTransform(), false);
    marker->Object().SetActive(true);
  }
  // The row is the chosen one before its cost is built: a cost check that answers at once reads
  // it.
  currentSelectItem = row;
  Ptr<City> city = KeptCity(id);
  // Wider than the upgrade test above: an occupied city shows its cost although its button is
  // disabled.
  const bool showCost = city && city->State() != WorldDungeonItem::kNotYetOwn;
  BaseExt::SetVisible(*table, CostMount, showCost);
  if (showCost) Consumable(city);
}

void WorldView::OnAppointOrUpdate(Ref<WorldDungeonItem> row, int32_t satarpGeneralId,
                                  const std::string& satarpGeneralName) {
  if (!row) return;
  if (row->occupyState == WorldDungeonItem::kOccupied) {
    resources::DialogMgr::Instance()->OpenMessage(app::ConstDict::Instance()->Get(kOccupiedText),
                                                  true, resources::DialogMgr::kMessageDialog,
                                                  kMessagePriority);
    return;
  }
  // Set before the panel test because OnPanelLoaded reads it: if the key is pressed while the
  // panel is still loading, the mount stays visible when the load ends.
  selcectAppointOrUpdateItem = row;
  Ref<core::IVTRefData> table = RefData();
  BaseExt::SetVisible(*table, ListMount, true);
  Ref<core::IVTRefData> panel = satrapNewListItem ? satrapNewListItem->RefData() : nullptr;
  if (!panel) return;
  for (const Ref<SatrapGeneralItem>& card : satrapGeneralItems) {
    if (!card) continue;
    if (Ref<core::IVTRefData> parts = card->RefData()) {
      // Each card is compared with this city's satrap, so marks left from another city are cleared
      // in the same pass.
      BaseExt::SetVisible(*parts, SatrapGeneralItem::GoverningMark,
                          card->GeneralId() == satarpGeneralId);
    }
  }
  BaseExt::SetVisible(*panel, PanelCancel, true);
  BaseExt::SetVisible(*panel, PanelConfirm, true);
  const bool hasSatrap = satarpGeneralId >= 1;
  BaseExt::SetVisible(*panel, PanelPortrait, hasSatrap);
  BaseExt::SetVisible(*panel, PanelEmptyPortrait, !hasSatrap);
  BaseExt::SetVisible(*panel, PanelHasSatrap, hasSatrap);
  if (hasSatrap) {
    Ext::SetTexture(*panel, PanelPortrait, satarpGeneralId,
                    static_cast<int>(app::VTLResType::TextureRoleHalfImage), nullptr,
                    kPortraitPriority);
  }
  Ext::SetText(*panel, PanelName, satarpGeneralName);
}

// Moves the frame to the tapped card and, if the general differs from the last one, shows his
// portrait, name and description in the panel.
void WorldView::OnClickCard(Ptr<state::VTGeneralItem> general, bool isSelect,
                            engine::Transform* parent) {
  if (!isSelect) initGeneralItem = general;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  BaseExt::SetVisible(*table, CardFrame, isSelect);
  // A null parent also clears the stored card, after which OnConfirm sends no request.
  onlickTrans = parent ? Ref<engine::SceneObject>(&parent->Object()) : nullptr;
  if (parent) {
    if (engine::Transform* frame = table->GetEngineElementTransform(CardFrame)) {
      frame->SetParent(parent, false);
      frame->SetLocalPosition({0, 0, 0});
      frame->Object().SetActive(false);
      frame->Object().SetActive(true);
    }
  }
  // The frame has been handled by now; the panel already shows this general, so the rest can be
  // skipped.
  if (general == currentSelect) return;
  currentSelect = general;
  const Ptr<VTQ_GeneralResponse> record = general ? general->Data() : nullptr;
  if (Ref<core::IVTRefData> panel = satrapNewListItem ? satrapNewListItem->RefData() : nullptr) {
    BaseExt::SetVisible(*panel, PanelEmptyPortrait, false);
    BaseExt::SetVisible(*panel, PanelPortrait, true);
    if (record) {
      Ext::SetTexture(*panel, PanelPortrait, record->General_id(),
                      static_cast<int>(app::VTLResType::TextureRoleHalfImage), nullptr,
                      kPortraitPriority);
      Ext::SetText(*panel, PanelName, record->Name().Str());
    }
  }
  // Without a record the description is emptied, so the previous general's text does not remain.
  OnShowDesc(record ? record->General_intro().Str() : std::string());
}

void WorldView::OnShowDesc(const std::string& desc) {
  Ref<core::IVTRefData> panel = satrapNewListItem ? satrapNewListItem->RefData() : nullptr;
  if (panel) Ext::SetText(*panel, PanelDesc, desc);
}

// Closes the list in any case, but sends the request only with a card, a general with data and a
// target row. The reply leads to OnSatrapAppointed, which uses the same general and row.
void WorldView::OnConfirm() {
  BaseExt::SetVisible(*RefData(), ListMount, false);
  if (!onlickTrans || !currentSelect || !currentSelect->Data() || !selcectAppointOrUpdateItem)
    return;
  net::RequestFactory::SendVTQ_WorldMapUpdateSatrapRequest(
      AppointRequest, selcectAppointOrUpdateItem->selectDungeonId,
      currentSelect->Data()->General_id());
}

void WorldView::OnHide() {
  BaseExt::SetVisible(*RefData(), ListMount, false);
}

// The general selection. ---------------------------------------------------------------------

void WorldView::InitSelfGeneral() {
  ownGenerals = state::GeneralMgr::Instance()->GetGeneralItems(state::GeneralType::General);
  // Null entries go first, because the sort below dereferences both the item and its data. Higher
  // potential comes first: 70, 95, 80 become 95, 80, 70.
  std::erase_if(ownGenerals, [](const auto& g) { return !g || !g->Data(); });
  std::sort(ownGenerals.begin(), ownGenerals.end(), [](const auto& a, const auto& b) {
    return a->Data()->Potential() > b->Data()->Potential();
  });
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(ListMount) : nullptr;
  if (!mount) return;
  // Set ahead of the call: should the load finish at once, OnPanelLoaded clears the flag, and
  // setting it afterwards would leave it true and block later loads.
  loadingPanel = true;
  app::LoadUnder<SatrapNewList>(SatrapNewList::kComponentId, *mount,
                                Bind(this, &WorldView::OnPanelLoaded));
}

void WorldView::OnPanelLoaded(Ref<SatrapNewList> panel) {
  loadingPanel = false;
  // After a failed load the flag is already cleared and no panel is kept, so the next own-city
  // reply tries again.
  if (!panel) return;
  // It stands ready, out of sight, until a row's Satrap key.
  if (!selcectAppointOrUpdateItem) BaseExt::SetVisible(*RefData(), ListMount, false);
  satrapNewListItem = panel;
  panel->worldViewParent = Ref<WorldView>(this);
  PlaceNextCards();
}

// Places the generals' cards in batches, one batch per pass. The loop relies on PlaceFirst taking
// what it places out of ownGenerals, which is therefore the queue of generals still to come.
void WorldView::PlaceNextCards() {
  Ref<core::IVTRefData> panel = satrapNewListItem ? satrapNewListItem->RefData() : nullptr;
  if (!panel) return;
  const Ptr<messages::VTQ_WorldMapResponse>& record = VTThriftData();
  // Read again on each pass, as another reply may have replaced the record between frames.
  const Cities cities = record && HasCities(*record) ? record->WorldMapResponseList() : nullptr;
  const Ptr<City> first = cities && !cities.Empty() ? cities[0] : nullptr;
  const SatrapGeneralItem::Host host{Bind(this, &WorldView::OnShowDesc),
                                     Bind(this, &WorldView::OnClickCard), first};
  int placed = 0;
  while (!ownGenerals.empty()) {
    Ref<SatrapGeneralItem> card = SatrapGeneralItem::PlaceFirst(
        *panel, SatrapNewList::CardGrid, SatrapNewList::CardTemplate, host, ownGenerals);
    if (!card) break;
    satrapGeneralItems.push_back(card);
    // Twenty generals take three passes of 8, 8 and 4. With sixteen, the queue is empty after the
    // second batch, so no further wait is scheduled and the grid is laid out right away.
    if (++placed % kCardsPerFrame == 0 && !ownGenerals.empty()) {
      core::VTTickHelper::Waitfor(Bind(this, &WorldView::PlaceNextCards), 1,
                                  core::FrameCountType::Update, this);
      return;
    }
  }
  Ext::Reposition(*panel, SatrapNewList::CardGrid);
}

// Upgrade. -----------------------------------------------------------------------------------

void WorldView::SetUpgradeState(bool enabled) {
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::SetButtonState(
        *table, UpgradeButton,
        enabled ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
  }
}

void WorldView::Consumable(const Ptr<City>& city) {
  // Remembered before any return, so that a load still running builds the cost of the city chosen
  // last: choosing A and then B during the load shows B.
  costCity = city;
  Resources costs = city ? city->NextResourceList() : nullptr;
  if (!costs || costs.Empty()) return;
  if (control) return control->Build(costs);
  Ref<core::IVTRefData> table = RefData();
  // The flag keeps a second call during the load from creating another set of cells.
  if (loadingCost || !table || !table->Exist(CostMount)) return;
  loadingCost = true;
  ui::ViewUtils::LoadConsumable(
      Ref<engine::Transform>(table->GetEngineElementTransform(CostMount)),
      [self = Ref<WorldView>(this)](const Ref<ui::ConsumablePrefabControl>& cells) {
        // The view may be gone by the time the load ends, so it is tested before any member is
        // touched.
        if (!self) return;
        self->loadingCost = false;
        if (!cells) return;
        self->control = cells;
        cells->StyleItemScale(kCostScale);
        // Attached before Build, so that a check made while the cells are being built still
        // reaches OnCostChecked.
        cells->AttachCheckCallBack(Bind(self.Get(), &WorldView::OnCostChecked));
        if (self->costCity) cells->Build(self->costCity->NextResourceList());
      });
}

// Tells the hold whether the costs are covered, then enables the button only if the city can be
// upgraded and the chosen row is not occupied. Covered costs alone are not enough: with state 3
// the button stays disabled.
void WorldView::OnCostChecked(bool owned) {
  hold->OnCostChecked(owned);
  SetUpgradeState(owned && costCity && costCity->IsCanUpgrade() && currentSelectItem &&
                  currentSelectItem->occupyState != WorldDungeonItem::kOccupied);
}

void WorldView::OnClickWorldViewUpgrade() {
  if (!currentSelectItem) return;
  // The press is stamped with the same scaled clock that OnFrame passes on, so the hold can
  // compare the two times.
  hold->Press(static_cast<float>(Scene().GetTime().ScaledTime()));
}

void WorldView::OnReleaseWorldViewUpgrade() {
  hold->Release();
}

void WorldView::StopState() {
  hold->Stop();
}

// Called by the hold, not by the button directly. The answer arrives as an Upgraded reply and is
// handled in OnUpgraded.
void WorldView::ProcessLogic(bool isFull) {
  net::RequestFactory::SendVTQ_WorldMapUpgradeLevelRequest(UpgradeRequest, currentSelectId, isFull);
}

void WorldView::OnFrame(float deltaTime) {
  hold->Update(deltaTime, static_cast<float>(Scene().GetTime().ScaledTime()));
}

void WorldView::OnBack() {
  // With no chosen row, an upgrade reply that arrives later is ignored by OnUpgraded.
  // currentSelectId is kept, as the satrap city screen reads it too.
  currentSelectItem = nullptr;
  if (Ref<core::IVTRefData> table = RefData()) {
    engine::Transform* marker = table->GetEngineElementTransform(Marker);
    engine::Transform* home = table->GetEngineElementTransform(MarkerHome);
    // Takes the marker out of the row it was attached to, so it no longer depends on that row.
    if (marker && home) marker->SetParent(home, false);
  }
  VTSceneViewer::OnBack();
}

void WorldView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void WorldView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<WorldView>([](engine::ComponentDescriber<WorldView>& d) {
    ui::DescribeScreen(d);
    // The two handlers are registered by name, so the strings must stay as they are even if the
    // methods are renamed.
    d.Method("OnClickWorldViewUpgrade", &WorldView::OnClickWorldViewUpgrade)
        .Method("OnReleaseWorldViewUpgrade", &WorldView::OnReleaseWorldViewUpgrade);
  });
  WorldDungeonItem::Describe(registry);
}

}  // namespace vt::world_map

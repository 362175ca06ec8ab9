/*
 * Fills the detail panel of one city from its map response, through the panel's binding table.
 * Init is the way in: it fills the yields and the city's texts, picks the holder by the city's
 * state and hands it to ShowOwner. ShowDefenders then gets the same holder, or null when the city
 * has no troop. The card vectors live as long as the panel and go back to the list fillers at each
 * fill.
 */
#include "features/world_map/satrap/attack_dungeon_item.h"

#include <string>

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/world_map/satrap/city_card_lists.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/half_portrait.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::world_map {
namespace {

using Ext = ui::VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using messages::VTQ_GeneralResponse;

}  // namespace

// The table check here also covers ShowOwner, which uses the table without testing it.
void AttackDungeonItem::Init(const Ptr<messages::WorldMapResponse>& city) {
  Ref<core::IVTRefData> table = RefData();
  if (!city || !table) return;
  if (city->OutputResourceList() && city->OutputResourceList().Count() > 0) {
    FillOutputCells(*this, OutputGrid, OutputTemplate, kOutputScale, outputs,
                    city->OutputResourceList());
  }
  if (city->SpecialOutputResourceList() && city->SpecialOutputResourceList().Count() > 0) {
    FillOutputCells(*this, SpecialOutputGrid, OutputTemplate, kOutputScale, specialOutputs,
                    city->SpecialOutputResourceList());
  }
  Ext::SetText(*table, CityName, city->Dungeon_name().Str());
  Ext::SetText(*table, CityLevel, ui::components::ConstFormat(kLevelText, city->Level()));
  // Both portraits go off first: ShowOwner draws one only for a holder, so a city without one
  // would otherwise keep the face shown before.
  BaseExt::SetVisible(*table, LowPortrait, false);
  BaseExt::SetVisible(*table, HighPortrait, false);
  // An occupied city is shown under its occupier, in any other state under its regular owner.
  const Ptr<messages::WorldMapOwner>& owner =
      city->State() == kOccupied ? city->OccupyWorldMapOwner() : city->WorldMapOwner();
  ShowOwner(owner);
  const Ptr<messages::WorldMapTroops>& troops = city->WorldMapTroops();
  // A city without a troop shows no power nor defenders of the city shown before it.
  Ext::SetText(*table, PowerLabel, troops ? app::Utils::GetValString(troops->Fighting()) : "0");
  // Without a troop the holder is withheld, so the defenders read as none even if the holder's
  // record lists generals.
  ShowDefenders(troops ? owner : nullptr);
}

// A null holder blanks the three texts, then returns with the portraits as Init left them, hidden.
void AttackDungeonItem::ShowOwner(const Ptr<messages::WorldMapOwner>& owner) {
  Ref<core::IVTRefData> table = RefData();
  SetTyped(*table, OwnerName, owner ? owner->UserName().Str() : std::string());
  SetTyped(*table, OwnerServer, owner ? owner->ServerName().Str() : std::string());
  Ext::SetText(*table, OwnerLevel,
               owner ? ui::components::ConstFormat(kLevelText, owner->Level()) : std::string());
  if (!owner) return;
  ui::components::ShowHalfPortrait(*table, LowPortrait, HighPortrait, owner->Icon());
}

void AttackDungeonItem::ShowDefenders(const Ptr<messages::WorldMapOwner>& owner) {
  Ref<core::IVTRefData> table = RefData();
  // A list that is unset, null or empty counts the same: nobody defends.
  const bool none = !owner || !owner->__isset.general_list || !owner->General_list() ||
                    owner->General_list().Count() == 0;
  // An empty side says so, instead of leaving a bare heading over nothing.
  if (table) BaseExt::SetVisible(*table, NoDefenders, none);
  if (none) {
    // The cards are switched off but stay in the vector, so the size of Defenders() is not the
    // number of defenders on show.
    for (const Ref<ui::VTGeneralHalfImageItem>& card : defenders) {
      if (card) card->Object().SetActive(false);
    }
    return;
  }
  auto generals = List<Ptr<VTQ_GeneralResponse>>::Make();
  // Only the records go on, in the order of the map. The slot numbers are dropped, so a gap
  // between slots leaves no blank card.
  for (const auto& [slot, record] : owner->General_list()) generals.Add(record);
  FillGeneralCards(*this, DefenderGrid, DefenderTemplate, defenders, generals);
  // FillGeneralCards does not lay out its grid, unlike FillOutputCells, so it is done here.
  if (table) Ext::Reposition(*table, DefenderGrid);
}

void AttackDungeonItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AttackDungeonItem>();
}

}  // namespace vt::world_map

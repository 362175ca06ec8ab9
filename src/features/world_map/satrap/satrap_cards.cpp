/*
 * Drives the cards from which a general is appointed to a city, the keys of the list around them,
 * and the panel about a city's occupant. PlaceFirst makes a card and gives it the host's callbacks
 * and a general. The city that general governs is read from the general manager at once and
 * followed through its notices, and both ways end in UpdateData. Choices leave the card through
 * OnClickCard. The occupant panel is filled by Init or by InitSecond, which check their input and
 * then share the same small helpers.
 */
#include "features/world_map/satrap/satrap_cards.h"

#include <utility>

#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "features/world_map/satrap/city_card_lists.h"
#include "features/world_map/satrap/satrap_new_view.h"
#include "features/world_map/satrap/world_view.h"
#include "features/world_map/vt_conquer_view.h"
#include "state/vt_general_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/half_portrait.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/core/ui_texture.h"

namespace vt::world_map {
namespace {

using Ext = ui::VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using messages::GeneralAttribute;
using messages::VTQ_GeneralResponse;

constexpr int32_t kCityNames = 20401;
constexpr int32_t kGovernedSuffix = 6017;
constexpr float kGoodsScale = 0.8f;
constexpr int kCardHiddenPart = 21;
constexpr int kCardShownPart = 10;

}  // namespace

// The list. ----------------------------------------------------------------------------------

void SatrapNewList::_OnFunction(int keyEvent) {
  ui::VTRefComponentView::_OnFunction(keyEvent);
  switch (keyEvent) {
    case ConfirmKey:
      // Confirming is passed to worldViewParent alone; without it the key does nothing further
      // here.
      if (worldViewParent) worldViewParent->OnConfirm();
      return;
    case CancelKey:
      // worldViewParent comes first when both hosts are set, and satrapNewView gets the cancel key
      // only in its absence.
      if (worldViewParent) return worldViewParent->OnHide();
      if (satrapNewView) satrapNewView->_OnFunction(SatrapNewView::CancelKey);
      return;
    default: return;
  }
}

void SatrapNewList::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SatrapNewList>();
}

// A card. ------------------------------------------------------------------------------------

Ptr<VTQ_GeneralResponse> SatrapGeneralItem::Record() const {
  return general ? general->Data() : nullptr;
}

// Gives 0 while the card has no general or the general has no record.
int32_t SatrapGeneralItem::GeneralId() const {
  Ptr<VTQ_GeneralResponse> record = Record();
  return record ? record->General_id() : 0;
}

// Takes the first waiting general off `pending` and returns its card. When nothing waits or the
// card cannot be made it returns null and leaves `pending` as it was, so a caller's loop has to
// stop on null.
Ref<SatrapGeneralItem> SatrapGeneralItem::PlaceFirst(
    core::IVTRefData& table, int grid, int cardTemplate, const Host& host,
    std::vector<Ptr<state::VTGeneralItem>>& pending) {
  if (pending.empty()) return nullptr;
  Ref<SatrapGeneralItem> card = BaseExt::Instantiate<SatrapGeneralItem>(
      table, table.GetEngineElementTransform(grid), cardTemplate);
  if (!card) return nullptr;
  // Named by the number still waiting, this one included: with five in `pending` the cards are
  // called 5, 4, 3, 2, 1.
  card->Object().SetName(std::to_string(pending.size()));
  card->Object().SetActive(true);
  // The callbacks and the current city have to be in place before SetVTGeneralItem, which runs
  // UpdateData at once and may already call both callbacks for the governing general.
  card->OnShowDesc = host.showDesc;
  card->OnClickCard = host.clickCard;
  card->SetCurrent(host.current);
  card->SetVTGeneralItem(pending.front());
  pending.erase(pending.begin());
  return card;
}

void SatrapGeneralItem::SetVTGeneralItem(Ptr<state::VTGeneralItem> value) {
  general = std::move(value);
  // A card can be given another general later, but it registers with the manager only once;
  // _OnDestroy relies on the same flag.
  if (!registered) {
    state::GeneralMgr::Instance()->Register(this, false);
    registered = true;
  }
  Ptr<VTQ_GeneralResponse> record = Record();
  if (!record) return;
  // The manager reports later changes only, so the present value is fetched here.
  UpdateData(state::GeneralMgr::Instance()->GetAttributeI32(
      record->General_id(), static_cast<int32_t>(GeneralAttribute::prefect_dungeon_id)));
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (Ref<ui::VTUIEventTrigger> button =
          table->GetEngineElement<ui::VTUIEventTrigger>(CardButton)) {
    button->SetGuid(record->General_id() + kGuideOffset);
  }
  if (halfCard) return halfCard->SetGeneral(record, false);
  // One load at a time. If the general changes meanwhile, OnHalfCardLoaded reads the record again
  // and shows the newer one.
  if (loadingCard || !table->Exist(CardMount)) return;
  loadingCard = true;
  app::LoadUnder<ui::VTGeneralHalfImageItem>(kHalfCard,
                                             *table->GetEngineElementTransform(CardMount),
                                             Bind(this, &SatrapGeneralItem::OnHalfCardLoaded));
}

void SatrapGeneralItem::OnHalfCardLoaded(Ref<ui::VTGeneralHalfImageItem> card) {
  // Reset even when the load failed, so the next SetVTGeneralItem can start another.
  loadingCard = false;
  if (!card) return;
  halfCard = card;
  card->SetMode(ui::VTGeneralAbstractItem::Mode::OtherPlayerGeneralList);
  card->SetVisible(kCardHiddenPart, false, true);
  card->SetVisible(kCardShownPart, true, true);
  card->Object().GetTransform().SetLocalScale(glm::vec3(kCardScale));
  // The card's own button stays the list's: its taps reach this item.
  if (Ptr<VTQ_GeneralResponse> record = Record()) card->SetGeneral(record, false);
}

// `pdi` is the id of the city the general governs, below 1 for none. With the card's own city 7, a
// value of 7 shows mark and city name, 9 shows only the name of city 9, and 0 hides both.
void SatrapGeneralItem::UpdateData(int32_t pdi) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (pdi < 1) {
    BaseExt::SetVisible(*table, GoverningMark, false);
    BaseExt::SetVisible(*table, GovernedCity, false);
    return;
  }
  if (response && pdi == response->Dungeon_id()) {
    BaseExt::SetVisible(*table, GoverningMark, true);
    Ptr<VTQ_GeneralResponse> record = Record();
    if (OnShowDesc) OnShowDesc(record ? record->General_intro().Str() : std::string());
    // Tells the host who governs now. The false and the null transform set this apart from a
    // player's choice, for which OnAppoint passes true and the card's transform.
    if (OnClickCard) OnClickCard(general, false, nullptr);
  } else {
    BaseExt::SetVisible(*table, GoverningMark, false);
  }
  BaseExt::SetVisible(*table, GovernedCity, true);
  Ext::SetText(*table, GovernedCity,
               ui::components::Consts().GetStringDictValue(kCityNames, pdi).Str() +
                   ui::components::Consts().Get(kGovernedSuffix));
}

void SatrapGeneralItem::OnAppoint() {
  Ptr<VTQ_GeneralResponse> record = Record();
  // Only a general whose state is 0 can be appointed; for others the tap is ignored without a
  // message.
  if (!record || record->State() != 0) return;
  if (OnClickCard) OnClickCard(general, true, &GetTransform());
}

void SatrapGeneralItem::_OnFunction(int keyEvent) {
  if (keyEvent == AppointKey) OnAppoint();
}

void SatrapGeneralItem::UpdateGeneralAttribute(const std::any& val, const std::any&, int32_t key,
                                               int32_t attributeType, state::AttributeValueType) {
  // Notices can concern other generals and other attributes, so both are compared before the card
  // changes.
  if (attributeType != static_cast<int32_t>(GeneralAttribute::prefect_dungeon_id) ||
      key != GeneralId()) {
    return;
  }
  // The pointer form of any_cast gives null for another type instead of throwing, so a value that
  // is not exactly an int32_t is ignored.
  if (const auto* value = std::any_cast<int32_t>(&val)) UpdateData(*value);
}

void SatrapGeneralItem::_OnDestroy() {
  // The manager was given a plain pointer to this card and must drop it before the card goes. At
  // shutdown the manager itself may be gone first.
  if (registered && state::GeneralMgr::HasInstance()) {
    state::GeneralMgr::Instance()->Unregister(this);
  }
  core::VTRefBehaviour::_OnDestroy();
}

void SatrapGeneralItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SatrapGeneralItem>([](engine::ComponentDescriber<SatrapGeneralItem>& d) {
    d.Method("OnAppoint", &SatrapGeneralItem::OnAppoint);
  });
}

// The occupant panel. ------------------------------------------------------------------------

void SatrapAggressorItem::_OnAwake() {
  core::VTRefBehaviour::_OnAwake();
  countdown = std::make_unique<CountdownLabel>(*this, CountDownLabel, "");
}

// Needs `data` and the reference table to be present, as do ShowPicture and ShowCity for what they
// use; Init and InitSecond check both beforehand. A city without troops shows a power of 0.
void SatrapAggressorItem::ShowPower(const Ptr<messages::WorldMapResponse>& data) {
  Ref<core::IVTRefData> table = RefData();
  Ptr<messages::WorldMapTroops> troops = data->WorldMapTroops();
  const int64_t power = troops ? troops->Fighting() : 0;
  Ext::SetText(*table, PowerLabel,
               ui::components::ConstFormat(kPowerText, app::Utils::GetValString(power)));
}

void SatrapAggressorItem::ShowPicture(int32_t picture) {
  Ref<core::IVTRefData> table = RefData();
  ui::components::ShowHalfPortrait(*table, LowPicture, HighPicture, picture);
}

void SatrapAggressorItem::ShowCity(const Ptr<messages::WorldMapResponse>& data) {
  Ref<core::IVTRefData> table = RefData();
  // The city's picture is the world map's own, while the map is open.
  if (Ref<VTConquerView> map = Scene().FindComponent<VTConquerView>()) {
    if (Ptr<engine::Texture> picture = map->GetConquerItemTexture(data->Dungeon_id())) {
      if (Ref<ui::UITexture> widget = table->GetEngineElement<ui::UITexture>(CityPicture)) {
        widget->SetMainTexture(picture);
      }
    }
  }
  Ext::SetText(*table, CityName, data->Dungeon_name().Str());
  Ext::SetText(*table, CityLevel, ui::components::ConstFormat(kLevelText, data->Level()));
}

void SatrapAggressorItem::Init(const Ptr<messages::WorldMapResponse>& data,
                               const std::string& slogan) {
  Ref<core::IVTRefData> table = RefData();
  if (!data || !table) return;
  ShowPower(data);
  BaseExt::SetVisible(*table, SloganLabel, !slogan.empty());
  // Another player's words and name are shown as typed.
  Ext::SetText(*table, SloganLabel, slogan);
  Ext::SetText(*table, NameLabel, data->OccupyUserName().Str());
  Ptr<messages::WorldMapTroops> troops = data->WorldMapTroops();
  ShowPicture(troops ? troops->Icon() : 0);
  ShowCity(data);
  Ptr<messages::WorldMapOwner> owner = data->OccupyWorldMapOwner();
  // The general list is an optional field of the reply. When it was not sent, generalList and the
  // cards keep their earlier content.
  if (owner && owner->__isset.general_list && owner->General_list()) {
    generalList = List<Ptr<VTQ_GeneralResponse>>::Make();
    for (const auto& [id, record] : owner->General_list()) generalList.Add(record);
    FillGeneralCards(*this, GeneralGrid, GeneralTemplate, troopItems, generalList);
  }
  Ext::Reposition(*table, GeneralGrid, true, true);
  // Goods and time left belong to the troops, so without troops both stay as they were.
  if (!troops) return;
  if (List<Ptr<messages::VTQ_ResourceResponse>> goods = troops->ResourceList()) {
    Ext::UpdateListRef<ui::ItemCellView, Ptr<messages::VTQ_ResourceResponse>>(
        *this, GoodsGrid, GoodsTemplate, itemData6s, goods,
        [](ui::ItemCellView& cell, const Ptr<messages::VTQ_ResourceResponse>& record) {
          cell.SetMode(ui::ItemCellView::Mode::Normal);
          cell.SetData(record);
          cell.SetScale(kGoodsScale);
          cell.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
              [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
        },
        [this] {
          // The callback holds only `this` and fetches the table anew, because the local reference
          // above ends with Init.
          if (Ref<core::IVTRefData> t = RefData()) Ext::Reposition(*t, GoodsGrid, true, true);
        });
  }
  if (troops->OccupyTime() > 0) SetCountDownTime(troops->OccupyTime());
}

// The variant for a city held by robbers: name and portrait come from the dungeon record instead
// of an occupying player, and no slogan, goods or countdown is set.
void SatrapAggressorItem::InitSecond(const Ptr<messages::WorldMapResponse>& data,
                                     const Ptr<messages::VTQ_DungeonResponse>& dungeon) {
  Ref<core::IVTRefData> table = RefData();
  if (!data || !dungeon || !table) return;
  ShowPower(data);
  Ext::SetText(*table, NameLabel, dungeon->General_name().Str());
  ShowPicture(dungeon->General_icon());
  // A second call refreshes power, name, picture and city but adds no portraits, which would
  // otherwise pile up in the grid. If no portrait was made the first time, the seats are gone
  // through again.
  ShowCity(data);
  // The robbers' generals are drawn once per panel.
  if (!robberPortraits.empty()) return;
  Ptr<messages::WorldMapTroops> troops = data->WorldMapTroops();
  Map<int32_t, int32_t> site = troops ? troops->General_site() : nullptr;
  if (!site) return;
  generalList = List<Ptr<VTQ_GeneralResponse>>::Make();
  for (const auto& [seat, id] : site) {
    // A seat with id 0 is empty: {1: 12, 2: 0, 3: 15} gives two portraits.
    if (id == 0) continue;
    // The seats carry bare ids, so a record with nothing but its icon set stands in for each
    // general in generalList.
    auto record = MakePtr<VTQ_GeneralResponse>();
    record->SetIcon(id);
    generalList.Add(record);
    Ref<core::VTRefBehaviour> portrait = BaseExt::Instantiate<core::VTRefBehaviour>(
        *table, table->GetEngineElementTransform(GeneralGrid), GeneralTemplate);
    if (!portrait) continue;
    portrait->Object().SetActive(true);
    if (Ref<core::IVTRefData> parts = portrait->RefData()) {
      Ext::SetGeneralSpriteIcon(*parts, ui::VTGeneralAbstractItem::Portrait, id, false, false);
    }
    robberPortraits.push_back(portrait);
  }
  Ext::Reposition(*table, GeneralGrid, true, true);
}

void SatrapAggressorItem::SetCountDownTime(int32_t seconds) {
  if (countdown) countdown->SetCountDownTime(seconds, true);
}

void SatrapAggressorItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SatrapAggressorItem>();
}

}  // namespace vt::world_map

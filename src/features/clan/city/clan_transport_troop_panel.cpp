/*
 * Lets the player pick own troops from a list and sends them to a building, either at once or for
 * a chosen number of deliveries. Init fills the rows and starts an empty pick list, cacheTroops,
 * which taps then change and from which the cost and the request are worked out. The number panel
 * holds just its current number: each change is offered through callbacks to the transport panel,
 * which checks the range, fills in the figures and does the sending. PointId and BuildId are not
 * set by Init, so the owner must set them before a send.
 */
#include "features/clan/city/clan_transport_troop_panel.h"

#include <algorithm>
#include <optional>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan/city/clan_building_panels.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "net/request_factory.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/guide/help_viewer.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/view_utils_load.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanFightTroopsResponse;
using messages::VTQ_ClanBuildingResponse;
using ui::VTRefDataExtension;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// A formation slot with no general: empty (0) or locked (-1).
bool IsEmptySlot(int32_t general) {
  return general == 0 || general == -1;
}
// IsTroopManned compares its count of empty slots with this number.
constexpr int kSlots = 4;
constexpr int8_t kOwnTroop = 0;

void ShowHint(int textId) {
  resources::DialogMgr::Instance()->AddHint(Text(textId), 0, 0, false, 0, 0);
}

}  // namespace

bool IsTroopAvailable(const ClanFightTroopsResponse& troop) {
  const int8_t state = troop.State();
  return state == 0 || state == 3 || state == 5;
}

// Counts the empty slots and compares them with the slot total, which presumes an entry in the map
// for each slot. With generals 0, -1, 57 and 0 the count is 3, so the troop is manned; with 0, 0,
// -1 and -1 it is 4 and the troop is left out of the list.
bool IsTroopManned(const ClanFightTroopsResponse& troop) {
  const Map<int32_t, int32_t>& sites = troop.General_site();
  if (!troop.__isset.general_site || !sites) return false;
  int empty = 0;
  for (const auto& [slot, general] : sites) {
    if (IsEmptySlot(general)) ++empty;
  }
  return empty != kSlots;
}

// ---- A troop row ----

void ClanTransportTroopItem::_OnInit() {
  const Ptr<ClanFightTroopsResponse>& troop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!troop || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel, troop->TroopsName().Str());
  VTRefDataExtension::SetText(*table, PowerLabel,
                              app::Utils::GetValString(troop->TatolFighting(), kPowerThreshold));
  VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, troop->Icon(), true, false);
}

// Keeps the flag and the visible mark in step. The mark matters most, because the next tap reads
// it to choose between picking and dropping.
void ClanTransportTroopItem::SetIsSelected(bool value) {
  isSelected = value;
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, PickedMark, value);
  }
}

// The row does not change its own mark. It reports the tap, and the panel's OnPlus or OnMinus
// updates the mark and the pick list together. A row without data ignores taps.
void ClanTransportTroopItem::_OnFunction(int keyEvent) {
  VTRefThriftBehaviour::_OnFunction(keyEvent);
  if (!VTThriftData()) return;
  Ref<core::IVTRefData> table = RefData();
  const bool picked = table && VTRefDataBaseExtension::GetVisible(*table, PickedMark, true);
  Ref<ClanTransportTroopItem> self(this);
  if (picked) {
    if (onMinus) onMinus(self);
  } else if (onPlus) {
    onPlus(self);
  }
}

void ClanTransportTroopItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanTransportTroopItem>(
      [](engine::ComponentDescriber<ClanTransportTroopItem>&) {});
}

// ---- The transport panel ----

void ClanTransportTroopPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  if (Ref<core::IVTRefData> table = RefData()) {
    PlayPanelAnimation(*table, OpenAnimation, true, nullptr);
  }
}

// Both troops are dereferenced, so null entries must be filtered out before sorting. Equal troops
// give false in both directions, as std::sort requires. Free troops of power 900 and 500 and a
// busy one of 100 come out as 500, 900, then the busy 100.
bool ClanTransportTroopPanel::CompareTransportTroopList(const Ptr<ClanFightTroopsResponse>& a,
                                                        const Ptr<ClanFightTroopsResponse>& b) {
  const bool freeA = IsTroopAvailable(*a);
  const bool freeB = IsTroopAvailable(*b);
  if (freeA != freeB) return freeA;
  return a->TatolFighting() < b->TatolFighting();
}

// Must run before each showing, since it resets the picks along with the texts. Without a response
// or a table nothing changes, not even the stored fields.
void ClanTransportTroopPanel::Init(const Ptr<VTQ_ClanBuildingResponse>& response,
                                   const std::string& name, int32_t icon,
                                   const std::string& pointName) {
  Ref<core::IVTRefData> table = RefData();
  if (!response || !table) return;
  auto& t = *table;
  // If this ends up as 0, the range from 2 to 0 is empty: no number of deliveries is accepted and
  // just the immediate send remains.
  _troopsMaxCount = app::ConstDict::Instance()->GetI32(kMaxDeliveries, 0);
  _response = response;
  _name = name;
  _icon = icon;
  _pointName = pointName;
  _deliverCost = response->DeliverCost();
  VTRefDataExtension::SetText(t, TitleLabel, name + Format(Text(kPointText), pointName));
  VTRefDataExtension::SetTexture(t, Picture, icon);
  // Matches the empty pick list made below; RefreshCost replaces it on the first pick.
  VTRefDataExtension::SetText(t, CostLabel, "0");
  VTRefDataExtension::SetText(t, CostNameLabel,
                              Format(Text(kPointText), response->CostDepletion().Str()));
  VTRefDataExtension::SetText(t, TimeLabel, app::Utils::GetTimeHHMMSS(response->DeliverTime()));
  std::vector<Ptr<ClanFightTroopsResponse>> troops;
  for (const Ptr<ClanFightTroopsResponse>& troop :
       clan_fight::ClanFightCtrl::Instance()->SelfTeam()) {
    // The null test has to come first, as the other two read the troop. What passes here is also
    // what the comparison can rely on.
    if (troop && troop->ObjectType() == kOwnTroop && IsTroopManned(*troop)) troops.push_back(troop);
  }
  std::sort(troops.begin(), troops.end(), &ClanTransportTroopPanel::CompareTransportTroopList);
  // A new list drops the picks of an earlier showing, in line with the marks being cleared on each
  // row below.
  cacheTroops = List<int32_t>::Make();
  VTRefDataExtension::UpdateListRef<ClanTransportTroopItem, Ptr<ClanFightTroopsResponse>>(
      *this, TroopList, TroopTemplate, items, troops,
      [this](ClanTransportTroopItem& item, const Ptr<ClanFightTroopsResponse>& troop) {
        ShowState(item, *troop);
        item.SetIsSelected(false);
        item.TroopId = troop->TroopsId();
        item.onPlus = Bind(this, &ClanTransportTroopPanel::OnPlus);
        item.onMinus = Bind(this, &ClanTransportTroopPanel::OnMinus);
        // The data is handed over last, when the row already has its id and its callbacks.
        item.SetVTThriftData(troop);
      },
      nullptr, nullptr, true);
}

// Shows either the pick button or the busy text, never both. The button's visibility is also what
// the pick-all step tests, so hiding it keeps a busy troop out of that step. State 3 shows the
// button; state 1 shows the text stored under 1.
void ClanTransportTroopPanel::ShowState(ClanTransportTroopItem& item,
                                        const ClanFightTroopsResponse& troop) {
  Ref<core::IVTRefData> table = item.RefData();
  if (!table) return;
  const bool available = IsTroopAvailable(troop);
  VTRefDataBaseExtension::SetVisible(*table, ClanTransportTroopItem::PickButton, available);
  VTRefDataBaseExtension::SetVisible(*table, ClanTransportTroopItem::BusyLabel, !available);
  if (!available) {
    VTRefDataExtension::SetText(
        *table, ClanTransportTroopItem::BusyLabel,
        app::ConstDict::Instance()->GetStringDictValue(kBusyTexts, troop.State()).Str());
  }
}

// Matches the current troops to the rows by id and refreshes just the button and the busy text.
// Rows are neither added nor sorted again, so the list keeps the order Init gave it.
void ClanTransportTroopPanel::UpdateTroopState() {
  for (const Ptr<ClanFightTroopsResponse>& troop :
       clan_fight::ClanFightCtrl::Instance()->SelfTeam()) {
    if (!troop || troop->ObjectType() != kOwnTroop) continue;
    for (const Ref<ClanTransportTroopItem>& item : items) {
      // Inactive rows are passed over, since they may still carry the id of a troop they showed
      // before.
      if (item && item->Object().ActiveSelf() && item->TroopId == troop->TroopsId()) {
        ShowState(*item, *troop);
      }
    }
  }
}

void ClanTransportTroopPanel::OnPlus(Ref<ClanTransportTroopItem> item) {
  if (!item) return;
  item->SetIsSelected(true);
  // Ids must stay unique: the cost multiplies by the length of this list, so a repeated id would
  // be charged twice.
  if (!cacheTroops.Contains(item->TroopId)) cacheTroops.Add(item->TroopId);
  RefreshCost();
}

void ClanTransportTroopPanel::OnMinus(Ref<ClanTransportTroopItem> item) {
  if (!item) return;
  item->SetIsSelected(false);
  cacheTroops.Remove(item->TroopId);
  RefreshCost();
}

// Shows the cost of a single delivery by all picked troops: at 50 each, three picks show 150.
// Widening to 64 bits before the multiplication keeps a large product from overflowing.
void ClanTransportTroopPanel::RefreshCost() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, CostLabel,
                                std::to_string(int64_t{_deliverCost} * cacheTroops.Count()));
  }
}

bool ClanTransportTroopPanel::IsDeliveryNumber(int32_t deliveries) const {
  return deliveries >= kLeastDeliveries && deliveries <= _troopsMaxCount;
}

// Accepts 0 as well as a checked number, so the range test is left to the callers.
void ClanTransportTroopPanel::Send(int32_t deliveries) {
  // The request gets its own list, separate from the one that later taps change.
  auto picked = List<int32_t>::Make();
  for (int32_t id : cacheTroops) picked.Add(id);
  net::RequestFactory::SendVTQ_ClanBuildingRequest(kDeliverReq, PointId, BuildId, picked,
                                                   deliveries);
  Hide();
}

void ClanTransportTroopPanel::OnFunction(int keyCode) {
  switch (keyCode) {
    case PickAllCode:
      for (const Ref<ClanTransportTroopItem>& item : items) {
        if (!item || !item->Object().ActiveSelf() || !item->VTThriftData()) continue;
        Ref<core::IVTRefData> table = item->RefData();
        // A hidden pick button marks a busy troop, as set by ShowState.
        if (!table ||
            !VTRefDataBaseExtension::GetVisible(*table, ClanTransportTroopItem::PickButton, true))
          continue;
        if (cacheTroops.Contains(item->TroopId)) continue;
        item->SetIsSelected(true);
        cacheTroops.Add(item->TroopId);
      }
      // One refresh after the loop is enough, because the cost depends just on the final count.
      return RefreshCost();
    case SendCode:
      if (cacheTroops.Count() == 0) return ShowHint(kNothingPickedText);
      // Zero stands for the send without a chosen number; it does not pass through
      // IsDeliveryNumber, which would refuse it.
      return Send(0);
    case HelpCode: return resources::HelpViewer::OpenView(Text(kHelpText), false, "");
    case NumberCode: return OpenNumberPanel();
    case CloseCode: return Hide();
    default: break;
  }
}

void ClanTransportTroopPanel::OpenNumberPanel() {
  if (cacheTroops.Count() == 0) return ShowHint(kNothingPickedText);
  // A second tap while the number panel is still loading would otherwise load another one.
  if (loadingInput) return;
  loadingInput = true;
  Ref<ClanTransportTroopPanel> self(this);
  ui::ViewUtils::LoadComponent<ClanTransportTroopInputPanel>(
      kInputComponent, Ref<engine::Transform>(&Object().GetTransform()),
      [self](const Ref<ClanTransportTroopInputPanel>& panel) {
        if (!self) return;
        self->loadingInput = false;
        Ref<ClanTransportTroopInputPanel> number = panel;
        // Each accepted change goes through this, so the figures follow the number. The checks
        // cover either panel being gone by the time a callback runs.
        auto show = [self, number](int32_t value) {
          if (self && number) self->ShowNumber(*number, value);
        };
        // Plus only raises the number, so the upper limit is enough here, and minus below tests
        // just the lower one. A typed number can be anything and is tested against both.
        panel->AddCallBack = [self, show](int32_t value) {
          if (!self || value > self->_troopsMaxCount) return false;
          show(value);
          return true;
        };
        panel->MinusCallBack = [self, show](int32_t value) {
          if (!self || value < kLeastDeliveries) return false;
          show(value);
          return true;
        };
        panel->InputCallBack = [self, show](int32_t value) {
          if (!self || !self->IsDeliveryNumber(value)) return false;
          show(value);
          return true;
        };
        panel->MaxCallBack = [self, show] {
          if (!self) return 0;
          show(self->_troopsMaxCount);
          return self->_troopsMaxCount;
        };
        panel->TransportCallBack = [self](int32_t value) {
          // Fewer than two deliveries, or more than allowed, is never sent.
          if (self && self->IsDeliveryNumber(value)) self->Send(value);
        };
        // Has to follow the callback assignments, because Init offers the default through
        // InputCallBack at once.
        panel->Init(kLeastDeliveries, self->_response, self->cacheTroops.Count());
      });
}

void ClanTransportTroopPanel::ShowNumber(ClanTransportTroopInputPanel& panel,
                                         int32_t deliveries) const {
  Ref<core::IVTRefData> table = panel.RefData();
  if (!table || !_response) return;
  auto& t = *table;
  const int64_t picked = cacheTroops.Count();
  int64_t forces = 0;
  // Picks are stored as ids, so the forces are looked up in the rows. The break stops at the first
  // match and keeps a troop from being counted twice.
  for (int32_t id : cacheTroops) {
    for (const Ref<ClanTransportTroopItem>& item : items) {
      if (item && item->TroopId == id && item->VTThriftData()) {
        forces += item->VTThriftData()->Forces();
        break;
      }
    }
  }
  VTRefDataExtension::SetText(t, ClanTransportTroopInputPanel::TitleLabel,
                              _name + Format(Text(kPointText), _pointName));
  VTRefDataExtension::SetTexture(t, ClanTransportTroopInputPanel::Picture, _icon);
  // With 3 deliveries at a cost of 50 and two troops of 1000 and 1500 forces, the cost is 300 and
  // the forces are 7500. The time grows with the deliveries alone, not with the number of troops.
  VTRefDataExtension::SetText(t, ClanTransportTroopInputPanel::CostLabel,
                              Format("{0}", int64_t{deliveries} * _deliverCost * picked));
  VTRefDataExtension::SetText(t, ClanTransportTroopInputPanel::CostNameLabel,
                              Format(Text(kPointText), _response->CostDepletion().Str()));
  VTRefDataExtension::SetText(t, ClanTransportTroopInputPanel::TroopsLabel,
                              Format(Text(kTroopsText), picked));
  VTRefDataExtension::SetText(t, ClanTransportTroopInputPanel::ForcesLabel,
                              Format("{0}", int64_t{deliveries} * forces));
  VTRefDataExtension::SetText(t, ClanTransportTroopInputPanel::TimeLabel,
                              app::Utils::GetTimeHHMMSS(static_cast<int32_t>(
                                  int64_t{deliveries} * _response->DeliverTime())));
}

void ClanTransportTroopPanel::Hide() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<ClanTransportTroopPanel> self(this);
  // The marks are cleared and the object switched off when the animation ends, so the picks stay
  // visible while the panel closes. The object is kept for reuse, and cacheTroops is left for the
  // next Init to replace.
  PlayPanelAnimation(*table, CloseAnimation, true, Unbound<void()>([self] {
    if (!self) return;
    for (const Ref<ClanTransportTroopItem>& item : self->items) {
      if (item) item->SetIsSelected(false);
    }
    self->Object().SetActive(false);
  }));
}

void ClanTransportTroopPanel::Describe(engine::ComponentRegistry& registry) {
  ClanTransportTroopItem::Describe(registry);
  ClanTransportTroopInputPanel::Describe(registry);
  registry.Register<ClanTransportTroopPanel>(
      [](engine::ComponentDescriber<ClanTransportTroopPanel>& d) {
        d.Method("Hide", &ClanTransportTroopPanel::Hide);
      });
}

// ---- The number of deliveries ----

void ClanTransportTroopInputPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  if (Ref<core::IVTRefData> table = RefData()) {
    PlayPanelAnimation(*table, OpenAnimation, true, nullptr);
  }
}

// The callbacks must be assigned beforehand, or the default is shown without its figures being
// filled in.
void ClanTransportTroopInputPanel::Init(int32_t defaultValue,
                                        const Ptr<VTQ_ClanBuildingResponse>& response,
                                        int32_t troopCount) {
  Ref<core::IVTRefData> table = RefData();
  if (!response || !table) return;
  _response = response;
  _transportTroopCount = troopCount;
  numberValue = defaultValue;
  ShowValue();
  VTRefDataExtension::SetText(
      *table, CostLabel,
      std::to_string(int64_t{response->DeliverCost()} * numberValue * troopCount));
  VTRefDataExtension::SetText(
      *table, CostNameLabel,
      Format(Text(ClanTransportTroopPanel::kPointText), response->CostDepletion().Str()));
  // The default is offered like any other number, so that the figures are filled from the start.
  if (InputCallBack) InputCallBack(numberValue);
}

void ClanTransportTroopInputPanel::ShowValue() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetInputValue(*table, NumberInput, std::to_string(numberValue));
  }
}

// Plus and minus offer the neighbouring number and move only if it is accepted: with a limit of 5,
// plus at 5 offers 6, is refused and stays at 5. The sending and closing cases return early, as
// the field needs no rewriting then.
void ClanTransportTroopInputPanel::OnFunction(int code) {
  switch (code) {
    case PlusCode:
      if (AddCallBack && AddCallBack(numberValue + 1)) ++numberValue;
      break;
    case MinusCode:
      if (MinusCallBack && MinusCallBack(numberValue - 1)) --numberValue;
      break;
    case MaxCode:
      if (MaxCallBack) numberValue = MaxCallBack();
      break;
    case SendCode:
      // A number typed but not yet confirmed is taken, or given back, before it is sent.
      OnInput();
      if (TransportCallBack) TransportCallBack(numberValue);
      return OnClose();
    case CloseCode: return OnClose();
    default: return;
  }
  ShowValue();
}

// Empty text, text that is no number and a refused number all leave numberValue alone, and
// ShowValue then puts the last accepted number back in the field.
void ClanTransportTroopInputPanel::OnInput() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const std::string* text = VTRefDataExtension::GetInputValue(*table, NumberInput);
  if (text && !text->empty()) {
    const std::optional<int32_t> value = TryParseInt32(*text);
    if (value && InputCallBack && InputCallBack(*value)) numberValue = *value;
  }
  ShowValue();
}

// Unlike the transport panel, this one is destroyed once its animation ends, so each opening loads
// it anew.
void ClanTransportTroopInputPanel::OnClose() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<engine::SceneObject> self(&Object());
  PlayPanelAnimation(*table, CloseAnimation, true, Unbound<void()>([self] {
    if (self) self->Scene().Destroy(self);
  }));
}

void ClanTransportTroopInputPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanTransportTroopInputPanel>(
      [](engine::ComponentDescriber<ClanTransportTroopInputPanel>& d) {
        d.Method("OnInput", &ClanTransportTroopInputPanel::OnInput)
            .Method("OnClose", &ClanTransportTroopInputPanel::OnClose);
      });
}

}  // namespace vt::clan

/*
 * Runs the shop screen: a menu of shops, an optional row of group toggles, the goods with their
 * prices, and the requests to load, refresh and buy. Choosing a menu entry sends a load request;
 * MarketView::_OnInit lays out the answer, directly or through the group toggle that is opened.
 * The currency counters sit on the screen's background and follow consumeList and countersShown,
 * so the counters of the old list have to go before that list is replaced. Item cells load
 * asynchronously, each behind its own loading flag, and take whatever data is current when they
 * arrive. A purchase is answered with a single goods record, which replaces the entry at the same
 * site.
 */
#include "features/bag/market_view.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/bag/bag_texts.h"
#include "net/request_factory.h"
#include "protocol/item/artifice.h"
#include "protocol/item/item_detail.h"
#include "protocol/runtime/records.h"
#include "startup/sdk/vt_game_sdk_monitor.h"
#include "state/technique_manager.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/item_viewer.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/vt_ui_background.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::bag {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_ResourceResponse;
using messages::VTQ_ShopInfoResponse;
using messages::VTQ_ShopResponse;
using messages::VTQ_ShopTypeResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

constexpr int32_t kPriceOfGoods = 1;  // price entries of this type are summed for shop 1
// The highlight's alpha runs between these two bounds; kPulseHalf is the time in seconds from one
// bound to the other, so a full cycle takes twice that.
constexpr float kPulseLow = 0.2f;
constexpr float kPulseHigh = 0.7f;
constexpr float kPulseHalf = 0.5f;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// Patterns come from the text dictionary, so one whose placeholders do not fit the arguments is
// shown raw instead of letting the exception break off the layout under way.
template <class... Args>
std::string Formatted(const std::string& pattern, const Args&... args) {
  try {
    return Format(pattern, args...);
  } catch (const FormatError&) {
    return pattern;
  }
}

// Requests about a whole shop (load, refresh, buy all) leave id and site at 0; only the purchase
// of a single goods entry fills them.
void SendShop(int8_t reqType, int8_t shopType, int32_t id = 0, int32_t site = 0) {
  net::RequestFactory::SendVTQ_ShopRequest(reqType, shopType, id, site);
}

// Takes the handle by reference and nulls it, so a second call on the same field does nothing.
// Pulse relies on this, as its tick also stops itself from inside its own callback.
void StopTick(DisposablePtr& tick) {
  if (tick) tick->Dispose();
  tick = nullptr;
}

// Moves every widget under `top` up by the same step, so that the lowest lies above `floor`;
// returns the highest depth under `top` afterwards.
int RaiseOver(engine::SceneObject& top, int floor) {
  std::vector<Ref<ui::UIWidget>> widgets = top.GetComponentsInChildren<ui::UIWidget>(true);
  if (widgets.empty()) return floor;
  int lowest = widgets.front()->depth();
  for (const Ref<ui::UIWidget>& widget : widgets) lowest = std::min(lowest, widget->depth());
  // One step for all widgets keeps their order among themselves. With depths 3 and 5 over a floor
  // of 10 the step is 10 + 1 - 3 = 8, giving 11 and 13, and 13 is returned. Widgets already above
  // the floor get step 0 and stay as they are.
  const int step = std::max(0, floor + 1 - lowest);
  int highest = floor;
  for (const Ref<ui::UIWidget>& widget : widgets) {
    if (step > 0) widget->SetDepth(widget->depth() + step);
    highest = std::max(highest, widget->depth());
  }
  return highest;
}

// Adding and removing a counter both derive the type here, so a counter is taken off under the
// same type it was put on with.
ui::VTUIBackground::AttributeType CounterType(const VTQ_ResourceResponse& currency) {
  return currency.ItemDetail() ? ui::VTUIBackground::AttributeType::BagItem
                               : ui::VTUIBackground::AttributeType::PlayerAttribute;
}

}  // namespace

// The time is stored before the table is looked up, so the countdown goes on even while there is
// no label to write to. Below one second the label is emptied rather than showing zeros.
void MarketView::SetRefreshTime(int32_t seconds) {
  _refreshTime = seconds;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, CountdownLabel,
                              seconds < 1 ? std::string() : app::Utils::GetTimeHHMMSS(seconds));
}

void MarketView::SetShopType(int8_t shopType) {
  _shopType = shopType;
  SendShop(LoadShop, shopType);
  // The old countdown must not run out while the new shop's answer is awaited: at 0 OnSecondUpdate
  // sends nothing, and the answer brings the new time.
  SetRefreshTime(0);
}

void MarketView::HandleGotoExtraEvent(int extraId) {
  VTSceneViewerDoubleResponse::HandleGotoExtraEvent(extraId);
  SetShopType(static_cast<int8_t>(extraId));
}

void MarketView::HandleGotoMsg(const std::string& msg) {
  VTSceneViewerDoubleResponse::HandleGotoMsg(msg);
  // Only kept here. ShowGroups uses it once the groups have arrived, to open the group and point
  // out the goods it names.
  clickData = msg;
}

void MarketView::_OnStart() {
  VTSceneViewerDoubleResponse::_OnStart();
  // This tick lasts as long as the screen and drives the countdown; _OnDestroy stops it.
  second = core::VTTickHelper::SecondUpdate(Bind(this, &MarketView::OnSecondUpdate), this);
}

void MarketView::_OnDestroy() {
  // The counters belong to the background, not to this screen's own widgets, so they are taken off
  // while the base class has not yet torn anything down.
  TopConsumeItem(2, consumeList);
  StopTick(second);
  StopTick(pulse);
  StopTick(select);
  VTSceneViewerDoubleResponse::_OnDestroy();
}

// Both keys act on the shop currently chosen, whichever menu entry that is.
void MarketView::OnFunction(int keyCode) {
  switch (keyCode) {
    case RefreshKey: return SendShop(RefreshShop, _shopType);
    case BuyAllKey: return SendShop(BuyAll, _shopType);
    default: break;
  }
}

void MarketView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  OnFunction(keyEvent);
}

// A shop
// ---------------------------------------------------------------------------------------------

void MarketView::_OnInit() {
  const Ptr<VTQ_ShopResponse>& shop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!shop || !table) return;
  // The menu is built from the first answer that lists shops and then kept. This comes before the
  // type check below, because an answer to kFirstOffered may name a real shop type and be dropped
  // there, and the menu is what then selects and loads that shop.
  if (menus.empty() && shop->ShopTypeList() && !shop->ShopTypeList().Empty()) {
    BuildMenu(shop->ShopTypeList());
  }
  // A late answer for a shop left since does not overwrite the one shown.
  if (shop->ShopType() && shop->ShopType()->Shop_type() != _shopType) return;
  VTRefDataBaseExtension::SetVisible(*table, FirstShopOnly, _shopType == kTotalledShop);
  SetRefreshTime(shop->Times());
  ShowRefresh(*shop);
  ClearChildItems();
  // Has to run while consumeList still holds the old currencies: they are what gets removed, and
  // while countersShown is set TopConsumeItem would refuse to add new ones.
  TopConsumeItem(2, consumeList);
  if (shop->GroupMap() && !shop->GroupMap().Empty()) {
    ShowGroups(*shop);
  } else {
    // Without groups all goods are shown at once, and the currencies are found under the fixed key
    // kUngroupedCurrencies instead of a group number.
    SetLayout(false);
    if (shop->ConsumeMap() && shop->ConsumeMap().ContainsKey(kUngroupedCurrencies)) {
      consumeList = shop->ConsumeMap().Get(kUngroupedCurrencies);
      TopConsumeItem(1, consumeList);
    }
    if (shop->ShopList() && shop->RespType() == _shopType) {
      ShowShopItem(shop->ShopList(), [this] { DelayInvoke(); });
    }
  }
  if (_shopType == kTotalledShop) ShowTotalPrice(*shop);
}

// The caller has checked that types is not empty, which the read of types[0] depends on.
void MarketView::BuildMenu(const List<Ptr<VTQ_ShopTypeResponse>>& types) {
  // kFirstOffered is a placeholder for "whichever shop comes first", so it is turned into that
  // shop's real type before an entry is looked for.
  const int8_t chosen = _shopType == kFirstOffered && types[0] ? types[0]->Shop_type() : _shopType;
  VTRefDataExtension::UpdateListRef<MarketMenuItemView, Ptr<VTQ_ShopTypeResponse>>(
      *this, MenuGrid, MenuTemplate, menus, types,
      [this](MarketMenuItemView& entry, const Ptr<VTQ_ShopTypeResponse>& type) {
        entry.onSelect = [self = Ref<MarketView>(this)](Ref<MarketMenuItemView> picked) {
          if (self) self->OnSelectionMenuItem(std::move(picked));
        };
        entry.SetVTThriftData(type);
      },
      nullptr, nullptr, true);
  // The selection waits kSelectDelay after the entries are made. The handle is kept in select so
  // that closing the screen within that time cancels it.
  select = core::VTTickHelper::Waitfor(Bind(this, [this, chosen] { SelectMenuOf(chosen); }),
                                       kSelectDelay, this);
}

// Goes through the entry's own OnSelection, so an automatic choice takes the same path as a press:
// onSelect, then OnSelectionMenuItem. If no entry has the type, nothing is selected.
void MarketView::SelectMenuOf(int8_t shopType) {
  for (const Ref<MarketMenuItemView>& entry : menus) {
    if (!entry || !entry->VTThriftData() || entry->VTThriftData()->Shop_type() != shopType) {
      continue;
    }
    ScrollMenuTo(*entry);
    return entry->OnSelection();
  }
}

// Only a menu longer than its panel scrolls to the entry chosen.
void MarketView::ScrollMenuTo(MarketMenuItemView& entry) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIPanel> panel = table ? table->GetEngineElement<ui::UIPanel>(MenuPanel) : nullptr;
  Ref<ui::UIGrid> grid = table ? table->GetEngineElement<ui::UIGrid>(MenuGrid) : nullptr;
  if (!panel || !grid) return;
  // The w of the clip region is its height. With cells 90 high and a clip of 600, eight entries
  // make 720 and scroll, while six make 540 and stay put.
  const float content = grid->cellHeight * static_cast<float>(menus.size());
  if (content <= panel->baseClipRegion().w) return;
  VTRefDataExtension::MovePanelTo(*table, MenuPanel, &entry.Object().GetTransform(), true);
}

// Free refreshes go before paid ones. With one or more left, the count is shown and the cost
// hidden even if the answer carries a cost; with none left the cost is shown; with neither, the
// button itself disappears.
void MarketView::ShowRefresh(const VTQ_ShopResponse& shop) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const bool free = shop.Free_refresh_num() >= 1;
  const Ptr<VTQ_ResourceResponse> cost = shop.RefreshResource();
  VTRefDataBaseExtension::SetVisible(*table, RefreshButton, free || cost);
  VTRefDataBaseExtension::SetVisible(*table, FreeRefreshLabel, free);
  VTRefDataBaseExtension::SetVisible(*table, RefreshCostMount, !free && cost);
  VTRefDataBaseExtension::SetVisible(*table, RefreshCostCaption, !free && cost);
  if (free) {
    VTRefDataExtension::SetButtonText(*table, RefreshButton, Text(kFreeRefreshText));
    VTRefDataExtension::SetText(
        *table, FreeRefreshLabel,
        Formatted(Text(kFreeCountText), shop.Free_refresh_num(), shop.Max_free_refresh_num()));
    return;
  }
  if (!cost) return;
  VTRefDataExtension::SetButtonText(*table, RefreshButton, Text(kPaidRefreshText));
  if (refreshCost) return refreshCost->SetData(cost);
  // Another answer may come while the cell is still loading; the flag keeps it from asking for a
  // second cell in the same mount.
  if (refreshCostLoading || !table->Exist(RefreshCostMount)) return;
  refreshCostLoading = true;
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
      *table, RefreshCostMount, kCostCellPrefab, VTRefDataExtension::kUIComponentResType,
      Bind(this, [this](Ref<ui::ItemCellView> cell) {
        refreshCostLoading = false;
        if (!cell) return;
        refreshCost = cell;
        cell->SetMode(ui::ItemCellView::Mode::Normal);
        // Read again from the current answer and not captured from the one that started the load,
        // which may have been replaced in the meantime.
        if (VTThriftData() && VTThriftData()->RefreshResource()) {
          cell->SetData(VTThriftData()->RefreshResource());
        }
      }));
}

// Makes one toggle per group and then opens one of them, which fills the goods list through
// ChildItemClick. Expects an empty childToggleItems, which _OnInit ensures by calling
// ClearChildItems first.
void MarketView::ShowGroups(const VTQ_ShopResponse& shop) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  SetLayout(true);
  engine::Transform* holder = table->GetEngineElementTransform(GroupTable);
  Ref<engine::SceneObject> source = table->GetEngineElementSceneObject(GroupTemplate);
  if (!holder || !source) return;
  // Shown in the order of their numbers, whatever order the map came in.
  std::map<int32_t, std::string> groups;
  for (const auto& [number, text] : shop.GroupMap()) groups[number] = text.Str();
  for (const auto& [number, text] : groups) {
    Ref<engine::SceneObject> clone = source->Scene().Clone(*source, holder);
    Ref<ChildToggleItem> toggle = clone ? clone->GetComponent<ChildToggleItem>() : nullptr;
    if (!toggle) continue;
    clone->SetActive(true);
    toggle->ClickCallback = [self = Ref<MarketView>(this)](Ref<ChildToggleItem> picked) {
      if (self) self->ChildItemClick(std::move(picked));
    };
    toggle->Init(number, text);
    // Kept so that ClearChildItems can remove the clones; the template itself is never in this
    // list.
    childToggleItems.push_back(toggle);
  }
  VTRefDataExtension::Reposition(*table, GroupTable);
  if (childToggleItems.empty()) return;
  // With no goto message the first group opens, the one with the lowest number, since the toggles
  // were made in the map's order.
  if (clickData.empty()) return childToggleItems.front()->OnHandleEvent();
  const std::optional<std::pair<int32_t, int32_t>> target = MarketGroupAndGoods(clickData);
  // Used up at once, so the next answer, such as one after a refresh, opens the first group again
  // instead of jumping back to the old target.
  clickData.clear();
  if (!target) return;
  // Has to be set before the toggle is opened: OnHandleEvent runs straight through ChildItemClick
  // and ShowShopItem to DelayInvoke, which reads itemId.
  itemId = target->second;
  for (const Ref<ChildToggleItem>& toggle : childToggleItems) {
    if (toggle && toggle->Numeration == target->first) return toggle->OnHandleEvent();
  }
}

// Adds up the kPriceOfGoods prices into one record shown in a single cell. For goods at 100
// (sold), 50 and 30 the cell shows 80; with all three sold it shows 0. Without a price of that
// type nothing is updated.
void MarketView::ShowTotalPrice(const VTQ_ShopResponse& shop) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !shop.ShopList()) return;
  // Buy all pays for the goods still for sale: those sold cost nothing more, and a shop sold
  // out costs nothing.
  Ptr<VTQ_ResourceResponse> sum;
  for (const Ptr<VTQ_ShopInfoResponse>& goods : shop.ShopList()) {
    if (!goods || !goods->ConsumeResource()) continue;
    const bool sold = goods->State() == MarketItemView::kSold;
    for (const Ptr<VTQ_ResourceResponse>& price : goods->ConsumeResource()) {
      if (!price || price->Type() != kPriceOfGoods) continue;
      if (!sum) {
        // The first matching price serves as a model for the fields that are not summed. It is
        // cloned because zeroing and adding on the original would change that goods entry's own
        // price. It is cloned from sold goods too, so that a sold-out shop still has a record to
        // show 0 with.
        sum = PtrCast<VTQ_ResourceResponse>(protocol::Records::Clone(*price));
        sum->SetNum(0);
        sum->SetExtra_num(0);
      }
      if (sold) continue;
      sum->SetNum(sum->Num() + price->Num());
      sum->SetExtra_num(sum->Extra_num() + price->Extra_num());
    }
  }
  if (!sum) return;
  // Keeps the latest sum for a cell still loading: its callback shows totalShown, even if several
  // answers have come since the load began.
  totalShown = sum;
  if (totalPrice) return totalPrice->SetData(sum);
  if (totalPriceLoading || !table->Exist(TotalPriceMount)) return;
  totalPriceLoading = true;
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
      *table, TotalPriceMount, kCostCellPrefab, VTRefDataExtension::kUIComponentResType,
      Bind(this, [this](Ref<ui::ItemCellView> cell) {
        totalPriceLoading = false;
        if (!cell) return;
        totalPrice = cell;
        cell->SetMode(ui::ItemCellView::Mode::Normal);
        if (totalShown) cell->SetData(totalShown);
      }));
}

// The toggle's Numeration serves two lookups: toggle 3 shows the currencies under key 3 of
// ConsumeMap and the goods whose QualityType is 3.
void MarketView::ChildItemClick(Ref<ChildToggleItem> toggle) {
  const Ptr<VTQ_ShopResponse>& shop = VTThriftData();
  if (!toggle || !shop || !shop->ConsumeMap()) return;
  if (Ref<ui::UIToggle> look = toggle->Object().GetComponent<ui::UIToggle>())
    look->Set(true, false);
  TopConsumeItem(2, consumeList);
  // A group without currencies of its own leaves the list null, so that a background loaded later
  // does not bring back the counters of the group before.
  consumeList = nullptr;
  if (shop->ConsumeMap().ContainsKey(toggle->Numeration)) {
    consumeList = shop->ConsumeMap().Get(toggle->Numeration);
    TopConsumeItem(1, consumeList);
  }
  if (!shop->ShopList()) return;
  std::vector<Ptr<VTQ_ShopInfoResponse>> shown;
  for (const Ptr<VTQ_ShopInfoResponse>& goods : shop->ShopList()) {
    if (goods && goods->QualityType() == toggle->Numeration) shown.push_back(goods);
  }
  // Sorted by id, so the order on screen does not depend on the answer's order, nor on a bought
  // record having been moved to the end of the list by _OnInit2.
  std::sort(shown.begin(), shown.end(),
            [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
  ShowShopItem(List<Ptr<VTQ_ShopInfoResponse>>(std::move(shown)), [this] { DelayInvoke(); });
}

// Fills the goods grid out of items, which is carried over from one shop or group to the next, and
// calls then once the entries hold their records, since DelayInvoke searches those records.
void MarketView::ShowShopItem(const List<Ptr<VTQ_ShopInfoResponse>>& goods,
                              std::function<void()> then) {
  Ref<core::IVTRefData> table = RefData();
  if (!goods || !table) return;
  VTRefDataExtension::UpdateListRef<MarketItemView, Ptr<VTQ_ShopInfoResponse>>(
      *table, GoodsGrid, GoodsTemplate, items, goods,
      [this](MarketItemView& entry, const Ptr<VTQ_ShopInfoResponse>& record) {
        // The entry puts this type in its purchase request, so it is set again on each fill: the
        // same entry may have shown another shop's goods before.
        entry.ShopType = _shopType;
        entry.ParentView = Ref<MarketView>(this);
        entry.SetVTThriftData(record);
      },
      nullptr, nullptr, true);
  VTRefDataExtension::RepositionUIPanel(*table, GoodsPanel);
  VTRefDataExtension::SetAlpha(*table, GoodsPanel, 1.f);
  if (then) then();
}

// Entries are only deactivated and stay in items for the next fill. They also keep their old
// records, which is why DelayInvoke checks that an entry is active before matching it.
void MarketView::HideGoods() {
  for (const Ref<MarketItemView>& entry : items) {
    if (entry) entry->Object().SetActive(false);
  }
}

void MarketView::OnSelectionMenuItem(Ref<MarketMenuItemView> entry) {
  if (!entry || !entry->VTThriftData()) return;
  // At the first selection there is no earlier entry, so the groups and counters that an answer
  // may already have put up are left standing.
  if (_currentSelect) {
    ClearChildItems();
    TopConsumeItem(2, consumeList);
  }
  _currentSelect = entry;
  if (Ref<ui::UIToggle> toggle = entry->Object().GetComponent<ui::UIToggle>()) {
    toggle->Set(true, false);
  }
  const int8_t type = entry->VTThriftData()->Shop_type();
  // The chosen shop is already the one loaded, as when the menu's delayed selection lands on the
  // shop the screen was opened with, so it is not requested a second time.
  if (type == _shopType && menus.size() > 0 && VTThriftData()) return;
  // Held back as a closure because the shop change animation may run it later; the screen is
  // therefore tested again before it is touched.
  auto change = [self = Ref<MarketView>(this), type, entry] {
    if (!self) return;
    self->SetShopType(type);
    Ref<core::IVTRefData> table = self->RefData();
    if (!table) return;
    if (entry) self->ScrollMenuTo(*entry);
    // The refresh controls describe the old shop. They stay hidden until ShowRefresh sets them
    // from the new answer.
    VTRefDataBaseExtension::SetVisible(*table, RefreshButton, false);
    VTRefDataBaseExtension::SetVisible(*table, FreeRefreshLabel, false);
    VTRefDataExtension::SetText(*table, CountdownLabel, "");
    VTRefDataBaseExtension::SetVisible(*table, RefreshCostMount, false);
    VTRefDataBaseExtension::SetVisible(*table, RefreshCostCaption, false);
    // The goods of the shop left go with it: the new shop shows only what its answer brings.
    self->HideGoods();
  };
  Ref<core::IVTRefData> table = RefData();
  // With an animation the change is handed over to it; without one it is made immediately.
  if (table && table->Exist(ShopChangeAnimation)) {
    VTRefDataExtension::StartAnimation(*table, ShopChangeAnimation, false, true,
                                       Unbound<void()>(change));
    return;
  }
  change();
}

void MarketView::OnSecondUpdate() {
  if (_refreshTime < 1) return;
  SetRefreshTime(_refreshTime - 1);
  // Sent once, on the step from 1 to 0. From then on the guard above returns early until an answer
  // sets a new time.
  if (_refreshTime == 0) SendShop(LoadShop, _shopType);
}

// Points out the goods a goto message asked for. An itemId of -1 means that nothing is asked for,
// which is the usual case when goods are shown.
void MarketView::DelayInvoke() {
  if (itemId == -1) return;
  const int32_t wanted = itemId;
  // Cleared before the search, so a request is tried once only: if the goods are not among the
  // entries, a later list will not suddenly scroll to them.
  itemId = -1;
  for (const Ref<MarketItemView>& entry : items) {
    const Ptr<VTQ_ShopInfoResponse>& record = entry ? entry->VTThriftData() : nullptr;
    if (!record || !entry->Object().ActiveSelf() || !record->Resource() ||
        record->Resource()->Resource_id() != wanted) {
      continue;
    }
    if (Ref<core::IVTRefData> table = RefData()) {
      VTRefDataExtension::RepositionUIPanel(*table, GoodsPanel);
      VTRefDataExtension::MovePanelTo(*table, GoodsPanel, &entry->Object().GetTransform(), true);
    }
    return Pulse(entry);
  }
}

// The pointed-out goods' highlight breathes between two alphas for about ten seconds.
void MarketView::Pulse(Ref<MarketItemView> entry) {
  StopTick(pulse);
  // With its tick stopped, the previous entry's highlight would stay at whatever alpha it had
  // last, so it is switched off here.
  if (pulsing) pulsing->ClearSelect();
  pulsing = entry;
  auto elapsed = MakePtr<float>(0.f);
  pulse = core::VTTickHelper::Update(
      Bind(this,
           [this, elapsed](float dt) {
             *elapsed += dt;
             Ref<core::IVTRefData> table = pulsing ? pulsing->RefData() : nullptr;
             // Ends when the time is up, and also when the entry or its table is gone, so that the
             // tick does not go on without anything to light up.
             if (!table || *elapsed >= kPulseSeconds) {
               if (pulsing) pulsing->ClearSelect();
               pulsing = nullptr;
               return StopTick(pulse);
             }
             // Up and down, half a second each way.
             const float phase = std::fmod(*elapsed, 2 * kPulseHalf) / kPulseHalf;
             const float t = phase <= 1.f ? phase : 2.f - phase;
             VTRefDataExtension::SetAlpha(*table, MarketItemView::Highlight,
                                          kPulseLow + (kPulseHigh - kPulseLow) * t);
           }),
      this);
}

// Operation 1 adds the counters and 2 removes them. countersShown makes repeats harmless: a second
// add would double the counters, and a remove without an add has nothing to take off.
void MarketView::TopConsumeItem(int operation, const List<Ptr<VTQ_ResourceResponse>>& resources) {
  Ref<ui::VTUIBackground> background = BackgroundComp();
  // Returns before countersShown changes, so counters that found no background yet still count as
  // not shown and can be added later.
  if (!background || !resources) return;
  if (operation == 1 && countersShown) return;
  if (operation == 2 && !countersShown) return;
  countersShown = operation == 1;
  for (const Ptr<VTQ_ResourceResponse>& currency : resources) {
    if (!currency) continue;
    if (operation == 1) {
      background->AddRightAttribute(CounterType(*currency), currency);
    } else {
      background->RemoveRightAttribute(CounterType(*currency), currency);
    }
  }
}

void MarketView::OnLoadedBackgroundComp(ui::VTUIBackground& background) {
  VTSceneViewerDoubleResponse::OnLoadedBackgroundComp(background);
  // The shop's answer may arrive before the background does. Its counters could not be placed
  // then, so they are added now.
  if (consumeList) TopConsumeItem(1, consumeList);
}

// A shop without groups shows no row of group toggles, and its goods take the row's place: the
// panel's holder rises by half the row, its clip grows by the row and the grid keeps to the
// clip's top.
void MarketView::SetLayout(bool withGroups) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, GroupTable, withGroups);
  Ref<ui::UIPanel> panel = table->GetEngineElement<ui::UIPanel>(GoodsPanel);
  engine::Transform* grid = table->GetEngineElementTransform(GoodsGrid);
  engine::Transform* holder = panel ? panel->GetTransform().Parent() : nullptr;
  if (holder && grid) {
    // The places are recorded once, before this method first moves anything, and later calls work
    // from them and not from the current positions. Otherwise each switch between shops would push
    // the panel further up.
    if (!withGroupsPlaces) {
      withGroupsPlaces =
          GoodsPlaces{holder->LocalPosition().y, panel->baseClipRegion(), grid->LocalPosition().y};
    }
    const GoodsPlaces& base = *withGroupsPlaces;
    const double rise = withGroups ? 0 : kGroupRowHeight;
    // For a row 60 high the holder rises 30 and the clip grows 60, which is 30 at either end: the
    // lower edge stays where it was and the upper one rises by the full 60.
    holder->SetLocalPosition({holder->LocalPosition().x, base.holderY + rise / 2, 0});
    panel->SetBaseClipRegion(base.clip + glm::vec4(0, 0, 0, rise));
    grid->SetLocalPosition(
        {grid->LocalPosition().x, base.gridY + rise / 2, grid->LocalPosition().z});
  }
  VTRefDataExtension::RepositionUIPanel(*table, GoodsPanel);
}

void MarketView::ClearChildItems() {
  // Hidden at once: the row's grid lays out the new groups in the same frame, and a group still
  // standing until the end of the frame would take the first places.
  for (const Ref<ChildToggleItem>& toggle : childToggleItems) {
    if (!toggle) continue;
    toggle->Object().SetActive(false);
    toggle->Object().Scene().Destroy(Ref<engine::SceneObject>(&toggle->Object()));
  }
  childToggleItems.clear();
}

// A purchase answers with the one goods entry bought, found by its place in the shop.
void MarketView::_OnInit2() {
  const Ptr<VTQ_ShopInfoResponse>& bought = VTThriftData2();
  const Ptr<VTQ_ShopResponse>& shop = VTThriftData();
  if (!bought || items.empty()) return;
  if (shop && shop->ShopList()) {
    List<Ptr<VTQ_ShopInfoResponse>> list = shop->ShopList();
    // Runs backwards so that removing an entry does not shift those still to be looked at.
    for (int i = list.Count() - 1; i >= 0; --i) {
      if (list[i] && list[i]->Site() == bought->Site()) list.RemoveAt(i);
    }
    list.Add(bought);
    if (_shopType == kTotalledShop) ShowTotalPrice(*shop);
  }
  for (const Ref<MarketItemView>& entry : items) {
    if (entry && entry->VTThriftData() && entry->VTThriftData()->Site() == bought->Site()) {
      // Only the entry bought is refilled; the others, the scroll position and the open group stay
      // as they are.
      return entry->SetVTThriftData(bought);
    }
  }
}

// A shop of the menu
// ---------------------------------------------------------------------------------------------

void MarketMenuItemView::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !VTThriftData()) return;
  VTRefDataExtension::SetText(*table, NameLabel, VTThriftData()->Name().Str());
  // Guides point at a shop of the menu by its type.
  if (Ref<ui::VTUIEventTrigger> trigger = Trigger()) {
    // The guide number is the shop type added to kGuideBase, so it stays with the shop wherever
    // the entry stands in the menu.
    trigger->SetGuid(kGuideBase + VTThriftData()->Shop_type());
  }
}

Ref<ui::VTUIEventTrigger> MarketMenuItemView::Trigger() {
  // Looked up on first use and then kept; while the component is not found, each call looks again.
  if (!_trigger) _trigger = Object().GetComponent<ui::VTUIEventTrigger>();
  return _trigger;
}

// Selecting an entry is what its button's press does.
void MarketMenuItemView::OnSelection() {
  OnFunction();
}

void MarketMenuItemView::OnFunction() {
  if (onSelect) onSelect(Ref<MarketMenuItemView>(this));
}

// One goods entry
// ---------------------------------------------------------------------------------------------

void MarketItemView::_OnInit() {
  const Ptr<VTQ_ShopInfoResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  // Entries are used again for other goods, so a highlight left over from the previous ones has to
  // go.
  ClearSelect();
  const Ptr<VTQ_ResourceResponse> goods = record->Resource();
  if (goods) {
    if (item) {
      item->SetData(goods);
    } else if (!itemLoading && table->Exist(CellMount)) {
      itemLoading = true;
      VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
          *table, CellMount, kGoodsCellPrefab, VTRefDataExtension::kUIComponentResType,
          Bind(this, [this](Ref<ui::ItemCellView> cell) {
            itemLoading = false;
            if (!cell) return;
            item = cell;
            RaiseOverGround(*cell);
            cell->SetMode(ui::ItemCellView::Mode::Normal);
            cell->SetScale(kCellScale);
            // The goods' picture opens the goods in detail, where it can be bought too.
            cell->SetClickEvent(
                Bind(this, [this](Ref<ui::ItemCellView>) { OnFunction(DetailKey); }));
            // The entry may have been given other goods while the cell was loading, so the record
            // is read now instead of using the one the load started with.
            if (VTThriftData()) cell->SetData(VTThriftData()->Resource());
          }));
    }
    VTRefDataExtension::SetText(*table, NameLabel, goods->Resource().Str());
  }
  // A first answer from the record alone. For goods with WuqiDetail, the technique lookup on the
  // next line may replace it.
  VTRefDataBaseExtension::SetVisible(*table, RareMark, RareMarkShown(*record));
  if (goods && goods->WuqiDetail()) ShowTechniqueNeed(record);
  // The field is optional in the protocol: it has to be both present and above 0, or the label
  // stays hidden.
  const bool discounted = record->__isset.discount_show && record->Discount_show() > 0;
  VTRefDataBaseExtension::SetVisible(*table, DiscountLabel, discounted);
  if (discounted) {
    VTRefDataExtension::SetText(*table, DiscountLabel,
                                Formatted(Text(kDiscountText), record->Discount_show()));
  }
  const bool sold = record->State() == kSold;
  VTRefDataBaseExtension::SetVisible(*table, SoldMark, sold);
  // The mark is made visible by State, but its alpha and the buy button below follow IsSaleOff, so
  // both values of the record matter for how sold goods look.
  if (sold) VTRefDataExtension::SetAlpha(*table, SoldMark, record->IsSaleOff() ? 1.f : 0.f);
  VTRefDataExtension::SetButtonState(
      *table, BuyButton,
      record->IsSaleOff() ? VTUITriggerState::ShowButDisable : VTUITriggerState::Normal);
  VTRefDataExtension::UpdateListRef<ui::VTRefData, Ptr<VTQ_ResourceResponse>>(
      *table, PriceGrid, PriceTemplate, consumes, record->ConsumeResource(),
      [](ui::VTRefData& price, const Ptr<VTQ_ResourceResponse>& cost) {
        if (!cost) return;
        if (price.Exist(PriceIcon))
          VTRefDataExtension::SetSpriteName(price, PriceIcon, cost->Icon());
        VTRefDataExtension::SetText(price, PriceNum, app::Utils::GetValString(cost->Num()));
      },
      nullptr, nullptr, true);
}

// The corner mark says the goods are rare; goods that some general's weapons are made of say
// instead whether any of those generals still lacks them.
bool MarketItemView::RareMarkShown(const VTQ_ShopInfoResponse& record) {
  const Ptr<VTQ_ResourceResponse>& goods = record.Resource();
  if (goods && goods->ItemDetail()) {
    const auto needs = ui::ItemViewer::GetRelevanceData(goods->ItemDetail()->ItemId());
    // When there are needs they alone decide, and IsRarity is not asked. Having 2 of 3 for one
    // general and 5 of 5 for another shows the mark; 3 of 3 and 5 of 5 hides it even on rare
    // goods.
    if (!needs.empty()) {
      return std::any_of(needs.begin(), needs.end(),
                         [](const auto& need) { return need.HaveNumber < need.Number; });
    }
  }
  return record.IsRarity();
}

// Equipment goods may be what a technique part is activated with: once the technique tree has
// answered, the corner mark says whether a part not yet activated takes them.
void MarketItemView::ShowTechniqueNeed(const Ptr<VTQ_ShopInfoResponse>& record) {
  // Precondition: the record has a Resource with WuqiDetail, which _OnInit checks before calling.
  const int32_t equipment = record->Resource()->WuqiDetail()->Id();
  app::GameEventManager::Instance()->Dispatch(
      app::GameEventConst::GET_TECHNIQUE_ALL_PART_DATA, nullptr,
      Bind(this, [this, record, equipment](const Ptr<app::OutEventParam>& out) {
        Ref<core::IVTRefData> table = RefData();
        // An answer that comes after the entry took other goods is not theirs.
        if (!out || !table || VTThriftData() != record) return;
        const auto parts = out->GetParam<state::TechniqueManager::Parts>(0);
        // An answer without any parts also counts as not needed and hides the mark, overriding
        // what RareMarkShown decided. With no answer at all the earlier mark stays.
        bool needed = false;
        if (parts) {
          for (const Ptr<messages::ArtificePart>& part : parts) {
            if (!part || part->PartState() != state::TechniqueManager::kPartInactive) continue;
            const Ptr<VTQ_ResourceResponse>& item = part->ResourceResponse();
            if (item && item->WuqiDetail() && item->WuqiDetail()->Id() == equipment) {
              needed = true;
              break;
            }
          }
        }
        VTRefDataBaseExtension::SetVisible(*table, RareMark, needed);
      }));
}

// A pooled cell keeps the depths of its own template, under the entry's ground that would hide
// it: it is lifted over the ground, and the rare mark on its corner over the cell.
void MarketItemView::RaiseOverGround(ui::ItemCellView& cell) {
  Ref<ui::UISprite> ground = Object().GetComponent<ui::UISprite>();
  if (!ground) return;
  // The order matters: the cell goes above the ground first, and the highest depth it reaches
  // becomes the floor for the rare mark. With the ground at 4 and a cell spanning depths 0 to 2,
  // the cell moves to 5 to 7 and the mark starts at 8 or higher.
  const int top = RaiseOver(cell.Object(), ground->depth());
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> rare = table ? table->GetEngineElementSceneObject(RareMark) : nullptr;
  if (rare) RaiseOver(*rare, top);
}

void MarketItemView::ClearSelect() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetAlpha(*table, Highlight, 0.f);
  }
}

void MarketItemView::OnFunction(int keyCode) {
  const Ptr<VTQ_ShopInfoResponse>& record = VTThriftData();
  if (!record) return;
  // Any key other than BuyKey opens the detail, which is how the click on the picture with
  // DetailKey gets there.
  if (keyCode == BuyKey) return Buy(record);
  OpenDetail(record);
}

// Reports the purchase to the tracker and then sends the request. Goods without a price are not
// reported but are still requested.
void MarketItemView::Buy(const Ptr<VTQ_ShopInfoResponse>& record) {
  if (record->ConsumeResource() && !record->ConsumeResource().Empty()) {
    try {
      Ptr<startup::VTGameSdkMonitor> monitor = startup::VTGameSdkMonitor::Instance();
      if (monitor->IsEnable()) {
        int32_t price = 0;
        // The first price of the tracked type is reported; if there is none, the price goes out as
        // 0.
        for (const Ptr<VTQ_ResourceResponse>& cost : record->ConsumeResource()) {
          if (cost && cost->Type() == kTrackedPriceType) {
            price = cost->Num();
            break;
          }
        }
        const Ptr<VTQ_ResourceResponse>& goods = record->Resource();
        monitor->OnPurchase(goods ? goods->Resource().Str() + "/" + std::to_string(goods->Num())
                                  : std::string("/0"),
                            price);
      }
    } catch (const std::exception& error) {
      // The tracker never stands in the way of the purchase.
      LogWarning("the SDK tracker failed on a purchase: {}", error.what());
    }
  }
  OperationItem(record, BuyKey, 1);
}

// The goods in detail, with the generals who could use it, and a button that buys it.
void MarketItemView::OpenDetail(const Ptr<VTQ_ShopInfoResponse>& record) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The popup loads asynchronously, so the record is captured: its buttons concern the goods that
  // were clicked, even if the entry has been refilled by then.
  screens->LoadAsync(ui::ItemViewer::kSceneId,
                     Bind(this, [this, record](Ref<ui::IVTSceneViewer> opened) {
                       Ref<ui::ItemViewer> popup = RefCast<ui::ItemViewer>(opened);
                       if (!popup) return;
                       Ref<MarketItemView> self(this);
                       popup->SetLeftButton(Unbound<void(int32_t)>([popup](int32_t) {
                                              if (popup) popup->OnBack();
                                            }),
                                            Text(kCloseText), 0, VTUITriggerState::Normal);
                       popup->SetRightButton(Unbound<void(int32_t)>([self, record, popup](int32_t) {
                                               // The entry may be gone by the time the button is
                                               // pressed, so it is tested again; the popup closes
                                               // in either case.
                                               if (self) self->OperationItem(record, BuyKey, 1);
                                               if (popup) popup->OnBack();
                                             }),
                                             Text(kBuyText), 0, VTUITriggerState::Normal);
                       popup->SetResponse(record);
                       popup->GeneralEquipMaterial(record);
                     }));
}

bool MarketItemView::OperationItem(const Ptr<VTQ_ShopInfoResponse>& record, int operation,
                                   int count) {
  (void)operation;
  (void)count;
  // Site goes along with the id because the answer is matched by site in MarketView::_OnInit2.
  if (record) SendShop(MarketView::BuyGoods, ShopType, record->Id(), record->Site());
  return true;
}

// A quality group
// ---------------------------------------------------------------------------------------------

void ChildToggleItem::Init(int32_t number, const std::string& text) {
  Numeration = number;
  CardName = text;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const std::vector<std::string> parts = SplitAt(text, ';');
  VTRefDataExtension::SetText(*table, NameLabel, parts[0]);
  if (parts.size() >= 3 && table->Exist(ColourTween)) {
    VTRefDataExtension::SetGradientColor(*table, ColourTween, app::Utils::ParseColor(parts[1]),
                                         app::Utils::ParseColor(parts[2]), false);
  }
}

// Lets code open a group the same way a press does, which ShowGroups uses to open the first or the
// requested group.
void ChildToggleItem::OnHandleEvent() {
  OnFunction();
}

void ChildToggleItem::OnFunction() {
  if (ClickCallback) ClickCallback(Ref<ChildToggleItem>(this));
}

// Registers the screen together with the components its entries are made of, and passes on to the
// detail screen, so one call covers them all. The two OnFunction methods are registered by name,
// so renaming one means changing its string as well.
void MarketView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MarketView>(ui::DescribeScreen<MarketView>);
  registry.Register<MarketMenuItemView>([](engine::ComponentDescriber<MarketMenuItemView>& d) {
    d.Method("OnFunction", &MarketMenuItemView::OnFunction);
  });
  registry.Register<MarketItemView>([](engine::ComponentDescriber<MarketItemView>&) {});
  registry.Register<ChildToggleItem>([](engine::ComponentDescriber<ChildToggleItem>& d) {
    d.Method("OnFunction", &ChildToggleItem::OnFunction);
  });
  MarketItemDetailView::Describe(registry);
}

// The detail of a goods entry
// ---------------------------------------------------------------------------------------------

void MarketItemDetailView::_OnInit() {
  const Ptr<VTQ_ShopInfoResponse>& goods = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!goods || !table) return;
  const Ptr<VTQ_ResourceResponse>& what = goods->Resource();
  VTRefDataExtension::SetText(*table, NameLabel, what ? what->Resource().Str() : std::string());
  std::string desc;
  if (what && what->ItemDetail()) desc = what->ItemDetail()->Description().Str();
  VTRefDataExtension::SetText(*table, DescLabel, desc);
  // Costs are joined into one line: 50 of a resource named A and 3 of one named B read "50 A, 3
  // B". The separator is added only once there is text, so a skipped null entry leaves no stray
  // comma.
  std::string price;
  if (goods->ConsumeResource()) {
    for (const Ptr<VTQ_ResourceResponse>& cost : goods->ConsumeResource()) {
      if (!cost) continue;
      if (!price.empty()) price += ", ";
      price += std::to_string(cost->Num()) + " " + cost->Resource().Str();
    }
  }
  VTRefDataExtension::SetText(*table, PriceLabel, price);
  VTRefDataBaseExtension::SetVisible(*table, SoldMark, goods->State() == kSold);
  // A cell that is already there is simply refilled; otherwise one load is started, and the
  // callback takes the goods current at that moment.
  if (cell) return cell->SetData(what);
  if (loading || !table->Exist(CellMount)) return;
  loading = true;
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
      *table, CellMount, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      Bind(this, [this](Ref<ui::ItemCellView> made) {
        loading = false;
        if (!made) return;
        cell = made;
        made->SetMode(ui::ItemCellView::Mode::Normal);
        if (VTThriftData()) made->SetData(VTThriftData()->Resource());
      }));
}

void MarketItemDetailView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void MarketItemDetailView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MarketItemDetailView>(ui::DescribeScreen<MarketItemDetailView>);
}

}  // namespace vt::bag

/*
 * Runs the smithy screen from the shop answers: _OnInit spreads each answer over the level bar,
 * the countdown, the refresh cost, the currencies and the stock cells. The manual and the
 * automatic refresh both pass the warning question first and then send the same request. In an
 * automatic run _isAuto leads the next stock to AutoStep, which ends the run or waits and sends
 * again; the same flag keeps the buy buttons blocked until ResumeButtonState. SmithyItem fills one
 * stock cell, taking its inner cells from a pool and reusing them for later goods.
 */
#include "features/bag/shops/smithy_view.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/singletons/engine_host.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene_object.h"
#include "features/gear/gear.h"
#include "net/request_factory.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/vt_ui_background.h"

namespace vt::bag {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_ResourceResponse;
using messages::VTQ_ShopInfoResponse;
using messages::VTQ_ShopResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

constexpr uint8_t kHintIndex = 2;
constexpr int8_t kHintShowType = 2;
constexpr int kNoIcon = 0;
constexpr int kDefaultHintTemplate = 0;
constexpr int kGodheadTitle = 6232;
// The godhead operation view's viewing form: nothing to operate.
constexpr int kViewButtons[] = {1, 2, 3};

Ptr<app::ConstDict> Consts() {
  return app::ConstDict::Instance();
}

std::string Text(int id) {
  return Consts()->Get(id);
}

// A pattern of the configuration with its values; a broken pattern shows as it stands.
std::string Formatted(const std::string& pattern, const std::string& value) {
  try {
    return Format(pattern, value);
  } catch (const FormatError&) {
    return pattern;
  }
}

void Hint(const std::string& message) {
  if (message.empty()) return;
  resources::DialogMgr::Instance()->AddHint(message, kHintIndex, kNoIcon, true, kHintShowType,
                                            kDefaultHintTemplate);
}

void FindOnTap(ui::ItemCellView& cell) {
  cell.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>([](Ref<ui::ItemCellView> tapped) {
    // The record is read from the cell at the time of the tap, so the handler stays right when the
    // cell is given other data later.
    auto record = tapped ? tapped->GetResponse<VTQ_ResourceResponse>() : nullptr;
    if (!record) return;
    if (Ptr<ui::IItemSourceFinder> finder = ui::FindComponentService<ui::IItemSourceFinder>()) {
      finder->OpenFindView(record, 0);
    }
  }));
}

// "[colour]name[-]" in the colour of the quality.
std::string Coloured(int8_t trait, const std::string& text) {
  return "[" + Consts()->GetStringDictValue(SmithyView::kColourDict, trait).Str() + "]" + text +
         "[-]";
}

}  // namespace

// Waking
// --------------------------------------------------------------------------------------------

// The target and the buttons are set up once the binding table is complete, when the screen
// starts, before the first stock can arrive.
void SmithyView::_OnStart() {
  VTSceneViewer::_OnStart();
  engine::Preferences* prefs = core::EngineHost::Preferences();
  // -1 stands for "no target saved yet", both without preferences and when the key was never
  // written.
  _curTrait = prefs ? prefs->GetInt(kTraitPref, -1) : -1;
  ReadQualities();
  if (!qualities.empty()) {
    if (_curTrait == -1) {
      _curIndex = 0;
      _curTrait = qualities[0];
      SaveValue();
    } else {
      // With the qualities 3, 4 and 5 a saved 4 gives index 1, while a saved 7 gives index 2 and
      // the target 5.
      auto found = std::find(qualities.begin(), qualities.end(), _curTrait);
      if (found != qualities.end()) {
        _curIndex = static_cast<int32_t>(found - qualities.begin());
      } else {
        // A quality the list no longer offers falls back to the highest one.
        _curIndex = static_cast<int32_t>(qualities.size()) - 1;
        _curTrait = qualities.back();
        SaveValue();
      }
    }
  }
  LabelStart();
  // Nothing runs yet; the call puts the buttons in their idle state. It greys the arrows by
  // _curIndex, so it has to come after the target is chosen.
  OnStopAutoRefresh();
}

// The target qualities of the template, written as numbers separated by "#".
void SmithyView::ReadQualities() {
  qualities.clear();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const std::string list = table->GetElement<std::string>(QualityList);
  for (const std::string& part : SplitAt(list, '#')) {
    // Parts that are not numbers are skipped, so "2#x#4" gives 2 and 4. The order of the template
    // is kept, and the arrows step through it in that order.
    if (std::optional<int32_t> value = TryParseInt32(part)) qualities.push_back(*value);
  }
}

// Writes the target quality's name, in its colour, on the start button. It reads _curTrait, so it
// has to run again after a change of the target.
void SmithyView::LabelStart() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(StartButton)) return;
  const std::string name = Consts()->GetStringDictValue(kQualityNameDict, _curTrait).Str();
  VTRefDataExtension::SetButtonText(*table, StartButton,
                                    "[" +
                                        Consts()->GetStringDictValue(kColourDict, _curTrait).Str() +
                                        "]" + Formatted(Text(kQualityText), name) + "[-]");
}

// Stores the quality itself and not its index, so that a changed list can be searched for it at
// the next start.
void SmithyView::SaveValue() {
  engine::Preferences* prefs = core::EngineHost::Preferences();
  if (!prefs) return;
  prefs->SetInt(kTraitPref, _curTrait);
  prefs->Save();
}

void SmithyView::_OnDestroy() {
  // The pause is the screen's: a refresh planned before leaving is not sent.
  _isAuto = false;
  pause = nullptr;
  // isInit tells that AddCurrencies has done its work; without it there is nothing to take off.
  // The attribute type comes from the same ItemDetail test as there, so the two must change
  // together.
  if (Ref<ui::VTUIBackground> background = BackgroundComp(); background && isInit && consumeList) {
    for (const auto& currency : consumeList) {
      if (!currency) continue;
      background->RemoveRightAttribute(currency->ItemDetail()
                                           ? ui::VTUIBackground::AttributeType::BagItem
                                           : ui::VTUIBackground::AttributeType::PlayerAttribute,
                                       currency);
    }
  }
  VTSceneViewer::_OnDestroy();
}

// Stock
// ---------------------------------------------------------------------------------------------

void SmithyView::_OnInit() {
  const Ptr<VTQ_ShopResponse>& shop = VTThriftData();
  // Answers of another shop type are ignored. Below, each part is applied only when the answer
  // carries it, so a partial answer leaves the rest of the screen as it was.
  if (!shop || shop->RespType() != kShopType) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (shop->__isset.blacksmith_level) {
    VTRefDataExtension::SetText(*table, LevelLabel, std::to_string(shop->Blacksmith_level()));
  }
  if (shop->__isset.blacksmith_exp && shop->__isset.blacksmith_max) {
    const int32_t exp = shop->Blacksmith_exp();
    const int32_t max = shop->Blacksmith_max();
    // A level without a next one (no experience needed) shows a full bar, never a division by 0.
    const float share = max > 0 ? std::clamp(static_cast<float>(exp) / max, 0.0f, 1.0f) : 1.0f;
    // An experience of 150 out of 200 fills 0.75 of the bar. Above the maximum the bar stays at 1,
    // while the label still shows both numbers as they came.
    VTRefDataExtension::SetSliderValue(*table, ExpSlider, share, true, kSliderSeconds);
    VTRefDataExtension::SetText(*table, ExpLabel, std::to_string(exp) + "/" + std::to_string(max));
  }
  if (shop->__isset.times) {
    _time = shop->Times();
    // The first tick comes inside Start and shows _time, so the time has to be set before this
    // call.
    tick.Start(Bind(this, &SmithyView::TickTime), this);
  }
  if (shop->RefreshResource()) {
    // Stored before the cell is looked at: a cell still loading reads _consume when it arrives and
    // so shows the latest cost.
    _consume = shop->RefreshResource();
    if (refreshCostCell) {
      refreshCostCell->SetData(_consume);
    } else if (!refreshCostLoading && table->Exist(RefreshCostMount)) {
      // Keeps a second answer from ordering another cell while the first is on its way.
      refreshCostLoading = true;
      VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
          *table, RefreshCostMount, kCostCellPrefab, VTRefDataExtension::kUIComponentResType,
          Bind(this, [this](Ref<ui::ItemCellView> cell) {
            // Cleared even when no cell came, so that a later answer can try again.
            refreshCostLoading = false;
            if (!cell) return;
            refreshCostCell = cell;
            cell->SetScale(kCostCellScale);
            cell->SetMode(ui::ItemCellView::Mode::Normal);
            FindOnTap(*cell);
            cell->SetData(_consume);
          }));
    }
  }
  if (shop->ConsumeMap()) {
    consumeList = shop->ConsumeMap().Get(kCurrencyKey);
    AddCurrencies();
  }
  if (shop->ShopList()) {
    VTRefDataExtension::UpdateListRef<SmithyItem, Ptr<VTQ_ShopInfoResponse>>(
        *this, StockGrid, StockTemplate, _shopItems, shop->ShopList(),
        [this](SmithyItem& cell, const Ptr<VTQ_ShopInfoResponse>& goods) {
          cell.Init(goods);
          // During an automatic run nothing can be bought. Init has just set the button by the
          // bought state, so this has to come after it.
          if (_isAuto) {
            if (Ref<core::IVTRefData> own = cell.RefData()) {
              VTRefDataExtension::SetButtonState(*own, SmithyItem::BuyButton,
                                                 VTUITriggerState::ShowButDisable);
            }
          }
        },
        nullptr, nullptr, true);
    // Comes after the cells are filled, because AutoStep may end the run and then release the buy
    // buttons of the cells in _shopItems.
    if (_isAuto) AutoStep();
  }
}

void SmithyView::OnLoadedBackgroundComp(ui::VTUIBackground& background) {
  VTSceneViewer::OnLoadedBackgroundComp(background);
  AddCurrencies();
}

void SmithyView::AddCurrencies() {
  Ref<ui::VTUIBackground> background = BackgroundComp();
  // Called both when currencies arrive and when the background has loaded, in either order; the
  // call that finds both present does the work. isInit keeps later answers from adding the entries
  // a second time.
  if (!consumeList || consumeList.Empty() || !background || isInit) return;
  isInit = true;
  for (const auto& currency : consumeList) {
    if (!currency) continue;
    background->AddRightAttribute(currency->ItemDetail()
                                      ? ui::VTUIBackground::AttributeType::BagItem
                                      : ui::VTUIBackground::AttributeType::PlayerAttribute,
                                  currency);
  }
}

void SmithyView::TickTime() {
  Ref<core::IVTRefData> table = RefData();
  if (table) {
    VTRefDataExtension::SetText(*table, CountdownLabel,
                                _time < 1 ? std::string() : app::Utils::GetTimeHHMMSS(_time));
  }
  // The label shows the time before it is lowered. From 2 the ticks show 2, then 1, then an empty
  // text, and that third tick stops the countdown with _time at -1.
  const int32_t before = _time--;
  // With a time of 0 the very first tick stops the countdown while Start is still running, a case
  // ShopCountdown provides for.
  if (before < 1) tick.Stop();
}

// Refreshing
// ----------------------------------------------------------------------------------------

void SmithyView::WithWarnings(std::function<void()> then) {
  const Ptr<VTQ_ShopResponse>& shop = VTThriftData();
  auto stock = shop ? shop->ShopList() : nullptr;
  bool free = false;
  bool rare = false;
  List<int32_t> rareTraits = Consts()->GetI32List(kRareTraits);
  if (stock) {
    for (const auto& goods : stock) {
      if (!goods) continue;
      auto price = goods->ConsumeResource();
      // Goods are free when each cost entry is null or asks for 0. Costs of 0 and 5 together are
      // not free, and goods without a price list are not counted as free.
      if (price && std::all_of(price.begin(), price.end(),
                               [](const auto& cost) { return !cost || cost->Num() == 0; })) {
        free = true;
      }
      // Rare goods count only while they are unbought, since a refresh takes nothing away from
      // goods the player already has.
      if (rareTraits && goods->Resource() && rareTraits.Contains(goods->Resource()->Trait()) &&
          goods->State() == SmithyItem::NotBought) {
        rare = true;
      }
    }
  }
  // Without a finding `then` runs inside this call; otherwise it waits for a yes, and a no drops
  // it. When both findings hold, one question is asked, with the text for free goods.
  if (!free && !rare) return then();
  resources::DialogMgr::Instance()->OpenDialog(Text(free ? kFreeStockText : kRareStockText),
                                               Bind(this,
                                                    [then = std::move(then)](bool yes) {
                                                      if (yes) then();
                                                    }),
                                               false);
}

void SmithyView::OnFunction(int) {
  // Before the first answer there is no stock to check, so the button does nothing.
  if (!VTThriftData()) return;
  WithWarnings([self = Ref<SmithyView>(this)] {
    if (self) self->RequestRefresh();
  });
}

// Only sends the request. The new stock is shown when its answer reaches _OnInit, for a manual
// refresh as for a round of the automatic one.
void SmithyView::RequestRefresh() {
  net::RequestFactory::SendVTQ_ShopRequest(RefreshShop, kShopType, 0, 0);
}

// The question is asked once, before the run begins; later rounds go from AfterPause straight to
// RequestRefresh.
void SmithyView::OnAutoRefresh() {
  WithWarnings([self = Ref<SmithyView>(this)] {
    if (self) self->CheckRequest();
  });
}

// Checks against _consume, the cost from the last answer that named one, so a price that changes
// between rounds is followed. The check's messages are shown as hints.
bool SmithyView::OwnsRefreshCost() {
  return ui::ItemCellView::CheckSelfResources(
      _consume,
      [](const std::string& message, const Ptr<VTQ_ResourceResponse>&) { Hint(message); });
}

void SmithyView::CheckRequest() {
  if (_isAuto) return;
  // Set before the request goes out, because _OnInit reads the flag to block the buy buttons and
  // to call AutoStep. If the cost is not covered, the flag stays false and the buttons are left
  // alone.
  _isAuto = OwnsRefreshCost();
  if (!_isAuto) return;
  RequestRefresh();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, StartButton, false);
  VTRefDataBaseExtension::SetVisible(*table, StopButton, true);
  // Both arrows go grey, so that the target cannot be changed from the screen during the run.
  ButtonGray(true, true);
  VTRefDataExtension::SetButtonState(*table, RefreshButton, VTUITriggerState::ShowButDisable);
}

void SmithyView::AutoStep() {
  const Ptr<VTQ_ShopResponse>& shop = VTThriftData();
  bool found = false;
  if (shop && shop->ShopList()) {
    for (const auto& goods : shop->ShopList()) {
      // Anything at or above the target counts: with the target 4, goods of quality 5 end the run
      // too.
      if (goods && goods->Resource() && goods->Resource()->Trait() >= _curTrait) found = true;
    }
  }
  const bool owned = OwnsRefreshCost();
  // The run goes on only if the next refresh can be paid and the stock holds no match.
  _isAuto = owned && !found;
  if (!_isAuto) {
    // This resets the refresh, start, stop and arrow buttons; the buy buttons in the cells are
    // released separately by ResumeButtonState.
    OnStopAutoRefresh();
    if (found) Hint(Text(kFoundText));
    return ResumeButtonState();
  }
  Ref<core::IVTRefData> table = RefData();
  // Without a binding table the pause is 0 seconds.
  const float seconds = table ? table->GetElement<float>(PauseValue) : 0;
  pause = core::VTTickHelper::Waitfor(Bind(this, &SmithyView::AfterPause), seconds, this);
}

void SmithyView::AfterPause() {
  // The flag is read when the wait is over, not when it was planned. If the run was stopped in
  // between and stays stopped, no request goes out and the buy buttons are released here.
  if (_isAuto) return RequestRefresh();
  ResumeButtonState();
}

// Puts the screen's own buttons back to idle, but not the buy buttons in the cells: those follow
// from AutoStep or at the end of the pause.
void SmithyView::OnStopAutoRefresh() {
  _isAuto = false;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, StartButton, true);
  VTRefDataBaseExtension::SetVisible(*table, StopButton, false);
  // The run had greyed both arrows whatever the index, so their state is worked out from it again.
  CheckButtonEdge();
  VTRefDataExtension::SetButtonState(*table, RefreshButton, VTUITriggerState::Normal);
}

void SmithyView::ResumeButtonState() {
  for (const Ref<SmithyItem>& cell : _shopItems) {
    // Inactive cells show no goods and are passed over. Among the others, bought goods keep a
    // disabled button.
    if (!cell || !cell->Object().ActiveSelf()) continue;
    if (Ref<core::IVTRefData> own = cell->RefData()) {
      VTRefDataExtension::SetButtonState(
          *own, SmithyItem::BuyButton,
          cell->IsBought() ? VTUITriggerState::ShowButDisable : VTUITriggerState::Normal);
    }
  }
}

// Target quality --------------------------------------------------------------------------------

void SmithyView::OnChangeTrait(int direction) {
  const int32_t next = direction == NextQuality ? _curIndex + 1 : _curIndex - 1;
  // For an unknown direction `next` was worked out as a step back, so such a value must be turned
  // away before it is used.
  if (direction != NextQuality && direction != PreviousQuality) return;
  // The choice does not wrap around: with three qualities the index stays within 0 to 2, and a
  // step past either end changes nothing.
  if (next < 0 || next >= static_cast<int32_t>(qualities.size())) return;
  _curIndex = next;
  _curTrait = qualities[static_cast<size_t>(_curIndex)];
  // The label reads the new target and the arrows the new index, so both come after the
  // assignments.
  LabelStart();
  CheckButtonEdge();
  SaveValue();
}

// With three qualities index 0 gives true and false, and index 2 gives false and true. With a
// single quality or an empty list both are true at index 0, which greys both arrows.
std::pair<bool, bool> SmithyView::EdgeCheck() const {
  const int32_t last = static_cast<int32_t>(qualities.size()) - 1;
  return {_curIndex <= 0, _curIndex >= last};
}

void SmithyView::CheckButtonEdge() {
  auto [first, last] = EdgeCheck();
  ButtonGray(first, last);
}

void SmithyView::ButtonGray(bool first, bool last) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetButtonState(
      *table, PreviousButton, first ? VTUITriggerState::ShowButDisable : VTUITriggerState::Normal);
  VTRefDataExtension::SetButtonState(
      *table, NextButton, last ? VTUITriggerState::ShowButDisable : VTUITriggerState::Normal);
}

void SmithyView::_OnFunction(int keyEvent) {
  // The key values equal the element numbers of their buttons, so a renumbered button needs its
  // key changed as well. Unknown keys are ignored.
  switch (keyEvent) {
    case RefreshKey: return OnFunction(keyEvent);
    case StartKey: return OnAutoRefresh();
    case StopKey: return OnStopAutoRefresh();
    case PreviousKey: return OnChangeTrait(PreviousQuality);
    case NextKey: return OnChangeTrait(NextQuality);
    case CloseKey: return OnBack();
    default: return;
  }
}

// One stock item
// ------------------------------------------------------------------------------------

void SmithyItem::Init(const Ptr<VTQ_ShopInfoResponse>& record) {
  // Stored before the early return, because IsBought, ShowPrice, the purchase and the loading
  // callbacks all read the goods from here.
  resp = record;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !record) return;
  const Ptr<VTQ_ResourceResponse>& item = record->Resource();
  if (item) {
    if (itemCell) {
      itemCell->SetData(item);
    } else if (!cellLoading && table->Exist(CellMount)) {
      // A cell that gets new goods while its item cell is loading orders no second one; the
      // callback below shows the goods held by then.
      cellLoading = true;
      VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
          *table, CellMount, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
          Bind(this, [this](Ref<ui::ItemCellView> cell) {
            cellLoading = false;
            if (!cell) return;
            itemCell = cell;
            cell->SetScale(kCellScale);
            cell->SetMode(ui::ItemCellView::Mode::Simple);
            cell->SetClickEvent(
                Unbound<void(Ref<ui::ItemCellView>)>([](Ref<ui::ItemCellView> tapped) {
                  auto shown = tapped ? tapped->GetResponse<VTQ_ResourceResponse>() : nullptr;
                  // Items with a WuqiDetail open the godhead view with its buttons 1 to 3 switched
                  // off; other items get the common tip.
                  if (shown && shown->WuqiDetail()) {
                    gear::GodheadOperationSettings settings;
                    settings.firstTitle = Text(kGodheadTitle);
                    settings.showPlanLabel = false;
                    for (int button : kViewButtons) settings.buttons[button] = false;
                    settings.item = gear::GodheadItemOf(shown->WuqiDetail());
                    return gear::OpenGodheadOperation(std::move(settings));
                  }
                  ui::ViewUtils::ShowItemTip(tapped);
                }));
            // Taken from resp and not from the record that ordered the cell, since Init may have
            // run again in the meantime.
            if (resp) cell->SetData(resp->Resource());
          }));
    }
  }
  // Without an item, quality 0 picks the frame and the name's colour.
  const int8_t trait = item ? item->Trait() : int8_t{0};
  if (table->Exist(QualityFrame)) {
    VTRefDataExtension::SetSpriteName(*table, QualityFrame,
                                      Consts()->GetI32DictValue(kFrameDict, trait, 0));
  }
  const bool hasBack = record->__isset.qualityBackImg;
  for (int part : {QualityBack, QualityBackPart}) {
    if (!table->Exist(part)) continue;
    // Set in both cases, because a reused cell may still show the background of its former goods.
    VTRefDataBaseExtension::SetVisible(*table, part, hasBack);
    if (hasBack) {
      VTRefDataExtension::SetColor(*table, part,
                                   app::Utils::ParseColor(record->QualityBackImg().Str()));
    }
  }
  VTRefDataBaseExtension::SetVisible(*table, DiscountMark, record->IsSaleOff());
  VTRefDataExtension::SetButtonState(
      *table, BuyButton, IsBought() ? VTUITriggerState::ShowButDisable : VTUITriggerState::Normal);
  auto details = item ? item->WuqiDetail() : nullptr;
  VTRefDataExtension::SetText(
      *table, LevelLabel,
      details ? Formatted(Text(kLevelText), std::to_string(details->RequiredLevel())) : "");
  std::string name = item ? item->Resource().Str() : "";
  // The count is added from 2 upwards: 3 pieces get an "x" and the number after the name, a single
  // piece gets the name alone.
  if (item && item->Num() >= 2) name += "x" + app::Utils::GetValString(item->Num());
  VTRefDataExtension::SetText(*table, NameLabel, Coloured(trait, name));
  ShowPrice();
}

void SmithyItem::ShowPrice() {
  Ref<core::IVTRefData> table = RefData();
  auto price = resp ? resp->ConsumeResource() : nullptr;
  // A null first entry counts as no price, like an empty list; further entries are not shown.
  if (!price || price.Empty() || !price[0]) {
    // Goods without a price give their price cell back to its pool.
    if (priceCell) priceCell->PoolPush();
    priceCell = nullptr;
    return;
  }
  if (priceCell) {
    priceCell->Object().SetActive(true);
    return priceCell->SetData(price[0]);
  }
  // While a price cell is loading nothing more is ordered; its callback comes back to this method
  // and reads the price afresh.
  if (priceLoading || !table || !table->Exist(PriceMount)) return;
  priceLoading = true;
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
      *table, PriceMount, SmithyView::kCostCellPrefab, VTRefDataExtension::kUIComponentResType,
      Bind(this, [this](Ref<ui::ItemCellView> cell) {
        priceLoading = false;
        if (!cell) return;
        priceCell = cell;
        cell->SetScale(kPriceScale);
        cell->SetMode(ui::ItemCellView::Mode::Normal);
        FindOnTap(*cell);
        // This second pass finds priceCell set and so fills it instead of loading again. If the
        // goods have lost their price in the meantime, the new cell goes straight back to the
        // pool.
        ShowPrice();
      }));
}

// The key is not looked at, so whatever function event reaches the cell buys its goods. The button
// does not change here; it follows the state of the next record given to Init.
void SmithyItem::OnFunction(int) {
  if (!resp) return;
  net::RequestFactory::SendVTQ_ShopRequest(SmithyView::BuyGoods, SmithyView::kShopType, resp->Id(),
                                           resp->Site());
}

// The quoted names are the ones under which the methods can be bound, so they have to stay as they
// are when a method is renamed.
void SmithyView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SmithyView>([](engine::ComponentDescriber<SmithyView>& d) {
    ui::DescribeScreen<SmithyView>(d);
    d.Method("RequestRefresh", &SmithyView::RequestRefresh)
        .Method("OnAutoRefresh", &SmithyView::OnAutoRefresh)
        .Method("OnStopAutoRefresh", &SmithyView::OnStopAutoRefresh);
  });
  registry.Register<SmithyItem>(
      [](engine::ComponentDescriber<SmithyItem>& d) { d.Method("OnBuy", &SmithyItem::OnBuy); });
}

}  // namespace vt::bag

/*
 * Shows a shop record either as shelves of packs or as one chosen pack, and turns key presses into
 * shop requests or a payment. A record enters through _OnInit, which switches on its response type
 * and passes it to InstanceShelfItem for a list, to ShowSelectItem for the chosen pack, or to the
 * existing shelves for an update. _selectGiftInfo links the two halves of the chosen pack's
 * screen: ShowSelectItem sets it and OnFunction acts on it. Two tick subscriptions run between
 * records, tick for the countdown and roll for the moving price, and both are disposed with the
 * view.
 */
#include "features/bag/shops/free_buy_shop_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/bag/bag_texts.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/tips/reward_ani_viewer.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/costs/cost_row_loader.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/resources_services.h"

namespace vt::bag {
namespace {

using core::VTRefDataBaseExtension;
using messages::GiftInfo;
using messages::VTQ_GiftShopResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

// Resetting the pointer matters as much as disposing: ShowSelectItem starts a countdown only while
// tick is null. It accepts an empty pointer, so callers need not check first.
void StopTick(DisposablePtr& tick) {
  if (tick) tick->Dispose();
  tick = nullptr;
}

// The pattern comes from the pack's own text, so one that does not fit a single number is shown as
// it stands instead of letting the exception leave the drawing code.
std::string Formatted(const std::string& pattern, int32_t value) {
  try {
    return Format(pattern, value);
  } catch (const FormatError&) {
    return pattern;
  }
}

}  // namespace

void FreeBuyShopView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  // If the reference table is not there yet this does nothing, and _OnInit tries again before it
  // draws.
  Wake();
  listening = true;
  app::GameEventManager::Instance()->Register(resources::RewardAniViewer::kClosedEvent,
                                              Bind(this, &FreeBuyShopView::CloseRewardView));
}

// The parts of the two presentations start hidden; the first record shows the right ones.
void FreeBuyShopView::Wake() {
  Ref<core::IVTRefData> table = RefData();
  // woke is set only once a table was found. After that the call must not repeat, since it would
  // hide areas that a record has already shown.
  if (woke || !table) return;
  woke = true;
  {
    for (int hidden :
         {ListArea, SelectedArea, ListSide, CurrencyIcon, CurrencyOwned, CurrencyName}) {
      VTRefDataBaseExtension::SetVisible(*table, hidden, false);
    }
    VTRefDataBaseExtension::SetVisible(*table, ShownOnWake, true);
    VTRefDataBaseExtension::SetVisible(*table, HiddenOnWake, false);
  }
}

void FreeBuyShopView::_OnDestroy() {
  StopTick(tick);
  StopTick(roll);
  // The listening flag keeps the removal paired with the registration in _OnAwake, and HasInstance
  // keeps teardown from asking for a manager that no longer exists.
  if (listening && app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(resources::RewardAniViewer::kClosedEvent,
                                                  Bind(this, &FreeBuyShopView::CloseRewardView));
  }
  listening = false;
  VTSceneViewer::_OnDestroy();
}

Ptr<app::OutEventParam> FreeBuyShopView::CloseRewardView(const Ptr<app::InputEventParam>&) {
  OnBack();
  return nullptr;
}

void FreeBuyShopView::HandleGotoMsg(const std::string& msg) {
  VTSceneViewer::HandleGotoMsg(msg);
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, GotoMessage, msg);
  }
}

void FreeBuyShopView::_OnInit() {
  Wake();
  const Ptr<VTQ_GiftShopResponse>& shop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!shop || !table) return;
  switch (shop->RespType()) {
    // A selected id of 0 means no pack is chosen, so the list areas show. In that case
    // ShowSelectItem looks for a pack with id 0 and still refreshes the cost row.
    case Selected: ShowShopType(shop->SelectedGiftShopId() == 0); return ShowSelectItem();
    case Bargained: {
      // A result whose pack is not in the list still plays, but leaves the price shown alone.
      bool found = false;
      if (shop->GiftInfoList()) {
        for (const Ptr<GiftInfo>& pack : shop->GiftInfoList()) {
          if (!pack || pack->Id() != shop->SelectedGiftShopId()) continue;
          // This must run before ShowSelectItem, which replaces _selectGiftInfo: until then it
          // holds the pack as it was before the bargain, so its price is where the roll starts.
          // With no earlier pack both ends are equal and the price does not move.
          currentPrice = _selectGiftInfo ? _selectGiftInfo->Price() : pack->Price();
          bargainPrice = pack->Price();
          ShowSelectItem();
          found = true;
          break;
        }
      }
      if (table->Exist(BargainAnimation))
        VTRefDataExtension::StartAnimation(*table, BargainAnimation);
      // Started after ShowSelectItem because that call stores the price pattern which each frame
      // of the roll formats.
      if (found) OnNumberScroll();
      return;
    }
    case Listed:
      VTRefDataBaseExtension::SetVisible(*table, ListSide, true);
      ShowShopType(shop->SelectedGiftShopId() == 0);
      // The shop id is kept across records and sent with every request, so a record that leaves it
      // out must not reset it.
      if (shop->__isset.giftShopId) giftShopId = shop->GiftShopId();
      if (!shop->GiftInfoList()) return;
      if (shop->SelectedGiftShopId() == 0) return InstanceShelfItem(shop->GiftInfoList());
      return ShowSelectItem();
    case SecondList:
      VTRefDataBaseExtension::SetVisible(*table, ListArea, true);
      for (int shown : {CurrencyIcon, CurrencyOwned, CurrencyName}) {
        VTRefDataBaseExtension::SetVisible(*table, shown, true);
      }
      // Set before the shelves are built: InstanceShelfItem reads this number both as the shelf
      // size and as the sign that the second layout is wanted.
      SHELF_ITEM_CAPACITY = kSecondListCapacity;
      if (shop->__isset.giftShopId) giftShopId = shop->GiftShopId();
      if (shop->GiftInfoList()) InstanceShelfItem(shop->GiftInfoList());
      return ShowCurrency(shop->MyResource());
    case Updated:
    case UpdatedToo:
      ShowCurrency(shop->MyResource());
      if (!shop->GiftInfoList()) return;
      // An update only refreshes cells that already exist, each shelf matching packs by id. Packs
      // new to the list get no cell here.
      for (auto& [index, shelf] : items) {
        if (shelf) shelf->UpdateData(shop->GiftInfoList());
      }
      return;
    default: break;
  }
}

// The two list areas switch together and opposite to the selected area, so one call moves the
// screen from one presentation to the other.
void FreeBuyShopView::ShowShopType(bool isShowList) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, ListArea, isShowList);
  VTRefDataBaseExtension::SetVisible(*table, ListSide, isShowList);
  VTRefDataBaseExtension::SetVisible(*table, SelectedArea, !isShowList);
}

void FreeBuyShopView::ShowCurrency(const Ptr<messages::VTQ_ResourceResponse>& currency) {
  Ref<core::IVTRefData> table = RefData();
  if (!currency || !table) return;
  if (table->Exist(CurrencyIcon)) {
    VTRefDataExtension::SetSpriteName(*table, CurrencyIcon, currency->Icon());
  }
  VTRefDataExtension::SetText(*table, CurrencyOwned,
                              std::to_string(ui::ItemCellView::GetVTQ_ResourceNum(currency)));
  VTRefDataExtension::SetText(*table, CurrencyName, currency->Resource().Str());
}

void FreeBuyShopView::Clear() {
  for (auto& [index, shelf] : items) {
    // The map holds references to components, so the scene object behind each has to be destroyed
    // as well; emptying the map alone would leave the shelves on screen.
    if (shelf) shelf->Object().Scene().Destroy(Ref<engine::SceneObject>(&shelf->Object()));
  }
  items.clear();
}

void FreeBuyShopView::InstanceShelfItem(const List<Ptr<GiftInfo>>& packs) {
  // Old shelves go before any check, so a missing or empty list leaves an empty grid and not the
  // previous packs.
  Clear();
  Ref<core::IVTRefData> table = RefData();
  if (!table || !packs) return;
  const bool second = SHELF_ITEM_CAPACITY == kSecondListCapacity;
  engine::Transform* grid = table->GetEngineElementTransform(ShelfGrid);
  Ref<engine::SceneObject> shelfSource = table->GetEngineElementSceneObject(ShelfTemplate);
  Ref<engine::SceneObject> cellSource =
      table->GetEngineElementSceneObject(second ? SecondLayoutCell : FirstLayoutCell);
  if (!grid || !shelfSource) return;
  // The capacity is a public field and the divisor below, so it is held to at least 1.
  const int capacity = std::max(1, SHELF_ITEM_CAPACITY);
  const int count = packs.Count();
  // Rounds up so that a part-filled shelf is counted: 10 packs at 4 a shelf give (10 + 3) / 4 = 3
  // shelves, and 0 packs give 3 / 4 = 0.
  const int shelves = (count + capacity - 1) / capacity;
  GiftCellCalls calls;
  // The cells keep copies of this callback, so it tests its reference to the view before use.
  calls.ServerRequestCallBack = [self = Ref<FreeBuyShopView>(this)](int8_t reqType,
                                                                    int32_t giftId) {
    if (self) self->ServerRequestCallBack(reqType, giftId);
  };
  for (int s = 0; s < shelves; ++s) {
    Ref<engine::SceneObject> clone = shelfSource->Scene().Clone(*shelfSource, grid);
    Ref<ShopShelfItem> shelf = clone ? clone->GetComponent<ShopShelfItem>() : nullptr;
    if (!shelf) continue;
    clone->SetActive(true);
    // The template, the calls and the start index must all be set before Init, which reads them
    // for each cell it clones.
    shelf->ChildSource(cellSource);
    shelf->calls = calls;
    shelf->PointStartIndex = second ? ShopShelfItem::kSecondLayoutStart : 1;
    const auto& all = packs.Items();
    const auto from = static_cast<std::ptrdiff_t>(s) * capacity;
    // The end is cut to the pack count for the last shelf: with 10 packs and a capacity of 4,
    // shelf 2 takes the range 8 to 10 and not 8 to 12.
    const auto to = std::min<std::ptrdiff_t>(count, static_cast<std::ptrdiff_t>(s + 1) * capacity);
    shelf->Init(std::vector<Ptr<GiftInfo>>(all.begin() + from, all.begin() + to));
    items[s] = shelf;
  }
  // Done once after the loop, when all the shelves the grid has to place are present.
  VTRefDataExtension::Reposition(*table, ShelfGrid);
}

void FreeBuyShopView::ShowSelectItem() {
  const Ptr<VTQ_GiftShopResponse>& shop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!shop || !table) return;
  // Cleared first so that a record without the selected pack leaves nothing selected, and
  // OnFunction then ignores its keys.
  _selectGiftInfo = nullptr;
  if (shop->GiftInfoList()) {
    for (const Ptr<GiftInfo>& pack : shop->GiftInfoList()) {
      if (pack && pack->Id() == shop->SelectedGiftShopId()) _selectGiftInfo = pack;
    }
  }
  if (const Ptr<GiftInfo>& pack = _selectGiftInfo) {
    const auto rewards = pack->ResourceList();
    if (rewards && !rewards.Empty()) {
      // The reward cell is in one of three states: loaded and refilled here, still loading and
      // left alone, or not yet requested. The loading flag keeps a second record from requesting a
      // second cell.
      if (onlyItem) {
        onlyItem->SetData(rewards[0]);
      } else if (!onlyItemLoading && table->Exist(RewardMount)) {
        onlyItemLoading = true;
        VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
            *table, RewardMount, ui::ItemCellView::kCellPrefab,
            VTRefDataExtension::kUIComponentResType, Bind(this, [this](Ref<ui::ItemCellView> cell) {
              onlyItemLoading = false;
              if (!cell) return;
              onlyItem = cell;
              cell->SetMode(ui::ItemCellView::Mode::Package);
              cell->SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
                  [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
              // The pack is read again here instead of being captured, because another record may
              // have changed the selection while the cell was loading.
              if (_selectGiftInfo && _selectGiftInfo->ResourceList() &&
                  !_selectGiftInfo->ResourceList().Empty()) {
                cell->SetData(_selectGiftInfo->ResourceList()[0]);
              }
            }));
      }
    }
    if (pack->__isset.name) VTRefDataExtension::SetText(*table, NameLabel, pack->Name().Str());
    // Both fields are needed, since the text is the pattern and the price is the number put into
    // it. The pattern is stored because the rolling price formats it again on later frames.
    if (pack->__isset.usePriceDesc && pack->__isset.price) {
      priceDesc = pack->UsePriceDesc().Str();
      ShowPrice(pack->Price());
    }
    const std::string limit = pack->FiniteDesc().Str();
    VTRefDataExtension::SetText(*table, LimitLabel, limit);
    // The number left is read out of the limit text itself. Text without such a number leaves the
    // button as it was; 0 or less disables it but keeps it visible.
    if (const std::optional<int32_t> left = NumberAfterColon(limit)) {
      VTRefDataExtension::SetButtonState(
          *table, BuyButton,
          *left < 1 ? VTUITriggerState::ShowButDisable : VTUITriggerState::Normal);
    }
    // A new time replaces the remaining seconds, while a running tick is reused so that the
    // countdown does not run twice as fast. A time of 0 leaves a running countdown untouched.
    if (pack->DownTime() > 0) {
      remainTime = pack->DownTime();
      if (!tick)
        tick = core::VTTickHelper::SecondUpdate(Bind(this, &FreeBuyShopView::TickTime), this);
    }
  }
  if (const auto currency = shop->MyResource(); currency && table->Exist(CostMount)) {
    // Stored before the load starts, so the callback builds the row from the latest currency even
    // if another record came in meanwhile.
    costShown = currency;
    if (_ctrl) return _ctrl->Build(currency);
    ui::LoadCostRow(*this, &FreeBuyShopView::_ctrl, &FreeBuyShopView::ctrlLoading, CostMount,
                    [](FreeBuyShopView& view, ui::ConsumablePrefabControl& ctrl) {
                      ctrl.StyleItemScale(kCostScale);
                      if (view.costShown) ctrl.Build(view.costShown);
                    });
  }
}

void FreeBuyShopView::ShowPrice(int32_t price) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, PriceLabel, Formatted(priceDesc, price));
  }
}

// The screen closes on the tick that shows one second.
void FreeBuyShopView::TickTime() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, CountdownLabel,
                                app::Utils::GetTimeHHMMSS(remainTime, true, 1, false));
  }
  // The label is written before the decrement, so a time of 3 shows 3, 2 and 1, and the third tick
  // closes the screen without showing 0.
  if (--remainTime <= 0) {
    StopTick(tick);
    OnBack();
  }
}

void FreeBuyShopView::OnNumberScroll() {
  // A bargain can arrive while the last price is still rolling; two subscriptions would both move
  // currentPrice.
  StopTick(roll);
  roll = core::VTTickHelper::Update(Bind(this,
                                         [this](float) {
                                           if (!AnimationLabel()) StopTick(roll);
                                         }),
                                    this);
}

bool FreeBuyShopView::AnimationLabel() {
  // Each frame covers 0.3 of the remaining gap: from 100 to 80 the value goes to 94, 89.8 and
  // 86.86, shown without decimals as 94, 89 and 86. Only a falling price rolls; an equal or higher
  // target fails this test and is shown at once.
  if (currentPrice - bargainPrice > kRollEnd) {
    currentPrice += kRollShare * (bargainPrice - currentPrice);
    ShowPrice(static_cast<int32_t>(currentPrice));
    return true;
  }
  // The steps alone would only approach the target, so the last frame sets it exactly.
  currentPrice = bargainPrice;
  ShowPrice(static_cast<int32_t>(currentPrice));
  return false;
}

void FreeBuyShopView::ServerRequestCallBack(int8_t reqType, int32_t giftId) {
  net::RequestFactory::SendVTQ_GiftShopRequest(reqType, giftShopId, giftId, 0, 0, 0);
}

void FreeBuyShopView::OnFunction(int keyEvent) {
  // Both keys act on the chosen pack, so they do nothing until ShowSelectItem has found one.
  if (!_selectGiftInfo) return;
  const GiftInfo& pack = *_selectGiftInfo;
  switch (keyEvent) {
    case BargainKey: return ServerRequestCallBack(kBargainRequest, pack.Id());
    case BuyKey:
      // A pack with price and goods id goes to the payment service and sends no shop request from
      // here; any other pack is bought by a request to the server.
      if (GiftShopItem::HasMoneyData(pack)) {
        if (auto pay = core::VTServices::Find<ui::IPayService>()) {
          pay->Recharge(pack.Price(), pack.GoodsId(), pack.Id());
        }
        return;
      }
      return ServerRequestCallBack(GiftShopItem::BuyRequest, pack.Id());
    default: break;
  }
}

void FreeBuyShopView::_OnFunction(int keyEvent) {
  // Closing is handled before OnFunction because it has to work with no pack selected.
  if (keyEvent == CloseKey) return OnBack();
  OnFunction(keyEvent);
}

void FreeBuyShopView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FreeBuyShopView>([](engine::ComponentDescriber<FreeBuyShopView>& d) {
    ui::DescribeScreen<FreeBuyShopView>(d);
    // The method is registered under this string, so renaming the function does not change the
    // name others find it by.
    d.Method("OnNumberScroll", &FreeBuyShopView::OnNumberScroll);
  });
}

}  // namespace vt::bag

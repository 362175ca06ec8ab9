/*
 * Runs a shop screen whose goods are paid for in one currency, together with the cells that show
 * the goods. A full answer clears the goods, fills the labels, starts the countdown and clones one
 * cell per good; the answer to a purchase only refreshes the amount held and the cell with the
 * same id. A tap travels from the cell's OnFunction through its CallBack to Buy, which sends the
 * request at once or first opens the quantity panel. The amount held lives in the view, and the
 * panel's checks read it afresh each time.
 */
#include "features/bag/shops/groceries_shop_view.h"

#include <algorithm>
#include <climits>
#include <string>

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/bag/bag_texts.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/tips/item_description_tip.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/shop/shop_input_panel.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::bag {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_GroceriesShopInfoResponse;
using messages::VTQ_GroceriesShopResponse;
using ui::VTRefDataExtension;

// The parts of the item cell the goods leave hidden.
const std::vector<int> kHiddenCellParts = {1, 4, 5, 6, 7, 8, 9, 11, 16, 30};
// Given to the price icon by goods bought in a quantity, which show no currency beside a price.
constexpr int kNoSprite = -1;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// A text that can't be formatted is shown as it stands rather than lost.
std::string Formatted(const std::string& pattern, int32_t value) {
  try {
    return Format(pattern, value);
  } catch (const FormatError&) {
    return pattern;
  }
}

// The number after the colon of "label:number"; 0 when there is none.
int32_t CostAfterColon(std::string_view line) {
  return NumberAfterColon(line).value_or(0);
}

}  // namespace

int32_t GroceriesShopView::Affordable(int32_t total, int32_t n, int32_t unitCost) {
  // Multiplied in 64 bits, as a typed quantity times the cost can exceed 32. With 100 held and a
  // cost of 20, n = 3 gives 100 / 60 = 1, so it can be paid; n = 6 gives 100 / 120 = 0, so it
  // can't.
  const int64_t product = static_cast<int64_t>(n) * unitCost;
  if (product == 0) return 0;
  return static_cast<int32_t>(total / product);
}

void GroceriesShopView::SetUpQuantity(ui::ShopInputPanel& panel, std::function<int32_t()> total,
                                      int32_t unitCost, int32_t remaining,
                                      std::function<void(int32_t)> buy) {
  // With 100 held, a cost of 30 and 5 remaining, plus accepts 3 (100 / 90 = 1) and refuses 4 (100
  // / 120 = 0).
  panel.AddCallBack = [=](int32_t n) {
    return Affordable(total(), n, unitCost) >= 1 && n <= remaining;
  };
  panel.MinusCallBack = [](int32_t n) { return n >= 0; };
  // The smaller of what is left and what can be paid: min(5, 100 / 30) = 3. A cost of 0 must be
  // caught before the division, and it allows no quantity, just as Affordable does.
  panel.MaxCallBack = [=] { return unitCost == 0 ? 0 : std::min(remaining, total() / unitCost); };
  panel.InputCallBack = [=](int32_t n) {
    return n != 0 && Affordable(total(), n, unitCost) > 0 && n <= remaining;
  };
  panel.BuyCallBack = [buy = std::move(buy)](int32_t n) {
    if (n > 0 && buy) buy(n);
  };
  // The panel gets 1 when at least one can be bought, otherwise 0: 20 held at a cost of 30 gives
  // 0.
  const bool any = remaining >= 1 && unitCost != 0 && total() / unitCost > 0;
  panel.Init(any ? 1 : 0);
}

// Removes the goods and nothing more: it asks the server for nothing and leaves the labels and the
// countdown alone.
void GroceriesShopView::RefreshShop() {
  for (const Ref<GroceriesShopItem>& cell : items) {
    if (cell) cell->Object().Scene().Destroy(Ref<engine::SceneObject>(&cell->Object()));
  }
  items.clear();
}

void GroceriesShopView::_OnInit() {
  const Ptr<VTQ_GroceriesShopResponse>& shop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!shop || !table) return;
  // Leaves the goods, the time and the shop's texts standing. If the answer carries no amount, the
  // old one stays in force.
  if (shop->RespType() == BoughtAnswer) {
    if (shop->__isset.consumeNum) {
      totalCount = shop->ConsumeNum();
      VTRefDataExtension::SetText(*table, CurrencyLabel, std::to_string(totalCount));
    }
    if (shop->ShopInfo()) {
      for (const Ref<GroceriesShopItem>& cell : items) {
        if (cell && cell->Response() && cell->Response()->Id() == shop->ShopInfo()->Id()) {
          cell->Init(shop->ShopInfo());
        }
      }
    }
    return;
  }
  if (shop->RespType() != FullAnswer) return;
  // The old goods must go before new ones are cloned, or both would stand in the grid.
  RefreshShop();
  // Kept because each buy request has to name the shop's type.
  shopType = shop->Shop_type();
  VTRefDataExtension::SetText(*table, NameLabel, shop->ShopName().Str());
  VTRefDataExtension::SetText(*table, TimeDescLabel, shop->TimeDesc().Str());
  VTRefDataExtension::SetText(*table, DescLabel, shop->Desc().Str());
  VTRefDataExtension::SetText(*table, IntegralLabel, shop->IntegralDesc().Str());
  std::string left;
  if (shop->__isset.times) {
    // From one day up only whole days are shown: 200000 seconds give 200000 / 86400 = 2. Without a
    // time the text stays empty, which also keeps the countdown from starting below.
    left = shop->Times() < kDaySeconds ? app::Utils::GetTimeResidue(shop->Times(), true)
                                       : Formatted(Text(kDaysText), shop->Times() / kDaySeconds);
  }
  VTRefDataExtension::SetText(*table, TimeLabel, left);
  // Stopped even when no new one follows, so an earlier answer's countdown can't write over this
  // label.
  tick.Stop();
  if (!left.empty()) {
    residueTime = shop->Times();
    tick.Start(Bind(this, &GroceriesShopView::TickTime), this);
  }
  if (shop->__isset.images && table->Exist(Banner)) {
    VTRefDataExtension::SetTexture(*table, Banner, shop->Images());
  }
  if (table->Exist(CurrencyIcon)) {
    VTRefDataExtension::SetSpriteName(*table, CurrencyIcon, shop->ConsumeIcon());
  }
  totalCount = shop->ConsumeNum();
  VTRefDataExtension::SetText(*table, CurrencyLabel, std::to_string(totalCount));
  VTRefDataExtension::SetText(*table, ConsumeLabel, shop->ConsumeDesc().Str());
  // The earlier goods are already gone here, so an answer without a list leaves the grid empty.
  if (!shop->ShopInfoList()) return;
  engine::Transform* grid = table->GetEngineElementTransform(GoodsGrid);
  Ref<engine::SceneObject> source = table->GetEngineElementSceneObject(GoodsTemplate);
  if (!grid || !source) return;
  for (const auto& good : shop->ShopInfoList()) {
    Ref<engine::SceneObject> clone = source->Scene().Clone(*source, grid);
    Ref<GroceriesShopItem> cell = clone ? clone->GetComponent<GroceriesShopItem>() : nullptr;
    if (!cell) continue;
    clone->SetActive(true);
    // Must come before Init, which takes the icon away again for a good bought in a quantity.
    cell->ConsumeIcon(shop->ConsumeIcon());
    cell->CallBack = [self = Ref<GroceriesShopView>(this)](Ref<GroceriesShopItem> tapped) {
      if (self) self->Buy(std::move(tapped));
    };
    cell->Init(good);
    items.push_back(cell);
  }
  VTRefDataExtension::Reposition(*table, GoodsGrid);
}

// The time left is shown as the full data gave it; only its last minute counts down.
void GroceriesShopView::TickTime() {
  Ref<core::IVTRefData> table = RefData();
  if (table &&
      app::Utils::GetTimeResidueUnit(residueTime) == app::Utils::CalendarBySecond::Second) {
    VTRefDataExtension::SetText(*table, TimeLabel, Formatted(Text(kSecondsText), residueTime));
  }
  // Stops below zero, not at it: a count of 1 drops to 0 and ticks once more before -1 ends it.
  if (--residueTime < 0) tick.Stop();
}

void GroceriesShopView::Buy(Ref<GroceriesShopItem> cell) {
  if (!cell || !cell->Response()) return;
  const Ptr<VTQ_GroceriesShopInfoResponse>& good = cell->Response();
  const int32_t id = good->Id();
  const int32_t type = shopType;
  // Any type other than Quantity is bought at once, with a count of 0 in the request.
  if (good->Type() != Quantity) {
    return net::RequestFactory::SendVTQ_GroceriesShopRequest(kBuyRequest, type, id, 0);
  }
  // The first line is the unit cost, the second what is left to buy; later lines say nothing.
  const std::string text = good->Discount_num().Str();
  // A text such as "Cost:30\nLeft:5" gives 30 and 5. A line without a number gives 0, and a 0 in
  // either place makes the panel allow no purchase.
  const int32_t unitCost = CostAfterColon(Piece(text, '\n', 0));
  const int32_t remaining = CostAfterColon(Piece(text, '\n', 1));
  app::LoadUnder<ui::ShopInputPanel>(
      ui::ShopInputPanel::kComponentId, Object().GetTransform(),
      Bind(this, [self = Ref<GroceriesShopView>(this), unitCost, remaining, type,
                  id](Ref<ui::ShopInputPanel> panel) {
        if (!panel) return;
        // The checks read the money held when they run: an answer while the panel is open
        // changes what plus, max and a typed number allow.
        SetUpQuantity(
            *panel, [self] { return self ? self->TotalCount() : 0; }, unitCost, remaining,
            [type, id](int32_t n) {
              // Uses the type and id copied at the tap, so an answer that arrives while the panel
              // is open doesn't change what is bought.
              net::RequestFactory::SendVTQ_GroceriesShopRequest(kBuyRequest, type, id, n);
            });
      }));
}

void GroceriesShopView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

// One good
// ------------------------------------------------------------------------------------------

void GroceriesShopItem::ConsumeIcon(int32_t spriteId) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(PriceIcon))
    VTRefDataExtension::SetSpriteName(*table, PriceIcon, spriteId);
}

// The rare mark sits on the cell's corner: once the cell has come it draws just above it.
void GroceriesShopItem::RaiseRareMark() {
  // Shifts all the mark's widgets by the same amount, which keeps their order among themselves.
  // With the cell's highest depth at 12 and mark parts at 3 and 5, the shift is 12 + 1 - 3 = 10,
  // giving 13 and 15.
  Ref<core::IVTRefData> table = RefData();
  if (!table || !cell || !table->Exist(RareMark)) return;
  Ref<engine::SceneObject> mark = table->GetEngineElementSceneObject(RareMark);
  if (!mark) return;
  int highestCell = INT_MIN;
  for (const Ref<ui::UIWidget>& widget :
       cell->Object().GetComponentsInChildren<ui::UIWidget>(true)) {
    highestCell = std::max(highestCell, widget->depth());
  }
  const std::vector<Ref<ui::UIWidget>> parts = mark->GetComponentsInChildren<ui::UIWidget>(true);
  int lowestMark = INT_MAX;
  for (const Ref<ui::UIWidget>& widget : parts) lowestMark = std::min(lowestMark, widget->depth());
  // The two extremes mean that one side has no widgets, and the sum below would overflow on them.
  // A mark already above the cell is left alone, so repeated calls don't push it ever higher.
  if (highestCell == INT_MIN || lowestMark == INT_MAX || lowestMark > highestCell) return;
  for (const Ref<ui::UIWidget>& widget : parts) {
    widget->SetDepth(widget->depth() + highestCell + 1 - lowestMark);
  }
}

// Runs again on the same cell after a purchase, so each branch must also undo what an earlier good
// left behind.
void GroceriesShopItem::Init(const Ptr<VTQ_GroceriesShopInfoResponse>& good) {
  // Stored before the checks because the item cell's load callback and OnFunction read it later; a
  // null good therefore also turns taps off.
  response = good;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !good) return;
  if (const Ptr<messages::VTQ_ResourceResponse>& resource = good->Resource()) {
    // A loaded item cell is reused. While one is still loading, no second one is requested, and
    // the callback picks up the newest data.
    if (cell) {
      cell->SetData(resource);
    } else if (!cellLoading && table->Exist(CellMount)) {
      // Set before the request, so a callback that ran at once would clear it rather than leave it
      // stuck on.
      cellLoading = true;
      VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
          *table, CellMount, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
          Bind(this, [this](Ref<ui::ItemCellView> made) {
            // Cleared even when the load fails, so the next Init can try again.
            cellLoading = false;
            if (!made) return;
            cell = made;
            made->AddInvisible(kHiddenCellParts);
            made->SetScale(kCellScale);
            made->SetClickEvent(
                Unbound<void(Ref<ui::ItemCellView>)>([](Ref<ui::ItemCellView> tapped) {
                  if (tapped)
                    resources::DialogMgr::Instance()->SetItemData(
                        tapped->Response(), resources::ItemDescriptionTip::kComponent, "");
                }));
            // Reads the current response, not the one that began the load, as Init may have run
            // again in between.
            if (response) made->SetData(response->Resource());
            // The call in Init returned early while there was no item cell, so the mark is raised
            // from here.
            RaiseRareMark();
          }));
    }
    VTRefDataExtension::SetText(*table, GoodsName, resource->Resource().Str());
    VTRefDataExtension::SetText(*table, GoodsNum, app::Utils::GetValString(resource->Num()));
  }
  VTRefDataBaseExtension::SetVisible(*table, RareMark, good->IsRarity());
  RaiseRareMark();
  VTRefDataBaseExtension::SetVisible(*table, SoldOutMark, good->IsSaleOff());
  // A sold-out good keeps its button in view but can't be pressed.
  VTRefDataExtension::SetButtonState(
      *table, BuyButton,
      good->IsSaleOff() ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
  VTRefDataExtension::SetButtonText(*table, BuyButton, good->Discount_show().Str());
  const std::string price = good->Discount_num().Str();
  // This type shows its whole two-line text, cost and remaining count, in the quantity label. The
  // other label is emptied in each branch so that a reused cell never shows both.
  if (good->Type() == GroceriesShopView::Quantity) {
    VTRefDataExtension::SetText(*table, PriceLabel, "");
    VTRefDataBaseExtension::SetVisible(*table, SecondLineMark, false);
    VTRefDataExtension::SetText(*table, QuantityLabel, price);
    if (table->Exist(PriceIcon)) VTRefDataExtension::SetSpriteName(*table, PriceIcon, kNoSprite);
  } else if (good->Type() == GroceriesShopView::FixedPrice) {
    VTRefDataExtension::SetText(*table, QuantityLabel, "");
    VTRefDataExtension::SetText(*table, PriceLabel, price);
    const bool twoLines = price.find('\n') != std::string::npos;
    // An empty price leaves the mark as it was.
    if (!price.empty()) VTRefDataBaseExtension::SetVisible(*table, SecondLineMark, twoLines);
    if (engine::Transform* label = table->GetEngineElementTransform(PriceLabel);
        label && label->LocalPosition() != glm::dvec3(0)) {
      // The height comes from the ref table and depends on whether the price has a second line.
      // Only y takes it: x is kept and z becomes 0. A label at exactly zero is not moved.
      const int32_t height =
          table->GetElement<int32_t>(twoLines ? HeightWithSecondLine : HeightWithoutSecondLine);
      label->SetLocalPosition({label->LocalPosition().x, static_cast<double>(height), 0});
    }
  }
  const bool flagged = good->__isset.buttonFlag;
  VTRefDataBaseExtension::SetVisible(*table, FlagLabel, flagged);
  // The text is emptied along with hiding the label, so no earlier flag remains in it.
  VTRefDataExtension::SetText(*table, FlagLabel, flagged ? good->ButtonFlag().Str() : "");
}

void GroceriesShopItem::OnFunction() {
  // A tap does nothing until Init has stored a good and the view has set CallBack.
  if (CallBack && response) CallBack(Ref<GroceriesShopItem>(this));
}

void GroceriesShopView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GroceriesShopView>(ui::DescribeScreen<GroceriesShopView>);
  registry.Register<GroceriesShopItem>([](engine::ComponentDescriber<GroceriesShopItem>& d) {
    // The method is registered under a string, which has to stay in step with whatever refers to
    // it by that name.
    d.Method("OnFunction", &GroceriesShopItem::OnFunction);
  });
}

}  // namespace vt::bag

/*
 * Shows groups of gift packs as tabs, with the chosen group's packs in a grid, and sells them
 * through the payment service. A full answer builds the tabs and opens one; a bought answer only
 * edits what is already there. Tabs report to the screen through OnSelect, so a tap and the
 * automatic first choice both end in SelectTab. Tabs and cells are kept in member lists, which
 * Bought searches to match a purchase to what is on screen.
 */
#include "features/bag/shops/cost_effective_gift_shop_view.h"

#include <string>

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/bag/shops/shop_fly_out.h"
#include "resources/guide/help_viewer.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::bag {
namespace {

using core::VTRefDataBaseExtension;
using messages::GiftInfo;
using messages::GiftShopGroup;
using messages::VTQ_GiftShopResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

}  // namespace

void CostEffectiveGiftShopView::_OnInit() {
  const Ptr<VTQ_GiftShopResponse>& shop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!shop || !table) return;
  // A bought answer must leave before the filling below, which would otherwise replace the help
  // text and tabs from a record that only reports a purchase. Any other type that is not a full
  // answer is ignored.
  if (shop->RespType() == BoughtAnswer) return Bought(shop->GroupId(), shop->Id());
  if (shop->RespType() != FullAnswer) return;
  _helpTxt = shop->Desc().Str();
  if (shop->__isset.image && table->Exist(Banner)) {
    VTRefDataExtension::SetTexture(*table, Banner, shop->Image());
  }
  if (!shop->GiftShopGroupList()) return;
  VTRefDataExtension::UpdateListRef<CostEffectiveGiftShopMenuItem, Ptr<GiftShopGroup>>(
      *table, TabGrid, TabTemplate, costEffectiveGiftShopMenuItems, shop->GiftShopGroupList(),
      [this](CostEffectiveGiftShopMenuItem& tab, const Ptr<GiftShopGroup>& group) {
        // The handler is attached while the tabs are filled, so it is in place before the loop
        // below opens the first active tab.
        tab.OnSelect = [self = Ref<CostEffectiveGiftShopView>(this)](
                           Ref<CostEffectiveGiftShopMenuItem> picked) {
          if (self) self->SelectTab(std::move(picked));
        };
        tab.Init(group);
      },
      nullptr, nullptr, true);
  for (const Ref<CostEffectiveGiftShopMenuItem>& tab : costEffectiveGiftShopMenuItems) {
    if (tab && tab->Object().ActiveSelf()) return tab->OnSelectItem();
  }
}

void CostEffectiveGiftShopView::SelectTab(Ref<CostEffectiveGiftShopMenuItem> tab) {
  Ref<core::IVTRefData> table = RefData();
  // A tab whose group has no pack list leaves the title and grid of the previous choice. An empty
  // list does go through and is passed on to the grid.
  if (!tab || !table || !tab->Resp() || !tab->Resp()->GiftInfoList()) return;
  VTRefDataExtension::SetText(*table, TitleLabel, tab->Resp()->Title().Str());
  VTRefDataExtension::UpdateListRef<CostEffectiveGiftShopItem, Ptr<GiftInfo>>(
      *table, PackGrid, PackTemplate, costEffectiveGiftShopItems, tab->Resp()->GiftInfoList(),
      [](CostEffectiveGiftShopItem& cell, const Ptr<GiftInfo>& pack) { cell.Init(pack); }, nullptr,
      nullptr, true);
  VTRefDataExtension::RepositionUIPanel(*table, PackPanel);
}

// The bought pack leaves its group at once, shown or not; only a shown one flies out.
void CostEffectiveGiftShopView::Bought(int32_t groupId, int32_t packId) {
  for (const Ref<CostEffectiveGiftShopMenuItem>& tab : costEffectiveGiftShopMenuItems) {
    if (!tab || !tab->Resp() || tab->Resp()->Id() != groupId) continue;
    List<Ptr<GiftInfo>> packs = tab->Resp()->GiftInfoList();
    if (!packs) continue;
    // Runs from the end because RemoveAt moves later packs down. With ids 7, 7 a forward loop
    // would remove index 0, then step past the second 7, now at index 0.
    for (int i = packs.Count() - 1; i >= 0; --i) {
      if (packs[i] && packs[i]->Id() == packId) packs.RemoveAt(i);
    }
  }
  for (const Ref<CostEffectiveGiftShopItem>& cell : costEffectiveGiftShopItems) {
    // The pack may belong to a tab that is not open, or its cell may be switched off. Then no cell
    // matches and nothing is animated, though the group's list has already changed.
    if (!cell || !cell->Object().ActiveSelf() || !cell->Resp() || cell->Resp()->Id() != packId) {
      continue;
    }
    // Reset comes first so that the fly-out starts from the beginning even if this cell has played
    // it before.
    cell->ResetAnimationData();
    // The grid is laid out again only when the fly-out ends, so the other cells stay in place
    // while the bought one leaves.
    cell->PlayAnimation([self = Ref<CostEffectiveGiftShopView>(this)] {
      if (Ref<core::IVTRefData> table = self ? self->RefData() : nullptr) {
        VTRefDataExtension::Reposition(*table, PackGrid);
      }
    });
    return;
  }
}

void CostEffectiveGiftShopView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case HelpKey: return resources::HelpViewer::OpenView(_helpTxt, false, "");
    case CloseKey: return OnBack();
    default: break;
  }
}

void CostEffectiveGiftShopView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CostEffectiveGiftShopView>(ui::DescribeScreen<CostEffectiveGiftShopView>);
  registry.Register<CostEffectiveGiftShopMenuItem>(
      [](engine::ComponentDescriber<CostEffectiveGiftShopMenuItem>& d) {
        d.Method("OnFunction", &CostEffectiveGiftShopMenuItem::OnFunction);
      });
  registry.Register<CostEffectiveGiftShopItem>(
      [](engine::ComponentDescriber<CostEffectiveGiftShopItem>&) {});
}

// A tab
// ---------------------------------------------------------------------------------------------

void CostEffectiveGiftShopMenuItem::Init(const Ptr<GiftShopGroup>& group) {
  resp = group;
  if (Ref<core::IVTRefData> table = RefData(); table && group) {
    VTRefDataExtension::SetText(*table, NameLabel, group->Name().Str());
  }
}

// Calls OnFunction itself after setting the toggle, so the tab's packs are shown even when the tab
// has no toggle.
void CostEffectiveGiftShopMenuItem::OnSelectItem() {
  if (Ref<ui::UIToggle> toggle = Object().GetComponent<ui::UIToggle>()) toggle->Set(true, false);
  OnFunction();
}

void CostEffectiveGiftShopMenuItem::OnFunction() {
  if (OnSelect) OnSelect(Ref<CostEffectiveGiftShopMenuItem>(this));
}

// A pack
// ---------------------------------------------------------------------------------------------

void CostEffectiveGiftShopItem::Init(const Ptr<GiftInfo>& pack) {
  Ref<core::IVTRefData> table = RefData();
  // A null pack returns before anything is touched, so the cell keeps its earlier pack and look.
  if (!table || !pack) return;
  // A cell reused after a fly-out shows again, where the grid puts it.
  if (table->Exist(FlyOut)) VTRefDataExtension::StopAnimation(*table, FlyOut);
  resp = pack;
  VTRefDataExtension::SetText(*table, NameLabel, pack->Name().Str());
  // An empty list stands in for a missing one, so a reused cell drops the rewards of its previous
  // pack.
  ctrl.Show(*this, *table, RewardMount,
            pack->ResourceList() ? pack->ResourceList() : RewardList::Records::Make());
  const bool onSale = pack->State() == kOnSale;
  VTRefDataExtension::SetButtonState(
      *table, BuyButton, onSale ? VTUITriggerState::Normal : VTUITriggerState::ShowButDisable);
  VTRefDataExtension::SetText(*table, PriceLabel, pack->UsePriceDesc().Str());
  // Both branches set the colour because cells are reused: a price greyed for a pack that was not
  // on sale must get its default colour back when the next pack is.
  if (onSale) {
    VTRefDataExtension::SetColor(*table, PriceLabel,
                                 VTRefDataExtension::GetDefaultColor(*table, PriceLabel));
  } else {
    VTRefDataExtension::SetLabelGray(*table, PriceLabel, true);
  }
}

void CostEffectiveGiftShopItem::OnFunction(int) {
  if (!resp) return;
  if (auto pay = core::VTServices::Find<ui::IPayService>()) {
    // The third argument is the pack's own id, where PayForOffer passes 0. GoodsId names what is
    // paid for, and Id is the value that Bought later compares with the answer.
    pay->Recharge(resp->Price(), resp->GoodsId(), resp->Id());
  }
}

void CostEffectiveGiftShopItem::ResetAnimationData() {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(FlyOut)) {
    VTRefDataExtension::ResetAnimation(*table, FlyOut);
  }
}

// The fly-out's steps are offsets from where the cell stands; without one the cell just goes.
void CostEffectiveGiftShopItem::PlayAnimation(std::function<void()> onEnd) {
  PlayShopFlyOut(*this, FlyOut, std::move(onEnd));
}

}  // namespace vt::bag

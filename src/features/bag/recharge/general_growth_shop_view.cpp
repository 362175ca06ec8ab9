/*
 * Shows packs in tabs and takes a pack away once the server reports it bought. A full answer
 * builds the tabs and selects the first active one, which fills the pack list through
 * OnSelectMenuItem. A press on a pack goes either to the pay service or back to the view, which
 * asks the server; the bought answer enters through _OnInit as well and ends in Bought. Bought
 * packs and emptied tabs are hidden but stay in their vectors, so searches through shopItems and
 * menuItems must skip inactive entries.
 */
#include "features/bag/recharge/general_growth_shop_view.h"

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/bag/shops/shop_fly_out.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::bag {
namespace {

using core::VTRefDataBaseExtension;
using messages::GenralAwardGroup;
using messages::GenralAwardInfo;
using messages::VTQ_GenralAwardResponse;
using ui::VTRefDataExtension;

// A null cell counts as inactive, so the loops that call this need no null check of their own.
bool Active(const core::VTRefBehaviour* cell) {
  return cell && cell->Object().ActiveSelf();
}

}  // namespace

void GeneralGrowthShopView::_OnInit() {
  const Ptr<VTQ_GenralAwardResponse>& shop = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!shop || !table) return;
  // The bought answer leaves here, before any drawing, so the portrait, title and tabs stay as
  // they are.
  if (shop->RespType() == BoughtAnswer) return Bought(shop->Id());
  if (shop->RespType() != FullAnswer) return;
  if (shop->__isset.image) {
    VTRefDataBaseExtension::SetVisible(*table, LowPortrait, false);
    VTRefDataBaseExtension::SetVisible(*table, Picture, true);
    VTRefDataExtension::SetTexture(*table, Picture, shop->Image());
  } else {
    VTRefDataBaseExtension::SetVisible(*table, Picture, false);
    // The limit comes from the template's data. With a threshold of 500, general 499 takes
    // LowPortrait and general 500 takes HighPortrait.
    const bool low = shop->Genral_id() < table->GetElement<int32_t>(PortraitThreshold);
    VTRefDataBaseExtension::SetVisible(*table, LowPortrait, low);
    VTRefDataBaseExtension::SetVisible(*table, HighPortrait, !low);
    VTRefDataExtension::SetTexture(*table, low ? LowPortrait : HighPortrait, shop->Genral_id(),
                                   kTextureRoleHalfImage);
    VTRefDataBaseExtension::SetVisible(*table, SpeechLabel, false);
    if (table->Exist(SpeechAnimation)) VTRefDataExtension::StartAnimation(*table, SpeechAnimation);
  }
  VTRefDataExtension::SetText(*table, SpeechLabel, app::ConstDict::Instance()->Get(kWelcomeText));
  VTRefDataExtension::SetText(*table, TitleLabel, shop->Title().Str());
  if (!shop->GenralAwardGroupList()) return;
  VTRefDataExtension::UpdateListRef<GeneralGrowthShopMenuItem, Ptr<GenralAwardGroup>>(
      *table, TabTable, TabTemplate, menuItems, shop->GenralAwardGroupList(),
      [this](GeneralGrowthShopMenuItem& tab, const Ptr<GenralAwardGroup>& group) {
        // The callback has to be in place before SelectFirstTab runs below: that selection reaches
        // the view through OnSelect, and without it the pack list would not be filled.
        tab.OnSelect =
            [self = Ref<GeneralGrowthShopView>(this)](Ref<GeneralGrowthShopMenuItem> picked) {
              if (self) self->OnSelectMenuItem(std::move(picked));
            };
        tab.Init(group);
      },
      nullptr, nullptr, true);
  SelectFirstTab();
}

void GeneralGrowthShopView::SelectFirstTab() {
  for (const Ref<GeneralGrowthShopMenuItem>& tab : menuItems) {
    if (Active(tab.Get())) return tab->OnSelectItem();
  }
}

void GeneralGrowthShopView::OnSelectMenuItem(Ref<GeneralGrowthShopMenuItem> tab) {
  Ref<core::IVTRefData> table = RefData();
  if (!tab || !table || !tab->Resp() || !tab->Resp()->GenralAwardInfoList()) return;
  // The tab is remembered after the checks, so one without a pack list leaves the former selection
  // and its packs in place. Bought relies on this to know which group loses the pack.
  selected = tab;
  VTRefDataExtension::UpdateListRef<GeneralGrowthShopItem, Ptr<GenralAwardInfo>>(
      *table, PackTable, PackTemplate, shopItems, tab->Resp()->GenralAwardInfoList(),
      [this](GeneralGrowthShopItem& cell, const Ptr<GenralAwardInfo>& pack) {
        cell.OnBuyCallBack =
            [self = Ref<GeneralGrowthShopView>(this)](Ref<GeneralGrowthShopItem> bought) {
              const Ptr<VTQ_GenralAwardResponse>& shop = self ? self->VTThriftData() : nullptr;
              if (!shop || !bought || !bought->Resp()) return;
              net::RequestFactory::SendVTQ_GenralAwardRequest(kBuyRequest, shop->Genral_id(),
                                                              bought->Resp()->Id());
            };
        cell.Init(pack);
      },
      nullptr, nullptr, true);
}

void GeneralGrowthShopView::Bought(int32_t packId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (Ref<engine::SceneObject> speech = table->GetEngineElementSceneObject(SpeechLabel);
      speech && speech->ActiveSelf()) {
    VTRefDataExtension::SetText(*table, SpeechLabel, app::ConstDict::Instance()->Get(kThanksText));
    if (table->Exist(SpeechAnimation)) VTRefDataExtension::StartAnimation(*table, SpeechAnimation);
  }
  Ref<GeneralGrowthShopItem> cell;
  for (const Ref<GeneralGrowthShopItem>& shown : shopItems) {
    // A hidden cell keeps its record, so the id alone is not enough to find the cell on show.
    if (Active(shown.Get()) && shown->Resp() && shown->Resp()->Id() == packId) cell = shown;
  }
  if (!cell) return;
  if (selected && selected->Resp() && selected->Resp()->GenralAwardInfoList()) {
    List<Ptr<GenralAwardInfo>> packs = selected->Resp()->GenralAwardInfoList();
    // Walking down from the end keeps the remaining indexes valid after a removal: in A, B, B, C
    // the two Bs go at index 2, then 1. The pack has to leave the group's list because picking the
    // tab again builds the cells from that list.
    for (int i = packs.Count() - 1; i >= 0; --i) {
      if (packs[i] && packs[i]->Id() == packId) packs.RemoveAt(i);
    }
  }
  // Hiding the cell and closing the gap wait for the end of the animation; done earlier, they
  // would take the cell away while it still plays.
  cell->PlayAnimation([self = Ref<GeneralGrowthShopView>(this), cell] {
    if (!self) return;
    if (cell) cell->Object().SetActive(false);
    Ref<core::IVTRefData> table = self->RefData();
    if (table) VTRefDataExtension::Reposition(*table, PackTable);
    // One active cell left ends the work here. Take two tabs, one with two packs and one with a
    // single pack: buying the single pack hides its tab and selects the other, and once both packs
    // there are bought no tab is active and OnBack runs.
    for (const Ref<GeneralGrowthShopItem>& left : self->shopItems) {
      if (Active(left.Get())) return;
    }
    // The tab is empty: it goes, and with the last tab the shop.
    if (self->selected) self->selected->Object().SetActive(false);
    self->selected = nullptr;
    if (table) VTRefDataExtension::Reposition(*table, TabTable);
    for (const Ref<GeneralGrowthShopMenuItem>& tab : self->menuItems) {
      if (Active(tab.Get())) return tab->OnSelectItem();
    }
    self->OnBack();
  });
}

void GeneralGrowthShopView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void GeneralGrowthShopView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralGrowthShopView>(ui::DescribeScreen<GeneralGrowthShopView>);
  registry.Register<GeneralGrowthShopMenuItem>(
      [](engine::ComponentDescriber<GeneralGrowthShopMenuItem>&) {});
  registry.Register<GeneralGrowthShopItem>(
      [](engine::ComponentDescriber<GeneralGrowthShopItem>&) {});
}

// A tab
// ---------------------------------------------------------------------------------------------

void GeneralGrowthShopMenuItem::Init(const Ptr<GenralAwardGroup>& group) {
  resp = group;
  if (Ref<core::IVTRefData> table = RefData(); table && group) {
    VTRefDataExtension::SetText(*table, NameLabel, group->Name().Str());
  }
}

void GeneralGrowthShopMenuItem::OnSelectItem() {
  // OnFunction is called directly after the toggle is set, so the packs are filled even for a tab
  // that has no toggle.
  if (Ref<ui::UIToggle> toggle = Object().GetComponent<ui::UIToggle>()) toggle->Set(true, false);
  OnFunction();
}

void GeneralGrowthShopMenuItem::OnFunction() {
  if (OnSelect) OnSelect(Ref<GeneralGrowthShopMenuItem>(this));
}

// A pack
// ---------------------------------------------------------------------------------------------

void GeneralGrowthShopItem::Init(const Ptr<GenralAwardInfo>& pack) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !pack) return;
  resp = pack;
  VTRefDataExtension::SetText(*table, NameLabel, pack->Name().Str());
  VTRefDataExtension::SetButtonText(*table, BuyButton, pack->PriceDesc().Str());
  // A pack without awards is shown with an empty list instead of skipping Show, because the cell
  // may have held another pack's rewards before.
  _control.Show(*this, *table, RewardMount,
                pack->AwardList() ? pack->AwardList() : RewardList::Records::Make());
}

// A pack with a goods id is paid with money, even without an amount.
void GeneralGrowthShopItem::OnFunction() {
  if (!resp) return;
  // The return stands outside the service check: without a pay service the press does nothing, and
  // a money pack does not turn into a buy request to the server.
  if (resp->__isset.goodsId) {
    if (auto pay = core::VTServices::Find<ui::IPayService>()) {
      pay->Recharge(resp->Price(), resp->GoodsId(), resp->Id());
    }
    return;
  }
  if (OnBuyCallBack) OnBuyCallBack(Ref<GeneralGrowthShopItem>(this));
}

// The bought pack's first step is an offset from where the cell stands.
void GeneralGrowthShopItem::PlayAnimation(std::function<void()> onEnd) {
  PlayFromCell(*this, BoughtAnimation, {kBoughtStep}, true, std::move(onEnd));
}

}  // namespace vt::bag

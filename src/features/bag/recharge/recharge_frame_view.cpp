/*
 * Draws the player's VIP progress and switches between three child panels according to the records
 * that arrive. A full state replaces the stored pages and opens a tab, a gift record patches the
 * privilege panel if that is the one in use, and a progress record redraws the header. Tab keys
 * and full states both end in ShowChildPanel, which shows the element, initialises its component
 * and keeps it in panel. Later records cast panel to learn which kind of tab they can update.
 */
#include "features/bag/recharge/recharge_frame_view.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/bag/recharge/privilege_panel.h"
#include "features/bag/recharge/recharge_shop_panel.h"
#include "features/bag/recharge/welfare_card_view.h"
#include "startup/sdk/vt_game_sdk_plugin.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::bag {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_RechargeVipAllResponse;
using ui::VTRefDataExtension;

// Null when the element, its object or the trigger component is missing; callers test for it.
Ref<ui::VTUIEventTrigger> Button(core::IVTRefData& table, int id) {
  if (!table.Exist(id)) return nullptr;
  Ref<engine::SceneObject> object = table.GetEngineElementSceneObject(id);
  return object ? object->GetComponent<ui::VTUIEventTrigger>() : nullptr;
}

}  // namespace

void RechargeFrameView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  // Hides the three child panels, so none shows before a record or a key picks one.
  ShowPanel(NoPanel);
  // Payments left pending by an earlier run are checked again by the platform.
  startup::VTGameSdkPlugin::payQuery();
}

void RechargeFrameView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<VTQ_RechargeVipAllResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  switch (record->RespType()) {
    case FullState: {
      FillVipData();
      // Replaced as a whole: a full state that carries no pages drops the earlier ones and opens
      // no tab.
      localDict = record->__isset.openMap ? record->OpenMap() : OpenMap();
      const int tab =
          TabOf(record->__isset.openType ? record->OpenType() : static_cast<int8_t>(NoPanel));
      // TabOf gives 0 for an open type without a tab, which includes a record that names none.
      if (localDict && tab != 0) {
        if (Ref<ui::VTUIEventTrigger> button = Button(*table, tab)) {
          // Cleared before the triggers run, so that the test after them can tell whether the
          // tab's key already reached ShowChildPanel. Without the reset, an earlier call would
          // pass for this one and the new pages would not be drawn.
          shownSinceRecord = false;
          button->HandleTriggers();
          // A tab already chosen runs no triggers; the new state still needs its panel.
          if (!shownSinceRecord) ShowChildPanel(record->OpenType());
        }
      }
      break;
    }
    case GiftBought:
    case GiftClaimed: {
      // Null when the panel in use is the shop or the log, and then neither the gift states nor
      // the progress are applied.
      Ref<PrivilegePanel> privileges = RefCast<PrivilegePanel>(panel);
      if (record->__isset.openMap && record->OpenMap() && privileges) {
        for (const auto& [type, page] : record->OpenMap()) {
          (void)type;
          // The gift records the panel changes are those held by localDict, so the dot check at
          // the end sees the new states.
          if (page && page->__isset.specialInfoMap) privileges->UpdateData(page->SpecialInfoMap());
        }
      }
      // The progress is shown again from what the record carries of it; a record of gift
      // states alone leaves the shown progress as it is, rather than drawing it as 0 of 0.
      if (privileges && (record->__isset.exp || record->__isset.maxExp)) FillVipData();
      break;
    }
    case Progress: FillVipData(); break;
    default: break;
  }
  // Runs last because it reads the pages and gift states that the cases above may have changed.
  CheckRedDot();
}

// Fills the header from the bound record, skipping elements the template lacks. With 300 of 500
// points the missing count is 200 and the bar stands at 0.6; with 600 of 500 the count stops at 0
// and the bar at 1.
void RechargeFrameView::FillVipData() {
  const Ptr<VTQ_RechargeVipAllResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  const int32_t exp = record->Exp();
  const int32_t maxExp = record->MaxExp();
  if (table->Exist(MissingExpLabel)) {
    VTRefDataExtension::SetText(*table, MissingExpLabel, std::to_string(std::max(0, maxExp - exp)));
  }
  if (table->Exist(NextLevelLabel)) {
    VTRefDataExtension::SetText(*table, NextLevelLabel, std::to_string(record->NextVipLevel()));
  }
  if (table->Exist(ProgressSlider)) {
    // A level without a next one (no points needed) shows a full bar.
    const float value =
        maxExp > 0 ? std::clamp(static_cast<float>(exp) / static_cast<float>(maxExp), 0.f, 1.f)
                   : 1.f;
    VTRefDataExtension::SetSliderValue(*table, ProgressSlider, value, true, kProgressSeconds);
  }
  if (table->Exist(ProgressLabel)) {
    VTRefDataExtension::SetTextFormat(*table, ProgressLabel,
                                      app::ConstDict::Instance()->Get(kProgressText), exp, maxExp);
  }
  if (table->Exist(VipLevelLabel)) {
    VTRefDataExtension::SetText(*table, VipLevelLabel, std::to_string(record->VipLevel()));
  }
  // Recharge offers that come with the record go to the shop only while it is the panel in use.
  Ref<RechargeShopPanel> shop = RefCast<RechargeShopPanel>(panel);
  if (record->__isset.rechargeInfo && record->RechargeInfo() && shop) {
    shop->UpdateData(record->RechargeInfo());
  }
}

// Puts a dot on the privilege tab when a level the player has reached has a free gift in state 0.
// At level 3 an open gift at level 2 gives the dot, while one at level 4 does not. It reads the
// stored pages rather than the panel, so it works with any tab open.
void RechargeFrameView::CheckRedDot() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<ui::VTUIEventTrigger> button = Button(*table, PrivilegeTab);
  if (!button) return;
  bool dot = false;
  const int32_t vipLevel = ShownVipLevel();
  if (localDict && localDict.ContainsKey(PrivilegePage)) {
    const Ptr<messages::VTQ_RechargeVipResponse>& page = localDict.At(PrivilegePage);
    if (page && page->SpecialInfoMap()) {
      for (const auto& [level, info] : page->SpecialInfoMap()) {
        // Levels above the player's are skipped rather than ending the loop, so the map's order
        // does not matter.
        if (level > vipLevel || !info || !info->FreeGift()) continue;
        if (info->FreeGift()->State() == 0) {
          dot = true;
          break;
        }
      }
    }
  }
  // Set in both cases, so a dot shown earlier goes away once the last gift is claimed.
  button->OnTagNew(dot ? 1 : 0);
}

// Hides all three panels before showing one, so two are not visible together. NoPanel, or an id
// the template lacks, leaves them all hidden.
void RechargeFrameView::ShowPanel(int id) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int each : {ShopPanel, PrivilegePanelElement, LogPanel}) {
    if (table->Exist(each)) VTRefDataBaseExtension::SetVisible(*table, each, false);
  }
  if (id != NoPanel && table->Exist(id)) VTRefDataBaseExtension::SetVisible(*table, id, true);
}

void RechargeFrameView::ShowChildPanel(int8_t openType) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The panels' ids follow the open types, so type 2 is element 102. The tabs' ids do not, which
  // is why they go through TabOf.
  const int id = kPanelBase + openType;
  // Tells _OnInit that its record already has a panel, so the panel is not initialised twice.
  shownSinceRecord = true;
  ShowPanel(id);
  // The title is the tab's own label on one line.
  if (Ref<ui::VTUIEventTrigger> tab = Button(*table, TabOf(openType))) {
    if (Ref<ui::UILabel> label = tab->Object().GetComponentInChildren<ui::UILabel>(true)) {
      std::string title = label->text();
      std::erase_if(title, [](char c) { return c == '\n' || c == '\r'; });
      if (table->Exist(TitleLabel)) VTRefDataExtension::SetText(*table, TitleLabel, title);
    }
  }
  // The element and title are already shown by now; a type without a stored page just gets no
  // Init.
  if (!localDict || !localDict.ContainsKey(openType) || !table->Exist(id)) return;
  const Ptr<messages::VTQ_RechargeVipResponse>& page = localDict.At(openType);
  Ref<engine::SceneObject> holder = table->GetEngineElementSceneObject(id);
  if (!holder) return;
  // The component found on the element decides the kind of panel, not the open type. A null page
  // is passed on as an empty list or map.
  if (Ref<RechargeShopPanel> shop = holder->GetComponent<RechargeShopPanel>()) {
    panel = shop;
    shop->Init(page ? page->ListInfo() : List<Ptr<messages::RechargeInfo>>());
  } else if (Ref<PrivilegePanel> privileges = holder->GetComponent<PrivilegePanel>()) {
    panel = privileges;
    // The player's level goes along because the panel starts its choice of page from it.
    privileges->Init(page ? page->SpecialInfoMap() : PrivilegePanel::InfoMap(), ShownVipLevel());
  } else {
    panel = holder->GetComponent<RechargeLogPanel>();
  }
}

int32_t RechargeFrameView::ShownVipLevel() const {
  const Ptr<VTQ_RechargeVipAllResponse>& record = VTThriftData();
  // Without a record the level is 0, so no gift of level 1 or above counts as reached.
  return record ? record->VipLevel() : 0;
}

// Spelled out because the two orders differ: the shop is type 1 but tab 51, the privileges type 2
// but tab 50. The 0 for other types matches no element.
int RechargeFrameView::TabOf(int8_t openType) {
  switch (openType) {
    case ShopPage: return ShopTab;
    case PrivilegePage: return PrivilegeTab;
    case LogPage: return LogTab;
    default: break;
  }
  return 0;
}

// Keys have their own numbering, too: key 1 opens page type 2 and key 2 opens page type 1.
void RechargeFrameView::OnFunction(int keyEvent) {
  switch (keyEvent) {
    case PrivilegeKey: return ShowChildPanel(PrivilegePage);
    case ShopKey: return ShowChildPanel(ShopPage);
    case LogKey: return ShowChildPanel(LogPage);
    case CloseKey: return OnBack();
    default: break;
  }
}

void RechargeFrameView::_OnFunction(int keyEvent) {
  OnFunction(keyEvent);
}

// Registers the child panels along with the screen, so a caller describes the frame alone.
void RechargeFrameView::Describe(engine::ComponentRegistry& registry) {
  RechargeShopPanel::Describe(registry);
  PrivilegePanel::Describe(registry);
  RechargeLogPanel::Describe(registry);
  registry.Register<RechargeFrameView>(ui::DescribeScreen<RechargeFrameView>);
}

void RechargeLogPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<RechargeLogPanel>();
}

}  // namespace vt::bag

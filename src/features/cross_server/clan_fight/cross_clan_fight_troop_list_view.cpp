/*
 * Shows the player's own troops as a list of toggles and hands the confirmed choice back to
 * whoever opened the screen. Apply stores the opener's callbacks and options, then has the list
 * drawn with them. The items report their toggles to this view, which keeps the choice in
 * selections, keyed by troop id, and enables the confirm button from it. Confirm passes the chosen
 * troops on and then closes the screen; the opener's close callback runs from _OnDestroy.
 */
#include "features/cross_server/clan_fight/cross_clan_fight_troop_list_view.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_screens.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_requests.h"
#include "features/cross_server/clan_fight/cross_clan_fight_troop_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/toolkit/controls/ui_drag_scroll_view.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::cross_server {

using ui::VTRefDataExtension;

// The settings are moved into the callback, which owns them until the view exists and Apply can
// copy them out.
void CrossClanFightCtrl::OnOpenTroopSelector(CrossClanFightTroopSelectorSettings settings) {
  clan_fight::OpenFightScreen<CrossClanFightTroopListView>(
      CrossClanFightTroopListView::kSceneId,
      [settings = std::move(settings)](CrossClanFightTroopListView& view) {
        view.Apply(settings);
      });
}

void CrossClanFightTroopListView::Apply(const CrossClanFightTroopSelectorSettings& settings) {
  CurrentSelectPointId = settings.currentClickPointId;
  OnToggle = settings.onToggle;
  OnToggleList = settings.onToggles;
  OnCloseSelector = settings.onClose;
  OnFilter = settings.onFilter;
  IsMultiSelect = settings.isMulti;
  SetScrollView(settings.scrollView);
  // The list may have been drawn before the settings came: draw it again with them.
  OnInitTroopList(CrossClanFightCtrl::Instance()->SelfTeam());
}

void CrossClanFightTroopListView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  OnInitTroopList(CrossClanFightCtrl::Instance()->SelfTeam());
  UpdateConfirmState();
}

void CrossClanFightTroopListView::SetScrollView(const Ref<engine::SceneObject>& scrollView) {
  Ref<core::IVTRefData> table = RefData();
  if (!scrollView || !table || !table->Exist(DragArea)) return;
  if (auto drag = table->GetEngineElement<ui::UIDragScrollView>(DragArea)) {
    drag->scrollView = scrollView->GetComponent<ui::UIScrollView>();
  }
}

// A null list counts as an empty one. Null troops are dropped before the filter runs, so OnFilter
// is not handed a null troop, and without a filter the rest are all shown.
void CrossClanFightTroopListView::OnInitTroopList(const List<CrossTroop>& list) {
  List<CrossTroop> shown = List<CrossTroop>::Make();
  if (list) {
    for (const auto& troop : list) {
      if (troop && (!OnFilter || OnFilter(troop))) shown.Add(troop);
    }
  }
  VTRefDataExtension::UpdateListRef<CrossClanFightTroopItem, CrossTroop>(
      *this, ListParent, ItemTemplate, troops, shown,
      [this](CrossClanFightTroopItem& item, const CrossTroop& troop) {
        // The point and the style go in before the troop, so both are already set when the item
        // receives its data.
        item.CurrentSelectPointId = CurrentSelectPointId;
        item.Style = CrossClanFightTroopStyle::Selector;
        item.SetVTThriftData(troop);
        item.OnToggle = Bind(this, &CrossClanFightTroopListView::OnToggleTroop);
        item.OnToggleUnactive = Bind(this, &CrossClanFightTroopListView::OnToggleUnactiveTroop);
        if (Ref<core::IVTRefData> cell = item.RefData();
            cell && cell->Exist(CrossClanFightTroopItem::ChoiceToggle)) {
          if (auto toggle =
                  cell->GetEngineElement<ui::UIToggle>(CrossClanFightTroopItem::ChoiceToggle)) {
            // In single choice the toggles share one group number, while multi choice gives them
            // 0.
            toggle->group = IsMultiSelect ? 0 : kSingleChoiceGroup;
          }
        }
      },
      nullptr, nullptr, true);
}

void CrossClanFightTroopListView::OnToggleTroop(CrossTroop troop) {
  if (!troop) return;
  // Single choice holds at most one entry: with troop 5 chosen, toggling troop 7 leaves only 7.
  if (!IsMultiSelect) selections.Clear();
  selections.Set(troop->TroopsId(), troop);
  if (OnToggle) OnToggle(troop);
  UpdateConfirmState();
}

void CrossClanFightTroopListView::OnToggleUnactiveTroop(CrossTroop troop) {
  if (!troop) return;
  // Removal goes by id, so if troop 5 reports its switch-off after troop 7 was chosen, the entry
  // of 7 stays.
  selections.Remove(troop->TroopsId());
  UpdateConfirmState();
}

void CrossClanFightTroopListView::UpdateConfirmState() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetButtonState(
        *table, ConfirmButton,
        selections.Empty() ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
  }
}

// With nothing chosen this only closes the screen. Otherwise the drawn items of the chosen troops
// are updated first, then the opener gets the whole list with the point id, or 0 when no point was
// set.
void CrossClanFightTroopListView::Confirm() {
  if (!selections.Empty()) {
    List<CrossTroop> chosen = List<CrossTroop>::Make();
    for (const auto& [troopsId, troop] : selections) {
      for (const auto& item : troops) {
        if (item && item->VTThriftData() == troop) item->ClientUpdate();
      }
      chosen.Add(troop);
    }
    if (OnToggleList) OnToggleList(chosen, CurrentSelectPointId.value_or(0));
  }
  OnBack();
}

void CrossClanFightTroopListView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ConfirmKey: return Confirm();
    case CloseKey: return OnBack();
    default: break;
  }
}

void CrossClanFightTroopListView::_OnDestroy() {
  // Called on destruction and not from the close key, so the opener hears of a confirmed close as
  // well as a cancelled one.
  if (OnCloseSelector) OnCloseSelector();
  VTSceneViewerNoneResponse::_OnDestroy();
}

void CrossClanFightTroopListView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightTroopListView>(ui::DescribeScreen<CrossClanFightTroopListView>);
}

}  // namespace vt::cross_server

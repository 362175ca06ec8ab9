/*
 * Fills the event dialog from one of two records: a site's event with its reward cells, or a buff
 * with its icon in the same grid. The text parts are written at once, while reward cells come from
 * the pool later and are laid out as they arrive. The opener sets which buttons show and what runs
 * after a button has closed the dialog.
 */
#include "features/campaign/board/board_event_view.h"

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"

namespace vt::campaign::board {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

ui::ItemCellView::ClickAction ShowTip() {
  return Unbound<void(Ref<ui::ItemCellView>)>(
      [](Ref<ui::ItemCellView> cell) { ui::ViewUtils::ShowItemTip(cell); });
}

}  // namespace

void BoardEventView::Init(const BoardEvent& event) {
  // The texts are written first, so an event without drops, or a dialog without a reward grid,
  // still shows them.
  FillData(event);
  Ref<core::IVTRefData> table = RefData();
  if (!table || !event.drops || !table->Exist(RewardGrid)) return;
  for (const Ptr<messages::VTQ_ResourceResponse>& drop : event.drops) {
    VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
        *table, RewardGrid, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
        Bind(this, [this, drop](Ref<ui::ItemCellView> cell) {
          if (!cell) return;
          cell->SetMode(ui::ItemCellView::Mode::Package);
          cell->SetClickEvent(ShowTip());
          cell->SetData(drop);
          // The table is fetched again, since the one Init used may no longer be there when the
          // cell arrives.
          if (Ref<core::IVTRefData> parts = RefData()) {
            VTRefDataExtension::Reposition(*parts, RewardGrid, true, true);
          }
        }));
  }
}

void BoardEventView::FillData(const BoardEvent& event) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, TitleLabel, event.title);
  VTRefDataExtension::SetText(*table, NameLabel, event.eventName);
  if (table->Exist(IconTexture)) VTRefDataExtension::SetTexture(*table, IconTexture, event.icon);
  VTRefDataExtension::SetText(
      *table, IntegralLabel,
      Format(app::ConstDict::Instance()->Get(kIntegralText), event.integral));
  VTRefDataExtension::SetText(*table, DescLabel, event.desc);
}

void BoardEventView::FillBuffData(const BoardBuff& buff) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, TitleLabel, buff.title);
  VTRefDataExtension::SetText(*table, NameLabel, buff.eventName);
  if (table->Exist(IconTexture)) VTRefDataExtension::SetTexture(*table, IconTexture, buff.icon);
  VTRefDataExtension::SetText(
      *table, IntegralLabel, Format(app::ConstDict::Instance()->Get(kIntegralText), buff.integral));
  VTRefDataExtension::SetText(*table, DescLabel, buff.bufferDesc);
  // A dialog filled again while open (the next buff's detail) keeps the icons it shows: each
  // buff gained in the run stands beside the others.
  if (!table->Exist(RewardGrid) || !table->Exist(BuffIconTemplate)) return;
  // The icon is cloned from a template in this dialog, not taken from the item pool as the reward
  // cells are. Filling the dialog with three buffs in turn therefore leaves three icons in the
  // grid.
  Ref<engine::SceneObject> icon = VTRefDataBaseExtension::Instantiate(
      *table, table->GetEngineElementTransform(RewardGrid), BuffIconTemplate);
  if (!icon) return;
  // The clone is switched on explicitly, so the template itself can stay hidden in the dialog.
  icon->SetActive(true);
  // The clone carries a table of its own, and part 2 means the icon there, while in the dialog's
  // table 2 is the name label.
  if (Ref<core::IVTRefData> parts = icon->GetComponent<core::IVTRefData>()) {
    if (parts->Exist(BuffIcon)) VTRefDataExtension::SetTexture(*parts, BuffIcon, buff.bufferIcon);
  }
  VTRefDataExtension::Reposition(*table, RewardGrid, true, true);
}

// Shows at most one pair of buttons: code 2 the first, code 3 the second. Any other code hides
// both.
void BoardEventView::ShowButton(int32_t code) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, FirstButtons, code == kFirstButtonsCode);
  VTRefDataBaseExtension::SetVisible(*table, SecondButtons, code == kSecondButtonsCode);
}

void BoardEventView::_OnFunction(int keyEvent) {
  (void)keyEvent;
  // Closed first, so that what the callback opens comes after this dialog.
  Callback<void()> then = OnCallback;
  // The callback is taken into a local and the field emptied before closing, so a second key event
  // cannot run it again. After OnClose only the local is used, which does not depend on this view
  // still being there.
  OnCallback = nullptr;
  OnClose();
  if (then) then();
}

}  // namespace vt::campaign::board

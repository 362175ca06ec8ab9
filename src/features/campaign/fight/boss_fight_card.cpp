/*
 * Fills the parts of a boss card: the title texts and a row of item cells for the drops. Cells are
 * made through pooled instantiation, and each is set up in its own callback.
 */
#include "features/campaign/fight/boss_fight_card.h"

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::campaign {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

void ShowBossTitle(core::IVTRefData& table, int titleLabel, int bossLabel, const std::string& title,
                   const std::string& bossLine) {
  VTRefDataExtension::SetText(table, titleLabel, title);
  if (table.Exist(bossLabel)) {
    // Encoding is switched off on the boss label alone, and before its text is set below.
    if (Ref<ui::UILabel> label = table.GetEngineElement<ui::UILabel>(bossLabel)) {
      label->SetSupportEncoding(false);
    }
  }
  VTRefDataExtension::SetText(table, bossLabel, bossLine);
}

// Adds to cells without clearing it, so a repeated call appends. A missing list, table or mount
// element leaves everything unchanged.
void LoadBossDrops(core::VTBaseRefBehaviour& owner, int element,
                   const List<Ptr<messages::VTQ_ResourceResponse>>& drops,
                   std::vector<Ref<ui::ItemCellView>>& cells) {
  Ref<core::IVTRefData> table = owner.RefData();
  if (!drops || !table || !table->Exist(element)) return;
  // The callbacks keep these addresses, so cells must live as long as owner does.
  core::VTBaseRefBehaviour* self = &owner;
  std::vector<Ref<ui::ItemCellView>>* held = &cells;
  for (const Ptr<messages::VTQ_ResourceResponse>& drop : drops) {
    VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
        *table, element, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
        Bind(self, [self, held, element, drop](Ref<ui::ItemCellView> cell) {
          if (!cell) return;
          cell->SetMode(ui::ItemCellView::Mode::Package);
          cell->SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
              [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
          cell->SetData(drop);
          // Cells are stored in the order their callbacks run, and the row is laid out again after
          // each one.
          held->push_back(cell);
          if (Ref<core::IVTRefData> parts = self->RefData()) {
            VTRefDataExtension::Reposition(*parts, element, true, true);
          }
        }));
  }
}

}  // namespace vt::campaign

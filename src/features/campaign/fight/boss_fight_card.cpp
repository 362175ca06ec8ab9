#include "features/campaign/fight/boss_fight_card.h"

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_data6.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::campaign {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

void ShowBossTitle(core::IVTRefData& table, int titleLabel, int bossLabel, const std::string& title,
                   const std::string& bossLine) {
  VTRefDataExtension::SetText(table, titleLabel, title);
  if (table.Exist(bossLabel)) {
    if (Ref<ui::UILabel> label = table.GetEngineElement<ui::UILabel>(bossLabel)) {
      label->SetSupportEncoding(false);
    }
  }
  VTRefDataExtension::SetText(table, bossLabel, bossLine);
}

void LoadBossDrops(core::VTBaseRefBehaviour& owner, int element,
                   const List<Ptr<messages::VTQ_ResourceResponse>>& drops,
                   std::vector<Ref<ui::ItemData6>>& cells) {
  Ref<core::IVTRefData> table = owner.RefData();
  if (!drops || !table || !table->Exist(element)) return;
  core::VTBaseRefBehaviour* self = &owner;
  std::vector<Ref<ui::ItemData6>>* held = &cells;
  for (const Ptr<messages::VTQ_ResourceResponse>& drop : drops) {
    VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemData6>(
        *table, element, ui::ItemData6::kCellPrefab, VTRefDataExtension::kUIComponentResType,
        Bind(self, [self, held, element, drop](Ref<ui::ItemData6> cell) {
          if (!cell) return;
          cell->SetMode(ui::ItemData6::Mode::Package);
          cell->SetClickEvent(Unbound<void(Ref<ui::ItemData6>)>(
              [](Ref<ui::ItemData6> tapped) { app::Utils::ShowItemTip(tapped); }));
          cell->SetData(drop);
          held->push_back(cell);
          if (Ref<core::IVTRefData> parts = self->RefData()) {
            VTRefDataExtension::Reposition(*parts, element, true, true);
          }
        }));
  }
}

}  // namespace vt::campaign

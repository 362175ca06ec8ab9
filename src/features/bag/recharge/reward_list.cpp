#include "features/bag/recharge/reward_list.h"

#include "app/utils/utils.h"
#include "base/callback.h"
#include "core/components/i_vt_ref_data.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/controls/ui_grid.h"

namespace vt::bag {

void RewardList::Show(Trackable& owner, core::IVTRefData& table, int mountId,
                      const Records& awards) {
  shown = awards;
  if (contrl) return Build();
  if (loading || !table.Exist(mountId)) return;
  Ref<engine::Transform> mount(table.GetEngineElementTransform(mountId));
  if (!mount) return;
  auto arrived =
      Bind(&owner, [this](const Ref<ui::ResourcePrefabContrl>& cells) { Arrived(cells); });
  app::Utils::LoadAwards(mount, loading,
                         [arrived](const Ref<ui::ResourcePrefabContrl>& cells) { arrived(cells); });
}

void RewardList::Arrived(const Ref<ui::ResourcePrefabContrl>& cells) {
  if (!cells) return;
  contrl = cells;
  contrl->StylePivot(pivot);
  if (itemScale) contrl->StyleItemScale(*itemScale);
  if (itemPadding) contrl->StyleItemPadding(*itemPadding);
  if (cellTemplate) contrl->SetPrefabItemID(*cellTemplate);
  if (cellClick) contrl->ClickCallBack(cellClick);
  FitCellsApart();
  Build();
}

// The list lays its cells on a grid whose cell width suits cells of the usual size: a list of
// larger cells widens the grid's cells by as much, so that neighbours keep their gap.
void RewardList::FitCellsApart() {
  if (!itemScale || *itemScale <= app::Utils::kAwardItemScale) return;
  Ref<core::IVTRefData> parts = contrl->RefData();
  Ref<ui::UIGrid> grid =
      parts ? parts->GetEngineElement<ui::UIGrid>(ui::ResourcePrefabContrl::CellTable) : nullptr;
  if (!grid) return;
  grid->cellWidth *= *itemScale / app::Utils::kAwardItemScale;
}

void RewardList::Build() {
  contrl->Build(shown ? shown : Records::Make(), hiddenParts.empty() ? nullptr : &hiddenParts);
}

}  // namespace vt::bag

#include "features/bag/recharge/reward_list.h"

#include "app/utils/utils.h"
#include "base/callback.h"
#include "core/components/i_vt_ref_data.h"
#include "engine/scene/transform.h"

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
  Build();
}

void RewardList::Build() {
  contrl->Build(shown ? shown : Records::Make(), hiddenParts.empty() ? nullptr : &hiddenParts);
}

}  // namespace vt::bag

#pragma once

#include <type_traits>

#include "app/utils/utils.h"
#include "base/ref.h"
#include "core/components/i_vt_ref_data.h"
#include "engine/scene/transform.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/view_utils.h"

namespace vt::ui {

// Loads a screen's cost row under its element `anchor`, once at a time, into the owner's `row`.
// When the row arrives, `onLoaded(owner, row)` styles it and builds the costs the owner shows by
// then, which may have changed while it loaded; a screen closed meanwhile is left alone. A
// template without the anchor loads nothing.
template <class Owner, class OnLoaded>
void LoadCostRow(Owner& owner, Ref<ConsumablePrefabControl> std::type_identity_t<Owner>::* row,
                 bool std::type_identity_t<Owner>::* loading, int anchor,
                 const OnLoaded& onLoaded) {
  Ref<core::IVTRefData> table = owner.RefData();
  if (owner.*loading || !table || !table->Exist(anchor)) return;
  owner.*loading = true;
  Ref<Owner> self(&owner);
  ui::ViewUtils::LoadConsumable(
      Ref<engine::Transform>(table->GetEngineElementTransform(anchor)),
      [self, row, loading, onLoaded](const Ref<ConsumablePrefabControl>& loaded) {
        if (!self) return;
        Owner& target = *self;
        target.*loading = false;
        target.*row = loaded;
        if (loaded) onLoaded(target, *loaded);
      });
}

}  // namespace vt::ui

#pragma once

#include <type_traits>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/costs/cost_row_loader.h"

namespace vt::army {

// Shows `costs` in the owner's cost row, loading the row under the element `anchor` the first
// time; `onLoaded(owner, row)` then styles it and builds what the owner shows by then.
template <class Owner, class OnLoaded>
void ShowCostRow(Owner& owner, Ref<ui::ConsumablePrefabControl> std::type_identity_t<Owner>::* row,
                 bool std::type_identity_t<Owner>::* loading, int anchor,
                 const List<Ptr<messages::VTQ_ResourceResponse>>& costs, const OnLoaded& onLoaded) {
  if (owner.*row) {
    return (owner.*row)->Build(costs ? costs : List<Ptr<messages::VTQ_ResourceResponse>>::Make());
  }
  ui::LoadCostRow(owner, row, loading, anchor, onLoaded);
}

}  // namespace vt::army

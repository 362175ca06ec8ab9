#pragma once

#include "base/callback.h"
#include "base/ref.h"
#include "core/components/i_vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::mail {

inline constexpr int kUIComponent = 16;

// Plays the timeline of element `id` and then `then`; without such a timeline `then` runs at once.
inline void PlayThen(core::IVTRefData& table, int id, Callback<void()> then) {
  Ref<ui::nTweenGroup> group =
      table.Exist(id) ? table.GetEngineElement<ui::nTweenGroup>(id) : nullptr;
  if (!group) {
    if (then) then();
    return;
  }
  ui::VTRefDataExtension::StartAnimation(table, id, true, true, std::move(then));
}

}  // namespace vt::mail

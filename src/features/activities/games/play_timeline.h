#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "base/callback.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_base_mono.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::activities {

// Plays the timeline `timeline` of `table`; `whenDone` runs once at its end, however many of its
// steps report ending, and at once where the template has no such timeline. Nothing runs once
// `owner` is gone.
inline void PlayTimeline(core::IVTRefData& table, int timeline, std::function<void()> whenDone,
                         core::VTBaseMono& owner) {
  if (!table.Exist(timeline)) {
    if (whenDone) whenDone();
    return;
  }
  auto pending = std::make_shared<std::function<void()>>(std::move(whenDone));
  ui::VTRefDataExtension::StartAnimation(table, timeline, true, true, Bind(&owner, [pending] {
                                           if (!*pending) return;
                                           auto once = std::move(*pending);
                                           *pending = nullptr;
                                           once();
                                         }));
}

}  // namespace vt::activities

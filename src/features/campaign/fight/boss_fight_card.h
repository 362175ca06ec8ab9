#pragma once

#include <string>
#include <vector>

#include "app/config/const_dict.h"
#include "base/format.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::messages {
class VTQ_ResourceResponse;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::campaign {

// The event's title and the boss's line (its name, fighting capacity and points through the
// constant text) on a boss fight's card. A player's boss carries the name that player typed: it
// is shown as typed.
void ShowBossTitle(core::IVTRefData& table, int titleLabel, int bossLabel, const std::string& title,
                   const std::string& bossLine);

template <class Event, class Boss>
void ShowBossTitle(core::IVTRefData& table, int titleLabel, int bossLabel, int bossText,
                   const Ptr<Event>& event, const Boss& boss) {
  ShowBossTitle(table, titleLabel, bossLabel, event ? event->Title().Str() : "",
                Format(app::ConstDict::Instance()->Get(bossText), boss.TarName().Str(),
                       boss.Fighting(), boss.Integral()));
}

// The boss's drops as item cells under the element, each telling of its item when tapped; a cell
// joins `cells` when it has loaded, while `owner` lives.
void LoadBossDrops(core::VTBaseRefBehaviour& owner, int element,
                   const List<Ptr<messages::VTQ_ResourceResponse>>& drops,
                   std::vector<Ref<ui::ItemCellView>>& cells);

}  // namespace vt::campaign

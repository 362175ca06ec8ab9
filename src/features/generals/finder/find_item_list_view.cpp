#include "features/generals/finder/find_item_list_view.h"

#include <map>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/generals/finder/find_item_view.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_flow_layout.h"

namespace vt::generals {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;

}  // namespace

List<Sources> GroupSources(const Sources& finds) {
  std::vector<int16_t> order;
  std::map<int16_t, Sources> kinds;
  if (finds) {
    for (const Ptr<messages::VTQ_FindResponse>& source : finds) {
      if (!source) continue;
      auto [at, added] = kinds.try_emplace(source->Type(), Sources::Make());
      if (added) order.push_back(source->Type());
      at->second.Add(source);
    }
  }
  auto groups = List<Sources>::Make();
  for (int16_t kind : order) groups.Add(kinds[kind]);
  return groups;
}

void FindItemListView::HideEntries() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  BaseExt::SetVisible(*table, SingleEntry, false);
  for (int slot = 0; slot < Max; ++slot) BaseExt::SetVisible(*table, FirstSlot + slot, false);
}

void FindItemListView::SetList(const List<Ptr<messages::VTQ_FindResponse>>& sources) {
  list_ = sources;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !sources || sources.Empty()) return;
  Ext::SetText(*table, TitleLabel, sources[0] ? sources[0]->Title().Str() : std::string());
  HideEntries();
  auto bind = [&](int element, const Ptr<messages::VTQ_FindResponse>& source) {
    BaseExt::SetVisible(*table, element, true);
    if (Ref<FindItemView> entry = table->GetEngineElement<FindItemView>(element)) {
      entry->SetVTThriftData(source);
    }
  };
  if (sources.Count() == 1) {
    bind(SingleEntry, sources[0]);
  } else {
    // Places beyond the slots are left out.
    for (int slot = 0; slot < Max && slot < sources.Count(); ++slot) {
      bind(FirstSlot + slot, sources[slot]);
    }
    Ext::Reposition(*table, EntryGrid, true, true, false);
  }
  CloseUp();
}

void FindItemListView::OnPoolPush() {
  HideEntries();
}

void FindItemListView::CloseUp() {
  // The kind closes up over the room of the entries it hides now, not at the end of the frame:
  // the list measures it right after, and a kind still as tall as both its forms pushes the next
  // one out of the panel. Inner rows first, then the kind's own column.
  std::vector<Ref<ui::UIFlowLayout>> flows =
      Object().GetComponentsInChildren<ui::UIFlowLayout>(false);
  for (auto flow = flows.rbegin(); flow != flows.rend(); ++flow) {
    if (*flow) (*flow)->Refresh();
  }
}

void FindItemListView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FindItemListView>();
}

}  // namespace vt::generals

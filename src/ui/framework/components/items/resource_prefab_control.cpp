/*
 * Fills a table with pooled item cells from a list of records, and runs a slot that shows an add
 * marker or one item cell. Build is the way in for the list: it lets one call through per frame,
 * hands the records to the pool helper, and gives each cell its mode, scale, data and click
 * handler as it is bound. The column, pivot, alignment and padding styles go straight to the table
 * and are not kept, while the item scale is kept and applied at the next build. The slot loads its
 * cell at the first ShowItem and reuses it afterwards.
 */
#include "ui/framework/components/items/resource_prefab_control.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "core/singletons/engine_host.h"
#include "engine/describe/component_registry.h"
#include "engine/runtime/engine.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/controls/spring_position.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/vt_pral_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {
namespace {

constexpr int kUIComponent = VTRefDataExtension::kUIComponentResType;

int64_t CurrentFrame() {
  engine::Engine* host = core::EngineHost::Get();
  // The fallback of -2 differs from the -1 that frameCount starts with, so a first build without
  // an engine still goes through.
  return host != nullptr ? host->GetTime().FrameCount() : -2;
}

}  // namespace

void ResourcePrefabControl::Build(const Records& resourceResponses,
                                  const std::vector<int>* controlNodeInvisible) {
  int64_t frame = CurrentFrame();
  if (frame == frameCount) return;  // the first build of a frame wins
  frameCount = frame;
  // A null list hides the cells but keeps them for the next build, and the attach callback does
  // not run. It has used up the frame as well, so a real list handed over later in the same frame
  // is ignored.
  if (!resourceResponses) {
    for (const Ref<ItemCellView>& cell : resourcePrefabs) {
      if (cell) cell->Object().SetActive(false);
    }
    return;
  }
  // The pointer belongs to the caller, so the binder carries its own copy. An empty vector counts
  // the same as null, and the cells then get the Normal mode.
  std::vector<int> hidden = controlNodeInvisible ? *controlNodeInvisible : std::vector<int>();
  VTRefDataExtension::UpdateListPoolUnitRef<ItemCellView, Ptr<messages::VTQ_ResourceResponse>>(
      *this, CellTable, prefabID, kUIComponent, resourcePrefabs, resourceResponses,
      [this, hidden](ItemCellView& cell, const Ptr<messages::VTQ_ResourceResponse>& record) {
        if (!hidden.empty()) {
          cell.AddInvisible(hidden);
        } else {
          cell.SetMode(ItemCellView::Mode::Normal);
        }
        // The table places the cells itself; a spring left from a drag would pull them away.
        if (Ref<SpringPosition> spring = cell.Object().GetComponent<SpringPosition>()) {
          cell.Object().Scene().DestroyImmediate(Ref<engine::Component>(spring.Get()));
        }
        cell.SetScale(itemScale);
        cell.SetData(record);
        cell.SetClickEvent(Bind(this, &ResourcePrefabControl::ShowItemTip));
      },
      [this] {
        // The owner sees the cells before the manual layout below, so what it changes on them here
        // is in place when the table positions them.
        if (attachCallBack) attachCallBack(resourcePrefabs);
        if (!isAutoReposition) {
          if (Ref<core::IVTRefData> table = RefData()) {
            VTRefDataExtension::Reposition(*table, CellTable, false, false);
          }
        }
      },
      isAutoReposition);
}

void ResourcePrefabControl::Build(const Ptr<messages::VTQ_ResourceResponse>& resourceResponse,
                                  const std::vector<int>* controlVisible) {
  // Returning here leaves the frame unused and the present cells showing, unlike a null list,
  // which hides them.
  if (!resourceResponse) return;
  Records records = Records::Make();
  records.Add(resourceResponse);
  Build(records, controlVisible);
}

namespace {
// Runs the change on the table element if there is one. Without it the change is dropped and not
// remembered, so a style set too early has to be set again.
template <class F>
void WithTable(core::VTRefBehaviour& owner, F&& change) {
  Ref<core::IVTRefData> data = owner.RefData();
  if (!data) return;
  if (Ref<UITable> table = data->GetEngineElement<UITable>(ResourcePrefabControl::CellTable)) {
    change(*table);
  }
}
}  // namespace

void ResourcePrefabControl::StyleColumns(int count) {
  WithTable(*this, [count](UITable& t) { t.columns = count; });
}
void ResourcePrefabControl::StylePivot(Pivot pivot) {
  WithTable(*this, [pivot](UITable& t) { t.pivot = pivot; });
}
void ResourcePrefabControl::StyleCellAlignment(Pivot pivot) {
  WithTable(*this, [pivot](UITable& t) { t.cellAlignment = pivot; });
}
void ResourcePrefabControl::StyleItemPadding(glm::vec2 xy) {
  WithTable(*this, [xy](UITable& t) { t.padding = xy; });
}

void ResourcePrefabControl::ShowItemTip(Ref<ItemCellView> cell) {
  if (!cell) return;
  // The owner's callback replaces the shared tip; the two never both run for one click.
  if (itemClickCallBack) return itemClickCallBack(cell);
  if (auto tips = FindComponentService<IItemTips>()) tips->ShowItemTip(*cell);
}

void ResourcePrefabControl::RecoveryClear() {
  for (const Ref<ItemCellView>& cell : resourcePrefabs) {
    if (!cell) continue;
    for (const Ref<UILabel>& label : cell->Object().GetComponentsInChildren<UILabel>(true)) {
      VTPralUtils::SetLabelNomal(label);
    }
  }
}

// Forgets the cells without hiding them. The scale, prefab id, reposition flag and frame number
// stay, so a Build in the same frame as an earlier one is still ignored after a Clear.
void ResourcePrefabControl::Clear() {
  resourcePrefabs.clear();
  attachCallBack = nullptr;
  itemClickCallBack = nullptr;
  isSupportDrag = false;
}

void ResourcePrefabControl::_OnDestroy() {
  Clear();
  VTRefBehaviour::_OnDestroy();
}

void ResourcePrefabControl::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ResourcePrefabControl>();
}

// The slot. ---------------------------------------------------------------------------------

void SlotUIItem::SetState(SolotUIItemState state) {
  // Stored before the table is looked up, so CurrentState gives the requested state even when no
  // marker could be switched.
  _curState = state;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  using Ext = core::VTRefDataBaseExtension;
  switch (state) {
    case SolotUIItemState::Change:
      Ext::SetVisible(*table, ChangeHolder, true);
      Ext::SetVisible(*table, AddMarker, false);
      break;
    case SolotUIItemState::Add:
      Ext::SetVisible(*table, AddMarker, true);
      Ext::SetVisible(*table, ChangeHolder, false);
      break;
    case SolotUIItemState::None:
      Ext::SetVisible(*table, AddMarker, false);
      Ext::SetVisible(*table, ChangeHolder, false);
      break;
  }
}

// Sets only the cell's content. Whether the holder is visible is up to SetState, so a caller that
// wants the item seen also needs the Change state.
void SlotUIItem::ShowItem(const Ptr<messages::VTQ_ResourceResponse>& record) {
  if (_cacheItem) return _cacheItem->SetData(record);
  // A second record while the cell is on its way takes the cell's place when it arrives.
  pendingRecord = record;
  if (loading) return;
  // Set before the request, because a callback that ran at once would clear it first, and setting
  // it afterwards would block later loads.
  loading = true;
  core::VTRefDataBaseExtension::InstantiatePoolUnitRef<ItemCellView,
                                                       Ptr<messages::VTQ_ResourceResponse>>(
      *this, ChangeHolder, ItemCellView::kCellPrefab, kUIComponent, record,
      [this](ItemCellView& cell, const Ptr<messages::VTQ_ResourceResponse>&) {
        loading = false;
        cell.SetMode(ItemCellView::Mode::Package);
        // Reads the member, not the callback's argument, which is the record the load began with.
        // ShowItem(A) then ShowItem(B) before arrival makes one load, and the cell shows B.
        cell.SetData(pendingRecord);
        _cacheItem = Ref<ItemCellView>(&cell);
      });
}

void SlotUIItem::OnFunction() {
  // The slot passes itself, so one handler can serve a whole row and tell the slots apart by
  // Index.
  if (OnClickItem) OnClickItem(Ref<SlotUIItem>(this));
}

void SlotUIItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  OnFunction();
}

void SlotUIItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SlotUIItem>([](engine::ComponentDescriber<SlotUIItem>& d) {
    d.Method("OnFunction", &SlotUIItem::OnFunction);
  });
}

}  // namespace vt::ui

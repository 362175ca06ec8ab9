/*
 * Fills and places a tip box whose content object has its own binding table with a text label and
 * a holder. FillData picks the kind of tip by hover type; each kind sets the text through SetText
 * and then, if needed, puts an item cell or a role model into the holder. Cells arrive later
 * through a callback, so the item to show is kept in `latestItem_` rather than in the request.
 * SetLayout and SetPosition are independent of the filling.
 */
#include "ui/framework/components/widgets/hover_tips_widget.h"

#include <algorithm>
#include <vector>

#include "actors/vtf_ai_role.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "state/state_services.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::ui {
namespace {

// A missing resource or detail gives an empty text, which replaces the one of the tip shown
// before.
std::string DescriptionOf(const Ptr<messages::VTQ_ResourceResponse>& resource) {
  const auto& detail = resource ? resource->ItemDetail() : nullptr;
  return detail ? detail->Description().Str() : std::string();
}

}  // namespace

void HoverTipsWidget::SetLayout(HoverDir dir) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  core::VTRefDataBaseExtension::SetVisible(*table, LeftFrame, dir == HoverDir::Left);
  core::VTRefDataBaseExtension::SetVisible(*table, RightFrame, dir == HoverDir::Right);
  Ref<engine::SceneObject> content = table->GetEngineElementSceneObject(Content);
  engine::Transform* anchor =
      table->GetEngineElementTransform(dir == HoverDir::Left ? LeftAnchor : RightAnchor);
  // The same content object serves both sides: it moves to the anchor of the chosen side, so text
  // and holder need no second copy.
  if (content && anchor) core::TransformExtension::Default(content->GetTransform(), anchor, false);
}

Ref<core::IVTRefData> HoverTipsWidget::SetText(const std::string& text) {
  Ref<core::IVTRefData> table = RefData();
  // Two tables are involved: the widget's own leads to the content object, and the content's table
  // holds the label and the holder. Element numbers of one mean nothing in the other.
  Ref<engine::SceneObject> content =
      table && table->Exist(Content) ? table->GetEngineElementSceneObject(Content) : nullptr;
  Ref<core::IVTRefData> parts = content ? content->GetComponent<core::IVTRefData>() : nullptr;
  if (parts) ui::VTRefDataExtension::SetText(*parts, TextLabel, text);
  return parts;
}

Ref<engine::SceneObject> HoverTipsWidget::HolderOf(const Ref<core::IVTRefData>& parts) {
  return parts && parts->Exist(Holder) ? parts->GetEngineElementSceneObject(Holder) : nullptr;
}

void HoverTipsWidget::FillData(const Ptr<messages::HoverResource>& tip) {
  // A null tip, like an unknown hover type, leaves the box as it was last filled.
  if (!tip) return;
  switch (tip->HoverType()) {
    case ModelTip: return SetTextAnd3DModel(tip->Resource(), tip->Image());
    case ItemTip: return SetTextAndItem(tip->Resource());
    case TextTip: SetText(DescriptionOf(tip->Resource())); return;
    default: break;
  }
}

void HoverTipsWidget::SetTextAndItem(const Ptr<messages::VTQ_ResourceResponse>& resource) {
  Ref<core::IVTRefData> parts = SetText(DescriptionOf(resource));
  Ref<engine::SceneObject> holder = HolderOf(parts);
  Ref<core::IVTRefData> table = RefData();
  if (!holder || !table) return;
  // Stored before the checks below, so a cell still on its way is filled with this item when it
  // arrives. If item A asks for the cell and item B follows before it comes, the cell shows B.
  latestItem_ = resource;
  if (holder->GetTransform().ChildCount() > 0) {
    if (Ref<ui::ItemCellView> cell =
            holder->GetTransform().GetChild(0).Object().GetComponent<ui::ItemCellView>()) {
      cell->SetData(resource);
    }
    return;
  }
  // The first item tip takes a cell from the pool; later ones bind it again. A tip shown while
  // that cell is on its way waits for the same cell, which then shows the latest item.
  if (cellOnItsWay_) return;
  cellOnItsWay_ = true;
  core::VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
      *table, Content, kItemCell, kUIComponentType,
      Bind(this, [this, holder](Ref<ui::ItemCellView> cell) {
        // Cleared first, so that after a failed request the next item tip can ask for a cell
        // again.
        cellOnItsWay_ = false;
        if (!cell || !holder) return;
        cell->SetMode(ui::ItemCellView::Mode::Simple);
        core::TransformExtension::Default(cell->GetTransform(), &holder->GetTransform(), true);
        // Needs the cell under the holder already and comes before the data is set, so it works on
        // the widgets the cell has at that moment.
        LiftAboveGround(*cell);
        cell->SetData(latestItem_);
      }));
}

// A pooled cell keeps the depths of the screen it last showed in: drawn at them, it would lie
// under the tip's ink. Its parts keep their order and start just above the ink, on the tip's layer.
void HoverTipsWidget::LiftAboveGround(ui::ItemCellView& cell) {
  core::SceneObjectExtension::SetLayer(cell.Object(), Object().Layer(), true);
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> content =
      table && table->Exist(Content) ? table->GetEngineElementSceneObject(Content) : nullptr;
  // The widget on the content object itself gives the depth the cell has to clear; without one
  // only the layer is changed.
  Ref<ui::UIWidget> ink = content ? content->GetComponent<ui::UIWidget>() : nullptr;
  if (!ink) return;
  std::vector<Ref<ui::UIWidget>> parts = cell.Object().GetComponentsInChildren<ui::UIWidget>(true);
  if (parts.empty()) return;
  int lowest = parts.front()->depth();
  for (const Ref<ui::UIWidget>& part : parts) lowest = std::min(lowest, part->depth());
  // Moves the lowest part to one above the ink. With the ink at 5 and parts at 2, 3 and 7, the
  // lift is 4 and the parts end at 6, 7 and 11.
  const int lift = ink->depth() + 1 - lowest;
  // The cell already lies above the ink; it is never pushed down.
  if (lift <= 0) return;
  for (const Ref<ui::UIWidget>& part : parts) part->SetDepth(part->depth() + lift);
}

void HoverTipsWidget::SetTextAnd3DModel(const Ptr<messages::VTQ_ResourceResponse>& resource,
                                        int32_t modelId) {
  Ref<core::IVTRefData> parts = SetText(DescriptionOf(resource));
  Ref<engine::SceneObject> holder = HolderOf(parts);
  if (!holder) return;
  if (holder->GetTransform().ChildCount() > 0) {
    if (Ref<actors::VTFAIRole> role =
            holder->GetTransform().GetChild(0).Object().GetComponent<actors::VTFAIRole>()) {
      // The old model leaves before the new one is requested, so the holder does not collect
      // models as tips change.
      role->PoolPush();
    }
  }
  if (auto roles = state::FindService<state::IRoleLoader>()) {
    // The loader is given the holder to load into and an empty callback, as nothing here is left
    // to do once the model arrives.
    roles->Load(modelId, holder, state::IRoleLoader::OnLoaded());
  }
}

void HoverTipsWidget::SetPosition(const glm::dvec3& worldPosition) {
  // Moves the widget's own transform in world space, and the frames and content below it follow.
  GetTransform().SetPosition(worldPosition);
}

void HoverTipsWidget::Describe(engine::ComponentRegistry& registry) {
  registry.Register<HoverTipsWidget>();
}

}  // namespace vt::ui

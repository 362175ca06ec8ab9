/*
 * Shows one step of an accumulated award and can fly a copy of its icon into the row. `Init`
 * writes the progress and finds, or asynchronously makes, the award cell, which `TakeCell` then
 * sets up once and later steps reuse. `FlyIn` needs that cell, so it yields nothing until a cell
 * has been taken.
 */
#include "ui/framework/components/rewards/accumulated_award_step_item.h"

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::ui {

namespace {

// The cell's parts a step's award does not show: its level, description, have/need and marks. Its
// count stays: it is how many of the award the step gives.
const std::vector<int> kHiddenCellParts = {ItemCellView::LevelLabel,    ItemCellView::DescLabel,
                                           ItemCellView::RequiredLabel, ItemCellView::HaveNeedLabel,
                                           ItemCellView::HaveNeedBar,   ItemCellView::BarTween,
                                           ItemCellView::TipLabel,      ItemCellView::CostHidden};
// Counted in the cell's own element table, not in the row's, where 2 is the award cell.
constexpr int kCellIcon = 2;
constexpr float kFlySeconds = 0.3f;
constexpr float kFlyPause = 0.2f;
constexpr float kFadeSeconds = 0.2f;
constexpr float kFadeScale = 1.2f;

}  // namespace

// The shift into `Previous` comes before any early return, so `Grew` compares the last two calls
// even if nothing could be drawn. Progress 3 followed by 5 counts as grown; a null step on either
// side does not.
void AccumulatedAwardStepItem::Init(const Ptr<messages::HeapAward>& step) {
  Previous = Data;
  Data = step;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const bool shown = step && step->MaxNum() > 0;
  Object().SetActive(shown);
  if (!shown) return;
  VTRefDataExtension::SetText(*table, ProgressLabel,
                              Format(app::ConstDict::Instance()->Get(kProgressFormat),
                                     app::Utils::GetValString(step->Num(), kShortenAbove),
                                     app::Utils::GetValString(step->MaxNum(), kShortenAbove)));
  if (table->Exist(ReachedMark)) {
    core::VTRefDataBaseExtension::SetVisibleX(*table, ReachedMark, step->Num() >= step->MaxNum());
  }
  if (!step->Award()) return;
  // The cell is sought in order of cost: the one already taken, the template's own, then a new one
  // from the pool.
  if (AwardItem) return AwardItem->SetData(step->Award());
  if (Ref<ItemCellView> own = table->GetEngineElement<ItemCellView>(AwardCell))
    return TakeCell(own, false);
  engine::Transform* mount = table->GetEngineElementTransform(AwardCell);
  // Without the flag, a second `Init` during loading would request a second cell. The skipped call
  // loses nothing, as its step is already in `Data`.
  if (loading_ || mount == nullptr) return;
  loading_ = true;
  core::VTRefDataBaseExtension::InstantiatePoolUnit<ItemCellView>(
      *table, mount, kCellComponent, VTRefDataExtension::kUIComponentResType,
      Bind(this, [this](Ref<ItemCellView> cell) {
        // Cleared even when no cell arrives, so that a later `Init` can ask again.
        loading_ = false;
        if (cell) TakeCell(cell, true);
      }));
}

void AccumulatedAwardStepItem::TakeCell(const Ref<ItemCellView>& cell, bool made) {
  AwardItem = cell;
  // A cell the template lays out keeps its size; a made one is shrunk to the row.
  if (made) cell->SetScale(kCellScale);
  cell->AddInvisible(kHiddenCellParts);
  cell->SetClickEvent(Unbound<void(Ref<ItemCellView>)>(
      [](Ref<ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
  // Reads the current `Data` rather than the step that started the load, since another may have
  // replaced it meanwhile.
  if (Data && Data->Award()) cell->SetData(Data->Award());
}

Ref<engine::SceneObject> AccumulatedAwardStepItem::FlyIn(engine::Transform& from) {
  if (!Object().ActiveSelf() || !AwardItem) return nullptr;
  Ref<core::IVTRefData> cellParts = AwardItem->RefData();
  Ref<engine::SceneObject> icon = cellParts && cellParts->Exist(kCellIcon)
                                      ? cellParts->GetEngineElementSceneObject(kCellIcon)
                                      : nullptr;
  if (!icon) return nullptr;
  Ref<engine::SceneObject> clone = Object().Scene().Clone(*icon, &from);
  if (!clone) return nullptr;
  clone->SetActive(true);
  // The target is the row's position at this moment; a row that moves during the flight is not
  // followed.
  Ref<TweenPosition> flight =
      TweenPosition::Begin(*clone, kFlySeconds, glm::vec3(GetTransform().Position()), true);
  // The stages are built last to first because each captures the next: flight, pause, fade,
  // removal, 0.7 s in all. They hold the clone and not the row, and test it again since it may be
  // gone by then.
  auto fade = Unbound<void()>([clone] {
    if (!clone) return;
    TweenScale::Begin(*clone, kFadeSeconds, glm::vec3(kFadeScale));
    Ref<TweenAlpha> alpha = TweenAlpha::Begin(*clone, kFadeSeconds, 0);
    auto gone = Unbound<void()>([clone] {
      if (clone) clone->Scene().DestroyImmediate(clone);
    });
    // Removal waits for the fade to end; with no fade tween it happens at once, so the copy does
    // not linger.
    if (alpha) return alpha->SetOnFinished(gone);
    gone();
  });
  auto pause = Unbound<void()>([fade] { core::VTTickHelper::Waitfor(fade, kFlyPause); });
  // A missing flight tween skips straight to the pause, which still leads to the removal.
  if (flight)
    flight->SetOnFinished(pause);
  else
    pause();
  return clone;
}

void AccumulatedAwardStepItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<AccumulatedAwardStepItem>();
}

}  // namespace vt::ui

/*
 * Sets a label's text and, when it does not fit the clipping panel, scrolls it in an endless
 * routine. SetValue measures the text, places the label and calls BeginScroll, which replaces the
 * routine in `run_`, so a single run moves the label at a time.
 */
#include "ui/framework/components/widgets/label_scroll_view.h"

#include "core/components/i_vt_ref_data.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {

// Gives an empty string when the table or the label's text is missing.
std::string LabelScrollView::value() {
  Ref<core::IVTRefData> table = RefData();
  const std::string* text = table ? VTRefDataExtension::GetText(*table, Label) : nullptr;
  return text ? *text : std::string();
}

void LabelScrollView::SetValue(const std::string& text) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, Label, text);
  Ref<UIPanel> panel = table->GetEngineElement<UIPanel>(ClipPanel);
  Ref<UILabel> label = table->GetEngineElement<UILabel>(Label);
  if (!panel || !label) return;
  // The label's own width, which a label that resizes to its text takes from the new text.
  const float width = static_cast<float>(label->width());
  const float clip = panel->baseClipRegion().z;
  // Stopped before the label is placed, or the old run would move it again on the next frame.
  StopRoutine(run_);
  run_ = {};
  travelled_ = 0;
  label->SetPivot(Pivot::Center);
  label->GetTransform().SetLocalPosition({0, 0, 0});
  // Still and centred only while the panel is wider than the text.
  if (clip > width) return;
  label->SetPivot(Pivot::Left);
  label->GetTransform().SetLocalPosition({0, 0, 0});
  // With a text 300 wide and a clip of 200 the run is 300 - 100 + 150 = 350 long, about 8.75 s at
  // 40 per second.
  BeginScroll(width - clip * 0.5f + kRunOver);
}

void LabelScrollView::BeginScroll(float endDistance) {
  StopRoutine(run_);
  run_ = StartRoutine(Run(endDistance));
}

engine::Routine LabelScrollView::Run(float endDistance) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* label = table ? table->GetEngineElementTransform(Label) : nullptr;
  // A distance of 0 or less must end here: the inner loop would never wait for a frame, and the
  // outer one would spin forever.
  if (!label || endDistance <= 0) co_return;
  const glm::dvec3 start = label->LocalPosition();
  for (;;) {
    travelled_ = 0;
    label->SetLocalPosition({0, start.y, start.z});
    while (travelled_ < endDistance) {
      co_await engine::WaitEndOfFrame();
      // Scaled by frame time, so the speed does not depend on the frame rate: a frame of 0.02 s
      // moves the text by 0.8.
      travelled_ += kSpeed * static_cast<float>(Scene().GetTime().DeltaTime());
      label->SetLocalPosition({-travelled_, start.y, start.z});
    }
  }
}

void LabelScrollView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LabelScrollView>();
}

}  // namespace vt::ui

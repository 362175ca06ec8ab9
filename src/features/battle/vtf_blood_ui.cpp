/*
 * Shows a value or text on a pooled label, then raises and fades it. SetData fills the label and
 * leads to Play, which hands the motion to the template's tween group or, when there is none, to
 * the per-frame Update. Both routes end in Finish, which resets the label, reports to the callback
 * and returns the object to the pool.
 */
#include "features/battle/vtf_blood_ui.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "base/format.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::battle {

using X = ui::VTRefDataExtension;

void VTFBloodUI::SetData(int64_t val, const std::string& text, actors::IFightHud::OnLabel onFinish,
                         float delay) {
  callback = std::move(onFinish);
  auto table = RefData();
  if (table) {
    std::string shown;
    // Zero means the caller's text is shown instead of a number. A negative value brings its own
    // minus sign, while a positive one goes through the configured format.
    if (val == 0) {
      shown = text;
    } else if (val < 0) {
      shown = std::to_string(val);
    } else {
      shown = Format(app::ConstDict::Instance()->Get(kPositiveText), val);
    }
    X::SetText(*table, ValueLabel, shown);
  }
  if (delay <= 0) return Play();
  StartCoroutineWaitForSeconds(delay, [this] { Play(); });
}

// The rise runs in real time, so numbers keep moving while the battle is paused.
void VTFBloodUI::Play() {
  auto table = RefData();
  // Finishing at once still runs the callback, so a caller waiting for this label is not left
  // hanging.
  if (!table) return Finish();
  if (table->GetEngineElement<ui::nTweenGroup>(RiseGroup)) {
    X::StartAnimation(*table, RiseGroup, true, true, Bind(this, [this] { Finish(); }));
    return;
  }
  // Without a timeline the number would stay where it appeared and never go back to its pool.
  riseTime_ = 0;
}

void VTFBloodUI::Update() {
  if (riseTime_ < 0) return;
  riseTime_ += static_cast<float>(Scene().GetTime().UnscaledDeltaTime());
  float share = std::min(riseTime_ / kRiseSeconds, 1.0f);
  auto table = RefData();
  if (engine::Transform* label = table ? table->GetEngineElementTransform(ValueLabel) : nullptr) {
    glm::dvec3 at = label->LocalPosition();
    at.y = kRiseHeight * share;
    label->SetLocalPosition(at);
  }
  if (auto widget = table ? table->GetEngineElement<ui::UIWidget>(ValueLabel) : nullptr) {
    // With kFadeFrom at 0.75, a share of 0.875 gives 0.125 / 0.25, an alpha of one half.
    widget->SetAlpha(share < kFadeFrom ? 1.0f : (1.0f - share) / (1.0f - kFadeFrom));
  }
  if (share >= 1.0f) Finish();
}

void VTFBloodUI::Finish() {
  riseTime_ = -1;
  Settle();
  // Emptied before the call, so one SetData reports at most once.
  auto done = std::move(callback);
  callback = nullptr;
  if (done) done(Ref<actors::IBloodLabel>(this));
  PoolPush();
}

void VTFBloodUI::Settle() {
  auto table = RefData();
  if (engine::Transform* label = table ? table->GetEngineElementTransform(ValueLabel) : nullptr) {
    glm::dvec3 at = label->LocalPosition();
    at.y = 0;
    label->SetLocalPosition(at);
  }
  if (auto widget = table ? table->GetEngineElement<ui::UIWidget>(ValueLabel) : nullptr) {
    widget->SetAlpha(1.0f);
  }
}

void VTFBloodUI::Upward() {
  auto table = RefData();
  if (engine::Transform* part = table ? table->GetEngineElementTransform(MovingPart) : nullptr) {
    glm::dvec3 at = part->LocalPosition();
    // Steps add up: two calls lift the part by 70. The built-in rise writes ValueLabel's height
    // instead, so it does not overwrite them.
    at.y += kUpwardStep;
    part->SetLocalPosition(at);
  }
}

void VTFBloodUI::OnPoolPop() {
  riseTime_ = -1;
  Settle();
  GetTransform().SetLocalScale(glm::vec3(1));
  auto table = RefData();
  if (engine::Transform* part = table ? table->GetEngineElementTransform(MovingPart) : nullptr) {
    part->SetLocalPosition(glm::dvec3(0));
  }
}

void VTFBloodUI::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTFBloodUI>();
}

}  // namespace vt::battle

/*
 * Paces upgrade requests from a held button and, separately, animates a cell's count; the two
 * halves share no state. In the first, Update marks a press as long, then counts time only while a
 * passed cost check is unspent, and ProcessLogic spends that pass on each request. ReadTimes or
 * SetTimes has to run before the first Update, as both limits start at 0. In the second,
 * TweenUpgradeLabel chains its stages through callbacks: grow, roll by NextRollValue, settle.
 */
#include "features/world_map/satrap/upgrade_hold.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "base/numbers.h"
#include "core/components/vt_base_mono.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::world_map {
namespace {

constexpr float kGrowSeconds = 0.3f;
constexpr float kGrownScale = 1.5f;
constexpr float kRiseSeconds = 0.3f;
constexpr float kRiseHeight = 30;
constexpr float kPlusShownSeconds = 0.5f;
constexpr int kPlusLabel = 999;
const glm::vec4 kGreen{0, 1, 0, 1};
const glm::vec4 kWhite{1, 1, 1, 1};

float SecondsOf(int32_t textId) {
  std::optional<double> value = TryParseDouble(ui::components::Consts().Get(textId));
  return value ? static_cast<float>(*value) : 0.0f;
}

Ref<engine::SceneObject> PartOf(ui::ItemCellView& cell, int id) {
  Ref<core::IVTRefData> parts = cell.RefData();
  return parts && parts->Exist(id) ? parts->GetEngineElementSceneObject(id) : nullptr;
}

}  // namespace

UpgradeHold::UpgradeHold(Callback<void(bool)> sendUpgrade) : send(std::move(sendUpgrade)) {}

void UpgradeHold::ReadTimes() {
  SetTimes(SecondsOf(kMaxHoldText), SecondsOf(kIntervalText));
}

// With both limits at 0 a press turns long on the next Update, and the first counted frame asks
// for the whole upgrade.
void UpgradeHold::SetTimes(float maxHold, float interval) {
  longPressingMaxTime = maxHold;
  longPressingIntervalMaxTime = interval;
}

void UpgradeHold::Press(float now) {
  // A repeated press keeps the first clickTime, so the hold is still measured from its start.
  if (isPress) return;
  clickTime = now;
  isPress = true;
}

void UpgradeHold::Release() {
  // A tap asks for one upgrade; a hold has asked already.
  if (isPress && !isLongPress) ProcessLogic(false);
  // Has to follow the test above, since it clears both flags that the test reads.
  Stop();
}

void UpgradeHold::Stop() {
  clickTime = 0;
  longPressingTime = 0;
  longPressingIntervalTime = 0;
  isLongPress = false;
  isPress = false;
  isServerCallBack = false;
}

void UpgradeHold::Update(float deltaTime, float now) {
  // Time spent waiting for a check is not counted towards either limit. With an interval of 0.5
  // and a press at 10.0, the first frame at or after 10.5 sets the flag, and counting starts on a
  // later frame.
  if (!isLongPress || !isServerCallBack) {
    isLongPress = isPress && now - clickTime >= longPressingIntervalMaxTime;
    return;
  }
  longPressingTime += deltaTime;
  // Tested before the interval, so a frame that passes both limits sends only the full request.
  if (longPressingTime > longPressingMaxTime) {
    longPressingTime = 0;
    longPressingIntervalTime = 0;
    isLongPress = false;
    ProcessLogic(true);
    return;
  }
  longPressingIntervalTime += deltaTime;
  if (longPressingIntervalTime >= longPressingIntervalMaxTime) {
    // The overshoot is dropped: with an interval of 0.5, a count of 0.53 restarts from 0, and one
    // frame sends at most one request.
    longPressingIntervalTime = 0;
    ProcessLogic(false);
  }
}

// A failed check also clears isPress, so the release that follows sends nothing.
void UpgradeHold::OnCostChecked(bool owned) {
  if (!owned) Stop();
  isServerCallBack = owned;
}

// The check has to arrive after send returns; a pass reported inside that call would be
// overwritten below.
void UpgradeHold::ProcessLogic(bool isFull) {
  if (send) send(isFull);
  // The next request waits for the reply's cost check.
  isServerCallBack = false;
}

// Returns target itself once the gap is small, because the roll ends on exact equality. From 0 to
// 10 the values run 1, 1.9, 2.71, and the 29th step, with 0.47 left, lands on 10.
double NextRollValue(double value, double target) {
  const double next = value + (target - value) / 10.0;
  const double gap = target - next;
  const bool rising = target >= value;
  if ((rising && gap < 0.5) || (!rising && gap > -0.1)) return target;
  return next;
}

void TweenUpgradeLabel(core::VTBaseMono& owner, ui::ItemCellView& cell, int64_t oldValue,
                       int64_t newValue) {
  Ref<engine::SceneObject> label = PartOf(cell, ui::ItemCellView::CountLabel);
  if (!label) return;
  Ref<ui::ItemCellView> target(&cell);
  Ref<core::VTBaseMono> self(&owner);
  ui::TweenColor::Begin(*label, kGrowSeconds, kGreen);
  Ref<ui::TweenScale> grow = ui::TweenScale::Begin(*label, kGrowSeconds, glm::vec3(kGrownScale));
  // Shared, because the step and the end test are separate lambdas that must see the same running
  // value.
  auto value = std::make_shared<double>(static_cast<double>(oldValue));
  auto write = [target](int64_t shown) {
    if (!target) return;
    if (Ref<core::IVTRefData> parts = target->RefData()) {
      ui::VTRefDataExtension::SetText(*parts, ui::ItemCellView::CountLabel, std::to_string(shown));
    }
  };
  auto settle = [target, label, write, oldValue, newValue, self]() {
    write(newValue);
    if (label) {
      ui::TweenScale::Begin(*label, kGrowSeconds, glm::vec3(1));
      ui::TweenColor::Begin(*label, kGrowSeconds, kWhite);
    }
    if (!target || !self) return;
    Ref<engine::SceneObject> plus = PartOf(*target, kPlusLabel);
    if (!plus) return;
    // An earlier rise leaves the label at its raised position, so each one starts from zero again.
    plus->GetTransform().SetLocalPosition({0, 0, 0});
    if (Ref<core::IVTRefData> parts = target->RefData()) {
      ui::VTRefDataExtension::SetText(*parts, kPlusLabel,
                                      "+" + std::to_string(newValue - oldValue));
    }
    ui::TweenPosition::Begin(*plus, kRiseSeconds, {0, kRiseHeight, 0});
    core::VTTickHelper::Waitfor(Bind(self.Get(),
                                     [target] {
                                       if (!target) return;
                                       if (Ref<core::IVTRefData> parts = target->RefData()) {
                                         ui::VTRefDataExtension::SetText(*parts, kPlusLabel, "");
                                       }
                                     }),
                                kRiseSeconds + kPlusShownSeconds, self.Get());
  };
  // A step a frame until the value is there; the roll then settles.
  auto start = [value, write, settle, newValue, self]() {
    if (!self) return;
    const double target = static_cast<double>(newValue);
    core::VTTickHelper::Repeat(Bind(self.Get(),
                                    [value, write, target] {
                                      *value = NextRollValue(*value, target);
                                      // The cast drops the fraction, so 1.9 shows as 1; settle
                                      // then writes the exact integer.
                                      write(static_cast<int64_t>(*value));
                                    }),
                               1, core::FrameCountType::Update,
                               Bind(self.Get(), [value, target] { return *value == target; }),
                               self.Get(), Bind(self.Get(), settle));
  };
  // Without a grow tween there is no finish to wait for, so the roll starts at once.
  if (grow) {
    grow->AddOnFinished(Bind(&owner, start), true);
  } else {
    start();
  }
}

}  // namespace vt::world_map

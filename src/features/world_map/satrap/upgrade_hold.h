#pragma once

#include <cstdint>

#include "base/callback.h"

namespace vt::ui {
class ItemCellView;
}
namespace vt::engine {
class SceneObject;
}
namespace vt::core {
class VTBaseMono;
}

namespace vt::world_map {

// The press-and-hold of a satrap city's upgrade button: a tap asks for one upgrade; a hold past
// the repeat interval asks again once per interval, but only after the reply's cost check has
// passed; a hold past the maximum time asks for the whole upgrade at once. The screen feeds it
// the press, the release, each frame and each cost check, and sends what it is told to.
class UpgradeHold {
 public:
  // Seconds from constant texts 352 (longest hold) and 353 (repeat interval).
  static constexpr int32_t kMaxHoldText = 352;
  static constexpr int32_t kIntervalText = 353;

  // `send(isFull)` asks for the upgrade.
  explicit UpgradeHold(Callback<void(bool)> send);

  // Reads the two times from the constants (0 where a text is no number).
  void ReadTimes();
  void SetTimes(float maxHold, float interval);

  void Press(float now);
  void Release();
  // The reset of a release, without asking.
  void Stop();
  void Update(float deltaTime, float now);
  // The cost cells' check: a failed one ends a hold; a passed one lets the hold ask again.
  void OnCostChecked(bool owned);

  bool IsPress() const { return isPress; }
  bool IsLongPress() const { return isLongPress; }
  bool IsServerCallBack() const { return isServerCallBack; }

 private:
  void ProcessLogic(bool isFull);

  Callback<void(bool)> send;
  bool isServerCallBack = false;
  float clickTime = 0;
  bool isLongPress = false;
  bool isPress = false;
  float longPressingTime = 0;
  float longPressingIntervalTime = 0;
  float longPressingMaxTime = 0;
  float longPressingIntervalMaxTime = 0;
};

// Rolls an output cell's count from `oldValue` to `newValue`: the label grows and turns green,
// the figure moves a tenth of the gap a frame, then the label settles back and the cell's "+n"
// label (part 999) rises above it. Tied to `owner`'s life.
void TweenUpgradeLabel(core::VTBaseMono& owner, ui::ItemCellView& cell, int64_t oldValue,
                       int64_t newValue);

// One step of the roll: the next value on the way from `value` to `target`.
double NextRollValue(double value, double target);

}  // namespace vt::world_map

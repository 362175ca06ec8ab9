#pragma once

#include <cstdint>
#include <string>

#include "base/disposable.h"
#include "base/ref.h"

namespace vt::core {
class VTBaseMono;
}

namespace vt::world_map {

// A label that counts seconds down once a second as hours, minutes and seconds: the first value
// at once, one second less each tick, and, once below one second, the end text in place of the
// last value. The satrap screens' loss, occupation and invasion countdowns.
class CountdownLabel {
 public:
  static constexpr int kStopped = -1;

  // `owner` ends the countdown when it is destroyed; `element` is the label in its binding table.
  CountdownLabel(core::VTBaseMono& owner, int element, std::string endText);

  // Restarts from `seconds`; kStopped only stops (and, with `clearOnStop`, empties the label).
  void SetCountDownTime(int32_t seconds, bool clearOnStop = false);
  void Stop();
  int32_t Remaining() const { return countDownTime; }
  bool Running() const { return static_cast<bool>(tick); }
  // One step: writes the time left, lowers it, and ends on the end text below one second.
  void TickTime();

 private:
  void Write(const std::string& text);

  Ref<core::VTBaseMono> owner;
  int element = 0;
  std::string endText;
  int32_t countDownTime = 0;
  DisposablePtr tick;
};

}  // namespace vt::world_map

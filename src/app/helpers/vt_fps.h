#pragma once

#include "core/singletons/vt_singleton_behaviour.h"

namespace vt::app {

// Measures the frame rate after every frame's updates and keeps a running score of whether the
// client keeps up with its target: effects and battle loaders cut down while it is low.
class VTFPS final : public core::VTSingletonBehaviour<VTFPS> {
 public:
  // The tolerance below the target frame rate.
  static inline int32_t FPSMinus = 5;
  // The score's bound: beyond it the score starts again from 0.
  static constexpr int32_t kScoreBound = 35;

  // The last measured rate; the target rate while there is no meter.
  static float FPS();
  // Whether the score is negative.
  static bool IsLowFPS();

  // One frame of `unscaledDeltaTime` seconds.
  void Measure(double unscaledDeltaTime);
  int32_t Score() const { return count; }

 protected:
  void LateUpdate() override;

 private:
  float fps = 0;
  int32_t count = -1;
};

}  // namespace vt::app

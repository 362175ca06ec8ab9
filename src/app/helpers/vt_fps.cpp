/*
 * Turns each frame's unscaled duration into a rate and a score that moves by one per frame, which
 * `IsLowFPS` reads by its sign.
 */
#include "app/helpers/vt_fps.h"

#include "app/config/vt_const.h"
#include "core/singletons/engine_host.h"
#include "engine/runtime/engine.h"
#include "engine/time/clock.h"

namespace vt::app {

float VTFPS::FPS() {
  const Ref<VTFPS>& meter = StoredInstance();
  return meter ? meter->fps : static_cast<float>(VTConst::TargetFrameRate);
}

bool VTFPS::IsLowFPS() {
  const Ref<VTFPS>& meter = StoredInstance();
  return meter && meter->count < 0;
}

void VTFPS::Measure(double unscaledDeltaTime) {
  // A frame of zero length keeps the previous rate but still moves the score.
  if (unscaledDeltaTime > 0) fps = static_cast<float>(1.0 / unscaledDeltaTime);
  // The restart keeps a long good or bad stretch from outweighing recent frames. With a target of
  // 60, say, and a tolerance of 5, a rate of 55 adds one and 54 takes one away.
  if (count > kScoreBound || count < -kScoreBound) count = 0;
  count += fps - static_cast<float>(VTConst::TargetFrameRate) + static_cast<float>(FPSMinus) >= 0
               ? 1
               : -1;
}

void VTFPS::LateUpdate() {
  if (engine::Engine* engine = core::EngineHost::Get()) {
    Measure(engine->GetTime().UnscaledDeltaTime());
  }
}

}  // namespace vt::app

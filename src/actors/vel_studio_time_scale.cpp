/*
 * Combines the playback factor, the momentary scale and the freeze into the engine's one time
 * scale. Each setter changes the shared state through Current, which first starts it afresh when
 * the engine run has changed, and then hands the result on with Apply.
 */
#include "actors/vel_studio_time_scale.h"

#include <cmath>

#include "core/singletons/engine_host.h"
#include "engine/runtime/engine.h"

namespace vt::actors {

VelStudioTimeScale::State& VelStudioTimeScale::Current() {
  if (state_.run != core::EngineHost::Run()) state_ = State{1, 1, false, core::EngineHost::Run()};
  return state_;
}

void VelStudioTimeScale::SetFactor(float factor) {
  // A factor from data that is not a positive number would stop or break the clock.
  Current().factor = std::isfinite(factor) && factor > 0 ? factor : 1;
  Apply();
}

void VelStudioTimeScale::SetScale(float scale) {
  // Infinity and NaN also end up as 0.01, so only freezing brings the clock to zero.
  Current().scale = std::isfinite(scale) && scale >= kSlowest ? scale : kSlowest;
  Apply();
}

void VelStudioTimeScale::SetFrozen(bool frozen) {
  Current().frozen = frozen;
  Apply();
}

void VelStudioTimeScale::Reset() {
  State& state = Current();
  state.factor = 1;
  state.scale = 1;
  state.frozen = false;
  Apply();
}

void VelStudioTimeScale::Apply() {
  engine::Engine* engine = core::EngineHost::Get();
  if (!engine) return;
  const State& state = Current();
  // Factor 2 with scale 0.5 gives 1; freezing gives 0 but keeps both values for later.
  engine->GetTime().SetTimeScale(state.frozen ? 0.0
                                              : static_cast<double>(state.factor) * state.scale);
}

}  // namespace vt::actors

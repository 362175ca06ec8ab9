/*
 * Combines the player's speed and the skill slow motion into one product for the engine's clock.
 * The setters store their value first and leave the write to SetRealScale, which holds it back
 * during a freeze. SetFrozen and Reset write to the engine directly.
 */
#include "app/battle/vel_studio_time_scale.h"

#include "core/singletons/engine_host.h"
#include "engine/runtime/engine.h"

namespace vt::app {
namespace {

void SetEngineScale(float value) {
  if (engine::Engine* engine = core::EngineHost::Get()) engine->GetTime().SetTimeScale(value);
}

}  // namespace

void VelStudioTimeScale::SetFactor(float value) {
  if (value == _factor) return;
  _factor = value;
  // With a scale of 0.5, a factor of 2 gives 1. While frozen only the field changes, and lifting
  // the freeze applies it.
  SetRealScale(_scale * value);
}

void VelStudioTimeScale::SetScale(float value) {
  if (value == _scale) return;
  _scale = value;
  SetRealScale(_factor * value);
}

void VelStudioTimeScale::SetFrozen(bool frozen) {
  if (frozen == _frozen) return;
  _frozen = frozen;
  // SetRealScale would drop the 0 here, since the frozen flag is already set.
  SetEngineScale(frozen ? 0.0f : _scale * _factor);
}

float VelStudioTimeScale::RealScale() {
  engine::Engine* engine = core::EngineHost::Get();
  return engine ? static_cast<float>(engine->GetTime().TimeScale()) : 1.0f;
}

void VelStudioTimeScale::SetRealScale(float value) {
  if (_frozen || value == RealScale()) return;
  // A negative scale from data would stop the engine's clock with an error; none goes below 0.
  SetEngineScale(value < 0 ? 0.0f : value);
}

void VelStudioTimeScale::Reset() {
  _frozen = false;
  _factor = 1;
  _scale = 1;
  SetEngineScale(1);
}

}  // namespace vt::app

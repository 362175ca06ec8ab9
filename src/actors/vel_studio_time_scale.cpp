#include "actors/vel_studio_time_scale.h"

#include <cmath>

#include "core/singletons/engine_host.h"
#include "engine/runtime/engine.h"

namespace vt::actors {

void VelStudioTimeScale::SetFactor(float factor) {
  // A factor from data that is not a positive number would stop or break the clock.
  factor_ = std::isfinite(factor) && factor > 0 ? factor : 1;
  Apply();
}

void VelStudioTimeScale::SetScale(float scale) {
  scale_ = std::isfinite(scale) && scale >= kSlowest ? scale : kSlowest;
  Apply();
}

void VelStudioTimeScale::SetFrozen(bool frozen) {
  frozen_ = frozen;
  Apply();
}

void VelStudioTimeScale::Reset() {
  factor_ = 1;
  scale_ = 1;
  frozen_ = false;
  Apply();
}

void VelStudioTimeScale::Apply() {
  engine::Engine* engine = core::EngineHost::Get();
  if (!engine) return;
  engine->GetTime().SetTimeScale(frozen_ ? 0.0 : static_cast<double>(factor_) * scale_);
}

}  // namespace vt::actors

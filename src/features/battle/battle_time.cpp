#include "features/battle/battle_time.h"

#include "core/singletons/engine_host.h"
#include "engine/runtime/engine.h"

namespace vt::battle {

void BattleTime::SetFactor(float factor) {
  if (factor == factor_) return;
  factor_ = factor;
  Apply();
}

void BattleTime::SetScale(float scale) {
  scale_ = scale;
  Apply();
}

void BattleTime::SetFrozen(bool frozen) {
  frozen_ = frozen;
  Apply();
}

void BattleTime::Reset() {
  factor_ = 1;
  scale_ = 1;
  frozen_ = false;
  Apply();
}

void BattleTime::Apply() {
  engine::Engine* engine = core::EngineHost::Get();
  if (engine == nullptr) return;
  double value = frozen_ ? 0.0 : static_cast<double>(factor_) * scale_;
  // The engine refuses a negative scale; a data value can never stop the clock backwards.
  engine->GetTime().SetTimeScale(value > 0 ? value : 0);
}

}  // namespace vt::battle

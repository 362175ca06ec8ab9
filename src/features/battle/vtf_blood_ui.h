#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "actors/battle_services.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::battle {

// A floating number over a role: damage, healing, rage, defence or a text; it rises, fades and
// goes back to its pool.
class VTFBloodUI : public core::VTRefPoolBehaviour, public actors::IBloodLabel {
 public:
  enum Element { ValueLabel = 1, MovingPart = 5, RiseGroup = 10 };
  static constexpr float kUpwardStep = 35;
  // The built-in rise of a number whose template has no timeline of its own: this high, in
  // interface pixels, over this long in real time, fading over its last quarter only: a number
  // half faded reads grey on the brown field, so it stays whole for most of its rise.
  static constexpr float kRiseHeight = 60;
  static constexpr float kRiseSeconds = 1.2f;
  static constexpr float kFadeFrom = 0.75f;
  static constexpr int kPositiveText = 1006;

  actors::IFightHud::OnLabel callback;

  // `delay` in seconds of battle time; 0 or less plays at once.
  void SetData(int64_t val, const std::string& text, actors::IFightHud::OnLabel onFinish,
               float delay);
  void Upward() override;
  void OnPoolPop() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void Update() override;

 private:
  void Play();
  void Finish();
  // Puts the number back where the rise found it.
  void Settle();

  // Seconds into the built-in rise; below 0 while none runs.
  float riseTime_ = -1;
};

}  // namespace vt::battle

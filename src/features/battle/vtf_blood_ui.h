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
  static constexpr int kPositiveText = 1006;

  actors::IFightHud::OnLabel callback;

  // `delay` in seconds of battle time; 0 or less plays at once.
  void SetData(int64_t val, const std::string& text, actors::IFightHud::OnLabel onFinish,
               float delay);
  void Upward() override;
  void OnPoolPop() override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void Play();
};

}  // namespace vt::battle

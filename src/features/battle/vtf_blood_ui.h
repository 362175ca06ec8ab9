#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::battle {

// A floating number over a role: damage, healing, rage, defence or a text; it rises, fades and
// goes back to its pool.
class VTFBloodUI : public core::VTRefPoolBehaviour {
 public:
  enum Element { ValueLabel = 1, MovingPart = 5, RiseGroup = 10 };
  static constexpr float kUpwardStep = 35;
  static constexpr int kPositiveText = 1006;

  std::function<void(Ref<VTFBloodUI>)> callback;

  // `delay` in seconds of battle time; 0 or less plays at once.
  void SetData(int64_t val, const std::string& text, std::function<void(Ref<VTFBloodUI>)> onFinish,
               float delay);
  void Upward();
  void OnPoolPop() override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void Play();
};

}  // namespace vt::battle

#pragma once

#include <functional>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}
namespace vt::actors {
class VTFAIRole;
}
namespace vt::messages {
class FightActionResponse;
}

namespace vt::battle {

// The close-up played before an announced skill: the general's half-body picture and the
// skill's name.
class VTFSkillAnimationUI : public core::VTRefBehaviour {
 public:
  enum Element { Picture = 1, NameLabel = 2, CloseUpGroup = 3, FirstLetter = 10 };
  // How long a close-up without a timeline of its own stays up, in real seconds.
  static constexpr float kPlainSeconds = 1.2f;

  void PlayAnim(const Ref<actors::VTFAIRole>& role,
                const Ptr<messages::FightActionResponse>& action, std::function<void()> onFinish);

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::battle

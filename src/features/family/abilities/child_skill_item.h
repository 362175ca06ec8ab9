#pragma once

#include "base/callback.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralSkillResponse;
}

namespace vt::family {

// One ability slot of a child: the ability in it, or the mark of an open or a locked slot. An
// open slot hands a tap to its owner; a locked one says which level opens it.
class ChildSkillItem : public core::VTRefBehaviour {
 public:
  enum Element {
    Icon = 2,
    OpenMark = 3,
    TypeName = 4,
    LockMark = 5,
    OpenTip = 6,
    ScaleTween = 1000
  };
  static constexpr int32_t kTypeNames = 10018;
  static constexpr int32_t kLockedText = 7093;
  static constexpr int kIconPriority = 50;

  Callback<void(Ref<ChildSkillItem>)> OnClickSkillItem;
  Ptr<messages::VTQ_GeneralSkillResponse> Resp;

  void Init(const Ptr<messages::VTQ_GeneralSkillResponse>& record);
  // Shows the slot again from its own record, after an edit of it.
  void RestInit() { Init(Resp); }
  void PlayTween();
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  bool IsOpen() const;
  bool IsFilled() const;

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::family

#pragma once

#include <cstdint>

#include "base/ptr.h"
#include "resources/dialogs/abstract_dialog_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralResponse;
class VTQ_GeneralSkillResponse;
}  // namespace vt::messages

namespace vt::generals {

// The dialog of one skill of a general (component 160002010): name, icon, level, kind and
// description, and one button that activates the skill once the general meets every requirement,
// or raises it one level. Queued with the skill as its record and the general as its first extra
// value.
class VTQGeneralSkillView : public resources::AbstractDialogView {
 public:
  static constexpr int32_t kComponentId = 160002010;
  enum Element {
    NameLabel = 1,
    IconTexture = 2,
    LevelLabel = 3,
    DescLabel = 4,
    TypeLabel = 5,
    ActiveSkillMark = 6,
    ActionButton = 10,
  };
  enum Key { ActionKey = 10 };
  enum State : int32_t { NoState = 0, NotOwned = 1, ReadyToActivate = 2, Raisable = 3 };

  // Queues the dialog for `skill` of `general`.
  static void Open(const Ptr<messages::VTQ_GeneralSkillResponse>& skill,
                   const Ptr<messages::VTQ_GeneralResponse>& general);

  int32_t state = NoState;
  const Ptr<messages::VTQ_GeneralResponse>& General() const { return general_; }

  void _OnInit() override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::VTQ_GeneralResponse> general_;
};

}  // namespace vt::generals

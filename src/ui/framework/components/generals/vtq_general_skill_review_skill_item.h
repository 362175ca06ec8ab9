#pragma once

#include <cstdint>
#include <string>

#include "base/ptr.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/general/skill.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

// One skill of a general's growth line, as the skill review and other overviews show it: icon,
// name, kind, level and its markers. A click opens the skill's dialog, with the line's goto while
// the line is open to the general.
class VTQGeneralSkillReviewSkillItem
    : public core::VTRefThriftBehaviour<messages::VTQ_NewGeneralSkillResponse> {
 public:
  enum Element {
    NameLabel = 1,
    IconTexture = 2,
    LevelLabel = 3,
    FourthKindMark = 4,
    TypeLabel = 5,
    HiddenPart = 6,
    WholeMark = 8,
  };
  enum Key { OpenKey = 1 };
  enum SkillState : int8_t { NotHeld = 0, Held = 1, Lost = 2 };
  static constexpr int kSkillTypeNames = 22004;
  // The growth line whose skills take their text from the description table.
  static constexpr int32_t kTableLine = 1;

  int32_t GeneralId = 0;
  int32_t GrowthId = 0;
  std::string GotoCmd;
  bool IsOpen = false;
  // Whether a skill is bound and held in some form.
  bool IsActived() const { return VTThriftData() && VTThriftData()->State() > 0; }

  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

}  // namespace vt::ui

#pragma once

#include <cstdint>

#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "resources/dialogs/abstract_dialog_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralOfficialAllResponse;
class VTQ_GeneralOfficialResponse;
class VTQ_GeneralResponse;
}  // namespace vt::messages

namespace vt::generals {

// What all the ranks held so far add up to (dialog 1600020301): each attribute's total and the
// tier's own bonus.
class OfficialRankAttrTip : public resources::ClosingDialogView {
 public:
  static constexpr int32_t kComponentId = 1600020301;
  enum Element {
    AttackLabel = 1,
    DefenseLabel = 2,
    SoldierLabel = 3,
    HitLabel = 4,
    AvoidLabel = 5,
    CritLabel = 6,
    Tenacityabel = 7,
    TotalDescLabel = 8,
    AddLabel = 9,
  };
  static constexpr int kAddText = 7035;

  void _OnInit() override;
  void SetData(const Ptr<messages::VTQ_GeneralOfficialAllResponse>& data);

  static void Describe(engine::ComponentRegistry& registry);
};

// The rank-up tip (component 1600020302): the tier's last rank comes in, and when its animation
// ends the page asks for the next tier and the tip goes.
class OfficialUpgradeTip : public core::VTRefBehaviour {
 public:
  static constexpr int32_t kComponentId = 1600020302;
  enum Element { SkillItemElement = 1, Backdrop = 2, AnimGroup = 1000 };
  static constexpr int8_t kLoadRanks = 0;
  // The timeline's step group that carries the rank to where it lands.
  static constexpr int kFlyGroup = 1;

  void SetData(const Ptr<messages::VTQ_GeneralOfficialResponse>& data,
               const Ptr<messages::VTQ_GeneralResponse>& generalData);
  // Where the rank flies to: the end of every position step of the fly group.
  void SetPos(float pos_x, float pos_y, float pos_z);
  void ShowBg();
  void OnAnimFinish();
  void OnBack() override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::VTQ_GeneralResponse> general_;
  bool finished_ = false;
};

}  // namespace vt::generals

#pragma once

#include "resources/tips/sub_view_tip_window.h"

namespace vt::resources {

// The cross-server clan fight has ended (component 68210): the template alone shows the message.
class CrossFightEndTip : public SubViewTipWindow {
 public:
  static constexpr int kComponent = 68210;
};

// A mount broke through its limit (component 1600021503): the description's parts, joined by
// "#", in elements 1 to 4.
class GeneralMountBreachTip : public SubViewTipWindow {
 public:
  static constexpr int kComponent = 1600021503;
  static constexpr int kParts = 4;
  static constexpr const char* kSeparator = "#";
  void Init(const std::vector<std::any>& datas) override;
};

}  // namespace vt::resources

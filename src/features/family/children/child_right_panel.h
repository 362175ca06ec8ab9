#pragma once

#include <string>

#include "base/ptr.h"

namespace vt::messages {
class VTQ_GeneralResponse;
class UpdateGeneralAttributeResponse;
}  // namespace vt::messages

namespace vt::family {

// A right-hand page of the child screen. The screen hands it the shown child each time the page
// is bound and each time the player steps to another child.
class IChildRightPanel {
 public:
  virtual ~IChildRightPanel() = default;
  virtual void Init(const Ptr<messages::VTQ_GeneralResponse>& child) = 0;
  virtual void PlayAnimation() = 0;
};

// The value of one attribute entry as the child pages show it: the int value, else the 64-bit
// one, each shortened past 99999, else the entry's own text; empty when the entry has none.
std::string AttributeValueText(const messages::UpdateGeneralAttributeResponse& entry);

}  // namespace vt::family

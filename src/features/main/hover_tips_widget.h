#pragma once

#include <string>

#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/session/channel_privilege.h"

namespace vt::main {

enum class HoverDir : int32_t { Left = 1, Right = 2 };

// The tip box beside a control while the pointer rests on it: a text, framed to the left or the
// right of the control.
class HoverTipsWidget : public core::VTRefBehaviour {
 public:
  enum Element { LeftFrame = 1, RightFrame = 2, LeftAnchor = 11, RightAnchor = 12, Content = 88 };
  enum ContentPart { TextLabel = 1 };
  enum HoverType : int32_t { ModelTip = 1, ItemTip = 2, TextTip = 3 };

  void SetLayout(HoverDir dir);
  void FillData(const Ptr<messages::HoverResource>& tip);
  // Sets the content's text; its binding table, or null without content.
  Ref<core::IVTRefData> SetText(const std::string& text);
  void ShowTipsWidget() { Object().SetActive(true); }
  void HideTipsWidget() { Object().SetActive(false); }
};

}  // namespace vt::main

#pragma once

#include <glm/glm.hpp>

#include <string>

#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/session/channel_privilege.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_ResourceResponse;
}

namespace vt::ui {

class ItemCellView;

enum class HoverDir : int32_t { Left = 1, Right = 2 };

// The tip box beside a control while the pointer rests on it: a text, optionally with an item
// cell or a role model, framed to the left or the right of the control. Any screen may hold one
// (for example one per hover type at element hover type + 300): show it, `SetLayout` with the
// control's side, `FillData` with the control's record and `SetPosition` at the control.
class HoverTipsWidget : public core::VTRefBehaviour {
 public:
  enum Element { LeftFrame = 1, RightFrame = 2, LeftAnchor = 11, RightAnchor = 12, Content = 88 };
  enum ContentPart { TextLabel = 1, Holder = 2 };
  enum HoverType : int32_t { ModelTip = 1, ItemTip = 2, TextTip = 3 };
  static constexpr int kItemCell = 100010000;
  static constexpr int kUIComponentType = 16;

  static void Describe(engine::ComponentRegistry& registry);

  void SetLayout(HoverDir dir);
  void FillData(const Ptr<messages::HoverResource>& tip);
  // Sets the content's text; its binding table, or null without content.
  Ref<core::IVTRefData> SetText(const std::string& text);
  // The item's description and its cell: the cell already there is bound again.
  void SetTextAndItem(const Ptr<messages::VTQ_ResourceResponse>& resource);
  // The item's description and role model `modelId`: a model already there goes back to its pool.
  void SetTextAnd3DModel(const Ptr<messages::VTQ_ResourceResponse>& resource, int32_t modelId);
  void SetPosition(const glm::dvec3& worldPosition);
  void ShowTipsWidget() { Object().SetActive(true); }
  void HideTipsWidget() { Object().SetActive(false); }

 private:
  Ref<engine::SceneObject> HolderOf(const Ref<core::IVTRefData>& parts);
  void LiftAboveGround(ui::ItemCellView& cell);

  Ptr<messages::VTQ_ResourceResponse> latestItem_;
  bool cellOnItsWay_ = false;
};

}  // namespace vt::ui

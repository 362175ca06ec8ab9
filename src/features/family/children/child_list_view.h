#pragma once

#include <optional>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "features/family/children/child_card_item.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::ui {
class AnimationGlueItem;
}  // namespace vt::ui

namespace vt::family {

// The child list (scene 60911): one card per child, strongest first, entering one after another
// on the first fill; the list binds again on its next return to the top and after a child's
// fighting capacity changed. Key 100 opens the family's bonus summary.
class ChildListView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 60911;
  enum Element { SlotParent = 1, CardTemplate = 2, SlotTemplate = 14, SummaryButton = 100 };
  enum Key { SummaryKey = 100, CloseKey = 900 };
  static constexpr float kLateBindDelay = 0.15f;

  std::vector<Ref<ChildCardItem>> childCardItems;
  bool _isNeedSort = true;
  bool _isInit = false;
  std::vector<Ref<ui::AnimationGlueItem>> animationGlueItems;

  // The player's children, highest fighting capacity first.
  static List<Ptr<messages::VTQ_GeneralResponse>> SortedChildren();

  void _OnFunction(int keyEvent) override;
  void _OnForceground(bool topViewerIsfullScreen) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void Refresh();
  void CentreSlots();
  void InitListItem(float delay, engine::Transform& slot,
                    const Ptr<messages::VTQ_GeneralResponse>& child);
  void BindCard(engine::Transform& slot, const Ptr<messages::VTQ_GeneralResponse>& child,
                bool animate, bool create);
  void MarkNeedSort() { _isNeedSort = true; }

  // Where the template puts the slots: the first against the view's left side.
  std::optional<double> slotsStartX_;
};

}  // namespace vt::family

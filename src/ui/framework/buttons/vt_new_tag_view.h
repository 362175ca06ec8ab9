#pragma once

#include <functional>
#include <vector>

#include "base/disposable.h"
#include "core/components/vt_ref_behaviour.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ParticleMoveShiny;
}  // namespace vt::ui

namespace vt::ui {

class UIWidget;

// The red dot on the top-right corner of a button, with an optional count: a pooled unit that the
// button takes from the pool of its template and places under itself.
class VTNewTagView : public core::VTRefPoolBehaviour {
 public:
  enum Element {
    CountLabel = 1,
    PopAnimation = 2,
    Badge = 3,
    BadgeHolder = 4,
    ShineEffect = 10,
    ShineSwitch = 20,
    ShinePicture = 21
  };
  static constexpr int kMaxShownCount = 99;

  int TagNum() const { return tagNum; }
  // Shows the dot with `num`, or hides it for counts under 1; `onUpdate` hears the count.
  void OnTagNew(int num);
  void SetOffset(Ref<VTUIEventTrigger> owner, const NewTagInfo& layout);
  void SetOffset();
  void SetWidgets(const std::vector<Ref<UIWidget>>& widgets);
  void OnWidgetDimensionsChanged();
  void BindUpdate(Callback<void(int)> onUpdate) { this->onUpdate = std::move(onUpdate); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ref<ui::ParticleMoveShiny> Shine();

  Ref<VTUIEventTrigger> trigger;
  NewTagInfo info;
  bool hasInfo = false;
  int tagNum = 0;
  Callback<void(int)> onUpdate;
  bool forceUpdateWidgetBounds = false;
  int mFrameCount = -1;
  DisposablePtr pendingPlacement_;
};

}  // namespace vt::ui

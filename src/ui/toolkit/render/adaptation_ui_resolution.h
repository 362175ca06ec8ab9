#pragma once

#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_rect.h"

namespace vt::ui {

// Anchors the rect on its object to the nearest unclipped panel (or a given object) with fixed
// margins, so that a full-screen element fits any screen.
class AdaptationUIResolution : public engine::Component {
 public:
  static constexpr int kDefaultMargin = 10;

  Ref<engine::SceneObject> anchorTarget;
  int left = -kDefaultMargin;
  int bottom = -kDefaultMargin;
  int right = kDefaultMargin;
  int top = kDefaultMargin;
  AnchorUpdate anchorUpdate = AnchorUpdate::OnUpdate;
  Ref<UIRect> uiRect;

 protected:
  void Start() override;
};

}  // namespace vt::ui

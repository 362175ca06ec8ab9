#pragma once

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/controls/spring_panel.h"

namespace vt::ui {

class UIScrollView;

// On the content of a scroll view: when a drag ends, springs the view so that the child nearest
// the panel's centre (or the next one, for a flick past `nextPageThreshold`) sits in the centre.
class UICenterOnChild : public engine::Component {
 public:
  using OnCenterCallback = Callback<void(const Ref<engine::SceneObject>& centered)>;

  float springStrength = 8;
  float nextPageThreshold = 0;
  SpringPanel::OnFinished onFinished;
  OnCenterCallback onCenter;

  Ref<engine::SceneObject> centeredObject() const { return mCenteredObject; }
  int centeredIndex() const { return mCenteredIndex; }
  int totalChildren() const { return mTotalCount; }

  void Recenter() { Recenter(0, 0); }
  void Recenter(int offsetX, int offsetY);
  void MoveLeft() { Recenter(-1, 0); }
  void MoveRight() { Recenter(1, 0); }
  void MoveUp() { Recenter(0, 1); }
  void MoveDown() { Recenter(0, -1); }
  void CenterOn(engine::Transform* target);
  void CenterOn(engine::Transform* target, const glm::vec3& panelCenter);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  bool FindScrollView();
  void OnDragFinished();

  Ref<UIScrollView> mScrollView;
  Ref<engine::SceneObject> mCenteredObject;
  int mCenteredIndex = -1;
  int mTotalCount = 0;
};

}  // namespace vt::ui

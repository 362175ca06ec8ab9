#pragma once

#include <vector>

#include "base/callback.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::ui {

class UIPanel;
class UIScrollView;

// An endless list made of a few children: as the view scrolls, a child that falls more than
// half the list's length behind is moved to the front, and `onInitializeItem` fills it for its
// new place. The work per scroll step depends on the children, not on how many rows there are.
class UIWrapContent : public engine::Component {
 public:
  using OnInitializeItem =
      Callback<void(const Ref<engine::SceneObject>& go, int wrapIndex, int realIndex)>;

  int itemSize = 100;
  bool cullContent = true;
  int minIndex = 0;
  int maxIndex = 0;
  bool hideInactive = false;
  OnInitializeItem onInitializeItem;

  void SortBasedOnScrollMovement();
  void SortAlphabetically();
  void WrapContent();
  // The children in their slots, first to last.
  const std::vector<Ref<engine::Transform>>& children() const { return mChildren; }

 protected:
  void Start() override;
  virtual void UpdateItem(engine::Transform& item, int index);

 private:
  bool CacheScrollView();
  void CollectChildren();
  void ResetChildPositions();
  void OnMove(UIPanel& panel);

  engine::Transform* mTrans = nullptr;
  Ref<UIPanel> mPanel;
  Ref<UIScrollView> mScroll;
  bool mHorizontal = false;
  bool mFirstTime = true;
  std::vector<Ref<engine::Transform>> mChildren;
};

}  // namespace vt::ui

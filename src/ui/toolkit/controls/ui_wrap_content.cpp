/*
 * Keeps a small set of children looping along a scroll view's axis. A sort finds the panel and
 * scroll view, gathers the children and lays them out in a row, which fixes their slots. From then
 * on the panel's clip movement drives the wrapping, which jumps strayed children by the row's
 * whole length and refills them. Wrapping relies on the panel, axis and child list cached by the
 * last sort, so children added later take part only after another sort.
 */
#include "ui/toolkit/controls/ui_wrap_content.h"

#include <algorithm>

#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/better_list.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::ui {

void UIWrapContent::Start() {
  SortBasedOnScrollMovement();
  WrapContent();
  if (UIPanel* p = mPanel.Get()) p->onClipMove = Bind(this, &UIWrapContent::OnMove);
  mFirstTime = false;
}

void UIWrapContent::OnMove(UIPanel& panel) {
  (void)panel;
  WrapContent();
}

bool UIWrapContent::CacheScrollView() {
  // The search starts at the parent, so a panel on this same object is not taken. The scroll view
  // must sit on the found panel's own object, and movement other than purely horizontal or
  // vertical is refused.
  mTrans = &GetTransform();
  engine::Transform* up = mTrans->Parent();
  mPanel = up != nullptr ? up->Object().GetComponentInParent<UIPanel>() : nullptr;
  mScroll = mPanel ? mPanel->GetComponent<UIScrollView>() : nullptr;
  if (!mScroll) return false;
  if (mScroll->movement == UIScrollView::Movement::Horizontal) {
    mHorizontal = true;
  } else if (mScroll->movement == UIScrollView::Movement::Vertical) {
    mHorizontal = false;
  } else {
    return false;
  }
  return true;
}

void UIWrapContent::CollectChildren() {
  mChildren.clear();
  for (int i = 0; i < mTrans->ChildCount(); ++i) {
    engine::Transform& t = mTrans->GetChild(i);
    if (hideInactive && !t.Object().ActiveInHierarchy()) continue;
    mChildren.emplace_back(&t);
  }
}

void UIWrapContent::SortBasedOnScrollMovement() {
  if (!CacheScrollView()) return;
  CollectChildren();
  if (mHorizontal) {
    StableSort(mChildren.begin(), mChildren.end(), [](const auto& a, const auto& b) {
      return a->LocalPosition().x < b->LocalPosition().x;
    });
  } else {
    // Descending y puts the topmost child in slot 0, matching the downward layout.
    StableSort(mChildren.begin(), mChildren.end(), [](const auto& a, const auto& b) {
      return a->LocalPosition().y > b->LocalPosition().y;
    });
  }
  ResetChildPositions();
}

void UIWrapContent::SortAlphabetically() {
  if (!CacheScrollView()) return;
  CollectChildren();
  StableSort(mChildren.begin(), mChildren.end(),
             [](const auto& a, const auto& b) { return a->Object().Name() < b->Object().Name(); });
  ResetChildPositions();
}

void UIWrapContent::ResetChildPositions() {
  for (std::size_t i = 0; i < mChildren.size(); ++i) {
    engine::Transform& t = *mChildren[i];
    double place = static_cast<double>(i) * itemSize;
    t.SetLocalPosition(mHorizontal ? glm::dvec3(place, 0, 0) : glm::dvec3(0, -place, 0));
    UpdateItem(t, static_cast<int>(i));
  }
}

// `index` is the slot, while the real index comes from the position: in a vertical list with
// `itemSize` 100, a child at y = -300 has real index -3, so rows below the start count negative.
void UIWrapContent::UpdateItem(engine::Transform& item, int index) {
  if (!onInitializeItem || !mScroll) return;
  double along = mScroll->movement == UIScrollView::Movement::Vertical ? item.LocalPosition().y
                                                                       : item.LocalPosition().x;
  int realIndex = PralMath::RoundToInt(along / itemSize);
  onInitializeItem(Ref<engine::SceneObject>(&item.Object()), index, realIndex);
}

void UIWrapContent::WrapContent() {
  if (!mPanel || !mTrans || mChildren.empty()) return;
  float extents = itemSize * static_cast<float>(mChildren.size()) * 0.5f;
  std::array<glm::vec3, 4> corners = mPanel->worldCorners();
  // Brought into the content's local space, to compare with the children's local positions.
  for (glm::vec3& c : corners) c = glm::vec3(mTrans->InverseTransformPoint(glm::dvec3(c)));
  glm::vec3 center = (corners[0] + corners[2]) * 0.5f;
  bool allWithinRange = true;
  float span = extents * 2;
  int axis = mHorizontal ? 0 : 1;
  float min = corners[0][axis] - itemSize;
  float max = corners[2][axis] + itemSize;
  for (std::size_t i = 0; i < mChildren.size(); ++i) {
    engine::Transform* t = mChildren[i].Get();
    if (t == nullptr) continue;
    glm::dvec3 pos = t->LocalPosition();
    float distance = static_cast<float>(pos[axis]) - center[axis];
    // With 5 children of size 100, `extents` is 250 and `span` 500: a child at distance -260 lands
    // at 240. It jumps at most once per call.
    if (distance < -extents || distance > extents) {
      pos[axis] += distance < -extents ? span : -span;
      int realIndex = PralMath::RoundToInt(pos[axis] / itemSize);
      // Equal limits mean an unbounded list. Otherwise a child whose new index is out of limits
      // stays put, and the scroll view is told to restrict itself within the panel.
      if (minIndex == maxIndex || (minIndex <= realIndex && realIndex <= maxIndex)) {
        t->SetLocalPosition(pos);
        UpdateItem(*t, static_cast<int>(i));
      } else {
        allWithinRange = false;
      }
    } else if (mFirstTime) {
      UpdateItem(*t, static_cast<int>(i));
    }
    if (cullContent) {
      // Read again, since `pos` may hold a refused move.
      float along = static_cast<float>(t->LocalPosition()[axis]);
      bool pressed = false;
      if (UICamera::MouseOrTouch* touch = UICamera::currentTouch) {
        pressed = touch->pressed.Get() == &t->Object();
      }
      if (!pressed) t->Object().SetActive(along > min && along < max);
    }
  }
  mScroll->restrictWithinPanel = !allWithinRange;
}

}  // namespace vt::ui

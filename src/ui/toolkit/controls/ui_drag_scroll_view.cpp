/*
 * Passes presses, drags and wheel turns on an item to a scroll view found among its parents. A
 * press chooses the view that the drags after it move, and input is dropped while there is no view
 * or this component is inactive.
 */
#include "ui/toolkit/controls/ui_drag_scroll_view.h"

#include "ui/toolkit/controls/ui_scroll_view.h"

namespace vt::ui {

void UIDragScrollView::FindScrollView() {
  if (!scrollView) scrollView = Object().GetComponentInParent<UIScrollView>();
}

void UIDragScrollView::OnEnable() {
  if (scrollView) return;
  FindScrollView();
}

void UIDragScrollView::Start() {
  FindScrollView();
}

void UIDragScrollView::OnPress(bool isPressed) {
  mPressed = isPressed;
  // The item may have moved to another view (a drag and drop): look again on each press.
  if (isPressed) {
    Ref<UIScrollView> found = Object().GetComponentInParent<UIScrollView>();
    // A press that finds no view above keeps the earlier one, so a view assigned from elsewhere
    // still gets its press and release.
    if (found) scrollView = found;
  }
  if (UIScrollView* view = scrollView.Get(); view != nullptr && IsActiveAndEnabled()) {
    view->Press(isPressed);
  }
}

void UIDragScrollView::OnDrag(glm::vec2 delta) {
  (void)delta;
  if (UIScrollView* view = scrollView.Get(); view != nullptr && IsActiveAndEnabled()) view->Drag();
}

void UIDragScrollView::OnScroll(float delta) {
  if (UIScrollView* view = scrollView.Get(); view != nullptr && IsActiveAndEnabled()) {
    view->Scroll(delta);
  }
}

}  // namespace vt::ui

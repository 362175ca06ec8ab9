/*
 * Measures the children, sizes each column and row to the largest content it has held, then places
 * every listed child in its cell. A request sets `mReposition` and enables the component;
 * `LateUpdate` then does the layout and disables it again, so an idle table gets no updates. While
 * the panel's camera is off, `LateUpdate` returns early and leaves the request standing. A last
 * pass shifts the children to suit the pivot.
 */
#include "ui/toolkit/controls/ui_table.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "ui/toolkit/controls/spring_position.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/better_list.h"

namespace vt::ui {
namespace {

// The first bounds replace the slot's default value, so that default never counts towards the
// size.
void Grow(Bounds& into, const Bounds& b, bool& first) {
  if (first) {
    into = b;
    first = false;
    return;
  }
  into.SetMinMax(glm::min(into.min(), b.min()), glm::max(into.max(), b.max()));
}

}  // namespace

void UITable::SetRepositionNow(bool value) {
  // False is ignored and does not cancel a pending request.
  if (!value) return;
  mReposition = true;
  SetEnabled(true);
}

void UITable::RepositionFrames() {
  // With time stopped the layout runs at once; either way another is queued for `LateUpdate`.
  if (Scene().GetTime().TimeScale() == 0) Reposition();
  mReposition = true;
  SetEnabled(true);
}

void UITable::Init() {
  mInitDone = true;
  mPanel = Object().GetComponentInParent<UIPanel>();
}

void UITable::Start() {
  Init();
  Reposition();
  SetEnabled(false);
}

bool UITable::CameraOff() {
  UIPanel* p = mPanel.Get();
  // A table with no panel or no camera counts as ready and lays out without waiting.
  engine::Camera* cam = p != nullptr ? p->anchorCamera() : nullptr;
  return cam != nullptr && !cam->IsActiveAndEnabled();
}

void UITable::LateUpdate() {
  if (CameraOff()) return;
  if (mReposition) Reposition();
  SetEnabled(false);
}

void UITable::Sort(std::vector<engine::Transform*>& list) {
  StableSort(list.begin(), list.end(), [](engine::Transform* a, engine::Transform* b) {
    return a->Object().Name() < b->Object().Name();
  });
}

std::vector<engine::Transform*> UITable::GetChildList() {
  engine::Transform& t = GetTransform();
  std::vector<engine::Transform*> list;
  for (int i = 0; i < t.ChildCount(); ++i) {
    engine::Transform& child = t.GetChild(i);
    if (hideInactive && !child.Object().ActiveInHierarchy()) continue;
    list.push_back(&child);
  }
  if (sorting == Sorting::None) return list;
  if (sorting == Sorting::Custom) {
    if (onCustomSort) {
      StableSort(list.begin(), list.end(), [&](engine::Transform* a, engine::Transform* b) {
        int c = onCustomSort(*a, *b);
        // Both directions compare strictly, so items that tie keep their child order, inverted or
        // not.
        return inverted ? c > 0 : c < 0;
      });
    } else {
      Sort(list);
    }
    return list;
  }
  StableSort(list.begin(), list.end(), [&](engine::Transform* a, engine::Transform* b) {
    int c = 0;
    if (sorting == Sorting::Alphabetic) {
      c = a->Object().Name().compare(b->Object().Name());
    } else if (sorting == Sorting::Horizontal) {
      c = a->LocalPosition().x < b->LocalPosition().x
              ? -1
              : (a->LocalPosition().x > b->LocalPosition().x);
    } else {
      // The larger y comes first, so the list runs from top to bottom.
      c = a->LocalPosition().y > b->LocalPosition().y
              ? -1
              : (a->LocalPosition().y < b->LocalPosition().y);
    }
    return inverted ? c > 0 : c < 0;
  });
  return list;
}

void UITable::Reposition() {
  // `Reposition` is public and may run before `Start`, and the camera check needs the panel.
  if (!mInitDone && Object().ActiveInHierarchy()) Init();
  if (CameraOff()) {
    // The layout waits for the camera: widget sizes are not known while it is off.
    mReposition = true;
    SetEnabled(true);
    return;
  }
  mReposition = false;
  std::vector<engine::Transform*> children = GetChildList();
  if (!children.empty()) RepositionVariableSize(children);
  if (keepWithinPanel && mPanel) {
    mPanel->ConstrainTargetToBounds(GetTransform(), true);
    if (Ref<UIScrollView> view = mPanel->GetComponent<UIScrollView>()) view->UpdateScrollbars(true);
  }
  if (onReposition) onReposition();
}

void UITable::RepositionVariableSize(std::vector<engine::Transform*>& children) {
  int n = static_cast<int>(children.size());
  int cols = columns > 0 ? columns : n;
  // 7 children in 3 columns give 7 / 3 + 1 = 3 rows; 6 also give 3, the last one left empty.
  int rows = columns > 0 ? n / columns + 1 : 1;
  // Going from 7 to 8 children in 3 columns keeps the shape at 3 by 3, so the earlier sizes stay
  // in use.
  if (_forceUpdate || rows != _cols || cols != _rows) {
    bounds.assign(static_cast<std::size_t>(rows),
                  std::vector<Bounds>(static_cast<std::size_t>(cols)));
    boundsRows.assign(static_cast<std::size_t>(cols), Bounds());
    boundsCols.assign(static_cast<std::size_t>(rows), Bounds());
    rowSet_.assign(static_cast<std::size_t>(cols), false);
    colSet_.assign(static_cast<std::size_t>(rows), false);
    _cols = rows;
    _rows = cols;
    _forceUpdate = false;
  }
  int x = 0;
  int y = 0;
  for (engine::Transform* t : children) {
    Bounds b = PralMath::CalculateRelativeWidgetBounds(t, !hideInactive);
    glm::vec3 scale = t->LocalScale();
    // Scaling brings the child's bounds into the units of its local position, which the offsets
    // below use.
    b.SetMinMax(b.min() * scale, b.max() * scale);
    bounds[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = b;
    // A local flag is needed because an element of `std::vector<bool>` cannot bind to the `bool&`
    // that `Grow` takes.
    bool first = !rowSet_[static_cast<std::size_t>(x)];
    Grow(boundsRows[static_cast<std::size_t>(x)], b, first);
    rowSet_[static_cast<std::size_t>(x)] = true;
    first = !colSet_[static_cast<std::size_t>(y)];
    Grow(boundsCols[static_cast<std::size_t>(y)], b, first);
    colSet_[static_cast<std::size_t>(y)] = true;
    if (++x >= columns && columns > 0) {
      x = 0;
      ++y;
    }
  }
  x = 0;
  y = 0;
  glm::vec2 po = glm::clamp(PralMath::GetPivotOffset(cellAlignment), glm::vec2(0), glm::vec2(1));
  float xOffset = 0;
  float yOffset = 0;
  for (engine::Transform* t : children) {
    const Bounds& b = bounds[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    const Bounds& br = boundsRows[static_cast<std::size_t>(x)];
    const Bounds& bc = boundsCols[static_cast<std::size_t>(y)];
    glm::dvec3 pos = t->LocalPosition();
    // Puts the content's left edge at `xOffset`, then adds the padding and a share of the spare
    // width. A child 40 wide in a column of 100, with `po.x` 0.5 and padding 5, starts 30 + 5 = 35
    // further right.
    pos.x = xOffset + b.extents.x - b.center.x;
    pos.x -= po.x * (b.size().x - br.size().x) - padding.x;
    if (!lockPosY) {
      if (direction == Direction::Down) {
        // Going down, the content's top edge starts at -`yOffset`, and `po.y` = 1 leaves it there
        // apart from the padding.
        pos.y = -yOffset - b.extents.y - b.center.y;
        pos.y += (1 - po.y) * (b.size().y - bc.size().y) - padding.y;
      } else {
        pos.y = yOffset + b.extents.y - b.center.y;
        pos.y -= po.y * (b.size().y - bc.size().y) - padding.y;
      }
    }
    t->SetLocalPosition(pos);
    xOffset += br.size().x + padding.x * 2;
    if (++x >= columns && columns > 0) {
      x = 0;
      ++y;
      xOffset = 0;
      yOffset += bc.size().y + padding.y * 2;
    }
  }
  if (pivot == Pivot::TopLeft) return;
  po = glm::clamp(PralMath::GetPivotOffset(pivot), glm::vec2(0), glm::vec2(1));
  Bounds whole = PralMath::CalculateRelativeWidgetBounds(&GetTransform());
  // For content of 200 by 100 and a pivot offset of (0.5, 0.5), `fx` is 100 and `fy` is -50, so
  // the children move 100 left and 50 up.
  float fx = PralMath::Lerp(0, whole.size().x, po.x);
  float fy = PralMath::Lerp(-whole.size().y, 0, po.y);
  engine::Transform& self = GetTransform();
  for (int i = 0; i < self.ChildCount(); ++i) {
    engine::Transform& t = self.GetChild(i);
    Ref<SpringPosition> sp = t.Object().GetComponent<SpringPosition>();
    if (sp) {
      // A child with a spring has its target shifted instead of its position, with the spring off
      // during the change and enabled afterwards.
      sp->SetEnabled(false);
      sp->target.x -= fx;
      if (!lockPosY) sp->target.y -= fy;
      sp->SetEnabled(true);
    } else {
      glm::dvec3 pos = t.LocalPosition();
      pos.x -= fx;
      if (!lockPosY) pos.y -= fy;
      t.SetLocalPosition(pos);
    }
  }
}

}  // namespace vt::ui

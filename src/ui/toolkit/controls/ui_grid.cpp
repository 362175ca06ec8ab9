/*
 * Lays children out in cells, at once or by springs, and then shifts the whole block to its pivot.
 * `Reposition` collects the children, has `ResetPosition` place them and marks the springs valid.
 * `Update` works only while the component is enabled: it carries out a requested layout or waits
 * for the springs to stop, then disables the component. `mSprings` and `mSpringsValid` carry that
 * state, so a request clears both before enabling.
 */
#include "ui/toolkit/controls/ui_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "ui/toolkit/controls/ui_drag_drop_item.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/better_list.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::ui {
namespace {

// Compared with a squared distance, so it stands for 0.00001 units.
constexpr float kMoveEpsilon = 1e-10f;

bool IsRight(Pivot p) {
  return p == Pivot::TopRight || p == Pivot::Right || p == Pivot::BottomRight;
}
bool IsBottom(Pivot p) {
  return p == Pivot::BottomLeft || p == Pivot::Bottom || p == Pivot::BottomRight;
}

}  // namespace

// Leaves the layout to the next `Update`, so several requests in a frame cost one pass. Passing
// false does not cancel a pending request.
void UIGrid::SetRepositionNow(bool value) {
  if (!value) return;
  mSprings.clear();
  mSpringsValid = false;
  SetEnabled(true);
}

void UIGrid::RepositionFrames() {
  if (Scene().GetTime().TimeScale() == 0) Reposition();
  mSprings.clear();
  mSpringsValid = false;
  SetEnabled(true);
}

void UIGrid::Init() {
  mInitDone = true;
  engine::Transform* up = GetTransform().Parent();
  mPanel = up != nullptr ? up->Object().GetComponentInParent<UIPanel>()
                         : Object().GetComponentInParent<UIPanel>();
  if (!mPanel) mPanel = Object().GetComponentInParent<UIPanel>();
}

void UIGrid::Start() {
  if (!mInitDone) Init();
  // The first layout is placed at once, so children do not slide in from where they stood before.
  // The caller's setting comes back afterwards.
  bool smooth = animateSmoothly;
  animateSmoothly = false;
  Reposition();
  animateSmoothly = smooth;
  SetEnabled(false);
}

void UIGrid::Update() {
  if (!mSpringsValid || mSprings.empty()) {
    Reposition();
    if (mSprings.empty()) SetEnabled(false);
    return;
  }
  bool running = false;
  // A spring that is gone or disabled counts as stopped. The panel constraint and `onReposition`
  // below run on each frame of the animation, including its last, so the callback must bear
  // repeated calls.
  for (const Ref<SpringPosition>& sp : mSprings) running = running || (sp && sp->Enabled());
  if (!running) {
    mSprings.clear();
    mSpringsValid = false;
    SetEnabled(false);
  }
  if (keepWithinPanel) ConstrainWithinPanel();
  if (onReposition) onReposition();
}

std::vector<engine::Transform*> UIGrid::GetChildList() {
  engine::Transform& t = GetTransform();
  std::vector<engine::Transform*> list;
  for (int i = 0; i < t.ChildCount(); ++i) {
    engine::Transform& child = t.GetChild(i);
    if (hideInactive && !child.Object().ActiveInHierarchy()) continue;
    // An item being dragged gives up its cell even while it is still a child here.
    if (UIDragDropItem::IsDragged(child.Object())) continue;
    list.push_back(&child);
  }
  // Snapped children take their cell from where they stand, so sorting them would change nothing.
  if (arrangement == Arrangement::CellSnap || sorting == Sorting::None) return list;
  auto compare = [this](engine::Transform* a, engine::Transform* b) {
    switch (sorting) {
      case Sorting::Alphabetic: return a->Object().Name().compare(b->Object().Name());
      case Sorting::Horizontal:
        return a->LocalPosition().x < b->LocalPosition().x
                   ? -1
                   : (a->LocalPosition().x > b->LocalPosition().x ? 1 : 0);
      case Sorting::Vertical:
        // y points up, so the larger y comes first: 50 is listed before -50.
        return a->LocalPosition().y > b->LocalPosition().y
                   ? -1
                   : (a->LocalPosition().y < b->LocalPosition().y ? 1 : 0);
      default: return onCustomSort ? onCustomSort(*a, *b) : 0;
    }
  };
  if (sorting == Sorting::Custom && !onCustomSort) {
    Sort(list);
    return list;
  }
  StableSort(list.begin(), list.end(), [&](engine::Transform* a, engine::Transform* b) {
    int c = compare(a, b);
    // Inverting flips the test instead of reversing the list. Equal keys answer false both ways,
    // so ties stay in child order.
    return inverted ? c > 0 : c < 0;
  });
  return list;
}

engine::Transform* UIGrid::GetChild(int index) {
  std::vector<engine::Transform*> list = GetChildList();
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                             : nullptr;
}

int UIGrid::GetIndex(engine::Transform* trans) {
  std::vector<engine::Transform*> list = GetChildList();
  auto found = std::find(list.begin(), list.end(), trans);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

void UIGrid::AddChild(engine::Transform& trans) {
  AddChild(trans, true);
}

void UIGrid::AddChild(engine::Transform& trans, bool sort) {
  (void)sort;
  trans.SetParent(&GetTransform(), false);
  std::vector<engine::Transform*> list = GetChildList();
  // Calls the placing step directly, so this path runs neither the panel constraint nor
  // `onReposition`.
  ResetPosition(list);
}

// Takes the child out of this one layout only. It stays parented here, and the next `GetChildList`
// returns it again unless the caller moves or hides it.
bool UIGrid::RemoveChild(engine::Transform& trans) {
  std::vector<engine::Transform*> list = GetChildList();
  auto found = std::find(list.begin(), list.end(), &trans);
  if (found == list.end()) return false;
  list.erase(found);
  ResetPosition(list);
  return true;
}

void UIGrid::Reposition() {
  if (!mInitDone && Object().ActiveInHierarchy()) {
    Init();
  } else if (!mPanel) {
    mPanel = Object().GetComponentInParent<UIPanel>();
  }
  // `sorted` is a one-time switch: it becomes alphabetic sorting if no other sorting is chosen,
  // and is then cleared.
  if (sorted) {
    sorted = false;
    if (sorting == Sorting::None) sorting = Sorting::Alphabetic;
  }
  std::vector<engine::Transform*> list = GetChildList();
  ResetPosition(list);
  // Tells `Update` to wait for the springs just made instead of laying out again; enabling below
  // gives it the frames to do so.
  mSpringsValid = true;
  if (keepWithinPanel) ConstrainWithinPanel();
  if (!mSprings.empty()) SetEnabled(true);
  if (onReposition) onReposition();
}

void UIGrid::ConstrainWithinPanel() {
  UIPanel* p = mPanel.Get();
  if (p == nullptr) return;
  p->ConstrainTargetToBounds(GetTransform(), true);
  if (Ref<UIScrollView> view = p->GetComponent<UIScrollView>()) view->UpdateScrollbars(true);
}

// Works in two passes: the first gives each child its cell counted from the origin, the second
// subtracts one common pivot offset.
void UIGrid::ResetPosition(std::vector<engine::Transform*>& list) {
  mSprings.clear();
  bool smooth = animateSmoothly && Object().ActiveInHierarchy();
  int x = 0;
  int y = 0;
  int maxX = 0;
  int maxY = 0;
  float shift = 0;
  bool basedOnPivot =
      expansionStyle == ExpansionStyle::BasedOnPivot && arrangement != Arrangement::CellSnap;
  for (std::size_t i = 0; i < list.size(); ++i) {
    engine::Transform& t = *list[i];
    glm::dvec3 pos = t.LocalPosition();
    double depth = pos.z;
    if (arrangement == Arrangement::CellSnap) {
      // With cells 100 wide, x 130 snaps to 100 and x 160 to 200. A cell size of 0 leaves that
      // axis free.
      if (cellWidth > 0) pos.x = PralMath::RoundToInt(pos.x / cellWidth) * cellWidth;
      if (cellHeight > 0) pos.y = PralMath::RoundToInt(pos.y / cellHeight) * cellHeight;
    } else if (arrangement == Arrangement::Horizontal) {
      // `x` counts along a line and `y` counts lines. With three per line the fourth child has x 0
      // and y 1: one row down here, one column to the right in the vertical arrangement below.
      pos = {cellWidth * x, -cellHeight * y, depth};
    } else {
      pos = {cellWidth * y, -cellHeight * x, depth};
    }
    if (basedOnPivot) {
      // Mirrors the cells, so the first one stands at the pivot's side and the lines grow away
      // from it.
      if (IsRight(pivot)) pos.x = -pos.x;
      if (IsBottom(pivot)) pos.y = -pos.y;
      if (shift != 0) {
        if (arrangement == Arrangement::Horizontal &&
            (pivot == Pivot::Top || pivot == Pivot::Bottom)) {
          pos.x += shift;
        } else if (arrangement == Arrangement::Vertical &&
                   (pivot == Pivot::Left || pivot == Pivot::Right)) {
          pos.y -= shift;
        }
      }
    }
    if (!smooth) {
      t.SetLocalPosition(pos);
    } else {
      Ref<TweenAlpha> fade = t.Object().GetComponent<TweenAlpha>();
      if (animateFadeIn && fade && fade->Enabled() && fade->value() == 0 && fade->to == 1) {
        // A child fading in appears at its place: the rest of this pass is placed at once too.
        smooth = false;
        t.SetLocalPosition(pos);
      } else {
        if (Ref<SpringPosition> running = t.Object().GetComponent<SpringPosition>();
            running && running->Enabled()) {
          running->Finish();
        }
        glm::dvec3 d = t.LocalPosition() - pos;
        // A child already in place gets no spring; if none needs one, `mSprings` stays empty and
        // `Update` can switch the grid off.
        if (glm::dot(d, d) >= kMoveEpsilon) {
          Ref<SpringPosition> sp = SpringPosition::Begin(t.Object(), glm::vec3(pos), springValue);
          sp->ignoreTimeScale = true;
          mSprings.push_back(sp);
        }
      }
    }
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
    // A `maxPerLine` of 0 never wraps, which keeps all children in one line.
    if (++x >= maxPerLine && maxPerLine > 0) {
      x = 0;
      ++y;
      int remaining = static_cast<int>(list.size() - i - 1);
      // Centres a last line that lacks two cells or more. Six children at four per line with cells
      // of 100 leave 2, so `empty` is 2 and `shift` is 100: the last two go from 0 and 100 to 100
      // and 200, the middle of 0 to 300.
      if (remaining <= maxPerLine - 2) {
        int empty = maxPerLine - remaining;
        float cell = arrangement == Arrangement::Horizontal ? cellWidth : cellHeight;
        shift = static_cast<float>(PralMath::RoundToInt(empty * 0.5f * cell));
      }
    }
  }
  // Rows that start at a side of their box move from its middle to that side.
  float intoBox = 0;
  if (arrangement != Arrangement::CellSnap && boxHeight > cellHeight) {
    if (IsBottom(pivot)) {
      intoBox = -(boxHeight - cellHeight) / 2;
    } else if (pivot == Pivot::TopLeft || pivot == Pivot::Top || pivot == Pivot::TopRight) {
      intoBox = (boxHeight - cellHeight) / 2;
    }
  }
  if (pivot == Pivot::TopLeft && intoBox == 0) return;
  glm::vec2 po = glm::clamp(PralMath::GetPivotOffset(pivot), glm::vec2(0), glm::vec2(1));
  float fx = 0;
  float fy = 0;
  if (pivot == Pivot::TopLeft) {
    // The first cell stands at the origin.
  } else if (arrangement == Arrangement::Horizontal) {
    // Three cells of 100 in a row give `maxX` 2; with `po.x` at 0.5, `fx` is 100 and the cells at
    // 0, 100, 200 end at -100, 0, 100.
    fx = PralMath::Lerp(0, maxX * cellWidth, po.x);
    fy = PralMath::Lerp(-maxY * cellHeight, 0, po.y);
  } else {
    fx = PralMath::Lerp(0, maxY * cellWidth, po.x);
    fy = PralMath::Lerp(-maxX * cellHeight, 0, po.y);
  }
  // A mirrored axis already starts at the pivot, so its offset is dropped; otherwise the block
  // would be moved twice.
  if (basedOnPivot) {
    if (pivot == Pivot::TopRight || pivot == Pivot::Right) {
      fx = 0;
    } else if (pivot == Pivot::BottomRight) {
      fx = 0;
      fy = 0;
    } else if (pivot == Pivot::BottomLeft || pivot == Pivot::Bottom) {
      fy = 0;
    }
  }
  // The offset is subtracted from positions, so a positive `intoBox` raises the cells: a box of
  // 300 with cells of 100 moves top pivots up by 100 and bottom ones down by 100.
  fy -= intoBox;
  for (engine::Transform* t : list) {
    Ref<SpringPosition> sp = t->Object().GetComponent<SpringPosition>();
    // A child still under way has its spring's target moved, since the spring would pull a changed
    // position back to the old target.
    if (smooth && sp && sp->Enabled()) {
      sp->target.x -= fx;
      sp->target.y -= fy;
    } else {
      glm::dvec3 pos = t->LocalPosition();
      pos.x -= fx;
      pos.y -= fy;
      t->SetLocalPosition(pos);
    }
  }
}

}  // namespace vt::ui

#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::engine {
class Camera;
}

namespace vt::ui {

class UICenterOnChild;

// Content dragged inside a clipped panel, with momentum when let go, a spring back inside the
// panel's edges, the mouse wheel and optional scroll bars. It sits on the panel's object and
// scrolls by moving that object while moving the panel's clip offset back the same amount.
class UIScrollView : public engine::Component {
 public:
  enum class Movement { Horizontal = 0, Vertical = 1, Unrestricted = 2, Custom = 3 };
  enum class DragEffect { None = 0, Momentum = 1, MomentumAndSpring = 2 };
  enum class ShowCondition { Always = 0, OnlyIfNeeded = 1, WhenDragging = 2 };
  using OnDragNotification = Callback<void()>;

  // Momentum below this (in world units a frame) counts as stopped.
  static constexpr float kStoppedMomentum = 0.0001f;
  // A restriction shorter than this (squared) needs no move.
  static constexpr float kRestrictEpsilon = 0.1f;

  // All enabled scroll views.
  static std::vector<Ref<UIScrollView>>& list() { return sList; }

  Movement movement = Movement::Horizontal;
  DragEffect dragEffect = DragEffect::MomentumAndSpring;
  bool restrictWithinPanel = true;
  bool constrainOnDrag = false;
  bool disableDragIfFits = false;
  bool smoothDragStart = true;
  bool iOSDragEmulation = true;
  float scrollWheelFactor = 0.25f;
  float momentumAmount = 35;
  float springStrength = 8;
  float dampenStrength = 9;
  Ref<UIProgressBar> horizontalScrollBar;
  Ref<UIProgressBar> verticalScrollBar;
  ShowCondition showScrollBars = ShowCondition::OnlyIfNeeded;
  glm::vec2 customMovement{1, 0};
  Pivot contentPivot = Pivot::TopLeft;
  OnDragNotification onDragStarted;
  OnDragNotification onDragFinished;
  OnDragNotification onMomentumMove;
  OnDragNotification onStoppedMoving;
  // A speed factor for the decay of the wheel and the momentum.
  float faster = 2;
  glm::vec2 relativePositionOnReset{0};
  Ref<UICenterOnChild> centerOnChild;

  UIPanel* panel() const { return mPanel.Get(); }
  bool isDragging() const { return mPressed && mDragStarted; }
  const glm::vec3& currentMomentum() const { return mMomentum; }
  void SetCurrentMomentum(const glm::vec3& value) {
    mMomentum = value;
    mShouldMove = true;
  }

  // The content's bounds in the view's space: computed from its widgets, or set from outside
  // until `ResetBounds`.
  virtual const Bounds& bounds();
  virtual void SetBounds(const Bounds& value);
  void ResetBounds();

  bool canMoveHorizontally() const;
  bool canMoveVertically() const;
  virtual bool shouldMoveHorizontally();
  virtual bool shouldMoveVertically();
  virtual bool shouldMove();

  bool RestrictWithinBounds(bool instant) { return RestrictWithinBounds(instant, true, true); }
  bool RestrictWithinBounds(bool instant, bool horizontal, bool vertical);
  void DisableSpring();
  // Stops the current drag from moving the content, for the rest of it.
  void BreakShouldMove() { mShouldMove = false; }
  virtual void UpdateScrollbars(bool recalculateBounds);
  void QueueUpdateScrollbars() { mUpdateScrollbars = true; }
  virtual void SetDragAmount(float x, float y, bool updateScrollbars);
  void ResetPosition();
  virtual void MoveRelative(const glm::vec3& relative);
  void MoveAbsolute(const glm::vec3& absolute);
  void OnScrollBar();

  // The view that a press on `pressed` moves when the object has no drag of its own: the
  // nearest one above it, unless the object moves a view itself (a drag-scroll component) or
  // takes the drag (a drag-and-drop item, a slider or scroll bar, a trigger listening for drags).
  // A button or any other collider in a list's row thus scrolls the list like its ground does.
  static Ref<UIScrollView> CarrierOf(engine::SceneObject& pressed);
  // The view of the same screen whose clipped area holds `screenPos`, for a press that lands
  // on the screen's ground between a list's rows (its window's frame, a well): the list then
  // scrolls as a drag on a row does. Where views overlap the one drawn on top wins; null when
  // the press lands outside every view or on an object that takes the drag itself.
  static Ref<UIScrollView> CarrierAt(engine::SceneObject& pressed, glm::vec2 screenPos,
                                     engine::Camera& camera);

  // From the objects being dragged (through their drag-scroll component, or the input camera
  // for those that `CarrierOf` finds).
  void Press(bool pressed);
  void Drag();
  void Scroll(float delta);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  bool PlaneHit(glm::vec2 screenPos, glm::dvec3& hit) const;
  void UpdateBar(UIProgressBar* bar, float contentMin, float contentMax, float viewMin,
                 float viewMax, bool inverted);

  static inline std::vector<Ref<UIScrollView>> sList;

  engine::Transform* mTrans = nullptr;
  Ref<UIPanel> mPanel;
  glm::dvec3 mPlaneOrigin{0};
  glm::dvec3 mPlaneNormal{0, 0, -1};
  glm::dvec3 mLastPos{0};
  bool mPressed = false;
  glm::vec3 mMomentum{0};
  float mScroll = 0;
  Bounds mBounds;
  bool mCalculatedBounds = false;
  bool mShouldMove = false;
  bool mIgnoreCallbacks = false;
  int mDragID = -10;
  glm::vec2 mDragStartOffset{0};
  bool mDragStarted = false;
  bool setBounds = false;
  bool mStarted = false;
  bool mUpdateScrollbars = false;
};

}  // namespace vt::ui

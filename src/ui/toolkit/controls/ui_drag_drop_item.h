#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/core/ui_event_receiver.h"

namespace vt::ui {

class UIGrid;
class UITable;
class UIDragScrollView;
class UIButton;
class UIRoot;

// An item the player picks up and drops elsewhere: on a drag it leaves its grid or table for
// the drag root, follows the finger, and on release goes under the drop container of the object
// beneath (or back where it was). A drag along the other axis than `restriction` scrolls the
// view instead; `PressAndHold` waits `pressAndHoldDelay` before picking up.
class UIDragDropItem : public engine::Component, public IUIEventReceiver {
 public:
  enum class Restriction { None = 0, Horizontal = 1, Vertical = 2, PressAndHold = 3 };

  static constexpr float kDefaultHoldSeconds = 1;

  // Items being dragged now.
  static std::vector<Ref<UIDragDropItem>>& draggedItems() { return sDragged; }
  static bool IsDragged(const engine::SceneObject& go);

  Restriction restriction = Restriction::None;
  bool clickToDrag = false;
  bool cloneOnDrag = false;
  bool interactable = true;
  float pressAndHoldDelay = kDefaultHoldSeconds;

  void OnPress(bool isPressed) override;
  void OnDragStart() override;
  void OnDrag(glm::vec2 delta) override;
  void OnDragEnd() override;
  void OnClick() override;

  // Picks the item up (or a copy of it, with `cloneOnDrag`).
  void StartDragging();
  void EnableDragScrollView();
  bool isDragging() const { return mDragging; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void Update() override;

  virtual void OnDragDropStart();
  virtual void OnDragDropMove(glm::vec2 delta);
  virtual void OnDragDropRelease(const Ref<engine::SceneObject>& surface);
  virtual void OnDragDropEnd(const Ref<engine::SceneObject>& surface);
  virtual void OnClone(engine::SceneObject& original) { (void)original; }

 private:
  void SetCollidersEnabled(bool enabled);
  void SetButtonEnabled(bool enabled);
  void FindContainers();

  static inline std::vector<Ref<UIDragDropItem>> sDragged;
  static inline int mIgnoreClick = -1;

  engine::Transform* mTrans = nullptr;
  Ref<engine::Transform> mParent;
  Ref<UIGrid> mGrid;
  Ref<UITable> mTable;
  double mDragStartTime = 0;
  Ref<UIDragScrollView> mDragScrollView;
  bool mPressed = false;
  bool mDragging = false;
  int mEnableDragScrollIn = 0;  // frames until the drag-scroll component comes back on
};

// Marks where dropped items go: on an object that receives drops, items move under
// `reparentTarget` (or under this object).
class UIDragDropContainer : public engine::Component {
 public:
  Ref<engine::Transform> reparentTarget;
};

// The object dragged items move under while they are dragged, above every other screen.
class UIDragDropRoot : public engine::Component {
 public:
  static Ref<engine::Transform> root() { return sRoot; }

 protected:
  void OnEnable() override { sRoot = Ref<engine::Transform>(&GetTransform()); }
  void OnDisable() override {
    if (sRoot.Get() == &GetTransform()) sRoot = nullptr;
  }

 private:
  static inline Ref<engine::Transform> sRoot;
};

}  // namespace vt::ui

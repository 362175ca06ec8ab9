#pragma once

#include <array>

#include <glm/glm.hpp>

#include "base/ref.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/core/better_list.h"

namespace vt::ui {

class UIRoot;
class UIRect;

// Marks an object that follows a rect's value (a label's text, a texture) when it changes.
class ISyncCtrl {
 public:
  virtual ~ISyncCtrl() = default;
  // Told of any host's change; the typed form below passes on hosts of its own type only.
  virtual void OnSyncHost(UIRect& host) { (void)host; }
};

// A sync controller for hosts of type `T`: told with the host whenever the host's value changes.
template <class T>
class IUIRectSyncCtrl : public ISyncCtrl {
 public:
  virtual void OnSync(T& host) = 0;
  void OnSyncHost(UIRect& host) override {
    if (T* typed = dynamic_cast<T*>(&host)) OnSync(*typed);
  }
};

// What a rect offers sync controllers: they register to hear of its changes.
class IUIRectSyncHost {
 public:
  virtual ~IUIRectSyncHost() = default;
  virtual void RegisterSyncCtrl(const Ref<ISyncCtrl>& ctrl) = 0;
  virtual void UnRegisterSyncCtrl(const Ref<ISyncCtrl>& ctrl) = 0;
};

// When a rect follows its anchors.
enum class AnchorUpdate { OnEnable = 0, OnUpdate = 1, OnStart = 2 };

// The base of every rectangle of the widget kit, widgets and panels alike: it keeps its place
// relative to the sides of other rects or objects (anchors), finds its parent rect and its root,
// caches its transform and object, and carries the cache flag with which a whole screen is put
// away without being torn down.
class UIRect : public engine::Component, public IUIRectSyncHost {
 public:
  // One side's anchor: a target, a place along the target's side (0 the left or bottom edge,
  // 1 the right or top edge) and a pixel offset from there.
  class AnchorPoint {
   public:
    AnchorPoint() = default;
    explicit AnchorPoint(float relativeValue) : relative(relativeValue) {}

    Ref<engine::Transform> target;
    float relative = 0;
    int absolute = 0;
    Ref<UIRect> rect;               // the target's rect, cached by ResetAnchors
    Ref<engine::Camera> targetCam;  // the camera that draws a target with no rect

    void Set(float relativeValue, float absoluteValue);
    void Set(const Ref<engine::Transform>& t, float relativeValue, float absoluteValue);
    // Makes the point keep its current place against a new target.
    void SetToNearest(float offsetFromStart, float offsetFromMiddle, float offsetFromEnd);
    void SetHorizontal(const glm::vec3& parentPos, float localPos);
    void SetVertical(const glm::vec3& parentPos, float localPos);
    // The four sides of the target relative to `relativeTo`, or false when it has none.
    bool GetSides(engine::Transform* relativeTo, std::array<glm::vec3, 4>& sides) const;
  };

  UIRect();
  ~UIRect() override;

  AnchorPoint leftAnchor{0.0f};
  AnchorPoint rightAnchor{1.0f};
  AnchorPoint bottomAnchor{0.0f};
  AnchorPoint topAnchor{1.0f};
  AnchorUpdate updateAnchors = AnchorUpdate::OnStart;
  float finalAlpha = 1;

  engine::Transform& cachedTransform();
  engine::SceneObject& cachedSceneObject();
  int cacheInstanceId();

  bool isFullyAnchored() const {
    return leftAnchor.target && rightAnchor.target && topAnchor.target && bottomAnchor.target;
  }
  virtual bool isAnchoredHorizontally() const { return leftAnchor.target || rightAnchor.target; }
  virtual bool isAnchoredVertically() const { return bottomAnchor.target || topAnchor.target; }
  virtual bool canBeAnchored() const { return true; }

  // The nearest rect on the ancestors, looked up once.
  Ref<UIRect> parent();
  // The root that scales this rect's tree, looked up once on the topmost rect.
  Ref<UIRoot> root();
  // The camera that draws this rect's layer.
  engine::Camera* anchorCamera();

  virtual bool IsCache() const { return mCache; }
  virtual void SetIsCache(bool cache) { mCache = cache; }

  virtual float alpha() const = 0;
  virtual void SetAlpha(float value) = 0;
  virtual float CalculateFinalAlpha(int frameID) = 0;
  // Corners in the rect's own space and in the world: bottom left, top left, top right, bottom
  // right.
  virtual const std::array<glm::vec3, 4>& localCorners() = 0;
  virtual const std::array<glm::vec3, 4>& worldCorners() = 0;
  // Marks the rect (and, when asked, the rects under it) for a fresh alpha and geometry.
  virtual void Invalidate(bool includeChildren);
  // Left, top, right and bottom side centres relative to `relativeTo` (the world when null).
  virtual const std::array<glm::vec3, 4>& GetSides(engine::Transform* relativeTo);

  void SetAnchor(const Ref<engine::Transform>& t);
  void SetAnchor(const Ref<engine::SceneObject>& go, int left, int bottom, int right, int top);
  void ResetAnchors();
  void ResetAndUpdateAnchors();
  // Follows the anchors now, once per frame at most.
  void UpdateAnchors();
  // Sets the rect's size and place in its parent's space.
  virtual void SetRect(float x, float y, float width, float height) = 0;
  virtual void ParentHasChanged();

  void RegisterSyncCtrl(const Ref<ISyncCtrl>& ctrl) override;
  void UnRegisterSyncCtrl(const Ref<ISyncCtrl>& ctrl) override;
  int SyncCtrlCount() const { return syncCtrls.size; }
  // The rects under this one that it tells of changes.
  int ChildRectCount() const { return mChildren.size; }
  // Called by rects whose value changed (a label's text, a texture's texture): tells the sync
  // controllers for the rect's type, in the order they registered.
  virtual void OnSyncValue();
  // Empties the child list of this rect's parent rect.
  virtual void RemoveAllChildren();

  // Whether this rect exists (callers test a possibly dead handle).
  static bool op_Implicit(const Ref<UIRect>& rect) { return rect.IsAlive(); }

  // The frame number, from the scene's clock.
  int Frame() const;

 protected:
  friend class UIPanel;
  friend class UIWidget;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The kit's own hooks, run from the engine's.
  virtual void OnInit();
  virtual void OnAwakeRect() {}
  virtual void OnDisableRect() {}
  virtual void OnAnchor() = 0;
  virtual void OnStart() = 0;
  virtual void OnUpdate() {}

  void UpdateAnchorsInternal(int frame);
  // A point of an anchor relative to this rect's parent, for anchors to plain objects.
  glm::vec3 GetLocalPos(const AnchorPoint& ac, engine::Transform* trans);

  engine::Transform* mTrans = nullptr;  // the component's own transform, which outlives it
  engine::SceneObject* mGo = nullptr;
  BetterList<Ref<UIRect>> mChildren;
  bool mChanged = true;
  bool mParentFound = false;
  bool mUpdateAnchors = true;
  int mUpdateFrame = -1;
  bool mAnchorsCached = false;
  Ref<UIRoot> mRoot;
  Ref<UIRect> mParent;
  bool mRootSet = false;
  Ref<engine::Camera> mCam;
  bool mStarted = false;
  bool mCache = false;
  int mInstancxeId = -1;
  BetterList<Ref<ISyncCtrl>> syncCtrls;
  static inline std::array<glm::vec3, 4> mSides{};
};

}  // namespace vt::ui

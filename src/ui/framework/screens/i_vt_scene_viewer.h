#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"

namespace vt::engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace vt::engine

namespace vt::data {
class ScenePrefabItem;
class VTGotoCmdList;
}  // namespace vt::data

namespace vt::messages {
class UIHintResponse;
}  // namespace vt::messages

namespace vt::ui {

class UICamera;
class VTGuideNotify;
class IVTSceneViewer;

// What a screen tells when its template has loaded and started.
using SceneLoadedCallback = Callback<void(Ref<IVTSceneViewer>)>;

// A pool host (a timeline, a role, a list element) that asks to go back to its pool when the
// screen it lives on unloads.
class IPoolHost {
 public:
  virtual ~IPoolHost() = default;
  virtual void PoolPush() = 0;
};

// What is told when a floating hint has played.
class IHintParent {
 public:
  virtual ~IHintParent() = default;
  virtual void OnEndHintAnim() = 0;
};

// A screen as the screen manager, the back key, the guide, buttons and timelines see it. The
// screen manager drives, for a new screen: `SetConfigure`, `_SetLoadedEvent` with the opener's
// callback, then (next tick) `SetLayer` on every shown screen, `_OnForceground` on the top one and
// `_OnBackground` on the others; the screen's start step ends with its loaded callbacks. For a
// cached screen: `_OnCachePopPre`, `SetVisible(true)`, `Show`, `_OnRevert` (reverting only),
// `_OnCachePop`. Removing: `_OnCachePush` and `SetVisible(false)` to cache, else `PrepareDestroy`.
class IVTSceneViewer {
 public:
  virtual ~IVTSceneViewer() = default;

  virtual int SceneId() const = 0;
  virtual bool IsFullScreen() const = 0;
  virtual void SetConfigure(Ptr<data::ScenePrefabItem> data) = 0;
  virtual const Ptr<data::ScenePrefabItem>& GetConfigure() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsShow() const = 0;
  virtual bool IsHide() const = 0;
  virtual bool IsShowMainUI() const = 0;
  virtual Ref<UICamera> GetUICam() = 0;
  virtual engine::Camera* GetCam() = 0;
  virtual void PrepareDestroy() = 0;
  virtual void OnBack() = 0;
  virtual void OnHelp() = 0;
  virtual void _SetLoadedEvent(SceneLoadedCallback callback) = 0;
  virtual void _OnLoadedScene() = 0;
  virtual void _OnProcessBackKey() = 0;
  virtual void SetLayer(int layer, int level) = 0;
  virtual void _SetFocus(bool focus) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void _OnForceground(bool topViewerIsfullScreen) = 0;
  virtual void _OnBackground(bool topViewerIsfullScreen, int topSceneId) = 0;
  virtual void _OnCachePopPre() = 0;
  virtual void _OnCachePop() = 0;
  virtual void _OnRevert() = 0;
  virtual void _OnCachePush() = 0;
  virtual void _OnCallFadeOut() = 0;
  virtual void Goto(Ptr<data::VTGotoCmdList> data, int index, bool immediately,
                    Callback<void()> onFinish) = 0;
  virtual Ref<engine::SceneObject> GetSceneObject() = 0;
  virtual engine::Transform* GetTransform(int id) = 0;
  virtual void AddHint(const Ptr<messages::UIHintResponse>& resp) = 0;
  virtual void TriggerCloseCheck(int functionId) = 0;
  virtual void OnFocus(Ref<engine::SceneObject> uObj, Callback<void()> onFinish,
                       float duration) = 0;
  virtual void RegisterPoolHost(IPoolHost& poolHost) = 0;
  virtual void ___preprocess() = 0;
  virtual std::vector<Ref<VTGuideNotify>> FindTriggers() = 0;
};

}  // namespace vt::ui

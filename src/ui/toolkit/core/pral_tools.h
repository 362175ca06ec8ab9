#pragma once

#include <climits>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "base/ref.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::ui {

class UIPanel;
class UIRoot;
class UICamera;

// Scene helpers of the widget kit: the camera of a layer, collider fitting, child and component
// look-ups, widget creation, and the screen's size.
class PralTools {
 public:
  // The camera that draws `layer`, memoised per frame.
  static engine::Camera* FindCameraForLayer(engine::Scene& scene, int layer);
  // Fits the box collider of the widget's object (a 3D or a 2D one) to the widget's rectangle.
  static void UpdateWidgetCollider(UIWidget& w);
  static void UpdateWidgetCollider(engine::SceneObject& go);
  // Adds a 2D box collider fitted to the widget on `go` when it has none.
  static void AddWidgetCollider(engine::SceneObject& go);
  static bool IsChild(const engine::Transform* parent, const engine::Transform* child);
  static void DestroyChildren(engine::Transform& t);
  static glm::vec4 ApplyPMA(const glm::vec4& c);
  static void MarkParentAsChanged(engine::SceneObject& obj);
  // The screen's size in pixels.
  static glm::vec2 screenSize(const engine::Scene& scene);
  static void SetActive(engine::SceneObject& go, bool state);

  template <class T>
  static Ref<T> AddMissingComponent(engine::SceneObject& obj) {
    Ref<T> found = obj.GetComponent<T>();
    if (found) return found;
    return obj.AddComponent<T>();
  }
  static Ref<engine::SceneObject> AddChild(engine::SceneObject& parent, const std::string& name);
  // The depth one above the deepest widget under `obj`.
  static int CalculateNextDepth(engine::SceneObject& obj);
  static constexpr int kNextDepth = INT_MAX;
  template <class T>
  static Ref<T> AddWidget(engine::SceneObject& obj, int depth = kNextDepth) {
    int d = depth == kNextDepth ? CalculateNextDepth(obj) : depth;
    Ref<engine::SceneObject> child = AddChild(obj, "Widget");
    Ref<T> widget = child->AddComponent<T>();
    widget->SetDimensions(UIWidget::kDefaultSize, UIWidget::kDefaultSize);
    widget->SetDepth(d);
    return widget;
  }
  template <class T>
  static Ref<T> FindInParents(engine::Transform* t) {
    if (t == nullptr) return nullptr;
    return t->Object().GetComponentInParent<T>();
  }

  // Forgets the memoised cameras (a new engine, a test).
  static void ResetCameraCache();

 private:
  static inline engine::Camera* cacheFindCamera = nullptr;  // checked against cacheFindCameraRef
  static inline Ref<engine::Camera> cacheFindCameraRef;
  static inline long long cacheFindCameraFrameCount = -1;
  static inline const engine::Scene* cacheScene = nullptr;
  static inline std::unordered_map<int, Ref<engine::Camera>> cacheFindCameras;
};

// The engine's unscaled clock, which the kit's animations run on so that they go on while the
// game's time scale is 0.
class RealTime final : public engine::Component {
 public:
  static double time(const engine::Scene& scene);
  static double deltaTime(const engine::Scene& scene);
};

}  // namespace vt::ui

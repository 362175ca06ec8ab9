/*
 * Helps widgets and controls with their scene objects: it finds the camera that sees a layer, fits
 * colliders to what is drawn, and adds or removes children. The camera search keeps a static memo
 * tied to one scene and one frame, while the other helpers work directly on the objects passed in.
 * `AddWidgetCollider` makes sure a collider exists and then refits it, from the object's own
 * widget or else from the bounds of its children.
 */
#include "ui/toolkit/core/pral_tools.h"

#include <algorithm>

#include "engine/input/collider.h"
#include "engine/render/render_module.h"
#include "engine/time/clock.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_rect.h"
#include "ui/toolkit/core/ui_root.h"

namespace vt::ui {

// With the scene pointer cleared, the next search cannot match the memo and starts afresh.
void PralTools::ResetCameraCache() {
  cacheFindCamera = nullptr;
  cacheFindCameraRef = nullptr;
  cacheFindCameraFrameCount = -1;
  cacheScene = nullptr;
  cacheFindCameras.clear();
}

// Tries this frame's memo first, then the input cameras of the scene, then the main camera and the
// others. A failed search is not remembered, so it runs in full again on the next call.
engine::Camera* PralTools::FindCameraForLayer(engine::Scene& scene, int layer) {
  if (layer < 0 || layer >= engine::kLayerCount) return nullptr;
  long long frame = scene.GetTime().FrameCount();
  // Two scenes can be at the same frame number, so the frame alone would not show that the memo
  // belongs to another scene.
  if (cacheScene != &scene) {
    ResetCameraCache();
    cacheScene = &scene;
  }
  if (frame == cacheFindCameraFrameCount) {
    // This is the last camera tried, perhaps for another layer, so it is tested again for this
    // one.
    if (engine::Camera* cam = cacheFindCameraRef.Get();
        cam != nullptr && cam->IsActiveAndEnabled() && cam->Sees(layer)) {
      return cam;
    }
    auto found = cacheFindCameras.find(layer);
    if (found != cacheFindCameras.end() && found->second) return found->second.Get();
  } else {
    cacheFindCameraFrameCount = frame;
    cacheFindCameras.clear();
  }
  // Remembers the camera as the last one tried even when it is refused; only a camera that sees
  // the layer is stored under it.
  auto accept = [&](engine::Camera* cam) {
    cacheFindCamera = cam;
    cacheFindCameraRef = Ref<engine::Camera>(cam);
    if (cam == nullptr || !cam->Sees(layer)) return false;
    cacheFindCameras[layer] = Ref<engine::Camera>(cam);
    return true;
  };
  for (const Ref<UICamera>& uc : UICamera::list()) {
    if (UICamera* input = uc.Get(); input != nullptr && &input->Scene() == &scene) {
      if (accept(input->cachedCamera())) return input->cachedCamera();
    }
  }
  if (engine::RenderModule* module = engine::RenderModule::For(scene)) {
    if (engine::Camera* main = module->MainCamera(); main != nullptr && accept(main)) return main;
    for (engine::Camera* cam : module->Cameras()) {
      if (cam->IsActiveAndEnabled() && accept(cam)) return cam;
    }
  } else {
    for (const Ref<engine::Camera>& cam : scene.FindComponents<engine::Camera>()) {
      if (cam->Enabled() && accept(cam.Get())) return cam.Get();
    }
  }
  return nullptr;
}

void PralTools::UpdateWidgetCollider(UIWidget& w) {
  engine::SceneObject& go = w.Object();
  glm::vec4 dims = w.drawingDimensions();
  // The dimensions are left, bottom, right, top: (-50, -20, 50, 20) gives centre (0, 0) and size
  // (100, 40). The 3D box below keeps its own z centre and depth.
  glm::vec2 center((dims.x + dims.z) * 0.5f, (dims.y + dims.w) * 0.5f);
  glm::vec2 size(dims.z - dims.x, dims.w - dims.y);
  if (Ref<engine::BoxCollider> box = go.GetComponent<engine::BoxCollider>()) {
    box->center = glm::vec3(center, box->center.z);
    box->size = glm::vec3(size, box->size.z);
  }
  if (Ref<engine::BoxCollider2D> box = go.GetComponent<engine::BoxCollider2D>()) {
    box->offset = center;
    box->size = size;
  }
}

void PralTools::UpdateWidgetCollider(engine::SceneObject& go) {
  if (Ref<UIWidget> w = go.GetComponent<UIWidget>()) return UpdateWidgetCollider(*w);
  // A control without a widget of its own (a switch of box and label) is tapped wherever its
  // children are drawn.
  Bounds bounds = PralMath::CalculateRelativeWidgetBounds(&go.GetTransform());
  // With nothing drawn the bounds are empty, and the collider keeps its earlier size rather than
  // shrinking to nothing.
  if (bounds.size().x <= 0 || bounds.size().y <= 0) return;
  if (Ref<engine::BoxCollider> box = go.GetComponent<engine::BoxCollider>()) {
    box->center = glm::vec3(glm::vec2(bounds.center), box->center.z);
    box->size = glm::vec3(glm::vec2(bounds.size()), box->size.z);
  }
  if (Ref<engine::BoxCollider2D> box = go.GetComponent<engine::BoxCollider2D>()) {
    box->offset = glm::vec2(bounds.center);
    box->size = glm::vec2(bounds.size());
  }
}

void PralTools::AddWidgetCollider(engine::SceneObject& go) {
  // An object that already has a collider gets no second one. The refit that follows changes only
  // box colliders.
  if (!go.GetComponent<engine::Collider>()) go.AddComponent<engine::BoxCollider2D>();
  UpdateWidgetCollider(go);
}

bool PralTools::IsChild(const engine::Transform* parent, const engine::Transform* child) {
  if (child == nullptr || parent == nullptr) return false;
  return child->IsChildOf(*parent);
}

void PralTools::DestroyChildren(engine::Transform& t) {
  while (t.ChildCount() > 0) {
    engine::Transform& child = t.GetChild(0);
    Ref<engine::SceneObject> go(&child.Object());
    // Detaching lowers the child count at once, and that is what ends the loop, whenever the
    // destruction itself takes effect.
    child.SetParent(nullptr, true);
    t.Scene().Destroy(go);
  }
}

// Multiplies the colour by its alpha: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
glm::vec4 PralTools::ApplyPMA(const glm::vec4& c) {
  if (c.a == 1) return c;
  return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

void PralTools::MarkParentAsChanged(engine::SceneObject& obj) {
  for (const Ref<UIRect>& rect : obj.GetComponentsInChildren<UIRect>(true)) {
    if (rect) rect->ParentHasChanged();
  }
}

glm::vec2 PralTools::screenSize(const engine::Scene& scene) {
  if (const engine::RenderModule* module = engine::RenderModule::For(scene)) {
    return {module->Display().Width(), module->Display().Height()};
  }
  // Without a render module there is no display to ask, so the design size stands in.
  return {UIRoot::kDesignWidth, UIRoot::kDesignHeight};
}

void PralTools::SetActive(engine::SceneObject& go, bool state) {
  go.SetActive(state);
}

Ref<engine::SceneObject> PralTools::AddChild(engine::SceneObject& parent, const std::string& name) {
  Ref<engine::SceneObject> child = parent.Scene().CreateObject(name, &parent.GetTransform());
  // Cameras are chosen by layer, so the child takes its parent's to be seen by the same ones.
  child->SetLayer(parent.Layer());
  return child;
}

int PralTools::CalculateNextDepth(engine::SceneObject& obj) {
  // Starting at -1 gives 0 for an object without widgets; depths of 3 and 7 give 8.
  int depth = -1;
  for (const Ref<UIWidget>& w : obj.GetComponentsInChildren<UIWidget>(true)) {
    if (w) depth = std::max(depth, w->depth());
  }
  return depth + 1;
}

// Unscaled time does not follow the game's time scale, so what is timed by it keeps its pace when
// the game slows down.
double RealTime::time(const engine::Scene& scene) {
  return scene.GetTime().UnscaledTime();
}

double RealTime::deltaTime(const engine::Scene& scene) {
  return scene.GetTime().UnscaledDeltaTime();
}

}  // namespace vt::ui

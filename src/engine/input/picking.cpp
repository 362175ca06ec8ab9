/*
 * Turns a point on the screen into a world ray and gives the nearest collider that ray hits. Each
 * PickAt settles which view or camera to try, makes the ray and leaves the search to Raycast,
 * which measures through the colliders' own test. The forms taking several views or a whole scene
 * stop at the first hit, so what is hit in a view on top hides what is nearer in one below.
 */
#include "engine/input/picking.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/scene/scene.h"

namespace vt::engine {

Ray ScreenPointToRay(const PickView& view, glm::vec2 screenPoint) {
  glm::dvec2 size(std::max(view.viewport.z, 1.0), std::max(view.viewport.w, 1.0));
  glm::dvec2 ndc = (glm::dvec2(screenPoint) - glm::dvec2(view.viewport.x, view.viewport.y)) / size;
  // Fractions of the viewport become clip coordinates: in a 1280 by 720 viewport at 0, 0 the point
  // (640, 180) gives (0.5, 0.25), then (0, -0.5).
  ndc = ndc * 2.0 - 1.0;
  glm::dmat4 inverse = glm::inverse(view.viewProjection);
  glm::dvec4 nearPoint = inverse * glm::dvec4(ndc, -1, 1);
  glm::dvec4 farPoint = inverse * glm::dvec4(ndc, 1, 1);
  // A perspective matrix leaves w other than 1, so both points must be divided by it before they
  // can be subtracted.
  glm::dvec3 from = glm::dvec3(nearPoint) / nearPoint.w;
  glm::dvec3 to = glm::dvec3(farPoint) / farPoint.w;
  return {from, glm::normalize(to - from)};
}

std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, double maxDistance,
                                  std::uint32_t layerMask) {
  std::optional<RaycastHit> nearest;
  for (const Ref<Collider>& collider : scene.FindComponents<Collider>()) {
    if (!collider->Enabled()) continue;
    int layer = collider->Object().Layer();
    if ((layerMask & (1u << layer)) == 0) continue;
    std::optional<double> distance = collider->Raycast(ray);
    if (!distance || *distance > maxDistance) continue;
    // The strict comparison keeps the first collider found when two lie equally far.
    if (!nearest || *distance < nearest->distance) {
      nearest = RaycastHit{collider, *distance, ray.origin + ray.direction * *distance};
    }
  }
  return nearest;
}

std::optional<RaycastHit> PickAt(const Scene& scene, std::span<const PickView> views,
                                 glm::vec2 screenPoint) {
  std::vector<const PickView*> order;
  order.reserve(views.size());
  for (const PickView& view : views) order.push_back(&view);
  // Views of equal depth keep their given order (they point into one array).
  std::sort(order.begin(), order.end(), [](const PickView* a, const PickView* b) {
    return a->depth != b->depth ? a->depth > b->depth : a < b;
  });
  for (const PickView* view : order) {
    const glm::dvec4& area = view->viewport;
    if (screenPoint.x < area.x || screenPoint.y < area.y || screenPoint.x > area.x + area.z ||
        screenPoint.y > area.y + area.w) {
      continue;
    }
    Ray ray = ScreenPointToRay(*view, screenPoint);
    if (auto hit = Raycast(scene, ray, std::numeric_limits<double>::infinity(), view->layerMask)) {
      return hit;
    }
  }
  return std::nullopt;
}

std::optional<RaycastHit> PickAt(const Scene& scene, const Camera& camera, glm::vec2 screenPoint) {
  glm::ivec4 area = camera.PixelRect();
  if (screenPoint.x < area.x || screenPoint.y < area.y || screenPoint.x > area.x + area.z ||
      screenPoint.y > area.y + area.w) {
    return std::nullopt;
  }
  Ray ray = camera.ScreenPointToRay(glm::dvec2(screenPoint));
  return Raycast(scene, ray, std::numeric_limits<double>::infinity(), camera.CullingMask());
}

std::optional<RaycastHit> PickAt(const Scene& scene, glm::vec2 screenPoint,
                                 std::uint32_t cameraMask) {
  RenderModule* module = RenderModule::For(scene);
  if (module == nullptr) return std::nullopt;
  const std::vector<Camera*>& cameras = module->Cameras();  // lowest depth first
  for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
    // The mask picks cameras, not colliders: a camera seeing layers 1 and 2 passes a mask of layer
    // 1 alone, and may then return a hit on layer 2.
    if (((*camera)->CullingMask() & cameraMask) == 0) continue;
    if (auto hit = PickAt(scene, **camera, screenPoint)) return hit;
  }
  return std::nullopt;
}

}  // namespace vt::engine

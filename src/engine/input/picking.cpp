#include "engine/input/picking.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/scene/scene.h"

namespace vt::engine {

Ray ScreenPointToRay(const PickView& view, glm::vec2 screenPoint) {
  glm::dvec2 size(std::max(view.viewport.z, 1.0), std::max(view.viewport.w, 1.0));
  glm::dvec2 ndc = (glm::dvec2(screenPoint) - glm::dvec2(view.viewport.x, view.viewport.y)) / size;
  ndc = ndc * 2.0 - 1.0;
  glm::dmat4 inverse = glm::inverse(view.viewProjection);
  glm::dvec4 nearPoint = inverse * glm::dvec4(ndc, -1, 1);
  glm::dvec4 farPoint = inverse * glm::dvec4(ndc, 1, 1);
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
    if (!nearest || *distance < nearest->distance) {
      nearest = RaycastHit{collider, *distance, ray.GetPoint(*distance)};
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

}  // namespace vt::engine
